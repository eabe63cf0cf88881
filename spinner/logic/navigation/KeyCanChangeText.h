#pragma once

#include <Qt>

// Whether pressing key with these modifiers in the article may change its text. Keys that
// only move, scroll, switch a lock or a mode, or run a command that records its own undo
// step (Undo, Redo, Copy, Select All...) cannot: they record no undo snapshot and leave an
// undo in progress going.
bool KeyCanChangeText(int key, Qt::KeyboardModifiers modifiers);
