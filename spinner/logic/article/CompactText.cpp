#include "CompactText.h"

#include "LargePages.h"

#include <QDebug>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Writes the low byte of every character of text to out; true when no character was above
// 255. One pass, sixteen characters at a time: most articles fit.
bool narrowLatin1(QStringView text, char* out)
{
    const char16_t* in = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    char16_t high = 0;
#ifdef __SSE2__
    const __m128i lowByte = _mm_set1_epi16(0x00FF);
    __m128i highBits = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 8));
        highBits = _mm_or_si128(highBits, _mm_andnot_si128(lowByte, _mm_or_si128(a, b)));
        const __m128i packed = _mm_packus_epi16(_mm_and_si128(a, lowByte), _mm_and_si128(b, lowByte));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(highBits, _mm_setzero_si128())) != 0xFFFF)
        return false;
#endif
    for (; i < n; ++i) {
        high |= in[i];
        out[i] = char(in[i]);
    }
    return high < 0x100;
}

} // namespace

CompactText& CompactText::operator=(QStringView text)
{
    clear();
    m_size = text.size();
    QByteArray narrow(text.size(), Qt::Uninitialized);
    PreferLargePages(narrow.data(), size_t(narrow.size()));
    if (narrowLatin1(text, narrow.data())) {
        m_form = Form::Latin1;
        m_bytes = std::move(narrow);
    } else if (text.isValidUtf16()) {
        narrow = QByteArray();
        m_form = Form::Utf8;
        m_bytes = text.toUtf8();
    } else {
        narrow = QByteArray();
        m_form = Form::Utf16;
        m_wide = text.toString();
    }
    return *this;
}

CompactText& CompactText::operator=(const GapView& text)
{
    return text.tail().isEmpty() ? *this = text.head() : *this = text.toString();
}

void CompactText::clear()
{
    m_form = Form::Latin1;
    m_bytes = QByteArray();
    m_wide = QString();
    m_size = 0;
}

QString CompactText::toString() const
{
    switch (m_form) {
    case Form::Latin1:
        return QString::fromLatin1(m_bytes);
    case Form::Utf8:
        return QString::fromUtf8(m_bytes);
    case Form::Utf16:
        return m_wide;
    }
    return {};
}

bool CompactText::equalsRun(QStringView text) const
{
    if (text.size() != m_size)
        return false;
    switch (m_form) {
    case Form::Latin1:
        return QtPrivate::equalStrings(text, QLatin1StringView(m_bytes));
    case Form::Utf8:
        return QtPrivate::equalStrings(text, QUtf8StringView(m_bytes));
    case Form::Utf16:
        return text == m_wide;
    }
    return false;
}

bool CompactText::equals(const GapView& text) const
{
    if (text.tail().isEmpty())
        return equalsRun(text.head());
    if (text.size() != m_size)
        return false;
    if (m_form == Form::Latin1) {
        const qsizetype split = text.head().size();
        const QLatin1StringView bytes(m_bytes);
        return QtPrivate::equalStrings(text.head(), bytes.first(split))
            && QtPrivate::equalStrings(text.tail(), bytes.sliced(split));
    }
    return equalsRun(text.toString());
}

QDebug operator<<(QDebug debug, const CompactText& text)
{
    return debug << text.toString();
}
