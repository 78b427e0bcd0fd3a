#include "FocusGate.h"

#include "FormHooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QShortcutEvent>
#include <QStyleHints>

namespace {

// Set while a check runs: whatever the check does with the focus (a message box taking it and
// giving it back, a SetFocus of its own) must not start another check.
bool checking = false;

// The field entered by the click under way, whose GotFocus selected all its text.
QPointer<QLineEdit> selectedOnEntry;

QWidget *deepestProxy(QWidget *widget)
{
    while (QWidget *proxy = widget->focusProxy())
        widget = proxy;
    return widget;
}

bool causesValidation(const QWidget *control)
{
    const FormHooks *hooks = FormHooks::find(control);
    return !hooks || hooks->causesValidation;
}

// The widget that a press at `pos` gives the focus to, chosen as QApplication::notify chooses it.
QWidget *pressTarget(QWidget *widget, QPoint pos, Qt::FocusPolicy policy)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        QWidget *proxy = deepestProxy(w);
        if (w->isEnabled() && w->rect().contains(pos) && (w->focusPolicy() & policy) == policy
            && (proxy->focusPolicy() & policy) == policy)
            return proxy;
        if (w->isWindow() || w->hasFocus())
            return nullptr;
        pos += w->pos();
    }
    return nullptr;
}

// The widget that Tab (or Shift+Tab) moves the focus to, chosen as QWidget::focusNextPrevChild
// chooses it.
QWidget *tabTarget(QWidget *form, bool forward)
{
    const int policy = QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls
                           ? Qt::TabFocus
                           : Qt::StrongFocus;
    QWidget *from = form->focusWidget() ? form->focusWidget() : form;
    QWidget *found = from;
    for (QWidget *test = from->nextInFocusChain(); test && test != from; test = test->nextInFocusChain()) {
        QWidget *proxy = test->focusProxy() ? deepestProxy(test) : nullptr;
        const bool takesFocus = ((proxy ? proxy : test)->focusPolicy() & policy) == policy;
        const bool inOwnCompound = proxy && (forward ? proxy->isAncestorOf(test) : test->isAncestorOf(proxy));
        if (takesFocus && !inOwnCompound && form->isAncestorOf(test) && test->isVisibleTo(form)
            && test->isEnabled() && from != proxy) {
            found = test;
            if (forward)
                break;
        }
    }
    return found == from ? nullptr : deepestProxy(found);
}

// An access key takes the focus to its button, or to the buddy of its label.
QWidget *shortcutTarget(QWidget *receiver)
{
    if (auto *label = qobject_cast<QLabel *>(receiver))
        return label->buddy();
    if (qobject_cast<QAbstractButton *>(receiver) && (receiver->focusPolicy() & Qt::TabFocus))
        return receiver;
    return nullptr;
}

bool admitsShortcut(QWidget *receiver, const QShortcutEvent *event)
{
    QWidget *target = shortcutTarget(receiver);
    if (!target)
        return true;
    if (!FocusGate::mayMoveTo(target))
        return false;
    // Qt clicks a button by its access key without moving the focus; the windows expect the
    // button to have it, as a click by the mouse would give it.
    if (target == receiver && !event->isAmbiguous())
        receiver->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void raiseGotFocus(QWidget *control)
{
    if (const FormHooks *hooks = FormHooks::find(control); hooks && hooks->gotFocus) {
        const auto handler = hooks->gotFocus;
        handler();
    }
}

// Only a GotFocus selects the whole text of a field entered by the mouse: Qt itself selects it
// only for a Tab or an access key.
void rememberSelectionOnEntry(QWidget *widget, Qt::FocusReason reason)
{
    auto *field = qobject_cast<QLineEdit *>(widget);
    if (reason == Qt::MouseFocusReason && field && !field->text().isEmpty()
        && field->selectedText() == field->text())
        selectedOnEntry = field;
}

void raiseLostFocus(QWidget *control)
{
    if (const FormHooks *hooks = FormHooks::find(control); hooks && hooks->lostFocus) {
        const auto handler = hooks->lostFocus;
        handler();
    }
}

} // namespace

namespace FocusGate {

bool mayMoveTo(QWidget *target)
{
    if (checking || !target)
        return true;
    target = deepestProxy(target);
    if (target == QApplication::focusWidget() || !causesValidation(target))
        return true;
    const FormHooks *form = FormHooks::find(formOf(target));
    const QPointer<QWidget> field = form ? form->validatedFrom : nullptr;
    if (!field || field == target || !field->isVisible() || !field->isEnabled())
        return true;
    const FormHooks *hooks = FormHooks::find(field);
    if (!hooks || !hooks->validate)
        return true;
    bool cancel = false;
    {
        const QScopedValueRollback<bool> guard(checking, true);
        const auto check = hooks->validate;
        check(cancel);
    }
    if (!cancel)
        return true;
    if (field && !field->hasFocus())
        field->setFocus(Qt::OtherFocusReason);
    return false;
}

bool admits(QObject *receiver, QEvent *event)
{
    if (checking || !receiver->isWidgetType())
        return true;
    auto *widget = static_cast<QWidget *>(receiver);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: {
        if (!event->spontaneous())
            return true;
        const QPoint pos = static_cast<const QSinglePointEvent *>(event)->position().toPoint();
        const Qt::FocusPolicy policy = event->type() == QEvent::Wheel ? Qt::WheelFocus : Qt::ClickFocus;
        return mayMoveTo(pressTarget(widget, pos, policy));
    }
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (!isTabKey(key) || widget != QApplication::focusWidget() || QApplication::activePopupWidget())
            return true;
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        return mayMoveTo(tabTarget(formOf(widget), forward));
    }
    case QEvent::Shortcut:
        return admitsShortcut(widget, static_cast<const QShortcutEvent *>(event));
    default:
        return true;
    }
}

void focusChanged(QWidget *widget, const QFocusEvent *event)
{
    if (event->gotFocus()) {
        FormHooks *form = FormHooks::of(formOf(widget));
        if (causesValidation(widget))
            form->validatedFrom = widget;
        if (form->focused == widget)
            return;
        const QPointer<QWidget> previous = form->focused;
        form->focused = widget;
        if (previous)
            raiseLostFocus(previous);
        raiseGotFocus(widget);
        rememberSelectionOnEntry(widget, event->reason());
        return;
    }
    // LostFocus is for a move to another control of the same form. A message box, popup or other
    // window takes the focus for a while and gives it back, which raises nothing; a focus that
    // goes nowhere belongs to a control or window being destroyed.
    const Qt::FocusReason reason = event->reason();
    QWidget *next = QApplication::focusWidget();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !next
        || formOf(next) != formOf(widget))
        return;
    FormHooks *form = FormHooks::find(formOf(widget));
    if (!form || form->focused != widget)
        return;
    form->focused = nullptr;
    raiseLostFocus(widget);
}

void mousePressStarting()
{
    selectedOnEntry = nullptr;
}

void mouseReleased(QObject *receiver)
{
    QLineEdit *field = selectedOnEntry;
    selectedOnEntry = nullptr;
    if (field && receiver == field && field->hasFocus() && !field->hasSelectedText())
        field->selectAll();
}

bool isTabKey(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace FocusGate
