// Builds the controls of the main window; the handlers live in FMain.cpp and FMainSettings.cpp.
#include "FMain.h"

#include "RunProgressBar.h"

#include "CheckedSpinBox.h"
#include "CtrlTabInsertsTab.h"
#include "PaneColours.h"
#include "PaneText.h"
#include "ShufflerSettings.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPageControlWidth = 417;
constexpr int kTitlesGroupHeight = 209;
constexpr int kSplitterHeight = 10;
constexpr int kPictureSize = 50;

QSpinBox* spinBox(const char* name, SettingRange range, int designValue)
{
    auto* box = new CheckedSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(range.minimum, range.maximum);
    box->setSingleStep(1);
    box->setValue(designValue);
    return box;
}

QLabel* wrappedText(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// A heading followed by a horizontal rule.
QWidget* heading(const QString& text)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 0);
    auto* label = new QLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(label);
    layout->addWidget(rule, 1);
    return row;
}

// The picture at the top left of a tab and its description beside it.
QWidget* tabHeader(const QString& picture, const QString& description)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* image = new QLabel;
    image->setFixedSize(kPictureSize, kPictureSize);
    image->setPixmap(QIcon(picture).pixmap(kPictureSize, kPictureSize));
    layout->addWidget(image, 0, Qt::AlignTop);
    layout->addWidget(wrappedText(description), 1);
    return row;
}

