#include "ParagraphSplitter.h"

#include "LineStartTable.h"

namespace {

bool isBreak(char16_t u) { return u == u'\r' || u == u'\n' || u == u'\u2029'; }

} // namespace

std::vector<qsizetype> ParagraphSplitter::cuts(QStringView paragraph)
{
    std::vector<qsizetype> at;
    const qsizetype n = paragraph.size();
    if (n <= kLongest)
        return at;
    qsizetype start = 0;
    while (n - start > kPiece) {
        qsizetype cut = start + kPiece;
        qsizetype blank = cut;
        while (blank > start + kPiece / 2 && !paragraph[blank - 1].isSpace())
            --blank;
        if (blank > start + kPiece / 2)
            cut = blank;
        else if (paragraph[cut - 1].isHighSurrogate() && paragraph[cut].isLowSurrogate())
            --cut;
        at.push_back(cut);
        start = cut;
    }
    return at;
}

std::vector<qsizetype> ParagraphSplitter::articleCuts(QStringView article)
{
    std::vector<qsizetype> at;
    const char16_t* chars = article.utf16();
    const qsizetype n = article.size();
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && (chars[i] > u'\r' && chars[i] != u'\u2029'))
            continue;
        if (i < n && !isBreak(chars[i]))
            continue;
        if (i - lineStart > kLongest)
            for (qsizetype cut : cuts(article.mid(lineStart, i - lineStart)))
                at.push_back(lineStart + cut);
        if (i + 1 < n && chars[i] == u'\r' && chars[i + 1] == u'\n')
            ++i;
        lineStart = i + 1;
    }
    return at;
}

std::vector<qsizetype> ParagraphSplitter::articleCuts(QStringView article, const LineStartTable& lines)
{
    std::vector<qsizetype> at;
    // Each break before a line takes two article positions and one in the document.
    const qsizetype count = lines.lineCount();
    for (qsizetype line = 0; line < count; ++line) {
        const qsizetype start = lines.documentLineStart(line) + line;
        const qsizetype end =
            line + 1 < count ? lines.documentLineStart(line + 1) + line - 1 : article.size();
        if (end - start > kLongest)
            for (qsizetype cut : cuts(article.mid(start, end - start)))
                at.push_back(start + cut);
    }
    return at;
}

QString ParagraphSplitter::documentText(QStringView article, const std::vector<qsizetype>& cuts,
                                        std::vector<qsizetype>& softSeparators)
{
    softSeparators.clear();
    QString text;
    text.reserve(article.size() + qsizetype(cuts.size()) + 1);
    const char16_t* chars = article.utf16();
    const qsizetype n = article.size();
    auto cut = cuts.begin();
    qsizetype from = 0;
    auto copyUpTo = [&](qsizetype to) {
        // Soft separators go in at the cuts inside the stretch.
        for (; cut != cuts.end() && *cut < to; ++cut) {
            text.append(article.mid(from, *cut - from));
            softSeparators.push_back(text.size());
            text.append(u'\n');
            from = *cut;
        }
        text.append(article.mid(from, to - from));
        from = to;
    };
    for (qsizetype i = 0; i < n; ++i) {
        if (!isBreak(chars[i]))
            continue;
        copyUpTo(i);
        text.append(u'\n');
        if (chars[i] == u'\r' && i + 1 < n && chars[i + 1] == u'\n')
            ++i;
        from = i + 1;
    }
    copyUpTo(n);
    return text;
}
