#pragma once

#include <memory>

class QKeyEvent;
class QWidget;

// KeyDown and KeyPress as VB raises them, for CashierApplication::notify: first the key preview
// of the form, then the focused control's own handlers, then the control gets the key.
namespace FormKeys {

// Runs the handlers for a key press on its way to `widget`. False: the key is spent (a handler
// swallowed it, or it clicked the focused button) and must not reach the widget. When a KeyPress
// handler changed the character, `replacement` holds the key to deliver instead.
bool keyPress(QWidget *widget, QKeyEvent *event, std::unique_ptr<QKeyEvent> &replacement);

} // namespace FormKeys
