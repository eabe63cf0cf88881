// Token colours and the unique-content meter.
#include "FMain.h"

#include "ArticleColouring.h"
#include "ArticleSurface.h"
#include "UniqueContent.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>

void TfrmMain::HighlightTokens()
{
    if (IsCtrlDown()) {
        m_highlightPending = true;
        return;
    }
    m_highlightPending = false;
    // Only the stretches whose colour changes are touched, and the selection never moves,
    // so there is nothing to restore but the caret's visibility.
    rchArticle->beginUpdate();
    m_colouring->highlight(TokenPalette);
    rchArticle->widget()->ensureCursorVisible();
    rchArticle->endUpdate();
    RefreshMeter();
}

void TfrmMain::ClearHighlight()
{
    // Selection and scroll position stay as they are.
    rchArticle->beginUpdate();
    rchArticle->setColourRuns(ClearedColours());
    rchArticle->endUpdate();
    RefreshMeter();
}

void TfrmMain::RefreshMeter()
{
    const QString point = QLocale().decimalPoint();
    panPercentage->setText(
        UniqueContentCaption(m_colouring->percent(), point.isEmpty() ? QChar(u'.') : point.at(0)));
}

void TfrmMain::chkHLTitlesClick()
{
    if (chkHLTitles->isChecked())
        HighlightTokens();
    else
        ClearHighlight();
}

bool TfrmMain::IsCtrlDown() const
{
    const Qt::KeyboardModifiers modifiers =
        m_eventModifiers ? *m_eventModifiers : QGuiApplication::keyboardModifiers();
    return modifiers.testFlag(Qt::ControlModifier);
}
