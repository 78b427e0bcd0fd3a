/*
 * Takes the session globals as one SaveSession value. Each field is copied when the call is made,
 * so later changes to the globals do not reach a session already taken, and reading the employee
 * code can raise.
 */
#include "core/SaveSession.h"

#include "core/SessionValues.h"

namespace Module1 {

SaveSession CurrentSaveSession()
{
    return {.collector = gCashierID,
            .cashierName = gCashierName,
            .cutOffDate = gCutOffDate,
            .principalOR = gPrincipalOR,
            .batch = gBatch,
            .shift = gShift,
            .orFrom = gORFrom,
            .orTo = gORTo,
            .orSuffix = gORSuffix,
            .receiptStyle = gReceiptType,
            .serverDate = gServerDate,
            .employeeCode = SignedInEmployeeCode()};
}

} // namespace Module1
