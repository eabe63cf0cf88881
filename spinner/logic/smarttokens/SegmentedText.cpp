#include "SegmentedText.h"

#include "CapitalizeAlternatives.h"
#include "MatchCaseKind.h"
#include "PhraseSearcher.h"
#include "TextCase.h"

namespace {

qsizetype braceBalance(QStringView text)
{
    qsizetype balance = 0;
    for (const QChar c : text) {
        if (c == u'{')
            ++balance;
        else if (c == u'}')
            --balance;
    }
    return balance;
}

unsigned pairBit(char16_t a, char16_t b)
{
    return (unsigned(a) * 31u + unsigned(b) * 0x9e37u) & 4095u;
}

} // namespace

SegmentedText::PairSet SegmentedText::pairsOf(QStringView upper)
{
    PairSet pairs{};
    for (qsizetype i = 0; i + 1 < upper.size(); ++i) {
        const unsigned bit = pairBit(upper[i].unicode(), upper[i + 1].unicode());
        pairs[bit / 64] |= quint64(1) << (bit % 64);
    }
    return pairs;
}

SegmentedText::Line SegmentedText::makeLine(QString text, QString upper)
{
    const qsizetype balance = braceBalance(upper);
    const PairSet pairs = pairsOf(upper);
    return Line{std::move(text), std::move(upper), balance, pairs};
}

SegmentedText::SegmentedText(const QString& text)
{
    assign(CasedText{text, UpperSameLength(text)});
}

void SegmentedText::assign(const CasedText& text)
{
    m_lines.clear();
    const qsizetype n = text.text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.text.at(i);
        if (c != u'\r' && c != u'\n' && i + 1 < n)
            continue;
        m_lines.push_back(makeLine(text.text.mid(start, i + 1 - start), text.upper.mid(start, i + 1 - start)));
        start = i + 1;
    }
}

bool SegmentedText::isSimplePhrase(const QString& phrase)
{
    for (const QChar c : phrase)
        if (c == u'{' || c == u'}' || c == u'\r' || c == u'\n')
            return false;
    return true;
}

void SegmentedText::replaceSimple(const PhraseSearcher& upperPhrase, const QString& token,
                                  const QString& upperToken)
{
    const qsizetype length = upperPhrase.size();
    const PairSet wanted = pairsOf(upperPhrase.pattern());
    qsizetype depth = 0; // brace balance of the lines before, as they stood before this pass
    for (Line& line : m_lines) {
        bool possible = true;
        for (size_t w = 0; w < wanted.size() && possible; ++w)
            possible = (line.pairs[w] & wanted[w]) == wanted[w];
        qsizetype m = possible ? upperPhrase.indexIn(line.upper) : -1;
        if (m < 0) {
            depth += line.balance;
            continue;
        }
        QString text;
        QString upper;
        qsizetype copied = 0; // the line up to here is in text already
        qsizetype pos = 0;
        qsizetype local = depth;
        while (m >= 0) {
            local += braceBalance(QStringView(line.upper).mid(pos, m - pos));
            const bool touching = IsWordCharacterAt(line.upper, m - 1) || IsWordCharacterAt(line.upper, m + length);
            if (local <= 0 && !touching) {
                if (copied == 0) {
                    text.reserve(line.text.size() + 2 * upperToken.size());
                    upper.reserve(line.text.size() + 2 * upperToken.size());
                }
                text.append(QStringView(line.text).mid(copied, m - copied));
                upper.append(QStringView(line.upper).mid(copied, m - copied));
                switch (MatchCaseKind(line.text.mid(m, length))) {
                case 1:
                    text.append(CapitalizeAlternatives(token));
                    break;
                case 2:
                    text.append(UpperAsciiLetters(token));
                    break;
                default:
                    text.append(token);
                }
                upper.append(upperToken);
                copied = m + length;
            }
            pos = m + length;
            m = upperPhrase.indexIn(line.upper, pos);
        }
        depth += line.balance;
        if (copied == 0)
            continue; // every occurrence stayed
        text.append(QStringView(line.text).mid(copied));
        upper.append(QStringView(line.upper).mid(copied));
        line = makeLine(std::move(text), std::move(upper));
    }
}

void SegmentedText::replaceGeneral(const QString& upperPhrase, const QString& token, const QString& upperToken)
{
    CasedText whole;
    for (const Line& line : m_lines) {
        whole.text += line.text;
        whole.upper += line.upper;
    }
    assign(ReplacePhraseCased(whole, upperPhrase, token, upperToken));
}

QString SegmentedText::text() const
{
    QString out;
    qsizetype size = 0;
    for (const Line& line : m_lines)
        size += line.text.size();
    out.reserve(size);
    for (const Line& line : m_lines)
        out += line.text;
    return out;
}
