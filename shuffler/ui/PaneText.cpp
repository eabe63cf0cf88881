#include "PaneText.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QTextDocument>

QString PaneText(const QPlainTextEdit& pane)
{
    QString text = pane.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

void SetPaneText(QPlainTextEdit& pane, const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    pane.setPlainText(plain);
}

void SetUpTextPane(QPlainTextEdit& pane)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    pane.setFont(font);
    QPalette palette = pane.palette();
    palette.setColor(QPalette::Text, Qt::black);
    pane.setPalette(palette);
    pane.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane.setTabChangesFocus(false);
}
