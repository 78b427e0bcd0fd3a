#pragma once

#include <QApplication>

class QFocusEvent;
class QKeyEvent;

// The application object of the program and of every test executable. Its notify() is where
// the form-event layer stops a focus move (mouse press, Tab, shortcut) whose field check refuses,
// before Qt hands the focus on, and where keys and focus changes raise VB's form events.
class CashierApplication : public QApplication
{
    Q_OBJECT
public:
    CashierApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    bool deliverKey(QWidget *receiver, QKeyEvent *event);
    bool deliverFocus(QWidget *receiver, QFocusEvent *event);
};
