#include "WordFrequency.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

WordFrequency WordFrequency::loadScowl(const QString& folder, int maxSize)
{
    WordFrequency frequency;
    const QDir dir(folder);
    for (int size : {10, 20, 35, 40, 50, 55, 60, 70, 80, 95}) {
        if (size > maxSize)
            break;
        for (const char* list : {"english-words.", "american-words."}) {
            QFile file(dir.filePath(QLatin1String(list) + QString::number(size)));
            if (file.open(QIODevice::ReadOnly))
                frequency.addWords(size, QString::fromUtf8(file.readAll()));
        }
    }
    return frequency;
}

void WordFrequency::addWords(int sizeClass, const QString& lines)
{
    for (QStringView line : QStringView(lines).split(u'\n')) {
        const QStringView word = line.trimmed();
        if (word.isEmpty())
            continue;
        auto it = m_classes.find(word.toString());
        if (it == m_classes.end())
            m_classes.insert(word.toString(), sizeClass);
        else
            *it = std::min(*it, sizeClass);
    }
}

int WordFrequency::sizeClass(const QString& word) const
{
    auto it = m_classes.constFind(word);
    if (it != m_classes.constEnd())
        return *it;
    const QString lower = word.toLower();
    if (lower != word) {
        it = m_classes.constFind(lower);
        if (it != m_classes.constEnd())
            return *it;
    }
    return Unlisted;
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
