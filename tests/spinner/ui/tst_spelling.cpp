// Live spelling: which words are flagged, the Enchant dictionary, the underlines in an
// editor (visual only, visible lines only) with their menu, and the options dialog.
#include "../common/ReadOnlyFolder.h"
#include "EnchantDictionary.h"
#include "FSpellingOptions.h"
#include "LiveSpellChecker.h"
#include "SpellingIssues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

namespace {

// A dictionary of a few words that counts its checks.
class FakeDictionary : public SpellDictionary {
public:
    QSet<QString> known{"the", "The", "cat", "sat", "on", "mat", "quick", "fast", "don't", "word"};
    QSet<QString> accepted;
    mutable int checks = 0;

    bool isAvailable() const override { return true; }
    bool check(const QString& word) const override
    {
        ++checks;
        return known.contains(word) || accepted.contains(word);
    }
    QStringList suggestions(const QString& word) const override
    {
        return word == "catt" ? QStringList{"cat", "cart"} : QStringList{};
    }
    bool isAccepted(const QString& word) const override { return accepted.contains(word); }
    Status addToPersonal(const QString& word) override
    {
        accepted.insert(word);
        return Status::success();
    }
    void ignore(const QString& word) override { accepted.insert(word); }
    QStringList personalWords() const override { return {}; }
    Status setPersonalWords(const QStringList&) override { return Status::success(); }
};

// "word:kind" for each issue, kind m (misspelt), r (repeated) or d (DUal capitals).
QString describe(const QString& line, const QList<SpellingIssue>& issues)
{
    QStringList parts;
    for (const SpellingIssue& issue : issues)
        parts << line.mid(issue.start, issue.length) + u':'
                + QString("mrd").at(int(issue.kind));
    return parts.join(u' ');
}

QAction* actionNamed(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

class TestSpelling : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void issues_data();
    void issues();
    void enchantDictionary();
    void underlinesAreVisualOnly();
    void checksOnlyChangedVisibleLines();
    void contextMenu();
    void optionsDialog();
    void readOnlyConfigurationFolder();
};

void TestSpelling::issues_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("defaults"); // false: every option the other way
    QTest::addColumn<QString>("expected");
    QTest::newRow("nominal: clean") << "The cat sat on the mat." << true << "";
    QTest::newRow("nominal: misspelt") << "The catt sat" << true << "catt:m";
    QTest::newRow("nominal: spin token word by word") << "{quick|fastt|{cat|mat}}" << true << "fastt:m";
    QTest::newRow("nominal: inner apostrophe") << "'don't' don't" << true << "";
    QTest::newRow("nominal: repeated") << "the the cat sat  sat" << true << "the:r sat:r";
    QTest::newRow("nominal: repeated across a bar is not") << "{the|the}" << true << "";
    QTest::newRow("nominal: repeated across a comma is not") << "cat, cat" << true << "";
    QTest::newRow("nominal: DUal capitals") << "THe cat" << true << "THe:d";
    QTest::newRow("nominal: ignored kinds") << "NASA mp3 www.xyzzy.com me@qqq.org http://a.b/c" << true << "";
    QTest::newRow("nominal: accepted word") << "zork" << true << "";
    QTest::newRow("options off: checked") << "NASA mp3 www.xyzzy.com the the" << false
                                          << "NASA:m mp3:m www:m xyzzy:m com:m";
    QTest::newRow("options off: DUal capitals checked as capitalised") << "THe CAtt" << false
                                                                       << "CAtt:m";
    QTest::newRow("robustness: numbers and marks only") << "2024 -- 3.5 ??" << true << "";
    QTest::newRow("robustness: empty") << "" << true << "";
}

void TestSpelling::issues()
{
    QFETCH(QString, line);
    QFETCH(bool, defaults);
    QFETCH(QString, expected);
    FakeDictionary dictionary;
    dictionary.accepted = {"zork"};
    SpellingOptions options;
    if (!defaults) {
        options.ignoreWordsWithDigits = options.ignoreAllCapitals = options.ignoreInternetAddresses = false;
        options.flagRepeatedWords = options.flagDualCapitals = false;
    }
    QCOMPARE(describe(line, FindSpellingIssues(line, dictionary, options)), expected);
}

