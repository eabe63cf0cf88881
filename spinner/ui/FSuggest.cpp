#include "FSuggest.h"

#include "ArticleSurface.h"
#include "FMain.h"
#include "MessageService.h"
#include "Thesaurus.h"
#include "TrimText.h"
#include "WordNavigation.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

namespace {

// Knows no word.
class NoThesaurus final : public Thesaurus {
public:
    bool lookup(const QString&) override { return false; }
};

} // namespace

TfrmSuggest::TfrmSuggest(TfrmMain& main, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_main(main)
{
    setObjectName(QStringLiteral("frmSuggest"));
    // Showing it must leave the keyboard with the article.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // It is seldom the active window, and tooltips (the buttons' hints, wide entries) show
    // only in the active one unless asked for.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setFixedSize(269, 327);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    grpSynonyms = new QGroupBox(QStringLiteral("Synonyms"), this);
    outer->addWidget(grpSynonyms);
    auto* column = new QVBoxLayout(grpSynonyms);

    auto* buttons = new QHBoxLayout;
    btnPrevious = new QPushButton(QStringLiteral("  Previous Word  "), grpSynonyms);
    btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    btnPrevious->setToolTip(QStringLiteral(" Select Previous Word"));
    btnNextWord = new QPushButton(QStringLiteral("   Next Word     "), grpSynonyms);
    btnNextWord->setObjectName(QStringLiteral("btnNextWord"));
    btnNextWord->setToolTip(QStringLiteral(" Select Next Word "));
    buttons->addWidget(btnPrevious, 1);
    buttons->addWidget(btnNextWord, 1);
    column->addLayout(buttons);

    lblCtrlHint = new QLabel(QStringLiteral("CTRL + Left Click to add/remove words to a token"),
                             grpSynonyms);
    // The window keeps its size; the hint takes a second line rather than lose its end.
    lblCtrlHint->setWordWrap(true);
    column->addWidget(lblCtrlHint);

    lbxSynom = new QListWidget(grpSynonyms);
    lbxSynom->setObjectName(QStringLiteral("lbxSynom"));
    // Plain click selects one entry, Ctrl + click toggles one, Shift + click a range.
    lbxSynom->setSelectionMode(QAbstractItemView::ExtendedSelection);
    column->addWidget(lbxSynom, 1);

    lblNewWord = new QLabel(QStringLiteral("Add New Word To List:"), grpSynonyms);
    column->addWidget(lblNewWord);
    auto* addRow = new QHBoxLayout;
    edtNewWord = new QLineEdit(grpSynonyms);
    edtNewWord->setObjectName(QStringLiteral("edtNewWord"));
    btnAddWord = new QPushButton(QStringLiteral("Add Word"), grpSynonyms);
    btnAddWord->setObjectName(QStringLiteral("btnAddWord"));
    btnAddWord->setFocusPolicy(Qt::NoFocus);
    addRow->addWidget(edtNewWord, 1);
    addRow->addWidget(btnAddWord);
    column->addLayout(addRow);

    connect(lbxSynom, &QListWidget::itemSelectionChanged, this,
            &TfrmSuggest::lbxSynomListBoxClick);
    // A click on a button has made this window the active one (the window manager does so).
    for (auto [button, handler] : {std::pair{btnAddWord, &TfrmSuggest::btnAddWordClick},
                                   std::pair{btnNextWord, &TfrmSuggest::btnNextWordClick},
                                   std::pair{btnPrevious, &TfrmSuggest::btnPreviousClick}}) {
        connect(button, &QPushButton::clicked, this, [this, handler] {
            (this->*handler)();
            returnToArticle();
        });
    }
}

TfrmSuggest::~TfrmSuggest() = default;

void TfrmSuggest::showEntries(const SynonymEntries& list)
{
    m_filling = true;
    lbxSynom->clear();
    lbxSynom->addItems(list.entries);
    QItemSelectionModel* selection = lbxSynom->selectionModel();
    if (list.current >= 0)
        selection->setCurrentIndex(lbxSynom->model()->index(list.current, 0),
                                   QItemSelectionModel::NoUpdate);
    for (qsizetype i = 0; i < list.entries.size(); ++i)
        lbxSynom->item(int(i))->setSelected(list.selected.value(i));
    m_filling = false;
    showWideEntriesWhole();
}

void TfrmSuggest::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The list has its real width only once the window is laid out for the first show.
    showWideEntriesWhole();
}

