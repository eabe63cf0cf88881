#pragma once

#include "ReplacePhrase.h"

#include <QString>

#include <array>
#include <vector>

class PhraseSearcher;

// An article cut after every CR and LF, each line kept with its UpperSameLength form, its
// brace balance and a bit set of the character pairs in it, so that a run of replacements
// searches only the lines that may hold the phrase and rebuilds only the lines it touches.
// A phrase without CR or LF never spans two lines, and the character before a line is a
// line break, never a letter or digit.
class SegmentedText {
public:
    explicit SegmentedText(const QString& text);

    // ReplacePhraseCased for a phrase that holds none of "{", "}", CR, LF: the brace depth
    // at an occurrence is then the balance of everything before it.
    void replaceSimple(const PhraseSearcher& upperPhrase, const QString& token, const QString& upperToken);
    // ReplacePhraseCased on the whole text, for any phrase.
    void replaceGeneral(const QString& upperPhrase, const QString& token, const QString& upperToken);

    QString text() const;

    // Whether replaceSimple serves for phrase.
    static bool isSimplePhrase(const QString& phrase);

private:
    // Bit i set when a pair of characters hashing to i occurs in the line: a line whose set
    // lacks a bit of the phrase's pairs cannot hold the phrase.
    using PairSet = std::array<quint64, 64>;

    struct Line {
        QString text;
        QString upper;
        qsizetype balance; // "{" minus "}"
        PairSet pairs;
    };

    static Line makeLine(QString text, QString upper);
    static PairSet pairsOf(QStringView upper);
    void assign(const CasedText& text);

    std::vector<Line> m_lines;
};
