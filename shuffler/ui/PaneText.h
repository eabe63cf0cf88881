#pragma once

#include <QString>

class QPlainTextEdit;

// The text panes of the shuffler hold CR LF line breaks as far as everything outside them
// is concerned: reading a pane gives its text with CR LF breaks, every character kept
// (non-breaking spaces included); writing one accepts any line breaks.
QString PaneText(const QPlainTextEdit& pane);
void SetPaneText(QPlainTextEdit& pane, const QString& text);

// Prepares a source or output pane: plain text, Arial 14 pixels, black, vertical scroll bar;
// Tab moves on to the next control and Ctrl+Tab types a tab.
void SetUpTextPane(QPlainTextEdit& pane);

// Panes take up to this many characters; Qt's plain-text panes have no lower limit.
inline constexpr qint64 kPaneTextLimit = 999'999'999;