QPushButton* button(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// A tab's settings in a frameless area that scrolls when the window is too small for them.
QScrollArea* scrolling(QWidget* page)
{
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidget(page);
    return area;
}

template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

void TfrmMain::createControls()
{
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    pgcMain = named(new QTabWidget, "pgcMain");
    // 417 pixels wide where the window has room; on a small screen the tabs and the panes
    // share the width and the settings scroll.
    pgcMain->setMaximumWidth(kPageControlWidth);
    pgcMain->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pgcMain->addTab(scrolling(createRandomTab()), QStringLiteral("Random Suffler"));
    pgcMain->addTab(scrolling(createAdvancedTab()), QStringLiteral("Advanced Suffler"));
    layout->addWidget(pgcMain, 1);
    layout->addWidget(createSourcePanes(), 1);
    setCentralWidget(central);

    MainStatusPanel = named(new QLabel, "MainStatusPanel");
    // A long status is cut at the window's edge rather than widening the window.
    MainStatusPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(MainStatusPanel, 1);
    // A run's count; its Stop is the tab's own button.
    pgbRun = named(new RunProgressBar(QString()), "pgbRun");
    connect(pgbRun, &RunProgressBar::statusChanged, this, &TfrmMain::setStatus);
    statusBar()->addPermanentWidget(pgbRun);
    statusBar()->setSizeGripEnabled(false);
}

QWidget* TfrmMain::createRandomTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(tabHeader(
        QStringLiteral(":/weavecraft/icons/random.svg"),
        QStringLiteral("The Random Shuffler will generate unique articles using the content that you "
                       "provide in your Source Titles and Source Tips. The title will be inserted at "
                       "the top of each article.")));

    layout->addWidget(heading(QStringLiteral("General Settings:")));
    auto* general = new QGridLayout;
    speRSArticlesToCreate = spinBox("speRSArticlesToCreate", kArticlesRange, 10);
    speRSPPAIni = spinBox("speRSPPAIni", kParagraphsRange, 5);
    speRSPPAEnd = spinBox("speRSPPAEnd", kParagraphsRange, 8);
    general->addWidget(new QLabel(QStringLiteral("Number of Articles to Create:")), 0, 0);
    general->addWidget(speRSArticlesToCreate, 0, 1);
    general->addWidget(new QLabel(QStringLiteral("Range of Paragraphs per Article:")), 1, 0);
    general->addWidget(speRSPPAIni, 1, 1);
    general->addWidget(new QLabel(QStringLiteral("to")), 1, 2);
    general->addWidget(speRSPPAEnd, 1, 3);
    general->setColumnStretch(4, 1);
    layout->addLayout(general);

    // Each pair of radio buttons has a container of its own, so that the pairs do not
    // deselect each other.
    layout->addWidget(heading(QStringLiteral("Article Titles:")));
    auto* titleOptions = new QWidget;
    auto* titleLayout = new QVBoxLayout(titleOptions);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    rbtRSRandomTitle = named(new QRadioButton(QStringLiteral("Choose random titles from my Source Titles")),
                             "rbtRSRandomTitle");
    rbtRSFixedTitle = named(new QRadioButton(QStringLiteral("Use the following title for all articles")),
                            "rbtRSFixedTitle");
    memFixedTitle = named(new QPlainTextEdit, "memFixedTitle");
    SetPaneColours(*memFixedTitle, Qt::gray);
    memFixedTitle->setFixedHeight(48);
    memFixedTitle->setEnabled(false);
    CtrlTabInsertsTab::installOn(*memFixedTitle);
    titleLayout->addWidget(rbtRSRandomTitle);
    titleLayout->addWidget(rbtRSFixedTitle);
    titleLayout->addWidget(memFixedTitle);
    layout->addWidget(titleOptions);
    chkRSInsertTitles = named(new QCheckBox(QStringLiteral("Insert titles inside articles ")),
                              "chkRSInsertTitles");
    chkRSInsertTitles->setChecked(true);
    layout->addWidget(chkRSInsertTitles);

    layout->addWidget(heading(QStringLiteral("Output Settings")));
    auto* naming = new QWidget;
    auto* namingLayout = new QGridLayout(naming);
    namingLayout->setContentsMargins(0, 0, 0, 0);
    rbtRSPrefixFileName = named(
        new QRadioButton(QStringLiteral("Use (Consecutive numbers) + Sufix for the file names of output articles")),
        "rbtRSPrefixFileName");
    rbtRSPrefixFileName->setChecked(true);
    edtRSPrefix = named(new QLineEdit(QStringLiteral("article")), "edtRSPrefix");
    rbtRSUseTitles = named(
        new QRadioButton(QStringLiteral("Use (Consecutive numbers) + Titles for the file names of output articles")),
        "rbtRSUseTitles");
    // The two long captions take a slightly smaller font to fit the page control's width.
    for (QRadioButton* option : {rbtRSPrefixFileName, rbtRSUseTitles}) {
        QFont smaller = option->font();
        smaller.setPointSizeF(smaller.pointSizeF() * 0.86);
        option->setFont(smaller);
        option->setToolTip(option->text());
    }
    namingLayout->addWidget(rbtRSPrefixFileName, 0, 0, 1, 2);
    namingLayout->addWidget(new QLabel(QStringLiteral("File Name Sufix:")), 1, 0);
    namingLayout->addWidget(edtRSPrefix, 1, 1);
    namingLayout->addWidget(rbtRSUseTitles, 2, 0, 1, 2);
    layout->addWidget(naming);

    auto* folderRow = new QHBoxLayout;
    edtBrowseRSOutputFolder = named(new QLineEdit, "edtBrowseRSOutputFolder");
    btnRSBrowseOutputFolder = button("btnRSBrowseOutputFolder", QStringLiteral("Browse"));
    folderRow->addWidget(new QLabel(QStringLiteral("Output Folder:")));
    folderRow->addWidget(edtBrowseRSOutputFolder, 1);
    folderRow->addWidget(btnRSBrowseOutputFolder);
    layout->addLayout(folderRow);
    layout->addWidget(wrappedText(
        QStringLiteral("Your articles will be generated and exported to files inside your Output "
                       "Folder. You can open your Output Folder to get these files.")));

    auto* buttons = new QHBoxLayout;
    btnRSGenerateArticles = button("btnRSGenerateArticles", QStringLiteral("Generate Articles Now!"));
    btnRSStop = button("btnRSStop", QStringLiteral("Stop"));
    btnRSOpenOutputFolder = button("btnRSOpenOutputFolder", QStringLiteral("Open Output Folder"));
    buttons->addWidget(btnRSGenerateArticles);
    buttons->addWidget(btnRSStop);
    buttons->addWidget(btnRSOpenOutputFolder);
    layout->addLayout(buttons);
    layout->addStretch(1);
    return page;
}

