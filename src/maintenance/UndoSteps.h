#pragma once

#include <QString>
#include <functional>

// The steps the receipt and the card-transaction windows share around undoing what was issued:
// the supervisor's right and the confirmation before, the failure or the done message after.
namespace UndoSteps {

// Whether the signed-in user may cancel or adjust; a refusal is shown.
bool MayUndo();
// The user's answer to "This will CANCEL (or ADJUST) the receipt. Do you want to proceed?", No
// being the default.
bool Confirmed(bool adjust);
// Runs the reversal with the hourglass up. A failure is written to the error log under the window
// and the procedure named, shown with its own text, and reported as false.
bool Run(const QString &formName, const QString &procedure, const std::function<void()> &reversal);
// "OR has been CANCELLED." or "OR has been ADJUSTED.", followed by `note` when one is given.
void ShowDone(bool adjust, const QString &note = QString());

} // namespace UndoSteps
