/*
 * Provides the shared dialogs and error handling around receipt and card reversals: a check of the
 * "S" right, a Yes/No confirmation, and a completion message. A runner turns a RuntimeError into a
 * log entry, a message and a false result.
 */
#include "maintenance/UndoSteps.h"

#include "platform/Hourglass.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "suite/Corvane_User/clsCurrentUser.h"

namespace UndoSteps {

bool MayUndo()
{
    // With no current user the check fails just as a missing right does.
    if (Module1::gCurrentUser && Module1::gCurrentUser->Have_Rights(QStringLiteral("S")))
        return true;
    MsgBox(QStringLiteral("Sorry you are not authorized to adjust/cancel Official Receipts!"), vbInformation);
    return false;
}

bool Confirmed(bool adjust)
{
    const QString word = adjust ? QStringLiteral("ADJUST") : QStringLiteral("CANCEL");
    return MsgBox(QStringLiteral("This will ") + word + QStringLiteral(" the receipt. Do you want to proceed?"),
                  vbYesNo | vbCritical | vbDefaultButton2)
           == vbYes;
}

bool Run(const QString &formName, const QString &procedure, const std::function<void()> &reversal)
{
    try {
        // Stack unwinding destroys the hourglass before the catch block runs, so the error box
        // appears without it.
        const Hourglass hourglass;
        reversal();
        return true;
    } catch (const RuntimeError &error) {
        ErrorTrap::LogError(formName, procedure, QString::number(error.number()), error.description());
        MsgBox(error.description(), vbOKOnly);
        return false;
    }
}

void ShowDone(bool adjust, const QString &note)
{
    const QString done = adjust ? QStringLiteral("OR has been ADJUSTED.") : QStringLiteral("OR has been CANCELLED.");
    // A given note follows the done text after one blank line.
    MsgBox(note.isEmpty() ? done : done + QStringLiteral("\n\n") + note, vbInformation);
}

} // namespace UndoSteps