void TestSpelling::enchantDictionary()
{
    if (!EnchantDictionary::installedLanguages().contains("en_US"))
        QSKIP("no en_US dictionary for Enchant");
    QTemporaryDir dir;
    const QString list = PersonalWordListPath(dir.filePath("config"));
    {
        EnchantDictionary dictionary("en_US", list);
        QVERIFY(dictionary.isAvailable());
        QVERIFY(dictionary.check("hello"));
        QVERIFY(!dictionary.check("helllo"));
        QVERIFY(dictionary.suggestions("helllo").contains("hello"));
        QVERIFY(dictionary.addToPersonal("Wordloomish").ok());
        dictionary.ignore("qwzx");
        QVERIFY(dictionary.check("Wordloomish") && dictionary.check("qwzx"));
    }
    EnchantDictionary again("en_US", list);
    QVERIFY(again.check("Wordloomish"));   // the user's list is kept
    QVERIFY(!again.check("qwzx"));         // ignoring lasts one session
    QCOMPARE(again.personalWords(), QStringList{"Wordloomish"});
    QVERIFY(again.setPersonalWords({"zyx", " ", "abc"}).ok());
    QCOMPARE(again.personalWords(), QStringList({"abc", "zyx"}));
    QVERIFY(!again.check("Wordloomish"));

    EnchantDictionary missing("xx_NOPE", QString());
    QVERIFY(!missing.isAvailable());
    QVERIFY(missing.check("helllo")); // nothing to check against: nothing flagged
    QVERIFY(missing.suggestions("helllo").isEmpty());
}

void TestSpelling::underlinesAreVisualOnly()
{
    QPlainTextEdit editor;
    editor.resize(400, 300);
    editor.show();
    editor.setUndoRedoEnabled(false);
    editor.setPlainText("The catt sat\nzzq on the mat");
    QTextCursor colour(editor.document());
    colour.setPosition(4);
    colour.setPosition(8, QTextCursor::KeepAnchor);
    QTextCharFormat green;
    green.setForeground(QColor(7, 139, 29));
    colour.setCharFormat(green);
    editor.document()->setModified(false);
    QTextEdit::ExtraSelection other;
    other.cursor = QTextCursor(editor.document());
    other.format.setBackground(Qt::yellow);
    editor.setExtraSelections({other});

    FakeDictionary dictionary;
    LiveSpellChecker checker(&editor, dictionary);
    checker.refreshNow();
    QVERIFY(checker.marks().isEmpty()); // off at start
    checker.setEnabled(true);
    QCOMPARE(checker.marks().size(), 2);
    QCOMPARE(checker.marks()[0].position, 4);
    QCOMPARE(checker.marks()[1].position, 13);
    QCOMPARE(editor.extraSelections().size(), 3); // the other owner's selection is kept

    // The document is as it was: text, colours, modified state.
    QCOMPARE(editor.toPlainText(), QString("The catt sat\nzzq on the mat"));
    QTextCursor probe(editor.document());
    probe.setPosition(6);
    QCOMPARE(probe.charFormat().foreground().color(), QColor(7, 139, 29));
    QVERIFY(!probe.charFormat().hasProperty(QTextFormat::TextUnderlineStyle)
            || probe.charFormat().underlineStyle() == QTextCharFormat::NoUnderline);
    QVERIFY(!editor.document()->isModified());

    checker.setEnabled(false);
    QVERIFY(checker.marks().isEmpty());
    QCOMPARE(editor.extraSelections().size(), 1);
}

void TestSpelling::checksOnlyChangedVisibleLines()
{
    QPlainTextEdit editor;
    editor.resize(400, 200);
    editor.show();
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines << QString("the cat sat on the mat catt%1").arg(i % 7 == 0 ? "" : "x");
    editor.setPlainText(lines.join(u'\n'));
    FakeDictionary dictionary;
    LiveSpellChecker checker(&editor, dictionary);
    checker.setEnabled(true);
    const int firstChecks = dictionary.checks;
    QVERIFY(firstChecks > 0);
    QVERIFY2(firstChecks < 7 * 200, "only the visible lines are checked");
    const int visibleMarks = int(checker.marks().size());
    QVERIFY(visibleMarks > 0);

    // Typing in one line re-checks that line only, after the event loop has run.
    QTextCursor cursor(editor.document()->findBlockByNumber(1));
    cursor.insertText("x");
    QVERIFY(checker.marks().size() == visibleMarks); // deferred
    dictionary.checks = 0;
    QTRY_VERIFY(dictionary.checks > 0);
    QVERIFY(dictionary.checks <= 7);

    // Scrolling to the end checks the lines that come into view.
    editor.moveCursor(QTextCursor::End);
    const int end = editor.document()->characterCount();
    QTRY_VERIFY(!checker.marks().isEmpty() && checker.marks().last().position > end - 100);

    // A whole article on one line is checked around the part in view only.
    editor.setPlainText(QString("the catt ").repeated(50000));
    editor.moveCursor(QTextCursor::Start);
    dictionary.checks = 0;
    checker.refreshNow();
    QVERIFY(!checker.marks().isEmpty());
    QVERIFY(checker.marks().first().position == 4);
    QVERIFY2(dictionary.checks < 2000, qPrintable(QString::number(dictionary.checks)));
}

