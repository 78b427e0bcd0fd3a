#include "CashierApplication.h"

#include "FocusGate.h"
#include "FormKeys.h"
#include "MsgBox.h"

#include <QKeyEvent>
#include <QPointer>
#include <QSqlDatabase>
#include <QWidget>
#include <cstdlib>
#include <memory>

namespace {

QtMessageHandler previousMessageHandler = nullptr;
CashierApplication::EndingHandler endingHandler;
// Qt's report of the broken display connection, the reason the process ends.
QString displayLostReason;

bool reportsDisplayLost(QtMsgType type, const QString &message)
{
    return type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"));
}

// Runs at exit(). Once main has returned the application object is gone and the ordinary end goes
// on; while it still lives, the process is ending from under the program.
void endFromUnderTheProgram()
{
    if (!QCoreApplication::instance())
        return;
    MessageService::setHandler([](const MessageBoxRequest &request) { return request.defaultAnswer(); });
    if (endingHandler)
        endingHandler(displayLostReason);
    for (const QString &name : QSqlDatabase::connectionNames())
        QSqlDatabase::database(name, false).close();
    std::_Exit(EXIT_FAILURE);
}

// Qt calls exit() right after this report; registered now, the ending handler runs before every
// static destructor registered so far, with everything it needs still alive.
void passOnMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (reportsDisplayLost(type, message) && displayLostReason.isEmpty()) {
        displayLostReason = message;
        std::atexit(endFromUnderTheProgram);
    }
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
}

} // namespace

CashierApplication::CashierApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    previousMessageHandler = qInstallMessageHandler(passOnMessage);
}

CashierApplication::~CashierApplication()
{
    qInstallMessageHandler(previousMessageHandler);
}

void CashierApplication::setEndingHandler(EndingHandler handler)
{
    endingHandler = std::move(handler);
}

bool CashierApplication::notify(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        FocusGate::mousePressStarting();
        [[fallthrough]];
    case QEvent::Wheel:
    case QEvent::Shortcut:
        if (!FocusGate::admits(receiver, event))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        return deliverRelease(receiver, event);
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

bool CashierApplication::deliverRelease(QObject *receiver, QEvent *event)
{
    const bool delivered = QApplication::notify(receiver, event);
    FocusGate::mouseReleased(receiver);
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
