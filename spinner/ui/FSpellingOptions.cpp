#include "FSpellingOptions.h"

#include "ActionError.h"
#include "EnchantDictionary.h"
#include "LiveSpellChecker.h"
#include "ScreenFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TfrmSpellingOptions::TfrmSpellingOptions(const SpellingOptions& options, const QStringList& languages,
                                         const QStringList& personalWords, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Spelling Options"));

    cbxLanguage = new QComboBox(this);
    cbxLanguage->addItems(languages);
    // A language set earlier but no longer installed stays visible, so OK keeps it.
    if (cbxLanguage->findText(options.language) < 0)
        cbxLanguage->addItem(options.language);
    cbxLanguage->setCurrentText(options.language);

    chkIgnoreDigits = new QCheckBox(tr("Ignore words with numbers"), this);
    chkIgnoreCapitals = new QCheckBox(tr("Ignore words in UPPERCASE (abbreviations)"), this);
    chkIgnoreInternet = new QCheckBox(tr("Ignore internet and e-mail addresses"), this);
    chkRepeated = new QCheckBox(tr("Flag repeated words"), this);
    chkDualCapitals = new QCheckBox(tr("Flag words that begin with TWo capitals"), this);
    chkIgnoreDigits->setChecked(options.ignoreWordsWithDigits);
    chkIgnoreCapitals->setChecked(options.ignoreAllCapitals);
    chkIgnoreInternet->setChecked(options.ignoreInternetAddresses);
    chkRepeated->setChecked(options.flagRepeatedWords);
    chkDualCapitals->setChecked(options.flagDualCapitals);

    lbxWords = new QListWidget(this);
    lbxWords->addItems(personalWords);
    lbxWords->setSelectionMode(QAbstractItemView::ExtendedSelection);
    edtWord = new QLineEdit(this);
    btnAddWord = new QPushButton(tr("Add"), this);
    btnRemoveWord = new QPushButton(tr("Remove"), this);
    connect(btnAddWord, &QPushButton::clicked, this, &TfrmSpellingOptions::btnAddWordClick);
    // Enter in the word box adds the word; the dialog's OK button would take it otherwise.
    edtWord->installEventFilter(this);
    connect(btnRemoveWord, &QPushButton::clicked, this, &TfrmSpellingOptions::btnRemoveWordClick);

    auto* form = new QFormLayout;
    form->addRow(tr("Dictionary language:"), cbxLanguage);

    auto* checks = new QGroupBox(tr("Options"), this);
    auto* checksLayout = new QVBoxLayout(checks);
    for (QCheckBox* box : {chkIgnoreDigits, chkIgnoreCapitals, chkIgnoreInternet, chkRepeated, chkDualCapitals})
        checksLayout->addWidget(box);

    auto* words = new QGroupBox(tr("My words"), this);
    auto* wordsLayout = new QVBoxLayout(words);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(edtWord);
    addRow->addWidget(btnAddWord);
    wordsLayout->addLayout(addRow);
    wordsLayout->addWidget(lbxWords);
    wordsLayout->addWidget(btnRemoveWord, 0, Qt::AlignRight);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter in the word box adds the word rather than closing the dialog.
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    btnAddWord->setAutoDefault(false);

    // On a small screen the settings scroll; OK and Cancel stay in view below them.
    auto* settings = new QWidget;
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    settingsLayout->addLayout(form);
    settingsLayout->addWidget(checks);
    settingsLayout->addWidget(words, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(settings);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    FitToScreen(*this, QSize(420, 480));
}

bool TfrmSpellingOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtWord && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // An empty box leaves Enter to the dialog, which closes with OK as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !edtWord->text().trimmed().isEmpty()) {
            btnAddWordClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

SpellingOptions TfrmSpellingOptions::options() const
{
    SpellingOptions options;
    options.language = cbxLanguage->currentText();
    options.ignoreWordsWithDigits = chkIgnoreDigits->isChecked();
    options.ignoreAllCapitals = chkIgnoreCapitals->isChecked();
    options.ignoreInternetAddresses = chkIgnoreInternet->isChecked();
    options.flagRepeatedWords = chkRepeated->isChecked();
    options.flagDualCapitals = chkDualCapitals->isChecked();
    return options;
}

QStringList TfrmSpellingOptions::words() const
{
    QStringList list;
    for (int i = 0; i < lbxWords->count(); ++i) {
        const QString word = lbxWords->item(i)->text().trimmed();
        if (!word.isEmpty())
            list.append(word);
    }
    list.sort(Qt::CaseInsensitive);
    list.removeDuplicates();
    return list;
}

void TfrmSpellingOptions::btnAddWordClick()
{
    const QString word = edtWord->text().trimmed();
    edtWord->clear();
    if (word.isEmpty() || !lbxWords->findItems(word, Qt::MatchExactly).isEmpty())
        return;
    lbxWords->addItem(word);
    lbxWords->sortItems();
}

void TfrmSpellingOptions::btnRemoveWordClick()
{
    qDeleteAll(lbxWords->selectedItems());
}

Status ApplySpellingOptions(const TfrmSpellingOptions& dialog, EnchantDictionary& dictionary,
                            LiveSpellChecker& checker, const QString& folder)
{
    const SpellingOptions options = dialog.options();
    if (options.language != dictionary.language() || !dictionary.isAvailable())
        dictionary.setLanguage(options.language);
    const Status words = dictionary.setPersonalWords(dialog.words());
    checker.setOptions(options);
    const Status saved = options.save(folder);
    return !saved ? saved : words;
}

bool RunSpellingOptions(EnchantDictionary& dictionary, LiveSpellChecker& checker, const QString& folder,
                        QWidget* parent)
{
    TfrmSpellingOptions dialog(checker.options(), EnchantDictionary::installedLanguages(),
                               dictionary.personalWords(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const Status applied = ApplySpellingOptions(dialog, dictionary, checker, folder);
    if (!applied)
        throw ActionError(applied.error());
    return true;
}
