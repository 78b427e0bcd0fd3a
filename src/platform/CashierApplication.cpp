#include "CashierApplication.h"

#include "FocusGate.h"
#include "FormKeys.h"

#include <QKeyEvent>
#include <QWidget>
#include <QPointer>
#include <memory>

CashierApplication::CashierApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool CashierApplication::notify(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Shortcut:
        if (!FocusGate::admits(receiver, event))
            return true;
        break;
    case QEvent::KeyPress:
        if (receiver->isWidgetType())
            return deliverKey(static_cast<QWidget *>(receiver), static_cast<QKeyEvent *>(event));
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (receiver->isWidgetType())
            return deliverFocus(static_cast<QWidget *>(receiver), static_cast<QFocusEvent *>(event));
        break;
    default:
        break;
    }
    return QApplication::notify(receiver, event);
}

bool CashierApplication::deliverKey(QWidget *receiver, QKeyEvent *event)
{
    if (!FocusGate::admits(receiver, event))
        return true;
    std::unique_ptr<QKeyEvent> replacement;
    if (!FormKeys::keyPress(receiver, event, replacement))
        return true;
    if (!replacement)
        return QApplication::notify(receiver, event);
    const bool delivered = QApplication::notify(receiver, replacement.get());
    event->setAccepted(replacement->isAccepted());
    return delivered;
}

// The form events follow Qt's own delivery, so that a GotFocus handler finds the control as its
// focus-in made it (a field entered by Tab has its text selected).
bool CashierApplication::deliverFocus(QWidget *receiver, QFocusEvent *event)
{
    const QPointer<QWidget> alive = receiver;
    const bool delivered = QApplication::notify(receiver, event);
    if (alive)
        FocusGate::focusChanged(receiver, event);
    return delivered;
}
