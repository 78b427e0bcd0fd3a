#pragma once

class QEvent;
class QFocusEvent;
class QKeyEvent;
class QObject;
class QWidget;

// The field check that stands before every focus move of a form, and the focus events that
// follow a move. CashierApplication::notify calls it, because Qt hands the focus on for a mouse
// press, a Tab or an access key inside QApplication::notify, before any event filter could object.
namespace FocusGate {

// Runs the pending field check of the form before the focus goes to `target`. False when the
// check refused: the move must not happen, and the focus is (back) in the checked field.
bool mayMoveTo(QWidget *target);

// Whether an input event that is about to move the focus may go on. A refused event is to be
// dropped whole, so that the click, key or shortcut behind it does not happen either.
bool admits(QObject *receiver, QEvent *event);

// After Qt has delivered a FocusIn or FocusOut: keeps the form's pending field and raises
// LostFocus and GotFocus, leaving out the focus that only goes to a message box or popup and back.
void focusChanged(QWidget *widget, const QFocusEvent *event);

// A field whose GotFocus selected all its text keeps it selected through the click that entered
// it: Qt moves the focus before it hands the press to the field, which then places the cursor
// under the mouse. The selection comes back once that click's release has been delivered, unless
// the click dragged a selection of its own; a later click inside the field places the cursor.
void mousePressStarting();
void mouseReleased(QObject *receiver);

// Tab and Shift+Tab as Qt's focus chain takes them (Ctrl+Tab and Alt+Tab belong to widgets).
bool isTabKey(const QKeyEvent *event);

} // namespace FocusGate
