// Times the save of a 20-line cash receipt (begin, the core's post, commit) against a scratch copy
// of the demo database that CASHIER_TEMPLATE_DB names on the server of the libpq settings
// (scripts/with-test-db provides both), on a connection of the program's role opened as the
// program opens its save connection. Every pending charge slip and assessment of the demo data
// but the 50-item ward slip is loaded into a line, with its items, as the entry window loads it;
// manual lines make up the rest. The scratch copy first gets a year's worth of older slips, so that
// a look-up that reads every slip shows. The receipt is saved several times under fresh OR
// numbers, its paid marks taken back after each save, and the save is set against what its
// statements must cost at least: one round trip each, and the commit.

#include "core/DataEntryColumns.h"
#include "core/DatabaseCommand.h"
#include "core/ReceiptDraft.h"
#include "core/ReceiptSave.h"
#include "core/SessionValues.h"
#include "platform/Connection.h"
#include "platform/Currency.h"
#include "platform/Recordset.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"

#include "ScratchDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

using namespace DataEntryColumns;

namespace {

constexpr int Lines = 20;
constexpr int Saves = 20;
constexpr int RoundTrips = 500;
constexpr double RatioGoal = 1.5;
constexpr double FirstOR = 5001;
constexpr int HistorySlips = 100000;

const QStringList ChargeSlips = {QStringLiteral("LB-26-00420"), QStringLiteral("XR-26-00095"),
                                 QStringLiteral("PH-26-01601"), QStringLiteral("ER-26-00310")};
const QStringList Assessments = {QStringLiteral("AS-26-0001"), QStringLiteral("AS-26-0002"),
                                 QStringLiteral("AS-26-0003"), QStringLiteral("AS-26-0004"),
                                 QStringLiteral("AS-26-0008"), QStringLiteral("AS-26-0009"),
                                 QStringLiteral("AS-26-0010"), QStringLiteral("PH-26-0012")};

void setSession()
{
    Module1::gCashierID = QStringLiteral("0101");
    Module1::gCashierName = QStringLiteral("JUAN S. DELA CRUZ");
    Module1::gORFrom = 1;
    Module1::gORTo = 99999999;
    Module1::gORSuffix = QStringLiteral("A");
    Module1::gPrincipalOR = QStringLiteral("PR-2026-001");
    Module1::gBatch = QStringLiteral("1");
    Module1::gShift = QStringLiteral("1");
    Module1::gCutOffDate = QDate(2026, 12, 14);
    Module1::gServerDate = QStringLiteral("12/14/2026 09:00:00 AM");
    Module1::SetEmployeeCodeSource([] { return QStringLiteral("0101"); });
}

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

// The slip's line and its items, as the entry window fills them when the slip is loaded.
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

// A line typed by hand from a manual charge slip.
void addManualLine(ReceiptDraft &draft, int number)
{
    QStringList line(SlipsCols);
    line[ColReference] = QStringLiteral("M-%1").arg(number);
    line[ColCode] = QStringLiteral("LB");
    line[ColDescription] = QStringLiteral("LABORATORY");
    line[ColAmount] = VB::FormatNumber2(100.0 + number * 12.5);
    line[ColNet] = line[ColAmount];
    line[ColDiscAmount] = QStringLiteral("0.00");
    line[ColRefNo] = QStringLiteral("4101");
    line[ColDrCr] = QStringLiteral("D");
    line[ColSourceID] = QStringLiteral("LB");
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
        addManualLine(draft, number);
    Currency total;
    for (int row = 1; row <= draft.lineCount(); ++row)
        total += Currency::fromDouble(VB::ToDoubleOrZero(draft.line(row, ColNet)));
    draft.cashAmount = VB::FormatNumber2(total.toDouble());
    return draft;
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

// Round trips of the trivial statement, added to the samples.
void timeRoundTrips(const Database::Connection &connection, QList<double> &samples)
{
    for (int i = 0; i < RoundTrips; ++i) {
        QElapsedTimer timer;
        timer.start();
        connection.execute(QStringLiteral("SELECT 1"));
        samples << milliseconds(timer.nsecsElapsed());
    }
}

struct Save
{
    qint64 statements = 0;
    double saveMs = 0;
    double commitMs = 0;
};

Save save(const Database::Connection &connection, const ReceiptDraft &draft, double orCounter)
{
    const qint64 sentBefore = connection.statementsSent();
    QElapsedTimer whole;
    whole.start();
    Database::TransactionGuard transaction(connection);
    ReceiptSave(connection, draft).post(orCounter);
    QElapsedTimer commit;
    commit.start();
    transaction.commit();
    const qint64 commitNs = commit.nsecsElapsed();
    return {connection.statementsSent() - sentBefore, milliseconds(whole.nsecsElapsed()), milliseconds(commitNs)};
}

// What the receipt's lines paid is unpaid again, so that the next save pays it once more.
void takeBackPaidMarks(const Database::Connection &owner, const QString &orNumber)
{
    for (const char *table : {"billing.tbCashAssessmentItem", "billing.tbCashChargeSlipItem"})
        owner.executeNonQuery(
            QStringLiteral("UPDATE %1 SET Paid = false, ORNumber = NULL WHERE ORNumber = ?").arg(QLatin1String(table)),
            {orNumber});
}

// A year of the hospital's charge slips and assessments beside the demo's few: the save looks its
// slips up among all of them. The demo's slips are written again after them, as today's slips are
// the newest.
void addHistory(const Database::Connection &owner)
{
    owner.execute(QStringLiteral(R"(
        INSERT INTO billing.tbCashChargeSlip (SlipNum, SlipDate, IDNum, PatientName, DepartmentID, Description)
        SELECT 'LB-25-' || lpad(n::text, 6, '0'), timestamp '2025-01-01' + n * interval '5 minutes', 'CASH',
               'HISTORY, PATIENT', 'LB', 'LABORATORY - WALK-IN'
        FROM generate_series(1, ?::int) AS n)"),
                  {HistorySlips});
    owner.execute(QStringLiteral(R"(
        INSERT INTO billing.tbCashAssessment (AssessNum, AssessDate, IDNum, PatientName, DepartmentID, Description)
        SELECT 'AS-25-' || lpad(n::text, 6, '0'), timestamp '2025-01-01' + n * interval '5 minutes', 'CASH',
               'HISTORY, PATIENT', 'LB', 'LABORATORY - ROUTINE TESTS'
        FROM generate_series(1, ?::int) AS n)"),
                  {HistorySlips});
    owner.execute(QStringLiteral(R"(
        INSERT INTO billing.tbCashChargeSlipItem (SlipNum, RevenueID, ItemID, Quantity, Amount)
        SELECT SlipNum, 'LB', 'LB-0101', 1, 350 FROM billing.tbCashChargeSlip WHERE SlipNum LIKE 'LB-25-%';
        INSERT INTO billing.tbCashAssessmentItem (AssessNum, RevenueID, ItemID, Description, Quantity, Amount)
        SELECT AssessNum, 'LB', 'LB-0101', 'COMPLETE BLOOD COUNT', 1, 350
        FROM billing.tbCashAssessment WHERE AssessNum LIKE 'AS-25-%';
        UPDATE billing.tbCashChargeSlip SET SlipDate = SlipDate WHERE SlipNum NOT LIKE 'LB-25-%';
        UPDATE billing.tbCashAssessment SET AssessDate = AssessDate WHERE AssessNum NOT LIKE 'AS-25-%')"));
    owner.execute(QStringLiteral("VACUUM ANALYZE"));
}

// The round trip is measured before every save, on the save's connection, and taken as the median
// of all its samples, so that it follows the machine's load over the same stretch as the saves.
void run(const Database::Connection &owner)
{
    setSession();
    addHistory(owner);
    Database::ConnectionSettings settings;
    settings.name = owner.execute(QStringLiteral("SELECT current_database()")).value(0).toString();
    settings.user = qEnvironmentVariable("CASHIER_APP_ROLE", QStringLiteral("cashier_app"));
    Database::Connection session;
    session.open(settings);
    const Database::Connection connection = session.clone();

    ReceiptDraft draft = receipt(session);
    std::printf("receipt: %d lines, %d items; %d saves after a warm-up, %d round trips of SELECT 1 before each\n",
                draft.lineCount(), draft.itemCount(), Saves, RoundTrips);
    QList<double> roundTrips;
    QList<Save> saves;
    for (int i = 0; i <= Saves; ++i) {
        const double counter = FirstOR + i;
        draft.refNum = QStringLiteral("OR%1A").arg(qint64(counter), 7, 10, QLatin1Char('0'));
        timeRoundTrips(connection, roundTrips);
        const Save timing = save(connection, draft, counter);
        takeBackPaidMarks(owner, draft.refNum);
        std::printf("%s %s: %lld statements, save %.3f ms, commit %.3f ms\n", i == 0 ? "warm-up" : "save   ",
                    qPrintable(draft.refNum), qlonglong(timing.statements), timing.saveMs, timing.commitMs);
        if (i > 0)
            saves << timing;
    }

    const double rtt = median(roundTrips);
    QList<double> saveTimes, commitTimes, ratios;
    for (const Save &timing : saves) {
        saveTimes << timing.saveMs;
        commitTimes << timing.commitMs;
        ratios << timing.saveMs / (double(timing.statements) * rtt + timing.commitMs);
    }
    const qint64 statements = saves.first().statements;
    const double commit = median(commitTimes);
    const double ratio = median(saveTimes) / (double(statements) * rtt + commit);
    std::printf("statements per save: %lld\nround trip of SELECT 1: %.4f ms (median of %lld)\n"
                "commit: %.3f ms (median)\nsave: %.3f ms (median)\n",
                qlonglong(statements), rtt, qlonglong(roundTrips.size()), commit, median(saveTimes));
    std::printf("ratio save / (statements x round trip + commit): %.2f (each save: %.2f to %.2f); goal at most %.1f: "
                "%s\n",
                ratio, *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                RatioGoal, ratio <= RatioGoal ? "met" : "NOT MET");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return ScratchDatabase::run("save_benchmark", run);
}
