#pragma once

#include <QString>

#include <optional>

// Moving through the article by word and by spin token. Positions count a CR LF line break
// as two, as the article editor does.

// A selection: start and length.
struct TextSelection {
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(const TextSelection&, const TextSelection&) = default;
};

// A letter or digit of the user's alphabet (accented letters count).
bool IsAlphanumeric(QChar ch);
// Neither alphanumeric nor "{", "}" or "|".
bool IsSeparator(QChar ch);

// The start of the word or the outermost token in which position p lies, judged by the
// characters before p only.
qsizetype WordStart(const QString& text, qsizetype p);

// The first separator at or after k outside any token that begins at or after k; none for
// a blank text or k at or past the end.
std::optional<qsizetype> NextSeparator(const QString& text, qsizetype k);

// [a, NextSeparator(a)), or [a, end of text) when there is no separator.
TextSelection SelectToSeparator(const QString& text, qsizetype a);

// Tab: the next word or token after the one the selection starts in, starting over at
// the beginning past the end. The caret stays where the move left it when there is none.
TextSelection TabForward(const QString& text, qsizetype selStart);
// Shift+Tab: the word or token before the selection start.
TextSelection TabBackward(const QString& text, qsizetype selStart);
// Ctrl + left click: the word or outermost token at the caret.
TextSelection WordOrTokenAt(const QString& text, qsizetype caret);

// The synonym window's "Next Word": unlike Tab it does not look further when the result
// is empty. Past the last separator the caret goes to the end of the text.
TextSelection NextWord(const QString& text, qsizetype selStart);
// The synonym window's "Previous Word".
TextSelection PreviousWord(const QString& text, qsizetype selStart);
