#pragma once

#include "platform/FormEvents.h"
#include "platform/RuntimeError.h"

#include <QString>
#include <functional>

// The program's error log: a text file beside the executable, named after it in capitals with
// ".ERR", to which one record is appended per reported error. Writing the log never fails the
// caller: a log that cannot be written is skipped, and the error still reaches the user; the first
// record of a run that cannot be written is reported in a message box of its own, later ones not.
namespace ErrorTrap {

// Shows the error's text in a critical message box titled "Error", then appends its record, which
// also holds its number.
void ShowAndLogError(const QString &formName, const QString &procedureName, const RuntimeError &error);

// Appends a record of an error whose number (as text) and description the caller kept.
void LogError(const QString &formName, const QString &procedureName, const QString &errorNumber,
              const QString &errorDescription);

// Appends a record naming the error's source and the remarks, then raises the same error again.
[[noreturn]] void LogAndRaiseError(const QString &formName, const QString &procedureName, const QString &remarks,
                                   const RuntimeError &error);

QString LogFilePath();

// The edge of an event handler: an error that reaches it is logged and shown, and the program,
// the window and what was typed stay as they were (the hourglass guards restore the pointer as
// the error unwinds them).
void HandleEvent(const QString &formName, const QString &procedureName, const std::function<void()> &handler);

// A window wires each of its handlers through one of these, so that every handler has the edge
// of HandleEvent under the window's and the procedure's names:
//
//     connect(cmdReset, &QPushButton::clicked, this,
//             ErrorTrap::Trapped(FormName, QStringLiteral("cmdReset_Click"), [this] { cmdReset_Click(); }));
FormEvents::Handler Trapped(const QString &formName, const QString &procedureName, FormEvents::Handler handler);
// A check that fails with an error keeps the focus in its field, as a refusal does.
FormEvents::CheckHandler TrappedCheck(const QString &formName, const QString &procedureName,
                                      FormEvents::CheckHandler check);
// A key handler that fails with an error leaves the key as the handler last set it.
FormEvents::KeyDownHandler TrappedKeyDown(const QString &formName, const QString &procedureName,
                                          FormEvents::KeyDownHandler handler);
FormEvents::KeyPressHandler TrappedKeyPress(const QString &formName, const QString &procedureName,
                                            FormEvents::KeyPressHandler handler);

} // namespace ErrorTrap
