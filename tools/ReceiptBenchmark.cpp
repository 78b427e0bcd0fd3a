#include "ReceiptBenchmark.h"

#include "LoadedLines.h"
#include "ReceiptSamples.h"

#include "core/DataEntryColumns.h"
#include "core/DatabaseCommand.h"
#include "core/ReceiptSave.h"
#include "platform/Currency.h"
#include "platform/Recordset.h"
#include "platform/RuntimeError.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"

#include <QElapsedTimer>
#include <algorithm>

using namespace DataEntryColumns;

namespace ReceiptBenchmark {

namespace {

const QStringList ChargeSlips = {QStringLiteral("LB-26-00420"), QStringLiteral("XR-26-00095"),
                                 QStringLiteral("PH-26-01601"), QStringLiteral("ER-26-00310")};
const QStringList Assessments = {QStringLiteral("AS-26-0001"), QStringLiteral("AS-26-0002"),
                                 QStringLiteral("AS-26-0003"), QStringLiteral("AS-26-0004"),
                                 QStringLiteral("AS-26-0008"), QStringLiteral("AS-26-0009"),
                                 QStringLiteral("AS-26-0010"), QStringLiteral("PH-26-0012")};

QString text(const Database::Recordset &rows, const char *column)
{
    return rows.text(QLatin1String(column));
}

double number(const Database::Recordset &rows, const char *column)
{
    return VB::ToDoubleOrZero(text(rows, column));
}

// One item row as the entry window's loader writes it.
QStringList itemRow(const Database::Connection &connection, const Database::Recordset &rows, const QString &slip,
                    bool assessment, double seniorRate)
{
    QStringList cells(PentryCols);
    cells[ItemColMark] = QStringLiteral("*");
    cells[ItemColDeptCode] = text(rows, "RevenueID");
    cells[ItemColItemCode] = text(rows, "ItemID");
    const Database::Recordset name = DatabaseCommand(QStringLiteral("BILLING..spCash_ItemName"),
                                                     {cells[ItemColDeptCode], cells[ItemColItemCode]})
                                         .run(connection);
    cells[ItemColDescription] = name.eof() ? text(rows, "Description") : name.text(QStringLiteral("Description"));
    double quantity = number(rows, "Quantity");
    if (quantity == 0)
        quantity = 1;
    const double amount = number(rows, "Amount");
    cells[ItemColQuantity] = VB::FormatFixed2(quantity);
    cells[ItemColUnitCost] = VB::FormatFixed2(amount / quantity);
    cells[ItemColGrossAmount] = VB::FormatFixed2(amount);
    cells[ItemColSeniorDiscount] = VB::FormatFixed2(Currency::fromDouble(amount * seniorRate).toDouble());
    cells[ItemColLineDiscount] = QStringLiteral("0.00");
    cells[ItemColDrCr] = text(rows, "DrCr");
    cells[ItemColLGrp] = text(rows, "LGrp");
    cells[ItemColRWith] = text(rows, "RWith");
    cells[ItemColDepartmentID] = text(rows, "DepartmentID");
    cells[ItemColRequestDocID] = text(rows, "RequestDocID");
    cells[ItemColLocationID] = text(rows, "LocationID");
    cells[ItemColHasLocation] = cells[ItemColLocationID].isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
    cells[ItemColCommunication] =
        VB::CBool(rows.field(QStringLiteral("Communication"))) ? QStringLiteral("1") : QStringLiteral("0");
    cells[ItemColHospNum] = text(rows, "HospNum");
    cells[ItemColLine] = slip;
    cells[ItemColAccountCode] = text(rows, "AccountCode");
    cells[ItemColQFSProc] = text(rows, "QFSProc");
    if (assessment) {
        cells[ItemColAssessID] = text(rows, "AssessID");
        cells[ItemColIDNum] = text(rows, "IDNum");
        cells[ItemColAssessUserID] = text(rows, "AssessUserID");
        cells[ItemColVat] = text(rows, "Vat");
        cells[ItemColVatExempt] = text(rows, "VatExempt");
        cells[ItemColLoadedGross] = cells[ItemColGrossAmount];
        cells[ItemColLoadedVatExempt] = cells[ItemColVatExempt];
    }
    return cells;
}

} // namespace

Database::Connection programSession(const Database::Connection &owner)
{
    Database::ConnectionSettings settings;
    settings.name = owner.execute(QStringLiteral("SELECT current_database()")).value(0).toString();
    settings.user = qEnvironmentVariable("CASHIER_APP_ROLE", QStringLiteral("cashier_app"));
    Database::Connection session;
    session.open(settings);
    return session;
}

void addLoadedLine(ReceiptDraft &draft, const Database::Connection &connection, const QString &slip, bool assessment)
{
    const QString procedure = assessment ? QStringLiteral("BILLING..spCash_LoadAssessment")
                                         : QStringLiteral("BILLING..spCash_LoadChargeSlip");
    Database::Recordset rows = DatabaseCommand(procedure, {slip}).run(connection);
    if (rows.eof())
        throw RuntimeError(RuntimeError::InvalidProcedureCall, QStringLiteral("%1 has nothing to pay").arg(slip));
    QStringList line(SlipsCols);
    line[ColMark] = QStringLiteral("*");
    line[ColReference] = slip;
    line[ColDescription] = text(rows, "Description");
    line[ColRefNo] = text(rows, "AccountCode");
    line[ColFromCharge] = assessment ? QString() : QStringLiteral("Y");
    line[ColIDNum] = text(rows, "IDNum");
    line[ColSourceID] = text(rows, "DepartmentID");
    line[ColCreditTrans] = QStringLiteral("N");
    if (assessment) {
        line[ColCreditTrans] = text(rows, "CreditTrans");
        line[ColOriginalSlip] = text(rows, "OriginalSlip");
        line[ColPackageCode] = text(rows, "PackageCode");
    }
    if (line[ColCreditTrans] == QLatin1String("Y"))
        line[ColDescription] += QLatin1Char(' ') + line[ColOriginalSlip];
    const double seniorRate = number(rows, "SeniorRate");
    Currency amount;
    for (; !rows.eof(); rows.moveNext()) {
        const double rate = assessment ? seniorRate : number(rows, "SeniorRate");
        draft.items.append(itemRow(connection, rows, slip, assessment, rate));
        amount = line[ColPackageCode].isEmpty() ? amount + Currency::fromDouble(number(rows, "Amount"))
                                                : Currency::fromDouble(number(rows, "PackageAmount"));
    }
    line[ColAmount] = VB::FormatNumber2(amount.toDouble());
    line[ColNet] = line[ColAmount];
    line[ColDiscAmount] = QStringLiteral("0.00");
    line[ColVat] = QStringLiteral("0");
    draft.lines.append(line);
}

ReceiptDraft receipt(const Database::Connection &connection)
{
    ReceiptDraft draft;
    draft.paymentCode = QStringLiteral("C - CASH");
    draft.idNum = QStringLiteral("CASH");
    draft.payor = QStringLiteral("O'BRIEN, PEDRO");
    draft.checkDate = QStringLiteral("12/14/2026");
    draft.cardDate = QStringLiteral("12/14/2026");
    for (const QString &slip : ChargeSlips)
        addLoadedLine(draft, connection, slip, false);
    for (const QString &assessment : Assessments)
        addLoadedLine(draft, connection, assessment, true);
    for (int number = 1; draft.lineCount() < Lines; ++number)
        AddTypedLine(draft, QStringLiteral("M-%1").arg(number), 100.0 + number * 12.5);
    Currency total;
    for (int row = 1; row <= draft.lineCount(); ++row)
        total += Currency::fromDouble(VB::ToDoubleOrZero(draft.line(row, ColNet)));
    draft.cashAmount = VB::FormatNumber2(total.toDouble());
    return draft;
}

QString orNumber(double counter)
{
    return QStringLiteral("OR%1%2")
        .arg(qint64(counter), 7, 10, QLatin1Char('0'))
        .arg(ReceiptSamples::SampleSession().orSuffix);
}

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void timeRoundTrips(const Database::Connection &connection, int count, QList<double> &samples)
{
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        connection.execute(QStringLiteral("SELECT 1"));
        samples << milliseconds(timer.nsecsElapsed());
    }
}

