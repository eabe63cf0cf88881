#include "PaneText.h"

#include "CtrlTabInsertsTab.h"
#include "PaneColours.h"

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
    SetPaneColours(pane, Qt::black);
    pane.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CtrlTabInsertsTab::installOn(pane);
}
