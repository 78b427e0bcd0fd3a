#pragma once

#include <QString>
#include <functional>

class QWidget;

// The message service: every message box of the program goes through MsgBox, with the button,
// icon and default-button flags and the answers of the original's message boxes.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// One message as shown: the title is already resolved (the program's title when none was given).
struct MessageBoxRequest
{
    QString prompt;
    int buttons = vbOKOnly;
    QString title;

    int buttonSet() const { return buttons & 0x0F; }
    int icon() const { return buttons & 0x70; }
    // The answer that Enter gives: the default button of the button set.
    MsgBoxResult defaultAnswer() const;
};

// Shows a modal message box and returns the button chosen; Esc and the close box give the
// cancelling answer of the set (vbOK for OK alone).
MsgBoxResult MsgBox(const QString &prompt, int buttons = vbOKOnly, const QString &title = QString());

namespace MessageService {

using Handler = std::function<MsgBoxResult(const MessageBoxRequest &)>;

// Replaces the on-screen boxes (tests answer from a script); an empty handler restores them.
void setHandler(Handler handler);

// The owner window of the boxes; the active window when none is set.
void setParent(QWidget *parent);

} // namespace MessageService
