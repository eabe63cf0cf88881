#pragma once

#include <QString>
#include <QStringView>

#include <array>

// Finds one fixed pattern in many texts (Boyer-Moore-Horspool, shifts keyed by the low
// byte of each character): built once per phrase, then run over every line of an article.
class PhraseSearcher {
public:
    explicit PhraseSearcher(QString pattern);

    // Position of the first occurrence at or after from, or -1; an empty pattern is
    // never found.
    qsizetype indexIn(QStringView text, qsizetype from = 0) const;
    qsizetype size() const { return m_pattern.size(); }
    const QString& pattern() const { return m_pattern; }

private:
    QString m_pattern;
    std::array<qsizetype, 256> m_shift;
};
