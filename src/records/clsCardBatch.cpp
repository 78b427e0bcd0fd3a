/*
 * Looks a card batch up by exact number and, when that does not give exactly one row, falls back
 * to the frmSearchBatch pick list. After a pick it reads the chosen batch's row again, so Batch
 * and ReportDate come from the table either way. GetSQL keeps both statements in one place.
 */
#include "records/clsCardBatch.h"

#include "platform/MsgBox.h"
#include "records/frmSearchBatch.h"
#include "shell/Module1.h"

QString clsCardBatch::GetSQL(Statement statement)
{
    switch (statement) {
    case Statement::OneBatch:
        return QStringLiteral("SELECT * FROM BILLING..tbCashCardBatch WHERE Batch = ?");
    case Statement::BatchCount:
        return QStringLiteral("SELECT Count(*) AS RecCount FROM BILLING..tbCashCardBatch");
    }
    return QString();
}

bool clsCardBatch::Validate(QString &strItemID)
{
    Database::Recordset row = Module1::gConnection.execute(GetSQL(Statement::OneBatch), {strItemID});
    // Any count other than one, whether zero or duplicates, sends the user to the list; the list
    // is skipped only when the table holds no batch at all.
    if (row.recordCount() != 1) {
        if (Module1::gConnection.execute(GetSQL(Statement::BatchCount)).field(QStringLiteral("RecCount")).toLongLong()
            <= 0) {
            MsgBox(QStringLiteral("Item does not exists."), vbExclamation);
            return false;
        }
        frmSearchBatch &list = frmSearchBatch::Instance();
        list.setSearchCaption(QStringLiteral("Credit Card Report Batch"));
        list.setCriteria(strItemID);
        // The list query takes no parameters, so the list shows every batch; the typed number
        // arrives only as criteria.
        list.setQuery(DatabaseCommand(QStringLiteral("billing..spCash_SearchCardBatch"), {}));
        list.Show();
        if (!list.Valid())
            return false;
        strItemID = list.ResultCode();
        row = Module1::gConnection.execute(GetSQL(Statement::OneBatch), {strItemID});
    }
    m_batch = row.text(QStringLiteral("Batch"));
    m_reportDate = row.field(QStringLiteral("ReportDate")).toDateTime();
    return true;
}

QDateTime clsCardBatch::ReportDate() const
{
    return m_reportDate;
}

void clsCardBatch::setReportDate(const QDateTime &reportDate)
{
    m_reportDate = reportDate;
}

QString clsCardBatch::Batch() const
{
    return m_batch;
}

void clsCardBatch::setBatch(const QString &batch)
{
    m_batch = batch;
}
