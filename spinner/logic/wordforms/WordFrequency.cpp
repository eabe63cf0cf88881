#include "WordFrequency.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

WordFrequency WordFrequency::loadScowl(const QString& folder, int maxSize)
{
    WordFrequency frequency;
    const QDir dir(folder);
    for (int size : {10, 20, 35, 40, 50, 55, 60, 70, 80, 95}) {
        if (size > maxSize)
            break;
        for (const char* list : {"english-words.", "american-words."}) {
            QFile file(dir.filePath(QLatin1String(list) + QString::number(size)));
            // The lists come sorted in byte order; one that is not is sorted here.
            if (file.open(QIODevice::ReadOnly))
                frequency.addSorted(size, file.readAll());
        }
    }
    return frequency;
}

void WordFrequency::addWords(int sizeClass, const QString& lines)
{
    QList<QByteArray> words;
    for (const QString& line : lines.split(u'\n')) {
        const QString word = line.trimmed();
        if (!word.isEmpty())
            words << word.toUtf8();
    }
    std::sort(words.begin(), words.end());
    addSorted(sizeClass, words.join('\n') + '\n');
}

void WordFrequency::addSorted(int sizeClass, QByteArray text)
{
    SortedList list;
    list.sizeClass = sizeClass;
    list.text = std::move(text);
    const char* data = list.text.constData();
    const qsizetype size = list.text.size();
    for (qsizetype start = 0; start < size;) {
        const void* end = std::memchr(data + start, '\n', size_t(size - start));
        const qsizetype stop = end ? static_cast<const char*>(end) - data : size;
        if (stop > start)
            list.lineStarts.push_back(std::uint32_t(start));
        start = stop + 1;
    }
    const auto line = [&list](std::uint32_t start) {
        const char* begin = list.text.constData() + start;
        const void* end = std::memchr(begin, '\n', size_t(list.text.size() - start));
        return QByteArrayView(begin, end ? static_cast<const char*>(end) - begin : list.text.size() - start);
    };
    if (!std::is_sorted(list.lineStarts.begin(), list.lineStarts.end(),
                        [&](std::uint32_t a, std::uint32_t b) { return line(a) < line(b); })) {
        QList<QByteArray> words;
        for (std::uint32_t start : list.lineStarts)
            words << line(start).toByteArray();
        std::sort(words.begin(), words.end());
        addSorted(sizeClass, words.join('\n') + '\n');
        return;
    }
    if (list.lineStarts.empty())
        return;
    const auto at = std::find_if(m_lists.begin(), m_lists.end(),
                                 [sizeClass](const SortedList& other) { return other.sizeClass > sizeClass; });
    m_lists.insert(at, std::move(list));
}

bool WordFrequency::SortedList::contains(const QByteArray& word) const
{
    const auto line = [this](std::uint32_t start) {
        const char* begin = text.constData() + start;
        const void* end = std::memchr(begin, '\n', size_t(text.size() - start));
        return QByteArrayView(begin, end ? static_cast<const char*>(end) - begin : text.size() - start);
    };
    const auto it = std::lower_bound(lineStarts.begin(), lineStarts.end(), word,
                                     [&line](std::uint32_t start, const QByteArray& w) { return line(start) < w; });
    return it != lineStarts.end() && line(*it) == word;
}

int WordFrequency::listedClass(const QString& word) const
{
    const QByteArray utf8 = word.toUtf8();
    for (const SortedList& list : m_lists)
        if (list.contains(utf8))
            return list.sizeClass;
    return Unlisted;
}

int WordFrequency::sizeClass(const QString& word) const
{
    const int listed = listedClass(word);
    if (listed != Unlisted)
        return listed;
    const QString lower = word.toLower();
    return lower != word ? listedClass(lower) : Unlisted;
}

int WordFrequency::phraseClass(const QString& phrase) const
{
    QString text = phrase;
    const qsizetype open = text.indexOf(u'(');
    if (open >= 0)
        text.truncate(open);
    int rarest = 0;
    static const QRegularExpression cut(QStringLiteral("[ \\-]+"));
    for (const QString& word : text.split(cut, Qt::SkipEmptyParts))
        rarest = std::max(rarest, sizeClass(word));
    return rarest == 0 ? Unlisted : rarest;
}
