#pragma once

#include "SpellingOptions.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The spelling configuration dialog: dictionary language, the checking options and the
// user's own word list (view, add, remove). It edits copies; the caller reads options()
// and words() after exec() returns Accepted and applies and saves them.
class TfrmSpellingOptions : public QDialog {
    Q_OBJECT
public:
    TfrmSpellingOptions(const SpellingOptions& options, const QStringList& languages,
                        const QStringList& personalWords, QWidget* parent = nullptr);

    SpellingOptions options() const;
    QStringList words() const; // sorted, without duplicates or blanks

    // The controls, reachable for tests.
    QComboBox* cbxLanguage;
    QCheckBox* chkIgnoreDigits;
    QCheckBox* chkIgnoreCapitals;
    QCheckBox* chkIgnoreInternet;
    QCheckBox* chkRepeated;
    QCheckBox* chkDualCapitals;
    QListWidget* lbxWords;
    QLineEdit* edtWord;
    QPushButton* btnAddWord;
    QPushButton* btnRemoveWord;

public slots:
    void btnAddWordClick();
    void btnRemoveWordClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class EnchantDictionary;
class LiveSpellChecker;

// Applies an accepted dialog: switches the dictionary's language, replaces the user's
// word list, hands the options to the checker (which re-checks) and saves them in folder.
Status ApplySpellingOptions(const TfrmSpellingOptions& dialog, EnchantDictionary& dictionary,
                            LiveSpellChecker& checker, const QString& folder);

// "Spelling Options": shows the dialog modally for the dictionary and checker and applies
// it on OK. Returns false when the user cancelled; a failure to save is thrown as ActionError.
bool RunSpellingOptions(EnchantDictionary& dictionary, LiveSpellChecker& checker,
                        const QString& folder, QWidget* parent);
