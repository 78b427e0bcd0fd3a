#include "shell/Module1.h"

#include "platform/Recordset.h"
#include "platform/VBValue.h"
#include "shell/frmOptions.h"

namespace Module1 {

namespace {

// Older terminal rows carry the next number with its "OR" prefix; the field shows the number.
QString orSequenceText(const QString &stored)
{
    return stored.startsWith(QLatin1String("OR")) ? stored.mid(2, 15) : stored;
}

} // namespace

// The collector's stored rows propose the environment; nothing of the session state changes
// until the dialog's "Proceed>>" has written the new environment, so a cancelled dialog leaves
// the environment in force as it was.
bool ShowCashierOptions()
{
    frmOptions::Fields fields;
    fields.receiptType = QStringLiteral("A");
    QString storedShift;
    Database::Recordset terminal = gConnection.execute(
        QStringLiteral("SELECT ORNumber, Suffix, CashierName, PrinORNumber, Batch, Shift, ReceiptType "
                       "FROM billing..tbCashReceiptTerminal WHERE TerminalID = ?"),
        {gCashierID});
    if (!terminal.eof()) {
        fields.orNumber = orSequenceText(terminal.text(QStringLiteral("ORNumber")));
        fields.suffix = terminal.text(QStringLiteral("Suffix"));
        fields.cashierName = terminal.text(QStringLiteral("CashierName"));
        fields.principalOR = terminal.text(QStringLiteral("PrinORNumber"));
        fields.batch = terminal.text(QStringLiteral("Batch"));
        storedShift = terminal.text(QStringLiteral("Shift"));
        fields.receiptType = terminal.text(QStringLiteral("ReceiptType"));
    }

    const QDate serverDay = VB::CDate(gServerDate).date();
    QDate reportDate = serverDay;
    QDate remitDate;
    Database::Recordset principal = gConnection.execute(
        QStringLiteral("SELECT ReportDate, RemitDate, Shift FROM BILLING..tbCashPrincipalOR WHERE PrincipalOR = ?"),
        {fields.principalOR});
    if (!principal.eof()) {
        if (!principal.isNull(QStringLiteral("ReportDate")))
            reportDate = principal.field(QStringLiteral("ReportDate")).toDate();
        if (!principal.isNull(QStringLiteral("RemitDate")))
            remitDate = principal.field(QStringLiteral("RemitDate")).toDate();
        storedShift = principal.text(QStringLiteral("Shift"));
    }
    fields.remitDate = remitDate.isValid() ? remitDate : reportDate.addDays(1);
    fields.collectionDate = serverDay;
    if (fields.cashierName.isEmpty())
        fields.cashierName = GetEmployeeName(gCashierID);
    if (fields.batch.isEmpty())
        fields.batch = QStringLiteral("1");

    frmOptions dialog(storedShift);
    dialog.fill(fields);
    dialog.exec();
    return !dialog.UnloadAll();
}

} // namespace Module1
