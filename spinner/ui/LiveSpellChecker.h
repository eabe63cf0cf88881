#pragma once

#include "SpellingIssues.h"
#include "SpellingOptions.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>
#include <QTextEdit>

#include <memory>
#include <optional>

class QMenu;
class SpellDictionary;

// Live spelling of an editor: while enabled, flagged words are underlined with a red wave
// through the editor's extra selections. The underline is drawn only; the document, its
// character formats (token colours), its undo and its modified state are never touched.
// Only the visible blocks are checked, after each change or scroll (coalesced into one
// check when the event loop next runs); results are cached by block text, so a key press
// re-checks the edited line only. Extra selections of other owners are kept.
class LiveSpellChecker : public QObject {
    Q_OBJECT
public:
    LiveSpellChecker(QPlainTextEdit* editor, SpellDictionary& dictionary, QObject* parent = nullptr);
    ~LiveSpellChecker() override;

    // LiveSpellingEnabled: false at start. Switching off removes the underlines.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    const SpellingOptions& options() const { return m_options; }
    void setOptions(const SpellingOptions& options); // re-checks
    // Forgets cached results (after the dictionary or the user's word list changed).
    void recheckAll();
    // Checks the visible blocks and redraws the underlines now (normally deferred).
    void refreshNow();

    // The underlined words, in document positions (one separator per line break).
    struct Mark {
        int position = 0;
        int length = 0;
        SpellingIssue::Kind kind = SpellingIssue::Misspelt;
        friend bool operator==(const Mark&, const Mark&) = default;
    };
    QList<Mark> marks() const { return m_marks; }
    // The mark under a document position (its start to its end, both included), if any.
    std::optional<Mark> markAt(int position) const;

    // The menu for a right click at a point of the editor's viewport: when no text is
    // selected and the point is on an underlined word, the word's suggestions (computed
    // now), "Add to dictionary" and "Ignore" (for a repeated word "Delete repeated word"
    // and "Ignore"); otherwise nullptr and the editor shows no menu of its own.
    // Choosing a suggestion replaces the word and emits textCorrected().
    std::unique_ptr<QMenu> contextMenuAt(const QPoint& viewportPos, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The article text was changed by a choice of the spelling menu (re-colour, snapshot).
    void textCorrected();

private:
    void scheduleRefresh();
    const QList<SpellingIssue>& issuesFor(const QString& blockText);
    void applyMarks(const QList<Mark>& marks);
    void replaceRange(int position, int length, const QString& text);
    void addActions(QMenu& menu, const Mark& mark);

    QPointer<QPlainTextEdit> m_editor; // the editor may go first when a window closes
    SpellDictionary& m_dictionary;
    SpellingOptions m_options;
    bool m_enabled = false;
    bool m_refreshPending = false;
    QHash<QString, QList<SpellingIssue>> m_cache;
    QList<Mark> m_marks;
};
