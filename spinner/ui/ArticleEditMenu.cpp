#include "ArticleEditMenu.h"

#include "ArticleSurface.h"
#include "ClipboardService.h"
#include "FMain.h"

#include <QAction>
#include <QKeySequence>

namespace {

// An item that runs source; the keys are shown beside it, as menus of desktop editors do.
QAction* addItem(QMenu& menu, QAction* source, const QKeySequence& keys, bool enabled)
{
    QAction* item = menu.addAction(source->icon(), source->text() + QLatin1Char('\t')
                                                       + keys.toString(QKeySequence::NativeText));
    item->setEnabled(enabled);
    QObject::connect(item, &QAction::triggered, source, &QAction::trigger);
    return item;
}

} // namespace

std::unique_ptr<QMenu> CreateArticleEditMenu(TfrmMain& window)
{
    auto menu = std::make_unique<QMenu>(&window);
    ArticleSurface& article = window.editor();
    const bool selected = article.selLength() > 0;
    addItem(*menu, window.actUndo, window.actUndo->shortcut(), true);
    addItem(*menu, window.actRedo, window.actRedo->shortcut(), true);
    menu->addSeparator();
    addItem(*menu, window.actCut, QKeySequence::Cut, selected);
    addItem(*menu, window.actCopy, QKeySequence::Copy, selected);
    addItem(*menu, window.actPaste, QKeySequence::Paste, !window.clipboard().text().isEmpty());
    menu->addSeparator();
    QAction* selectAll = menu->addAction(QStringLiteral("Select All\t")
                                         + QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText));
    QObject::connect(selectAll, &QAction::triggered, &article, [&article] {
        article.setSelStart(0);
        article.setSelLength(article.textLength());
    });
    return menu;
}
