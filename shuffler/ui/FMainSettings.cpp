// The settings of both tabs: applying the record to the controls at creation, and the
// change handlers that copy every control back into the record and write the file.
#include "FMain.h"

#include <QMutexLocker>

#include "ActionError.h"
#include "CheckedSpinBox.h"
#include "MessageService.h"
#include "PaneText.h"
#include "SettingsFile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// The controls' events as the handlers expect them: setting a spin box or a check box
// fires its handler even when nothing changed, selecting a radio button fires its own
// handler only, and deselecting one fires nothing (and may leave a pair with neither).
template <typename Handler>
void setSpinValue(QSpinBox* box, qint32 value, Handler handler)
{
    {
        const QSignalBlocker quiet(box);
        box->setValue(value); // clamps to the range
    }
    handler();
}

template <typename Handler>
void setTicked(QCheckBox* box, bool ticked, Handler handler)
{
    {
        const QSignalBlocker quiet(box);
        box->setChecked(ticked);
    }
    handler();
}

template <typename Handler>
void setSelected(QRadioButton* button, bool selected, Handler handler)
{
    const QSignalBlocker quiet(button);
    if (!selected) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
        return;
    }
    button->setChecked(true);
    handler();
}

} // namespace

void TfrmMain::connectSettingHandlers()
{
    auto onSpin = [this](QSpinBox* box, void (TfrmMain::*handler)()) {
        connect(box, &QSpinBox::valueChanged, this, [this, handler] { (this->*handler)(); });
        // A number out of range is refused with a message once the field has let the focus go.
        connect(static_cast<CheckedSpinBox*>(box), &CheckedSpinBox::refused, this,
                [this](const QString&) { m_numberRefused = true; });
        connect(static_cast<CheckedSpinBox*>(box), &CheckedSpinBox::refused, this,
                [this, box](const QString& message) {
                    m_numberRefused = false;
                    m_services.messages.information(this, message);
                    box->setFocus();
                },
                Qt::QueuedConnection);
    };
    auto onSelected = [this](QRadioButton* button, void (TfrmMain::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    onSpin(speRSArticlesToCreate, &TfrmMain::speRSArticlesToCreateChange);
    onSpin(speRSPPAIni, &TfrmMain::speRSPPAIniChange);
    onSpin(speRSPPAEnd, &TfrmMain::speRSPPAEndChange);
    onSpin(speASTPPIni, &TfrmMain::speASTPPIniChange);
    onSpin(speASPPAIni, &TfrmMain::speASPPAIniChange);
    connect(chkRSInsertTitles, &QCheckBox::toggled, this, &TfrmMain::chkRSInsertTitlesClick);
    connect(chkASGroupTitles, &QCheckBox::toggled, this, &TfrmMain::chkASGroupTitlesClick);
    onSelected(rbtRSFixedTitle, &TfrmMain::rbtRSFixedTitleClick);
    onSelected(rbtRSRandomTitle, &TfrmMain::rbtRSRandomTitleClick);
    onSelected(rbtRSPrefixFileName, &TfrmMain::rbtRSNamingClick);
    onSelected(rbtRSUseTitles, &TfrmMain::rbtRSNamingClick);
    connect(memFixedTitle, &QPlainTextEdit::textChanged, this, &TfrmMain::memFixedTitleChange);
    connect(edtRSPrefix, &QLineEdit::textChanged, this, &TfrmMain::edtRSPrefixChange);
    connect(edtBrowseRSOutputFolder, &QLineEdit::textChanged, this,
            &TfrmMain::edtBrowseRSOutputFolderChange);
}

void TfrmMain::LoadShufflerSettings()
{
    LoadingSettings = true;
    struct EndLoading {
        bool& flag;
        ~EndLoading() { flag = false; }
    } endLoading{LoadingSettings};

    m_settings = ShufflerSettings();
    const Expected<ShufflerSettings> stored = ReadShufflerSettings(m_settingsReadFrom);
    if (stored)
        m_settings = *stored;
    // An unreadable file still leaves the built-in defaults on the controls and in the
    // record, so that the two agree; the failure is reported afterwards.
    ApplySettingsToControls();
    if (!stored) {
        LoadingSettings = false;
        throw ActionError(stored.error());
    }
}

// Each field is read from the record when its control is set, since the handlers of the
// controls set before it may have changed it.
void TfrmMain::ApplySettingsToControls()
{
    setSpinValue(speRSArticlesToCreate, m_settings.RSArticlesToCreate,
                 [this] { speRSArticlesToCreateChange(); });
    setSpinValue(speRSPPAIni, m_settings.RSPPAIni, [this] { speRSPPAIniChange(); });
    setSpinValue(speRSPPAEnd, m_settings.RSPPAEnd, [this] { speRSPPAEndChange(); });
    setTicked(chkRSInsertTitles, m_settings.RSInsertTitles, [this] { chkRSInsertTitlesClick(); });
    setSelected(rbtRSFixedTitle, m_settings.RSFixedTitle, [this] { rbtRSFixedTitleClick(); });
    SetPaneText(*memFixedTitle, m_settings.FixedTitle);
    setSelected(rbtRSRandomTitle, m_settings.RSRandomTitle, [this] { rbtRSRandomTitleClick(); });
    setSelected(rbtRSPrefixFileName, m_settings.RSPrefixFileName, [this] { rbtRSNamingClick(); });
    edtRSPrefix->setText(m_settings.RSPrefix);
    setSelected(rbtRSUseTitles, m_settings.RSUseTitles, [this] { rbtRSNamingClick(); });
    edtBrowseRSOutputFolder->setText(m_settings.BrowseRSOutputFolder);
    setSpinValue(speASTPPIni, m_settings.ASTPPIni, [this] { speASTPPIniChange(); });
    setSpinValue(speASPPAIni, m_settings.ASPPAIni, [this] { speASPPAIniChange(); });
    setTicked(chkASGroupTitles, m_settings.ASGroupTitles, [this] { chkASGroupTitlesClick(); });
}

// Writes the whole file on every change, except while the record is being applied at
// start. The record keeps the new value whatever the write gives. The first failure shows
// a box; until a write succeeds again, further failures only go to the status line, so
// that typing into a text box is not stopped by a box for every key.
void TfrmMain::SaveShufflerSettings()
{
    {
        const QMutexLocker lock(&m_runSettingsMutex);
        m_runSettings = m_settings;
    }
    if (LoadingSettings)
        return;
    const Status status = WriteShufflerSettings(m_settingsPath, m_settings);
    if (status) {
        if (m_settingsWriteError && statusText() == *m_settingsWriteError)
            setStatus(QString());
        m_settingsWriteError.reset();
        return;
    }
    const bool first = !m_settingsWriteError;
    m_settingsWriteError = status.error();
    if (first)
        m_services.messages.error(this, status.error());
    else
        setStatus(status.error());
}

void TfrmMain::speRSArticlesToCreateChange()
{
    m_settings.RSArticlesToCreate = speRSArticlesToCreate->value();
    SaveShufflerSettings();
}

void TfrmMain::speRSPPAIniChange()
{
    m_settings.RSPPAIni = speRSPPAIni->value();
    SaveShufflerSettings();
}

void TfrmMain::speRSPPAEndChange()
{
    m_settings.RSPPAEnd = speRSPPAEnd->value();
    SaveShufflerSettings();
}

void TfrmMain::chkRSInsertTitlesClick()
{
    m_settings.RSInsertTitles = chkRSInsertTitles->isChecked();
    SaveShufflerSettings();
}

void TfrmMain::rbtRSFixedTitleClick()
{
    m_settings.RSFixedTitle = rbtRSFixedTitle->isChecked();
    m_settings.RSRandomTitle = rbtRSRandomTitle->isChecked();
    memFixedTitle->setEnabled(rbtRSFixedTitle->isChecked());
    SaveShufflerSettings();
}

void TfrmMain::rbtRSRandomTitleClick()
{
    m_settings.RSFixedTitle = rbtRSFixedTitle->isChecked();
    m_settings.RSRandomTitle = rbtRSRandomTitle->isChecked();
    memFixedTitle->setEnabled(!rbtRSRandomTitle->isChecked());
    SaveShufflerSettings();
}

void TfrmMain::memFixedTitleChange()
{
    m_settings.FixedTitle = PaneText(*memFixedTitle);
    SaveShufflerSettings();
}

void TfrmMain::rbtRSNamingClick()
{
    m_settings.RSPrefixFileName = rbtRSPrefixFileName->isChecked();
    m_settings.RSUseTitles = rbtRSUseTitles->isChecked();
    SaveShufflerSettings();
}

void TfrmMain::edtRSPrefixChange()
{
    m_settings.RSPrefix = edtRSPrefix->text();
    SaveShufflerSettings();
}

void TfrmMain::edtBrowseRSOutputFolderChange()
{
    m_settings.BrowseRSOutputFolder = edtBrowseRSOutputFolder->text();
    SaveShufflerSettings();
}

void TfrmMain::chkASGroupTitlesClick()
{
    m_settings.ASGroupTitles = chkASGroupTitles->isChecked();
    SaveShufflerSettings();
}

void TfrmMain::speASTPPIniChange()
{
    m_settings.ASTPPIni = speASTPPIni->value();
    SaveShufflerSettings();
}

void TfrmMain::speASPPAIniChange()
{
    m_settings.ASPPAIni = speASPPAIni->value();
    SaveShufflerSettings();
}
