#include "TestMain.h"
#include "DraftBuilder.h"
#include "HospitalTables.h"
#include "RaisedErrors.h"
#include "ReceiptLines.h"
#include "ReceiptSamples.h"
#include "RefundItems.h"
#include "SignedInCalls.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "TwoLineReceipt.h"
#include "UserSettingFlag.h"

#include "core/CardReversal.h"
#include "core/DatabaseCommand.h"
#include "core/ReceiptReversal.h"
#include "core/ReceiptSave.h"
#include "core/RefundPosting.h"
#include "platform/Connection.h"
#include "platform/TransactionGuard.h"
#include "shell/Module1.h"

#include <QDate>
#include <functional>
#include <memory>
#include <optional>

using Database::Connection;

namespace {

const QDate CollectionDate(2026, 12, 14);

const QString NoEntry = QStringLiteral("Sorry you are not authorized to issue Official Receipts!");
const QString NoUndoRight = QStringLiteral("Sorry you are not authorized to adjust/cancel Official Receipts!");
const QString NoRefund = QStringLiteral("Sorry you are not authorized to refund items of Official Receipts!");
const QString NoClearance = QStringLiteral("You are not allowed to give clearance slips.");
const QString NoHeadCashier = QStringLiteral("Sorry you are not authorized to update the head cashier.");
const QString NoReports = QStringLiteral("Sorry you are not authorized to run reports.");
const QString NotOwnReceipt = QStringLiteral("Sorry, you are not allowed to update this receipt.");
const QString NotFor0101 = QStringLiteral("You are not allowed to work as collector 0101.");

// What a window sends in one transaction, on the connection of the employee at work.
using Work = std::function<void(const Connection &)>;

Work sending(const QList<DatabaseCommand> &calls)
{
    return [calls](const Connection &connection) {
        for (const DatabaseCommand &command : calls)
            command.run(connection);
    };
}

DatabaseCommand call(const char *procedure, const QVariantList &values)
{
    return DatabaseCommand(QLatin1String(procedure), values);
}

// A receipt of collector 0101 as the entry window saves it: a laboratory line typed by hand, paid
// in cash.
Work entrySave(int counter)
{
    return [counter](const Connection &connection) {
        const QString number = QStringLiteral("OR%1A").arg(counter, 7, 10, QLatin1Char('0'));
        ReceiptDraft draft = CashReceipt(number, TwoLinePayor);
        AddTypedLine(draft, QStringLiteral("M-") + number, 150.0);
        PayInCash(draft);
        ReceiptSave(connection, ReceiptSamples::SampleSession(), draft).post(counter);
    };
}

// Every statement of the receipt's cancellation or adjustment, as the cancellation window sends it.
QList<DatabaseCommand> reversal(const QString &number, ReceiptReversal::Mode mode)
{
    const Connection owner = TestDatabase::openAsOwner();
    QList<DatabaseCommand> calls;
    ReceiptReversal(owner, Module1::CurrentUndoSession(), number, mode)
        .post(
            receiptLines(owner, number),
            [&](const QString &revenueCode) { return ReceiptReversal::RevenueLocationID(owner, revenueCode); },
            [&](const DatabaseCommand &command) { calls << command; });
    return calls;
}

// The receipt's first line as the refund window lists it.
ListedItem firstLine(const QString &number)
{
    return itemOfSlip(itemsOf(TestDatabase::openAsOwner(), number), TwoLineSlip(number, 1));
}

// Every statement of the refund of the item, as the refund window sends it.
QList<DatabaseCommand> refund(const QString &number, const ListedItem &listed)
{
    return RefundPosting(Module1::CurrentUndoSession(), number, TwoLinePayor, QStringLiteral("CASH"))
        .commands({listed.item});
}

// The first of the calls to the procedure; a call of it without values when there is none, which
// no procedure of the name takes.
DatabaseCommand firstCallOf(const QList<DatabaseCommand> &calls, const QString &procedure)
{
    for (const DatabaseCommand &command : calls) {
        if (command.procedure().endsWith(procedure, Qt::CaseInsensitive))
            return command;
    }
    return DatabaseCommand(QStringLiteral("billing..") + procedure, {});
}

// A flag of an employee's rights row, set for one case.
struct Setting
{
    QString employee;
    QString name;
    bool granted;
};

} // namespace

Q_DECLARE_METATYPE(Work)
Q_DECLARE_METATYPE(QList<Setting>)

