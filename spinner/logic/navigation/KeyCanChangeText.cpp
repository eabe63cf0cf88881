#include "KeyCanChangeText.h"

namespace {

// Modifiers and lock keys alone, and keys that move, scroll or cancel.
bool isInertKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Menu:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Mode_switch:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Escape:
    case Qt::Key_Print:
    case Qt::Key_Pause:
    case Qt::Key_unknown:
        return true;
    default:
        break;
    }
    // F18 and F20 are Paste and Cut on keyboards that have them.
    return key >= Qt::Key_F1 && key <= Qt::Key_F35 && key != Qt::Key_F18 && key != Qt::Key_F20;
}

// With Ctrl (and perhaps Shift) held the editor types nothing: only cutting, pasting, the
// line break and the deleting commands edit. Ctrl with Alt is AltGr on some layouts.
bool ctrlKeyEdits(int key)
{
    switch (key) {
    case Qt::Key_X:
    case Qt::Key_V:
    case Qt::Key_K: // delete to the end of the line
    case Qt::Key_U: // delete the whole line
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

} // namespace

bool KeyCanChangeText(int key, Qt::KeyboardModifiers modifiers)
{
    if (isInertKey(key))
        return false;
    // Insert alone switches nothing in the article and Ctrl+Insert copies; Shift+Insert pastes.
    if (key == Qt::Key_Insert)
        return modifiers.testFlag(Qt::ShiftModifier);
    if ((modifiers & ~Qt::ShiftModifier) == Qt::ControlModifier)
        return ctrlKeyEdits(key);
    return true;
}
