/*
 * Runs the two billing procedures on Module1::gConnection and turns their first row into text;
 * gMain gives the run one shared instance.
 */
#include "records/clsMain.h"

#include "core/DatabaseCommand.h"
#include "shell/Module1.h"

QString clsMain::GetPatientHospitalBill(const QString &strIDNum) const
{
    const Database::Recordset bill =
        DatabaseCommand(QStringLiteral("billing..spCash_ComputeHospitalBill"), {strIDNum}).run(Module1::gConnection);
    // No row means no bill, and it returns "". This is kept apart from a bill whose total is Null,
    // which reads as "0".
    if (bill.eof())
        return QString();
    const QString total = QStringLiteral("Total Hospital Bill");
    return bill.isNull(total) ? QStringLiteral("0") : bill.text(total);
}

QString clsMain::GetPayMentMode(const QString &strRefNum) const
{
    const Database::Recordset mode =
        DatabaseCommand(QStringLiteral("billing..spCash_GetPayMode"), {strRefNum}).run(Module1::gConnection);
    return mode.eof() ? QString() : mode.text(QStringLiteral("Cashtype"));
}

namespace Module1 {

clsMain &gMain()
{
    static clsMain instance;
    return instance;
}

} // namespace Module1
