#pragma once

#include <QString>
#include <QStringView>

#include <vector>

class LineStartTable;

// Where the editor cuts very long paragraphs into pieces for display. Qt lays out a
// paragraph as a whole on every change to it, so a line of megabytes would cost seconds a
// key; pieces of a few thousand characters keep that cost small. The cuts are the
// document's own: the article never sees them.
class ParagraphSplitter {
public:
    // A paragraph longer than this is cut...
    static constexpr qsizetype kLongest = 8192;
    // ...into pieces of at most this many characters.
    static constexpr qsizetype kPiece = 4096;

    // The offsets in a paragraph (a text without line breaks) before which it is cut: after
    // a blank where there is one in the second half of a piece, else inside a word (never
    // inside a surrogate pair). None for a paragraph of at most kLongest characters.
    static std::vector<qsizetype> cuts(QStringView paragraph);
    // The cuts of every long line of an article (breaks CR LF, CR, LF or U+2029), as
    // article positions in order.
    static std::vector<qsizetype> articleCuts(QStringView article);
    // The same for an article whose every break is CR LF, whose lines are known already
    // (LineStartTable::resetFromArticle): only the long lines are looked at.
    static std::vector<qsizetype> articleCuts(QStringView article, const LineStartTable& lines);
    // The article as a document text: each line break one '\n', and a '\n' at each cut
    // (articleCuts) too, whose document positions go to softSeparators.
    static QString documentText(QStringView article, const std::vector<qsizetype>& cuts,
                                std::vector<qsizetype>& softSeparators);
};
