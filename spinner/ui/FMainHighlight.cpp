// Token colours and the unique-content meter.
#include "FMain.h"

#include "ArticleSurface.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>

void TfrmMain::HighlightTokens()
{
    if (IsCtrlDown())
        return;
    // TODO colour runs of the highlighter
    RefreshMeter();
}

void TfrmMain::ClearHighlight()
{
    rchArticle->beginUpdate();
    const qsizetype start = rchArticle->selStart();
    const qsizetype length = rchArticle->selLength();
    const int scroll = rchArticle->verticalScroll();
    rchArticle->setColourRuns({});
    rchArticle->setSelStart(start);
    rchArticle->setSelLength(length);
    rchArticle->setVerticalScroll(scroll);
    rchArticle->endUpdate();
    RefreshMeter();
}

void TfrmMain::RefreshMeter()
{
    // TODO meter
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
