#include "CheckedSpinBox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Longer numbers cannot be an int the field could take.
constexpr qsizetype kMostDigits = 10;

bool isWholeNumber(const QString& text)
{
    const qsizetype digitsFrom = text.startsWith(u'-') ? 1 : 0;
    if (text.size() <= digitsFrom || text.size() - digitsFrom > kMostDigits)
        return false;
    for (qsizetype i = digitsFrom; i < text.size(); ++i)
        if (!text[i].isDigit())
            return false;
    return true;
}

} // namespace

CheckedSpinBox::CheckedSpinBox(QWidget* parent) : QSpinBox(parent)
{
    // A value set by the program (settings, a design value) is what a refusal goes back to.
    connect(this, &QSpinBox::valueChanged, this, [this](int value) {
        if (!hasFocus())
            m_before = value;
    });
}

QString CheckedSpinBox::outOfRangeMessage(const QString& typed, int minimum, int maximum)
{
    return QStringLiteral("%1 is out of range: enter a number from %2 to %3.")
        .arg(typed)
        .arg(minimum)
        .arg(maximum);
}

QValidator::State CheckedSpinBox::validate(QString& text, int& pos) const
{
    const QValidator::State state = QSpinBox::validate(text, pos);
    if (state != QValidator::Invalid)
        return state;
    // The standard field refuses the key that leaves the range, so "150" silently stays
    // "15"; here it is typed as it stands and refused when the editing ends.
    const QString number = text.mid(prefix().size(), text.size() - prefix().size() - suffix().size())
                               .trimmed();
    if (isWholeNumber(number) && (minimum() < 0 || !number.startsWith(u'-')))
        return QValidator::Intermediate;
    return QValidator::Invalid;
}

bool CheckedSpinBox::typedOutOfRange() const
{
    const QString number = cleanText();
    if (!isWholeNumber(number))
        return false;
    bool ok = false;
    const qlonglong typed = number.toLongLong(&ok);
    return ok && (typed < minimum() || typed > maximum());
}

void CheckedSpinBox::refuse()
{
    const QString message = outOfRangeMessage(cleanText(), minimum(), maximum());
    setValue(m_before);
    selectAll();
    emit refused(message);
}

bool CheckedSpinBox::acceptTypedNumber()
{
    if (!typedOutOfRange())
        return true;
    refuse();
    return false;
}

void CheckedSpinBox::focusInEvent(QFocusEvent* event)
{
    m_before = value();
    QSpinBox::focusInEvent(event);
}

void CheckedSpinBox::focusOutEvent(QFocusEvent* event)
{
    if (typedOutOfRange())
        refuse();
    QSpinBox::focusOutEvent(event);
    m_before = value();
}

void CheckedSpinBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && typedOutOfRange()) {
        // Enter ends here: the dialog's default button must not act on a refused number.
        refuse();
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
    if (enter)
        m_before = value();
}
