#include "shell/Module1.h"

namespace Module1 {

std::shared_ptr<Corvane_User::clsCurrentUser> gCurrentUser;
Database::Connection gConnection;
std::shared_ptr<Lookmere::clsCodeSearch> gCodeSearch;
std::shared_ptr<Paywick::clsPaywick> gCashierLookup;
std::shared_ptr<ReportEngine::Report> gReport;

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

} // namespace Module1
