#include "shell/Module1.h"

#include "platform/Recordset.h"
#include "platform/RuntimeError.h"
#include "platform/VBValue.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QDate>

namespace Module1 {

void GetServerDate()
{
    // Any failure leaves the workstation's date: the start-up must not stop for it.
    gServerDate = VB::DateText(QDate::currentDate());
    try {
        Database::Recordset rs = gCurrentUser->SQLConnection().execute(
            QStringLiteral("SELECT LOCALTIMESTAMP(0) AS CurDate FROM patient_data..tbHospitalInfo LIMIT 1"));
        if (!rs.eof())
            gServerDate = VB::GeneralDateText(rs.field(QStringLiteral("CurDate")).toDateTime());
    } catch (const RuntimeError &) {
    }
}

} // namespace Module1
