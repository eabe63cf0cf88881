#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// Every version of a text, one per way of resolving it (so as many as CountSpinVersions
// says, identical texts included), in a fixed order: the first alternative of each token
// first, the leftmost token changing slowest, and a token inside an alternative taking its
// turn where it stands, before the tokens after its enclosing token. For «A{B|C}D{E|F}G»
// that is ABDEG, ABDFG, ACDEG, ACDFG. Malformed parts are as the resolver treats them: an
// unclosed "{" and a "|" outside tokens are text, and from a stray "}" on everything is.
//
// The text is read once into a list of steps; each version is then one walk along them
// guided by the current choice of every token, so memory does not grow with the number of
// versions taken.
class SpinVersionSequence {
public:
    explicit SpinVersionSequence(const QString& text);

    // True once every version has been taken.
    bool atEnd() const { return m_done; }
    // Appends the next version to out; false (and out untouched) after the last one.
    bool appendNext(QString& out);

private:
    struct Step {
        enum Kind : std::uint8_t { Text, Open, EndAlternative };
        Kind kind;
        std::uint32_t token; // Open, EndAlternative: the token it belongs to
        qsizetype start;     // Text: where it stands in the text
        qsizetype length;    // Text: how many characters
    };
    struct Token {
        std::size_t firstAlternative = 0; // into m_alternativeStarts
        std::uint32_t alternatives = 0;   // 0 for a brace that never closed
        std::size_t after = 0;            // the step after its "}"
    };
    void read();
    void advance();

    QString m_text;
    std::vector<Step> m_steps;
    std::vector<Token> m_tokens;                 // in the order of their "{"
    std::vector<std::size_t> m_alternativeStarts; // each token's alternatives' first steps
    std::vector<std::uint32_t> m_choice;          // per token; 0 for tokens not in use
    std::vector<std::uint32_t> m_used;            // the tokens the last version went through
    bool m_done = false;
};
