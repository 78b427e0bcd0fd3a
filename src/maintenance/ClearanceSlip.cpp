/*
 * Prints the in-patient clearance slip. A patient is picked through the shared cashier look-up,
 * then entered on the discharge list on a separate connection. Finally the report is filled with
 * the patient's details, the signed-in employee's name and the hospital address, and shown over
 * the owner window.
 */
#include "maintenance/ClearanceSlip.h"

#include "core/DatabaseCommand.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/TransactionGuard.h"
#include "shell/Module1.h"
#include "shell/ReportRunner.h"
#include "suite/Corvane_User/clsCurrentUser.h"
#include "suite/Paywick/clsPaywick.h"

#include <QDir>

namespace ClearanceSlip {

namespace {

// On a connection of its own, so that the record never joins a transaction of the session's.
void SaveDischargeList(const QString &idNumber)
{
    // Commit is the last step, so a command that raises leaves the transaction uncommitted.
    const Database::Connection connection = Module1::gConnection.clone();
    Database::TransactionGuard transaction(connection);
    DatabaseCommand(QStringLiteral("BILLING..spCash_SaveCashierDischargeList"),
                    {idNumber, QStringLiteral("0"), Module1::gCurrentUser->employeecode()})
        .run(connection);
    transaction.commit();
}

} // namespace

void PrintClearanceSlip(QWidget *owner)
{
    using namespace Module1;
    // The look-up is asked for an in-patient listing with no filter text; a false result means
    // nothing was picked.
    if (!gCashierLookup->PatientListing(QString(), Paywick::clsPaywick::InpatientKind)) {
        MsgBox(QStringLiteral("There are no in-patients found."), vbInformation, QStringLiteral("Information"));
        return;
    }
    const Paywick::InpatientEntry patient = gCashierLookup->Inpatient();
    SaveDischargeList(patient.IDNumber);
    // The report's parameters go in this order: ID number, "LastName, FirstName", room, cashier's
    // name, hospital address.
    OpenReport(QStringLiteral("BILLING"), QDir(App::Path()).filePath(QStringLiteral("CashierClearanceSlip.rpt")),
               {patient.IDNumber, patient.LastName + QStringLiteral(", ") + patient.FirstName, patient.RoomID,
                gCurrentUser->EmployeeName(), gHospitalAddress});
    ShowReport(false, QStringLiteral("Cashier's Clearance Slip"), false, true, owner);
}

} // namespace ClearanceSlip
