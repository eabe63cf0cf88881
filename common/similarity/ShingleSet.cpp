#include "ShingleSet.h"

#include "StableHash.h"

#include <QChar>

#include <algorithm>

namespace {

// The hashes of the words of text, lower-cased, in order. Code points rather than UTF-16
// units, so letters outside the basic plane are letters too.
std::vector<quint64> WordHashes(QStringView text)
{
    std::vector<quint64> words;
    StableHash word;
    bool inWord = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        if (QChar::isLetter(c) || QChar::isDigit(c)) {
            word.add(QChar::toLower(c));
            inWord = true;
        } else if (inWord) {
            words.push_back(word.finish());
            word = StableHash();
            inWord = false;
        }
    }
    if (inWord)
        words.push_back(word.finish());
    return words;
}

quint64 ShingleHash(const quint64* first, const quint64* last)
{
    quint64 h = 0x9e3779b97f4a7c15ull;
    for (; first != last; ++first)
        h = MixBits(h ^ *first) + 0x632be59bd9b4e019ull;
    return MixBits(h);
}

} // namespace

ShingleSet::ShingleSet(QStringView text)
{
    const std::vector<quint64> words = WordHashes(text);
    if (words.empty())
        return;
    const size_t width = std::min<size_t>(kWordsPerShingle, words.size());
    m_hashes.reserve(words.size() - width + 1);
    for (size_t i = 0; i + width <= words.size(); ++i)
        m_hashes.push_back(ShingleHash(words.data() + i, words.data() + i + width));
    std::sort(m_hashes.begin(), m_hashes.end());
    m_hashes.erase(std::unique(m_hashes.begin(), m_hashes.end()), m_hashes.end());
}

qsizetype ShingleSet::sharedCount(const std::vector<quint64>& a, const std::vector<quint64>& b)
{
    // Without branches on the comparisons, which a processor cannot predict here.
    qsizetype shared = 0;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const quint64 x = a[i], y = b[j];
        shared += x == y;
        i += x <= y;
        j += y <= x;
    }
    return shared;
}
