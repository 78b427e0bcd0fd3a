/*
 * Keeps each window's event handlers in the control's FormHooks, where FocusGate reads them during
 * event delivery; only Click is tied to Qt signals here. setFocus and sendTab put focus moves made
 * in code through the same check as the user's, and setListIndex checks the index before it
 * selects and raises Click.
 */
#include "FormEvents.h"

#include "FocusGate.h"
#include "FormHooks.h"
#include "RuntimeError.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>

namespace {

void raiseClick(const FormHooks *hooks)
{
    if (hooks && hooks->click) {
        const auto handler = hooks->click;
        handler();
    }
}

// Connects the Qt signal once, when the first Click handler arrives; the handler itself is read
// at each signal so that a later registration replaces it.
template <class Control, class Signal, class Condition>
void wireClick(Control *control, FormEvents::Handler handler, Signal signal, Condition condition)
{
    FormHooks *hooks = FormHooks::of(control);
    // A click handler that is already set means the signal is already connected; connecting again
    // would raise Click twice for each signal.
    const bool wired = bool(hooks->click);
    hooks->click = std::move(handler);
    if (wired)
        return;
    // The lambda captures the hooks, not the handler, and the hooks are the connection's context,
    // so the connection ends when they go with their widget.
    QObject::connect(control, signal, hooks, [hooks, condition](auto value) {
        if (condition(value))
            raiseClick(hooks);
    });
}

} // namespace

namespace FormEvents {

void onValidate(QWidget *field, CheckHandler check)
{
    FormHooks::of(field)->validate = std::move(check);
}

void setCausesValidation(QWidget *control, bool causes)
{
    FormHooks::of(control)->causesValidation = causes;
}

bool setFocus(QWidget *control)
{
    if (!FocusGate::mayMoveTo(control))
        return false;
    control->setFocus(Qt::OtherFocusReason);
    return true;
}

void sendTab(QWidget *from, bool backwards)
{
    const QPointer<QWidget> origin = from ? from : QApplication::focusWidget();
    if (!origin)
        return;
    // Queued on the application object so that the Tab arrives only after the calling handler has
    // returned.
    QMetaObject::invokeMethod(
        qApp,
        [origin, backwards] {
            QWidget *focused = QApplication::focusWidget();
            // By the time the queued call runs, the origin may have been destroyed or the focus
            // may be in another window; then no Tab is sent.
            if (!origin || !focused || focused->window() != origin->window())
                return;
            QKeyEvent tab(QEvent::KeyPress, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                          backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::sendEvent(focused, &tab);
        },
        Qt::QueuedConnection);
}

void onGotFocus(QWidget *control, Handler handler)
{
    FormHooks::of(control)->gotFocus = std::move(handler);
}

void onLostFocus(QWidget *control, Handler handler)
{
    FormHooks::of(control)->lostFocus = std::move(handler);
}

void onKeyDown(QWidget *control, KeyDownHandler handler)
{
    FormHooks::of(control)->keyDown = std::move(handler);
}

void onKeyPress(QWidget *control, KeyPressHandler handler)
{
    FormHooks::of(control)->keyPress = std::move(handler);
}

void onClick(QComboBox *list, Handler handler)
{
    wireClick(list, std::move(handler), &QComboBox::activated, [](int) { return true; });
}

void onClick(QCheckBox *box, Handler handler)
{
    wireClick(box, std::move(handler), &QCheckBox::stateChanged, [](int) { return true; });
}

void onClick(QRadioButton *option, Handler handler)
{
    // toggled fires both when the option is cleared and when it is chosen; only the chosen one
    // raises Click.
    wireClick(option, std::move(handler), &QRadioButton::toggled, [](bool checked) { return checked; });
}

void setListIndex(QComboBox *list, int index)
{
    // For a list of 3 entries, indexes -1 to 2 pass and 3 throws.
    if (index < -1 || index >= list->count())
        throw RuntimeError(RuntimeError::InvalidPropertyValue,
                           RuntimeError::standardMessage(RuntimeError::InvalidPropertyValue));
    list->setCurrentIndex(index);
    // Raised here because activated, the signal wired for Click, comes only from the user's
    // choice.
    raiseClick(FormHooks::find(list));
}

} // namespace FormEvents
