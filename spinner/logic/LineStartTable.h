#pragma once

#include <QString>

#include <vector>

// Maps between the editor's document positions, where a line break is one separator,
// and article positions, where the same break is CR LF and takes two. Keeps the document
// position at which each line starts, so a mapping is a binary search.
class LineStartTable {
public:
    LineStartTable();

    // Rebuilds the table for a document text; '\n' and U+2029 separate its lines.
    void reset(const QString& documentText);
    // The same from an article text whose every line break is CR LF (no lone CR or LF, no
    // U+2029), as a document made from it has its lines; false, and nothing changed, for
    // any other text.
    bool resetFromArticle(const QString& articleText);
    // Records an edit of the document: removed characters at position, then added
    // (a text whose breaks are '\n' or U+2029) put in their place.
    void replace(qsizetype position, qsizetype removed, const QString& added);

    qsizetype lineCount() const { return static_cast<qsizetype>(m_starts.size()); }
    // The line holding a document position; a separator belongs to the line it ends.
    qsizetype lineOfDocument(qsizetype position) const;
    qsizetype documentLineStart(qsizetype line) const { return m_starts[line]; }

    qsizetype toArticle(qsizetype documentPosition) const;
    // A position between CR and LF maps to the separator itself.
    qsizetype toDocument(qsizetype articlePosition) const;

    // The article form of a document text: every separator becomes CR LF.
    static QString articleText(const QString& documentText);
    static bool isSeparator(QChar ch) { return ch == u'\n' || ch == QChar::ParagraphSeparator; }

private:
    std::vector<qsizetype> m_starts; // document position of each line's first character
};
