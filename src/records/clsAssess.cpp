/*
 * Counts the payor's pending assessments and, only when there are any, shows the shared frmAssess
 * list and keeps the chosen code. ShowForm clears ResultCode first, so a run that fails never
 * returns the previous pick.
 */
#include "records/clsAssess.h"

#include "platform/MsgBox.h"
#include "records/frmAssess.h"
#include "shell/Module1.h"

namespace {

const QString searchAssess = QStringLiteral("billing..spCash_SearchAssess");

} // namespace

void clsAssess::setPatientName(const QString &name)
{
    m_patientName = name;
}

bool clsAssess::ShowForm()
{
    m_resultCode.clear();
    const Database::Recordset count =
        DatabaseCommand(searchAssess, {QStringLiteral("2"), m_patientName}).run(Module1::gConnection);
    if (count.field(QStringLiteral("RecCount")).toLongLong() <= 0) {
        MsgBox(QStringLiteral("No more pending assessments."), vbExclamation);
        return false;
    }
    frmAssess &list = frmAssess::Instance();
    list.setSearchCaption(QStringLiteral("Assessment Entries"));
    list.setCriteria(m_patientName);
    // Where the count took "2" and the name, the list's query takes "0" and
    // SearchDialog::CriteriaMarker. The name reaches the list only through setCriteria.
    list.setQuery(DatabaseCommand(searchAssess, {QStringLiteral("0"), SearchDialog::CriteriaMarker}));
    list.Show();
    if (!list.Valid())
        return false;
    m_resultCode = list.ResultCode();
    return true;
}

QString clsAssess::ResultCode() const
{
    return m_resultCode;
}
