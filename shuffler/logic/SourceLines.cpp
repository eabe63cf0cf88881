#include "SourceLines.h"

#include "TextFile.h"
#include "TrimText.h"

namespace {

// Calls visit(start, length) for every line of text up to its first NUL.
template <typename Visit>
void forEachLine(const QString& text, Visit visit)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    ForEachLine(QStringView(text).left(nul < 0 ? text.size() : nul), visit);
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

Expected<QString> ReadSourceFile(const QString& path)
{
    const Expected<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return Expected<QString>::failure(bytes.error());
    return WithCrLfBreaks(DecodeUpToNul(*bytes));
}
