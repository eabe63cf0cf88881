// The right click in the article, through the window as the platform delivers it: the edit
// menu where nothing is selected, the synonyms on a selection, suggestions on a misspelt word.
#include "tst_editing_fixture.h"

#include <QAction>
#include <QMenu>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

namespace {

// What a right click at an article position showed: the menu's items (none when no menu
// opened), after choosing the item whose text starts with choose.
struct MenuSeen {
    bool opened = false;
    QStringList items;
};

MenuSeen rightClickAt(EditingFixture& f, qsizetype position, const QString& choose)
{
    MenuSeen seen;
    // Runs inside the menu's own event loop, or right after the click when no menu opened.
    QTimer::singleShot(0, f.window.get(), [&seen, choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen.opened = true;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            seen.items << (action->isSeparator() ? QStringLiteral("|")
                                                 : action->text().section(u'\t', 0, 0)
                               + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
            if (!choose.isEmpty() && action->text().startsWith(choose))
                chosen = action;
        }
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    QTextCursor cursor(f.article()->document());
    cursor.setPosition(int(position));
    const QRect rect = f.article()->cursorRect(cursor);
    const QPoint inWindow = f.article()->viewport()->mapTo(f.window.get(), QPoint(rect.left() + 3, rect.center().y()));
    QTest::mouseClick(f.window->windowHandle(), Qt::RightButton, Qt::NoModifier, inWindow);
    QCoreApplication::processEvents();
    return seen;
}

const QStringList kEditMenu{QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("|"),
                            QStringLiteral("Cut (off)"), QStringLiteral("Copy (off)"), QStringLiteral("Paste"),
                            QStringLiteral("|"), QStringLiteral("Select All")};

} // namespace

class TestArticleMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Each item of the edit menu does what its toolbar button or key does.
    void editMenuWithoutSelection_data()
    {
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::newRow("only looking") << "" << "one big" << "";
        QTest::newRow("Select All") << "Select All" << "one big" << "one big";
        QTest::newRow("Paste") << "Paste" << "one bigpasted" << "";
        QTest::newRow("Undo goes back through the ring") << "Undo" << "one bi" << "";
    }
    void editMenuWithoutSelection()
    {
        QFETCH(QString, choose);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        EditingFixture f;
        f.clipboard.setText(QStringLiteral("pasted"));
        f.type(QStringLiteral("one big"));
        const MenuSeen seen = rightClickAt(f, 2, choose);
        QVERIFY(seen.opened);
        QCOMPARE(seen.items, kEditMenu);
        QCOMPARE(f.editor().text(), text);
        QCOMPARE(f.selected(), selected);
    }

    // On a selection the right click opens the synonyms and no menu.
    void selectionOpensSynonyms()
    {
        EditingFixture f;
        f.setArticle(QStringLiteral("one big word"), 4, 3);
        const MenuSeen seen = rightClickAt(f, 5, QString());
        QVERIFY(!seen.opened);
        QVERIFY(f.suggest().isVisible());
        QCOMPARE(f.selected(), QStringLiteral("big"));
    }

    // A misspelt word keeps its suggestions menu.
    void misspeltWordOffersSuggestions()
    {
        EditingFixture f;
        f.window->actSpellOnExecute();
        QVERIFY(f.window->liveSpellingEnabled());
        f.type(QStringLiteral("one wrld "));
        const MenuSeen seen = rightClickAt(f, 5, QString());
        QVERIFY(seen.opened);
        QVERIFY2(!seen.items.contains(QStringLiteral("Select All")), qPrintable(seen.items.join(", ")));
    }
};

QTEST_MAIN(TestArticleMenu)
#include "tst_article_menu.moc"