QWidget* TfrmMain::createAdvancedTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(tabHeader(
        QStringLiteral(":/weavecraft/icons/advanced.svg"),
        QStringLiteral("The Advanced Shuffler will generate one \"Super Article\" grouping your tips in "
                       "tokens providing an advanced method to generate unique articles.")));
    layout->addWidget(heading(QStringLiteral("Group Settings:")));
    auto* group = new QGridLayout;
    speASTPPIni = spinBox("speASTPPIni", kParagraphsRange, 3);
    speASPPAIni = spinBox("speASPPAIni", kParagraphsRange, 5);
    group->addWidget(new QLabel(QStringLiteral("Range of Tips per Paragraph:")), 0, 0);
    group->addWidget(speASTPPIni, 0, 1);
    group->addWidget(new QLabel(QStringLiteral("Range of Paragraphs per Article:")), 1, 0);
    group->addWidget(speASPPAIni, 1, 1);
    group->setColumnStretch(2, 1);
    layout->addLayout(group);
    chkASGroupTitles = named(new QCheckBox(QStringLiteral("Group my Source Titles")), "chkASGroupTitles");
    layout->addWidget(chkASGroupTitles);
    layout->addWidget(wrappedText(
        QStringLiteral("Your Super Article will be generated in a new window where you can copy it or "
                       "save it to an output file.")));
    btnGenerateAdvanced = button("btnGenerateAdvanced", QStringLiteral("Generate Super Article Now!"));
    layout->addWidget(btnGenerateAdvanced, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

QWidget* TfrmMain::createSourcePanes()
{
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setHandleWidth(kSplitterHeight);
    splitter->setChildrenCollapsible(false);

    auto makeGroup = [](const QString& caption, QPlainTextEdit*& pane, const char* paneName,
                        QPushButton*& load, const char* loadName, const QString& loadCaption,
                        QPushButton*& save, const char* saveName, const QString& saveCaption,
                        QLabel*& counter, const char* counterName, const QString& counterText) {
        auto* group = new QGroupBox(caption);
        auto* layout = new QVBoxLayout(group);
        pane = named(new QPlainTextEdit, paneName);
        SetUpTextPane(*pane);
        layout->addWidget(pane, 1);
        auto* bar = new QHBoxLayout;
        load = button(loadName, loadCaption);
        save = button(saveName, saveCaption);
        counter = named(new QLabel(counterText), counterName);
        counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bar->addWidget(load);
        bar->addWidget(save);
        bar->addWidget(counter, 1);
        layout->addLayout(bar);
        return group;
    };

    QGroupBox* titles = makeGroup(QStringLiteral("Source Titles"), rchSourceTitles, "rchSourceTitles",
                                  btnLoadTitles, "btnLoadTitles", QStringLiteral("Load Titles"),
                                  btnSaveTitles, "btnSaveTitles", QStringLiteral("Save Titles"),
                                  lblNumTitles, "lblNumTitles", QStringLiteral("0 title(s)"));
    QGroupBox* tips = makeGroup(QStringLiteral("Source Tips"), rchSourceTips, "rchSourceTips",
                                btnLoadTips, "btnLoadTips", QStringLiteral("Load Tips"),
                                btnSaveTips, "btnSaveTips", QStringLiteral("Save Tips"),
                                lblNumTips, "lblNumTips", QStringLiteral("0 tip(s)"));
    splitter->addWidget(titles);
    splitter->addWidget(tips);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kTitlesGroupHeight, 695 - kTitlesGroupHeight});
    return splitter;
}