void TestSpelling::contextMenu()
{
    QPlainTextEdit editor;
    editor.resize(400, 300);
    editor.show();
    editor.setPlainText("The catt sat sat THe");
    QTextCursor colour(editor.document());
    colour.setPosition(4);
    colour.setPosition(8, QTextCursor::KeepAnchor);
    QTextCharFormat green;
    green.setForeground(QColor(7, 139, 29));
    colour.setCharFormat(green);
    FakeDictionary dictionary;
    LiveSpellChecker checker(&editor, dictionary);
    checker.setEnabled(true);
    QSignalSpy corrected(&checker, &LiveSpellChecker::textCorrected);

    auto pointAt = [&](int position) {
        QTextCursor c(editor.document());
        c.setPosition(position);
        return editor.cursorRect(c).center() + QPoint(2, 0);
    };

    // No menu on correct words or while text is selected.
    QVERIFY(!checker.contextMenuAt(pointAt(1), &editor));
    QTextCursor selection(editor.document());
    selection.setPosition(4);
    selection.setPosition(6, QTextCursor::KeepAnchor);
    editor.setTextCursor(selection);
    QVERIFY(!checker.contextMenuAt(pointAt(5), &editor));
    editor.setTextCursor(QTextCursor(editor.document()));

    auto menu = checker.contextMenuAt(pointAt(5), &editor);
    QVERIFY(menu);
    QVERIFY(actionNamed(*menu, "Add to dictionary"));
    QVERIFY(actionNamed(*menu, "Ignore"));
    actionNamed(*menu, "cat")->trigger();
    QCOMPARE(editor.toPlainText(), QString("The cat sat sat THe"));
    QCOMPARE(corrected.size(), 1);
    QTextCursor probe(editor.document());
    probe.setPosition(6);
    QCOMPARE(probe.charFormat().foreground().color(), QColor(7, 139, 29)); // keeps its colour

    checker.refreshNow();
    menu = checker.contextMenuAt(pointAt(13), &editor);
    QVERIFY(menu && actionNamed(*menu, "Delete repeated word"));
    actionNamed(*menu, "Delete repeated word")->trigger();
    QCOMPARE(editor.toPlainText(), QString("The cat sat THe"));

    checker.refreshNow();
    menu = checker.contextMenuAt(pointAt(13), &editor);
    QVERIFY(menu && actionNamed(*menu, "The"));
    actionNamed(*menu, "Ignore")->trigger();
    checker.refreshNow();
    QVERIFY(checker.marks().isEmpty());
    QVERIFY(dictionary.isAccepted("THe"));
}

void TestSpelling::optionsDialog()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("config");
    QCOMPARE(SpellingOptions::load(folder), SpellingOptions()); // defaults when nothing saved

    SpellingOptions options;
    options.flagRepeatedWords = false;
    TfrmSpellingOptions dialog(options, {"de_DE", "en_US"}, {"alpha", "beta"});
    QCOMPARE(dialog.cbxLanguage->currentText(), QString("en_US"));
    QVERIFY(!dialog.chkRepeated->isChecked());
    QVERIFY(dialog.chkIgnoreDigits->isChecked() && dialog.chkDualCapitals->isChecked());
    dialog.edtWord->setText("  gamma ");
    dialog.btnAddWordClick();
    dialog.edtWord->setText("alpha");
    dialog.btnAddWordClick(); // already there
    dialog.lbxWords->item(0)->setSelected(true);
    dialog.btnRemoveWordClick();
    QCOMPARE(dialog.words(), QStringList({"beta", "gamma"}));
    dialog.chkIgnoreCapitals->setChecked(false);

    QPlainTextEdit editor;
    EnchantDictionary dictionary("en_US", PersonalWordListPath(folder));
    LiveSpellChecker checker(&editor, dictionary);
    QVERIFY(ApplySpellingOptions(dialog, dictionary, checker, folder).ok());
    SpellingOptions expected = options;
    expected.ignoreAllCapitals = false;
    QCOMPARE(checker.options(), expected);
    QCOMPARE(SpellingOptions::load(folder), expected);
    QCOMPARE(EnchantDictionary("en_US", PersonalWordListPath(folder)).personalWords(),
             QStringList({"beta", "gamma"}));
}

// A configuration folder that cannot be written: the options and words chosen stay in
// effect for the session, and the failure names the file it could not write.
void TestSpelling::readOnlyConfigurationFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("config");
    QVERIFY(QDir().mkpath(folder));
    const ReadOnlyFolder readOnly(folder);
    if (!readOnly.isReadOnly())
        QSKIP("this machine lets a test make no folder read-only");

    SpellingOptions options;
    options.flagDualCapitals = false;
    TfrmSpellingOptions dialog(options, {"en_US"}, {});
    dialog.edtWord->setText("wordloomish");
    dialog.btnAddWordClick();
    QPlainTextEdit editor;
    EnchantDictionary dictionary("en_US", PersonalWordListPath(folder));
    LiveSpellChecker checker(&editor, dictionary);
    const Status applied = ApplySpellingOptions(dialog, dictionary, checker, folder);
    QVERIFY(!applied.ok());
    QVERIFY2(applied.error().contains(QDir::toNativeSeparators(folder)), qPrintable(applied.error()));
    QCOMPARE(checker.options(), options);
    QCOMPARE(dictionary.personalWords(), QStringList{"wordloomish"});
    QVERIFY(QDir(folder).isEmpty());
}

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
