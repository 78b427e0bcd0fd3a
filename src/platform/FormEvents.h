#pragma once

#include <Qt>
#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QWidget;

// The events of VB's forms, in VB's order, over Qt's focus, key and mouse events. A window wires
// its controls once, in its constructor, to its member functions named control_Event:
//
//     FormEvents::onValidate(txtSuffix, [this](bool &cancel) { txtSuffix_Validate(cancel); });
//     FormEvents::setCausesValidation(cmdCancel, false);
//     FormEvents::onKeyPress(this, [this](int &keyAscii) { Form_KeyPress(keyAscii); });
//     FormEvents::onClick(cboClass, [this] { cboClass_Click(); });
//     connect(cmdSave, &QPushButton::clicked, this, &frmX::cmdSave_Click);
//
// Change is Qt's own (QLineEdit::textChanged, typed or set in code); a write that must not raise
// it goes under a QSignalBlocker.
//
// One handler per control and event, as in VB: registering again replaces it. The handlers run
// inside event delivery, so they must not let an error escape (catch it at the window's edge).
// The gate itself lives in CashierApplication::notify: every executable must run one.
namespace FormEvents {

using CheckHandler = std::function<void(bool &cancel)>;
using KeyDownHandler = std::function<void(int &keyCode, Qt::KeyboardModifiers shift)>;
using KeyPressHandler = std::function<void(int &keyAscii)>;
using Handler = std::function<void()>;

// Validate: runs when the focus is about to leave the field for a control that causes validation
// (Tab, Shift+Tab, Enter-as-Tab, a mouse press, an access key, setFocus below), also when nothing
// was typed. cancel = true keeps the focus in the field, and the key or click that would have
// moved it does not happen.
void onValidate(QWidget *field, CheckHandler check);

// Controls that close, cancel, reset or open a pick list take the focus without running the
// check; the field's check then stays due until a control that causes validation is reached.
void setCausesValidation(QWidget *control, bool causes);

// SetFocus from code: the focus moves only when the pending check lets it. False when refused.
// A plain QWidget::setFocus bypasses the check.
bool setFocus(QWidget *control);

// SendKeys "{Tab}": a Tab (Shift+Tab when backwards) that reaches the focused control after the
// current handler has returned, and then moves on through the checks as a typed Tab does. It
// goes no further than the window of `from` (the focused control by default).
void sendTab(QWidget *from = nullptr, bool backwards = false);

// GotFocus and LostFocus, after the check and in VB's order: LostFocus of the old control, then
// GotFocus of the new one. A message box or popup taking the focus for a while raises neither.
void onGotFocus(QWidget *control, Handler handler);
void onLostFocus(QWidget *control, Handler handler);

// KeyDown and KeyPress. keyCode is Qt's key (keypad Enter reads as Qt::Key_Return) and shift the
// modifiers held; keyAscii is the typed character (13 for Enter, 8 for Backspace, 27 for Esc),
// raised only for typing, not for keys held with Ctrl or Alt. Setting either to 0 swallows the
// key; another keyAscii types that character instead. Handlers on a window are its key preview:
// they see the keys of all its controls first, except while a command button has the focus.
// Tab and Shift+Tab raise neither: they belong to the focus moves.
void onKeyDown(QWidget *control, KeyDownHandler handler);
void onKeyPress(QWidget *control, KeyPressHandler handler);

// Click of lists, check boxes and option buttons: on the user's choice, and on every change in
// code: setListIndex always raises it, also for the entry already selected; setChecked raises it
// when the value changes (an option button only when it becomes the chosen one).
void onClick(QComboBox *list, Handler handler);
void onClick(QCheckBox *box, Handler handler);
void onClick(QRadioButton *option, Handler handler);

// The one way to select a list entry in code (ListIndex = index; -1 selects none). An index
// outside the list raises RuntimeError 380, as VB does.
void setListIndex(QComboBox *list, int index);

} // namespace FormEvents
