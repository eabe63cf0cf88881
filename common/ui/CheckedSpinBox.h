#pragma once

#include <QSpinBox>

// An integer field that refuses a number outside its range with a message instead of
// quietly changing it: "150" typed into a field of 1 to 100 stays typeable, and when the
// editing ends (Enter, leaving the field, or the window asking) the field goes back to the
// number it held before and emits refused() with the reason.
class CheckedSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit CheckedSpinBox(QWidget* parent = nullptr);

    // True when the typed text is a number in range (or no number at all, which the field
    // puts back on its own); otherwise refuses it as above and returns false.
    bool acceptTypedNumber();

    // "150 is out of range: enter a number from 1 to 100."
    static QString outOfRangeMessage(const QString& typed, int minimum, int maximum);

signals:
    void refused(const QString& message);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool typedOutOfRange() const;
    void refuse();

    // The number the field held when its editing began.
    int m_before = 0;
};
