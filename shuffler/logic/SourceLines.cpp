#include "SourceLines.h"

#include "TextFile.h"
#include "TrimText.h"

namespace {

// Calls visit(start, length) for every line of text up to its first NUL.
template <typename Visit>
void forEachLine(const QString& text, Visit visit)
{
    qsizetype n = text.indexOf(QChar(u'\0'));
    if (n < 0)
        n = text.size();
    const QChar* s = text.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        visit(start, i - start);
        if (c == u'\r' && i + 1 < n && s[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        visit(start, n - start);
}

bool holdsText(const QChar* s, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i)
        if (s[i].unicode() > 32)
            return true;
    return false;
}

} // namespace

QStringList SourceEntries(const QString& text)
{
    QStringList entries;
    forEachLine(text, [&](qsizetype start, qsizetype length) {
        if (holdsText(text.constData() + start, length))
            entries.append(text.mid(start, length));
    });
    return entries;
}

int CountNonBlankLines(const QString& text)
{
    int count = 0;
    forEachLine(text, [&](qsizetype start, qsizetype length) {
        if (holdsText(text.constData() + start, length))
            ++count;
    });
    return count;
}

QString WithCrLfBreaks(const QString& text)
{
    const qsizetype n = text.size();
    QString out;
    out.reserve(n + n / 16);
    const QChar* s = text.constData();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        out.append(s + runStart, i - runStart);
        out.append(u"\r\n");
        if (c == u'\r' && i + 1 < n && s[i + 1] == u'\n')
            ++i;
        runStart = i + 1;
    }
    out.append(s + runStart, n - runStart);
    return out;
}

Expected<QString> ReadSourceFile(const QString& path)
{
    const Expected<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return Expected<QString>::failure(bytes.error());
    return WithCrLfBreaks(DecodeUpToNul(*bytes));
}
