/*
 * Shared collector logic for dialogs. setUp stores the four controls and the not-found message,
 * then wires three things: Enter on the ID field to Tab, the ID field's check to a server lookup,
 * and Cancel to reject without validation. setUp must run before the ID field is used, since both
 * handlers read m_controls.
 */
#include "shell/CollectorDialog.h"

#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Recordset.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/Module3.h"

#include <QLineEdit>
#include <QPushButton>

void CollectorDialog::setUp(const QString &formName, const Controls &controls, const QString &notFound)
{
    m_controls = controls;
    m_notFound = notFound;
    // Otherwise clicking Cancel would first check an unknown ID, and the refusal would hold the
    // focus.
    FormEvents::setCausesValidation(controls.cmdCancel, false);
    FormEvents::onKeyPress(controls.txtCollectorID,
                           ErrorTrap::TrappedKeyPress(formName, QStringLiteral("txtCollectorID_KeyPress"),
                                                      [this](int &keyAscii) { txtCollectorID_KeyPress(keyAscii); }));
    FormEvents::onValidate(controls.txtCollectorID,
                           ErrorTrap::TrappedCheck(formName, QStringLiteral("txtCollectorID_Validate"),
                                                   [this](bool &cancel) { txtCollectorID_Validate(cancel); }));
    connect(controls.cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CollectorDialog::txtCollectorID_KeyPress(int &keyAscii)
{
    if (keyAscii != vbKeyReturn)
        return;
    // The key is zeroed before the Tab is queued, so the field never receives the Enter.
    keyAscii = 0;
    Module3::SendKeys(QStringLiteral("{Tab}"));
}

void CollectorDialog::txtCollectorID_Validate(bool &cancel)
{
    const QString code = m_controls.txtCollectorID->text();
    // A code counts as on file when the procedure returns any row; an empty code is sent as it is.
    const bool onFile =
        !Module1::gConnection.callProcedure(QStringLiteral("BILLING..spCash_CollectorValidate"), {code}).eof();
    if (!onFile) {
        m_controls.txtCollectorName->clear();
        m_controls.cmdProceed->setEnabled(false);
        MsgBox(m_notFound);
        // Setting cancel keeps the focus in the ID field, and Proceed stays disabled until a known
        // code is entered.
        cancel = true;
        return;
    }
    m_controls.txtCollectorName->setText(Module1::GetEmployeeName(code));
    m_controls.cmdProceed->setEnabled(true);
}
