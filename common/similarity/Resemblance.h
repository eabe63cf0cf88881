#pragma once

#include <QString>
#include <QtGlobal>

class ShingleSet;

// How alike two texts are: the shingles they share over the shingles of either. Kept as the
// two counts so that comparisons with a limit and between pairs are exact.
struct Resemblance {
    qsizetype shared = 0;
    qsizetype total = 0; // the union; 0 when neither text has a word

    static Resemblance of(const ShingleSet& a, const ShingleSet& b);

    // 0 to 100; two texts without words are 100% alike.
    double percent() const;
    // More than percentLimit % alike.
    bool isAbove(int percentLimit) const;
    // Strictly more alike than other.
    bool exceeds(const Resemblance& other) const;
    // "42.1%", "100%": see FormatPercent.
    QString text() const;
};

// A percentage with at most two decimals and "." as separator, trailing zeros dropped:
// "42.1%", "100%", "0%". A value that is not whole-number 0 or 100 never prints as one, so
// "100%" always means alike throughout.
QString FormatPercent(double percent);
