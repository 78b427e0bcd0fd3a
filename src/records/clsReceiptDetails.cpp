/*
 * Picks one item of an issued receipt and loads its columns into the record. Validate calls
 * billing..spCash_SearchReceiptDetails three ways, told apart by the first argument: "2" counts
 * the receipt's items, "0" fills the pick list, and "1" reads the item whose code the list
 * returned. The count runs first, so an empty receipt stops before the list opens. The fields are
 * assigned only after the last read, so every false return leaves them as they were.
 */
#include "records/clsReceiptDetails.h"

#include "core/DatabaseCommand.h"
#include "platform/MsgBox.h"
#include "records/frmReceiptDetails.h"
#include "shell/Module1.h"

namespace {

const QString SearchReceiptDetails = QStringLiteral("billing..spCash_SearchReceiptDetails");

Currency money(const Database::Recordset &row, const QString &column)
{
    // A Null amount becomes a default Currency and is not parsed; any other value is parsed from
    // its text.
    return row.isNull(column) ? Currency() : Currency::fromText(row.text(column));
}

} // namespace

bool clsReceiptDetails::Validate(const QString &strCode)
{
    const Database::Recordset count =
        DatabaseCommand(SearchReceiptDetails, {QStringLiteral("2"), strCode, QStringLiteral("0")})
            .run(Module1::gConnection);
    // A count of 0 or less stops here, before the list is shown.
    if (count.field(QStringLiteral("RecCount")).toLongLong() <= 0) {
        MsgBox(QStringLiteral("Receipt %1 has no item left to refund.").arg(strCode), vbExclamation);
        return false;
    }
    frmReceiptDetails &list = frmReceiptDetails::Instance();
    list.setSearchCaption(QStringLiteral("Receipt Items"));
    list.setCriteria(QStringLiteral("0"));
    // Unlike the other two calls, the third argument here is the dialog's CriteriaMarker rather
    // than fixed text.
    list.setQuery(DatabaseCommand(SearchReceiptDetails, {QStringLiteral("0"), strCode, SearchDialog::CriteriaMarker}));
    list.Show();
    // A list closed without a choice returns here with no message and no field changed.
    if (!list.Valid())
        return false;

    const Database::Recordset item =
        DatabaseCommand(SearchReceiptDetails, {QStringLiteral("1"), strCode, list.ResultCode()})
            .run(Module1::gConnection);
    m_AssessID = item.text(QStringLiteral("AssessID"));
    m_ChargeSlip = item.text(QStringLiteral("ChargeSlip"));
    m_RevenueID = item.text(QStringLiteral("RevenueID"));
    m_ItemID = item.text(QStringLiteral("ItemID"));
    m_ExamName = item.text(QStringLiteral("ExamName"));
    m_Amount = money(item, QStringLiteral("Amount"));
    m_DiscountType = item.text(QStringLiteral("DiscountType"));
    m_DiscountAmount = money(item, QStringLiteral("DiscountAmount"));
    m_NetAmount = money(item, QStringLiteral("NetAmount"));
    m_IDNum = item.text(QStringLiteral("IDNum"));
    // Quantity is a float, not a Currency: Null becomes 0.0 and any other value converts with
    // toFloat.
    m_Quantity = item.isNull(QStringLiteral("Quantity")) ? 0.0f : item.field(QStringLiteral("Quantity")).toFloat();
    m_SourceID = item.text(QStringLiteral("SourceID"));
    m_RequestDocID = item.text(QStringLiteral("RequestDocID"));
    m_ReferenceCode = item.text(QStringLiteral("ReferenceCode"));
    m_LocationID = item.text(QStringLiteral("LocationID"));
    return true;
}