void TfrmSuggest::showWideEntriesWhole()
{
    // Room for the text beside a vertical scroll bar, whether one shows or not.
    const int room = lbxSynom->contentsRect().width()
        - lbxSynom->verticalScrollBar()->sizeHint().width() - 2 * lbxSynom->spacing() - 4;
    const QFontMetrics metrics(lbxSynom->font());
    for (int i = 0; i < lbxSynom->count(); ++i) {
        QListWidgetItem* item = lbxSynom->item(i);
        const bool wide = metrics.horizontalAdvance(item->text()) > room;
        item->setToolTip(wide ? item->text() : QString());
    }
}

SynonymEntries TfrmSuggest::entries() const
{
    SynonymEntries list;
    for (int i = 0; i < lbxSynom->count(); ++i)
        list.add(lbxSynom->item(i)->text(), lbxSynom->item(i)->isSelected());
    list.current = lbxSynom->currentRow();
    return list;
}

void TfrmSuggest::FillSynonyms(const QString& text)
{
    NoThesaurus none;
    showEntries(::FillSynonyms(text, m_thesaurus ? *m_thesaurus : static_cast<Thesaurus&>(none), m_inflector));
}

void TfrmSuggest::ApplySynonyms()
{
    ArticleSurface& article = m_main.editor();
    m_main.RecordSnapshot();
    if (article.selLength() == 0)
        return;
    const qsizetype start = article.selStart();
    const QString token = SynonymTokenText(entries());
    article.replaceSelection(token);
    const bool colour = m_main.chkHLTitles->isChecked();
    if (colour)
        m_main.HighlightWriteBack();
    article.setSelStart(start);
    article.setSelLength(token.size());
    if (colour)
        m_main.HighlightWriteBack();
    m_main.RecordSnapshot();
}

void TfrmSuggest::lbxSynomListBoxClick()
{
    if (!m_filling)
        ApplySynonyms();
}

void TfrmSuggest::btnAddWordClick()
{
    const QString word = edtNewWord->text();
    if (IsListedWord(entries().entries, word)) {
        m_main.messages().information(this, QStringLiteral("This word already exist as synonym."));
        return;
    }
    m_filling = true;
    lbxSynom->addItem(word);
    lbxSynom->item(lbxSynom->count() - 1)->setSelected(true);
    m_filling = false;
    showWideEntriesWhole();
    ApplySynonyms();
    edtNewWord->clear();
}

void TfrmSuggest::returnToArticle()
{
    m_main.activateWindow();
    m_main.editor().setFocus();
}

void TfrmSuggest::selectAndShow(qsizetype start, qsizetype length)
{
    ArticleSurface& article = m_main.editor();
    article.setSelStart(start);
    article.setSelLength(length);
    if (article.selLength() > 0)
        m_main.ShowSynonyms();
}

void TfrmSuggest::btnNextWordClick()
{
    const QString text = m_main.editor().text();
    if (IsBlankText(text))
        return;
    const TextSelection next = NextWord(text, m_main.editor().selStart());
    selectAndShow(next.start, next.length);
}

void TfrmSuggest::btnPreviousClick()
{
    const QString text = m_main.editor().text();
    if (IsBlankText(text))
        return;
    const TextSelection previous = PreviousWord(text, m_main.editor().selStart());
    selectAndShow(previous.start, previous.length);
}
