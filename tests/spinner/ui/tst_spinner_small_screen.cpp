// The spinner's windows on the smallest screen they are made for (1024 x 768 at a scale
// factor of 2): each opens on the screen, at least as large as its contents need, with
// every button inside it.
#include "../common/SmallScreen.h"
#include "tst_multiple_fixture.h"

#include "FMultiple.h"
#include "FRewrite.h"
#include "FSpellingOptions.h"
#include "ScreenFit.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <memory>

using WindowMaker = std::function<std::unique_ptr<QWidget>()>;
Q_DECLARE_METATYPE(WindowMaker)

class TestSpinnerSmallScreen : public QObject {
    Q_OBJECT

    ScriptedMessages m_messages;
    ScriptedDialogs m_dialogs;
    RecordingClipboard m_clipboard;
    RandomSource m_random;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), kSmallScreen);
    }

    void windowsFitTheScreen_data()
    {
        QTest::addColumn<WindowMaker>("make");
        QTest::newRow("Wordloom") << WindowMaker([this] {
            auto window = std::make_unique<TfrmMain>(m_random, m_messages, m_dialogs, m_clipboard);
            window->FormCreate();
            return std::unique_ptr<QWidget>(std::move(window));
        });
        QTest::newRow("Spin Article") << WindowMaker([this] {
            return std::unique_ptr<QWidget>(std::make_unique<TfrmSpinArticle>(
                QStringLiteral("{a|b}"), m_random, m_dialogs, m_clipboard, QString()));
        });
        QTest::newRow("Multiple Spin") << WindowMaker([this] {
            return std::unique_ptr<QWidget>(
                std::make_unique<TfrmMultiple>(QStringLiteral("{a|b} {c|d}"), m_messages, m_dialogs));
        });
        QTest::newRow("Spelling Options") << WindowMaker([] {
            return std::unique_ptr<QWidget>(std::make_unique<TfrmSpellingOptions>(
                SpellingOptions(), QStringList{QStringLiteral("en_US")}, QStringList{QStringLiteral("word")}));
        });
    }

    void windowsFitTheScreen()
    {
        QFETCH(WindowMaker, make);
        const std::unique_ptr<QWidget> window = make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect screen = window->screen()->availableGeometry();
        const QSize room = screen.size() - kWindowFrameAllowance;
        const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize());
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
        QVERIFY2(screen.contains(window->geometry()),
                 qPrintable(QStringLiteral("at %1,%2 %3 x %4")
                                .arg(window->x()).arg(window->y())
                                .arg(window->width()).arg(window->height())));
        QVERIFY(window->width() >= needed.width() && window->height() >= needed.height());
        QCOMPARE(ButtonsCutOff(*window), QStringList());
    }
};

int main(int argc, char** argv)
{
    UseSmallOffscreenScreen();
    QApplication app(argc, argv);
    TestSpinnerSmallScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spinner_small_screen.moc"
