#include "Utf8Checker.h"

#include "TextCodec.h"

void Utf8Checker::feed(const char* data, qsizetype size)
{
    qsizetype i = 0;
    // First the rest of a character the last piece began.
    while (m_valid && m_carried > 0 && i < size) {
        m_carry[m_carried++] = data[i++];
        if (m_carried == m_expected) {
            m_valid = IsValidUtf8(m_carry, m_carried);
            m_carried = 0;
        }
    }
    if (!m_valid || i == size)
        return;
    const qsizetype at = i + ValidUtf8Length(data + i, size - i);
    if (at == size)
        return;
    // A fault, unless the piece ends inside a character that the next may complete;
    // whether it does is told once it is whole.
    const auto lead = static_cast<unsigned char>(data[at]);
    const int length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || size - at >= length) {
        m_valid = false;
        return;
    }
    for (qsizetype k = at; k < size; ++k)
        m_carry[m_carried++] = data[k];
    m_expected = length;
}