// Each window that writes is enabled by a flag of the employee's rights row (or shown only to the
// right "S"); the server asks the same of the employee the connection is bound to, for every
// writing procedure the window calls. One who lacks it is refused and no table changes; one who
// holds it is served. The windows without a flag keep their collector rules.
class WindowRightsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HospitalTables> m_tables;
    EmployeeConnections m_connections;
    int m_counter = 7900000;
    // Receipts of collector 0101 on the collection date, saved before the cases: one in cash, and
    // one paid in part by card, with its card transaction.
    QString m_receipt;
    QString m_cardReceipt;
    QString m_card;

    QString savedReceipt(const QString &card = QString())
    {
        ReceiptSamples::SetSampleSession(++m_counter);
        return SaveTwoLineReceipt(m_counter, CollectionDate, card);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestSession::signIn(QStringLiteral("0101"), QStringLiteral("cashier1")));
        m_receipt = savedReceipt();
        m_cardReceipt = savedReceipt(QStringLiteral("250.50"));
        m_card = CardTransactionOf(m_cardReceipt);
        ReceiptSamples::SetSampleSession(++m_counter);
        m_tables = std::make_unique<HospitalTables>();
        m_tables->keep();
    }

    void cleanup() { m_tables->restore(); }

    void cleanupTestCase() { m_tables.reset(); }

    void eachWindowsRightIsAskedByTheServer_data()
    {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QList<Setting>>("settings");
        QTest::addColumn<Work>("work");
        QTest::addColumn<QString>("refusal"); // empty: served

        const auto row = [](const char *name, const QString &employee, const QList<Setting> &settings,
                            const Work &work, const QString &refusal) {
            QTest::newRow(name) << employee << settings << work << refusal;
        };
        const QString s0101 = QStringLiteral("0101");
        const QString s0102 = QStringLiteral("0102");
        const QString s0201 = QStringLiteral("0201");
        const QString s0001 = QStringLiteral("0001");
        const QList<Setting> none;
        const QList<Setting> cashierMayCancel = {{s0101, QStringLiteral("ORCancellation"), true}};

        // Data Entry: ComputerizedOR. 0001 has "S" and may work as any collector, but not that.
        row("entry: a save without ComputerizedOR", s0001, none, entrySave(m_counter), NoEntry);
        row("entry: the receipt master alone without ComputerizedOR", s0001, none,
            sending({ReceiptSamples::cashOnlyMaster(QStringLiteral("OR%1A").arg(m_counter, 7, 10, QLatin1Char('0')))}),
            NoEntry);
        row("entry: a save with ComputerizedOR", s0101, none, entrySave(m_counter), QString());

        // Cancel/Adjust: ORCancellation and "S". 0001 has "S" without ORCancellation.
        for (const ReceiptReversal::Mode mode : {ReceiptReversal::Mode::Cancel, ReceiptReversal::Mode::Adjust}) {
            const Work undo = sending(reversal(m_receipt, mode));
            const char *what = mode == ReceiptReversal::Mode::Cancel ? "a cancellation" : "an adjustment";
            QTest::addRow("cancellation: %s without ORCancellation", what) << s0001 << none << undo << NoUndoRight;
            QTest::addRow("cancellation: %s without \"S\"", what) << s0101 << cashierMayCancel << undo << NoUndoRight;
            QTest::addRow("cancellation: %s with both", what) << s0201 << none << undo << QString();
        }
        const QList<DatabaseCommand> undoSteps = {
            call("billing..spCash_CancelAssessReceipt", {m_receipt}),
            call("billing..spCash_CancelORHeader", {m_receipt}),
            call("billing..spCash_AdjustORHeader", {m_receipt}),
            firstCallOf(reversal(m_receipt, ReceiptReversal::Mode::Cancel), QStringLiteral("spCash_CancelORDetail_Slip")),
            call("billing..spCash_CancelRelatedCharges", {m_receipt}),
            call("billing..spCash_CancelRelatedStockCharges", {m_receipt}),
        };
        for (const DatabaseCommand &step : undoSteps)
            QTest::addRow("cancellation: %s alone without ORCancellation", qPrintable(step.procedure()))
                << s0001 << none << sending({step}) << NoUndoRight;

        // Per Item Adjustment: Refund, besides the collector's own receipt of the collection date.
        const ListedItem item = firstLine(m_receipt);
        const Work wholeRefund = sending(refund(m_receipt, item));
        row("refund: without Refund", s0101, none, wholeRefund, NoRefund);
        row("refund: with Refund", s0101, {{s0101, QStringLiteral("Refund"), true}}, wholeRefund, QString());
        const QList<DatabaseCommand> refundSteps = {
            call("billing..spCash_RevokePaidItem", {item.code, m_receipt}),
            call("billing..spCash_DeductChargeSlips", {m_receipt, TwoLineSlip(m_receipt, 1), "0", "0", "0"}),
            call("billing..spCash_DeductORMaster", {m_receipt, "0"}),
        };
        for (const DatabaseCommand &step : refundSteps)
            QTest::addRow("refund: %s alone without Refund", qPrintable(step.procedure()))
                << s0101 << none << sending({step}) << NoRefund;

        // Card Transaction Maintenance: "S", all that its window asks; no ORCancellation.
        const QList<DatabaseCommand> cardSteps = CardReversal(Connection(), m_card, CardReversal::Mode::Cancel).commands();
        row("card: a cancellation without \"S\"", s0101, cashierMayCancel, sending(cardSteps), NoUndoRight);
        row("card: a cancellation with \"S\" and without ORCancellation", s0001, none, sending(cardSteps), QString());
        for (const DatabaseCommand &step : cardSteps)
            QTest::addRow("card: %s alone without \"S\"", qPrintable(step.procedure()))
                << s0101 << cashierMayCancel << sending({step}) << NoUndoRight;

        // The clearance slip: ClearanceSlip.
        const Work clearance = sending({call("BILLING..spCash_SaveCashierDischargeList", {"000101", "0", "0101"})});
        row("clearance slip: without ClearanceSlip", s0102, none, clearance, NoClearance);
        row("clearance slip: with ClearanceSlip", s0101, none, clearance, QString());

        // Update Head Cashier: BuildFile and "S".
        const Work headCashier = sending({call("billing..spCash_UpdateHeadCashier", {"0101"})});
        row("head cashier: without \"S\"", s0101, {{s0101, QStringLiteral("BuildFile"), true}}, headCashier,
            NoHeadCashier);
        row("head cashier: without BuildFile", s0001, {{s0001, QStringLiteral("BuildFile"), false}}, headCashier,
            NoHeadCashier);
        row("head cashier: with both", s0001, none, headCashier, QString());

        // The Reports menu: Reports, for the credit-card report's final run.
        const Work finalRun = sending({call("BILLING..spCash_ReportCreditCard_Final", {})});
        row("reports: a card batch's final run without Reports", s0102, none, finalRun, NoReports);
        row("reports: a card batch's final run with Reports", s0101, none, finalRun, QString());

        // Receipt Info Update, the environment and the collector change: no flag, the collector's
        // rules.
        const Work receiptUpdate = sending({call("BILLING..spCash_UpdateORMaster", {m_receipt, "PR-2026-001", "2"})});
        row("receipt update: another collector's receipt", s0102, none, receiptUpdate, NotOwnReceipt);
        row("receipt update: the collector's own receipt", s0101, none, receiptUpdate, QString());
        const QDate today = TestDatabase::openAsOwner()
                                .execute(QStringLiteral("SELECT current_date AS d"))
                                .field(QStringLiteral("d"))
                                .toDate();
        const Work environment =
            sending({call("BILLING..spCash_SavePrincipalOR", {"PR-2026-001", today, "0101", today.addDays(1), "1"}),
                     call("billing..spCash_UpdateReceipt3",
                          {"0101", "1", "99999999", "1001", "A", "PR-2026-001", "1", "CASHIER", "A"})});
        row("environment: another collector's", s0102, none, environment, NotFor0101);
        row("environment: the collector's own", s0101, none, environment, QString());
    }

    void eachWindowsRightIsAskedByTheServer()
    {
        QFETCH(QString, employee);
        QFETCH(QList<Setting>, settings);
        QFETCH(Work, work);
        QFETCH(QString, refusal);
        for (const Setting &setting : settings)
            SetUserSetting(setting.employee, setting.name, setting.granted);
        const Connection &connection = m_connections.of(employee);
        const QMap<QString, QString> before = m_tables->fingerprints();

        const std::optional<QString> failure = failureOf([&] {
            Database::TransactionGuard transaction(connection);
            work(connection);
            transaction.commit();
        });

        if (refusal.isEmpty()) {
            QCOMPARE(failure, std::nullopt);
            QVERIFY(!m_tables->changedSince(before).isEmpty());
            return;
        }
        QVERIFY2(failure && failure->contains(refusal), qPrintable(failure.value_or(QStringLiteral("served"))));
        QCOMPARE(m_tables->changedSince(before), QStringList());
    }
};

CASHIER_TEST_MAIN(WindowRightsTest)
#include "tst_windowrights.moc"
