#pragma once

#include <QApplication>
#include <functional>

class QFocusEvent;
class QKeyEvent;

// The application object of the program and of every test executable. Its notify() is where
// the form-event layer stops a focus move (mouse press, Tab, shortcut) whose field check refuses,
// before Qt hands the focus on, and where keys and focus changes raise VB's form events.
//
// It also ends the process cleanly when the display goes away under it. Qt then reports the broken
// connection and calls exit() from inside the event loop, while this object, the windows and the
// database sessions still live; the static destructors that exit() runs would meet them half torn
// down (a global session handle consulting Qt SQL's list of connections after it is gone) and the
// process died of a segmentation fault. Instead, the ending handler runs first, every session is
// closed (the server rolls back a transaction left open) and the process ends at once.
class CashierApplication : public QApplication
{
    Q_OBJECT
public:
    // Records why the program ends; it runs with the display gone, so it shows no window.
    using EndingHandler = std::function<void(const QString &reason)>;

    CashierApplication(int &argc, char **argv);
    ~CashierApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    static void setEndingHandler(EndingHandler handler);

private:
    bool deliverKey(QWidget *receiver, QKeyEvent *event);
    bool deliverFocus(QWidget *receiver, QFocusEvent *event);
    bool deliverRelease(QObject *receiver, QEvent *event);
};