Save save(const Database::Connection &connection, ReceiptDraft &draft, double orCounter)
{
    draft.refNum = orNumber(orCounter);
    const qint64 sentBefore = connection.statementsSent();
    QElapsedTimer whole;
    whole.start();
    Database::TransactionGuard transaction(connection);
    ReceiptSave(connection, ReceiptSamples::SampleSession(), draft).post(orCounter);
    QElapsedTimer commit;
    commit.start();
    transaction.commit();
    const qint64 commitNs = commit.nsecsElapsed();
    return {connection.statementsSent() - sentBefore, milliseconds(whole.nsecsElapsed()), milliseconds(commitNs)};
}

// Each line's items are found by its slip number, so that the item tables are not read whole.
void takeBackPaidMarks(const Database::Connection &owner, const ReceiptDraft &draft)
{
    for (int row = 1; row <= draft.lineCount(); ++row) {
        if (draft.line(row, ColMark) != QLatin1String("*"))
            continue;
        const bool chargeSlip = draft.line(row, ColFromCharge) == QLatin1String("Y");
        owner.executeNonQuery(chargeSlip ? QStringLiteral("UPDATE billing.tbCashChargeSlipItem SET Paid = false, "
                                                          "ORNumber = NULL WHERE SlipNum = ? AND ORNumber = ?")
                                         : QStringLiteral("UPDATE billing.tbCashAssessmentItem SET Paid = false, "
                                                          "ORNumber = NULL WHERE AssessNum = ? AND ORNumber = ?"),
                              {draft.line(row, ColReference), draft.refNum});
    }
}

double floorRatio(const QList<Save> &saves, double roundTripMs)
{
    QList<double> saveTimes, commitTimes;
    for (const Save &timing : saves) {
        saveTimes << timing.saveMs;
        commitTimes << timing.commitMs;
    }
    return median(saveTimes) / (double(saves.first().statements) * roundTripMs + median(commitTimes));
}

} // namespace ReceiptBenchmark
