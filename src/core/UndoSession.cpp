/*
 * Copies the session globals into an UndoSession for refunds and reversals.
 */
#include "core/UndoSession.h"

#include "core/SessionValues.h"

namespace Module1 {

UndoSession CurrentUndoSession()
{
    return {.collector = gCashierID, .cutOffDate = gCutOffDate, .serverDate = gServerDate};
}

} // namespace Module1
