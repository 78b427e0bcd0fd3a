/*
 * Defines the program's shared session values, which start empty, false or zero.
 * SetEmployeeCodeSource stores a plain function pointer, and SignedInEmployeeCode calls it on
 * every read, so the code always reflects the source's current answer.
 */
#include "core/SessionValues.h"

#include "platform/RuntimeError.h"

namespace Module1 {

QString gHospitalName;
QString gHospitalAddress;
QString gMTSServerName;
QString gServerDate;

QString gDeptCode;
QString gCashierID;
bool gDirectPrint = false;

double gORFrom = 0;
double gORTo = 0;
double gORNumber = 0;
QString gORSuffix;
QString gCashierName;
QString gPrincipalOR;
QString gBatch;
QDate gRemitDate;
QDate gCutOffDate;
QString gShift;
QString gShiftName;
QString gReceiptType;

QString gHeadCashierID;
bool gDiscount = false;
bool gViewReceipt = false;

QString gTransactionType;

namespace {

// Constant-initialised, so that a source set while other files are initialised is never lost.
EmployeeCodeSource employeeCodeSource = nullptr;

} // namespace

void SetEmployeeCodeSource(EmployeeCodeSource source)
{
    employeeCodeSource = source;
}

QString SignedInEmployeeCode()
{
    // A source that was never set, or was set to nullptr, raises ObjectNotSet rather than calling
    // through a null pointer.
    if (!employeeCodeSource)
        throw RuntimeError(RuntimeError::ObjectNotSet, RuntimeError::standardMessage(RuntimeError::ObjectNotSet));
    return employeeCodeSource();
}

} // namespace Module1
