#include "ActionError.h"
#include "GuardedApplication.h"
#include "LoadBranding.h"
#include "MessageService.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

class RecordingMessages final : public MessageService {
public:
    void information(QWidget*, const QString& text) override { infos << text; }
    bool confirm(QWidget*, const QString&) override { return true; }
    void error(QWidget*, const QString& message) override { errors << message; }
    QStringList infos;
    QStringList errors;
};

} // namespace

class TestErrorReport : public QObject {
    Q_OBJECT

private slots:
    // An error escaping a handler ends that action only: it is reported with its
    // message and the next event is handled as usual.
    void escapedErrorIsReportedAndProgramGoesOn()
    {
        auto* app = static_cast<GuardedApplication*>(QCoreApplication::instance());
        RecordingMessages messages;
        app->setMessageService(&messages);

        QPushButton failing("fail");
        int clicks = 0;
        connect(&failing, &QPushButton::clicked, [&] {
            ++clicks;
            throw ActionError(QStringLiteral("Cannot open file \"x\". Permission denied"));
        });
        failing.show();
        QTest::mouseClick(&failing, Qt::LeftButton);
        QCOMPARE(messages.errors, QStringList{"Cannot open file \"x\". Permission denied"});

        // A failure in one event does not stop the next one (the release still clicks).
        connect(&failing, &QPushButton::pressed, [] { throw std::runtime_error("plain failure"); });
        QTest::mouseClick(&failing, Qt::LeftButton);
        QCOMPARE(messages.errors, (QStringList{"Cannot open file \"x\". Permission denied", "plain failure",
                                               "Cannot open file \"x\". Permission denied"}));
        QCOMPARE(clicks, 2);
        app->setMessageService(nullptr);
    }

    void brandingSetsCaptionOrKeepsDefault()
    {
        const QString path = QCoreApplication::applicationDirPath() + "/settings.dat";
        QFile::remove(path);
        QWidget window;
        window.setWindowTitle("Wordloom");
        LoadBranding(window);
        QCOMPARE(window.windowTitle(), QStringLiteral("Wordloom"));

        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<ApplicationName>Brand X</ApplicationName>");
        file.close();
        LoadBranding(window);
        QFile::remove(path);
        QCOMPARE(window.windowTitle(), QStringLiteral("Brand X"));
    }
};

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    TestErrorReport test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_errorreport.moc"
