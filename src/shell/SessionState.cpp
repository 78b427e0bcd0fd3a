#include "shell/Module1.h"

#include "platform/RuntimeError.h"
#include "suite/Corvane_User/clsCurrentUser.h"

namespace Module1 {

std::shared_ptr<Corvane_User::clsCurrentUser> gCurrentUser;
Database::Connection gConnection;
std::shared_ptr<Lookmere::clsCodeSearch> gCodeSearch;
std::shared_ptr<Paywick::clsPaywick> gCashierLookup;
std::shared_ptr<ReportEngine::Report> gReport;

namespace {

QString currentUserEmployeeCode()
{
    if (!gCurrentUser)
        throw RuntimeError(RuntimeError::ObjectNotSet, RuntimeError::standardMessage(RuntimeError::ObjectNotSet));
    return gCurrentUser->employeecode();
}

// Wherever gCurrentUser is part of the program, the command builders read the user it holds.
[[maybe_unused]] const bool employeeCodeFromCurrentUser = (SetEmployeeCodeSource(currentUserEmployeeCode), true);

} // namespace

} // namespace Module1
