#include "CompactText.h"

#include <QDebug>

CompactText& CompactText::operator=(QStringView text)
{
    clear();
    m_size = text.size();
    // Narrowed and checked in one pass; most articles fit.
    QByteArray narrow(text.size(), Qt::Uninitialized);
    char* out = narrow.data();
    const char16_t* in = text.utf16();
    char16_t high = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        high |= in[i];
        out[i] = char(in[i]);
    }
    if (high < 0x100) {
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

bool CompactText::equals(QStringView text) const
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

QDebug operator<<(QDebug debug, const CompactText& text)
{
    return debug << text.toString();
}
