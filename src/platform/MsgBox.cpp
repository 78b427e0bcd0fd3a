/*
 * Builds and answers message boxes. MsgBox resolves the title into a MessageBoxRequest and gives
 * it to the installed handler when one is set, else to showOnScreen. showOnScreen turns the
 * button-set bits into an ordered list of answers and adds one button per answer. It marks the
 * default and escape buttons, then runs the modal dialog until it yields an answer. The handler
 * and the owner window are function-local statics that MessageService sets, and they hold for
 * every later call.
 */
#include "MsgBox.h"

#include "App.h"
#include "ModalDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <vector>

namespace {

// Empty until setHandler stores one; MsgBox tests it on every call.
MessageService::Handler &handler()
{
    static MessageService::Handler h;
    return h;
}

// A QPointer, so a destroyed owner window reads as null and showOnScreen falls back to the active
// window.
QPointer<QWidget> &parentWindow()
{
    static QPointer<QWidget> p;
    return p;
}

// Answers in the order their buttons are added, which is the order defaultAnswer indexes. Any set
// value not listed, vbOKOnly included, gives OK alone.
std::vector<MsgBoxResult> answersOf(int buttonSet)
{
    switch (buttonSet) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

QString captionOf(MsgBoxResult answer)
{
    switch (answer) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("Cancel");
    case vbAbort: return QStringLiteral("&Abort");
    case vbRetry: return QStringLiteral("&Retry");
    case vbIgnore: return QStringLiteral("&Ignore");
    case vbYes: return QStringLiteral("&Yes");
    case vbNo: return QStringLiteral("&No");
    }
    // Reached only for a value outside the enum; the button then has no caption.
    return QString();
}

QMessageBox::Icon iconOf(int icon)
{
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The answer of Esc and the close box: Cancel where the set has it, else OK alone; sets without
// either (Yes/No, Abort/Retry/Ignore) cannot be escaped.
MsgBoxResult escapeAnswer(int buttonSet)
{
    for (MsgBoxResult a : answersOf(buttonSet))
        if (a == vbCancel)
            return a;
    // 0 stands for no escape answer, and showOnScreen then keeps showing the box until a button is
    // clicked.
    return buttonSet == vbOKOnly ? vbOK : MsgBoxResult(0);
}

MsgBoxResult showOnScreen(const MessageBoxRequest &request)
{
    QWidget *parent = parentWindow() ? parentWindow().data() : QApplication::activeWindow();
    QMessageBox box(iconOf(request.icon()), request.title, request.prompt, QMessageBox::NoButton, parent);
    const MsgBoxResult defaultAnswer = request.defaultAnswer();
    const MsgBoxResult escape = escapeAnswer(request.buttonSet());
    std::vector<std::pair<QPushButton *, MsgBoxResult>> buttons;
    for (MsgBoxResult answer : answersOf(request.buttonSet())) {
        // Every button takes AcceptRole, because the answer is found by which button was clicked,
        // not by the role.
        QPushButton *b = box.addButton(captionOf(answer), QMessageBox::AcceptRole);
        buttons.emplace_back(b, answer);
        if (answer == defaultAnswer)
            box.setDefaultButton(b);
        if (answer == escape)
            box.setEscapeButton(b);
    }
    // When no button was clicked and the set has no escape answer (Yes/No closed with the close
    // box, say), the box is shown again.
    for (;;) {
        ModalDialog::Exec(box);
        for (const auto &[button, answer] : buttons)
            if (box.clickedButton() == button)
                return answer;
        if (escape)
            return escape;
    }
}

} // namespace

// Button 3 wins when both default bits are set. An index past the set, such as vbDefaultButton3
// with OK/Cancel (index 2 of 2 answers), falls back to the first answer.
MsgBoxResult MessageBoxRequest::defaultAnswer() const
{
    const auto answers = answersOf(buttonSet());
    const size_t index = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    return index < answers.size() ? answers[index] : answers.front();
}

MsgBoxResult MsgBox(const QString &prompt, int buttons, const QString &title)
{
    // With a handler set, the handler answers and no box appears on screen.
    MessageBoxRequest request{prompt, buttons, title.isEmpty() ? App::Title() : title};
    if (handler())
        return handler()(request);
    return showOnScreen(request);
}

namespace MessageService {

void setHandler(Handler h)
{
    // An empty std::function tests false in MsgBox, so the on-screen boxes return.
    handler() = std::move(h);
}

void setParent(QWidget *parent)
{
    // A null parent clears it, and showOnScreen then uses the active window.
    parentWindow() = parent;
}

} // namespace MessageService
