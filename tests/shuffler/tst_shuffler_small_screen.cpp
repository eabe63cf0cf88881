// The shuffler's windows on the smallest screen they are made for (1024 x 768 at a scale
// factor of 2): each opens on the screen, at least as large as its contents need, with
// every button inside it or in a part that scrolls.
#include "../common/SmallScreen.h"
#include "MainWindowFixture.h"

#include "FAdvanced.h"
#include "ScreenFit.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabWidget>

class TestShufflerSmallScreen : public QObject {
    Q_OBJECT

    static void checkFits(QWidget& window)
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect screen = window.screen()->availableGeometry();
        const QSize room = screen.size() - kWindowFrameAllowance;
        const QSize needed = window.minimumSizeHint().expandedTo(window.minimumSize());
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
        QVERIFY(screen.contains(window.geometry()));
        QVERIFY(window.width() >= needed.width() && window.height() >= needed.height());
        QCOMPARE(ButtonsCutOff(window), QStringList());
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), kSmallScreen);
    }

    void mainWindowFitsAndItsSettingsScroll()
    {
        MainWindowFixture f;
        TfrmMain& w = f.create();
        checkFits(w);
        // The settings that do not fit are reached by scrolling, "Generate Articles Now!" too.
        auto* area = qobject_cast<QScrollArea*>(w.pgcMain->currentWidget());
        QVERIFY(area);
        area->ensureWidgetVisible(w.btnRSGenerateArticles);
        const QRect button(w.btnRSGenerateArticles->mapTo(area->viewport(), QPoint()),
                           w.btnRSGenerateArticles->size());
        QVERIFY(area->viewport()->rect().contains(button));
        QVERIFY(w.rchSourceTips->height() > 0 && w.rchSourceTitles->height() > 0);
    }

    void superArticleWindowFits()
    {
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        RecordingClipboard clipboard;
        TfrmAdvanced window(messages, dialogs, clipboard);
        checkFits(window);
    }
};

int main(int argc, char** argv)
{
    UseSmallOffscreenScreen();
    QApplication app(argc, argv);
    TestShufflerSmallScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shuffler_small_screen.moc"
