#pragma once

#include "../shuffler/ScriptedServices.h"

#include "ActionError.h"
#include "ArticleSurface.h"
#include "FMain.h"
#include "FSuggest.h"
#include "RandomSource.h"
#include "Thesaurus.h"

#include <QApplication>
#include <QHash>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <memory>

// Knows «big» (synonyms «large» and «vast» under the meaning «large») and nothing else.
class FixtureThesaurus final : public Thesaurus {
public:
    FixtureThesaurus()
    {
        ThesaurusContext size{QStringLiteral("large"), 1, QStringLiteral("(adj)"), {}};
        size.lists[0] = {QStringLiteral("big"), QStringLiteral("large"), QStringLiteral("vast")};
        words[QStringLiteral("big")] = {size};
    }
    bool lookup(const QString& word) override
    {
        const auto it = words.constFind(word.toLower());
        m_contexts = it == words.constEnd() ? QList<ThesaurusContext>() : *it;
        return it != words.constEnd();
    }
    QHash<QString, QList<ThesaurusContext>> words;
};

// The spinner's main window, shown and active, with scripted services and the fixture
// thesaurus; keys and clicks go through the application like the user's.
struct EditingFixture {
    EditingFixture()
    {
        window = std::make_unique<TfrmMain>(random, messages, dialogs, clipboard);
        try {
            window->FormCreate();
        } catch (const ActionError&) {
        }
        window->setThesaurus(std::make_unique<FixtureThesaurus>());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        article()->setFocus();
    }

    ArticleSurface& editor() { return window->editor(); }
    QPlainTextEdit* article() { return editor().widget(); }
    TfrmSuggest& suggest() { return window->synonymWindow(); }

    void setArticle(const QString& text, qsizetype start = 0, qsizetype length = 0)
    {
        editor().setText(text);
        select(start, length);
    }
    void select(qsizetype start, qsizetype length)
    {
        editor().setSelStart(start);
        editor().setSelLength(length);
    }
    QString selected() { return editor().selectedText(); }
    qsizetype selStart() { return editor().selStart(); }
    qsizetype selLength() { return editor().selLength(); }

    // A key as the user presses it, to the widget with the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : article(), key, modifiers);
    }
    void type(const QString& text) { QTest::keyClicks(article(), text); }

    // A click on the article at a text position (the middle of its character).
    void clickAt(qsizetype position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
    {
        QTextCursor cursor(article()->document());
        cursor.setPosition(int(position));
        const QRect rect = article()->cursorRect(cursor);
        QTest::mouseClick(article()->viewport(), button, modifiers,
                          QPoint(rect.left() + 3, rect.center().y()));
    }

    // A click on an entry of the synonym list.
    void clickEntry(const QString& entry, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QListWidget* list = suggest().lbxSynom;
        const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(entry));
        list->scrollToItem(found.first());
        const QRect rect = list->visualItemRect(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    RandomSource random;
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    RecordingClipboard clipboard;
    std::unique_ptr<TfrmMain> window;
};
