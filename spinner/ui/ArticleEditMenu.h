#pragma once

#include <QMenu>

#include <memory>

class TfrmMain;

// The usual edit menu of the article (Undo, Redo, Cut, Copy, Paste, Select All), offered by
// a right click where there is no selection. Undo and Redo are the window's own, on its ring
// of snapshots; the clipboard items go through the window's actions as the toolbar's do.
std::unique_ptr<QMenu> CreateArticleEditMenu(TfrmMain& window);
