#include "TestMain.h"
#include "RaisedErrors.h"
#include "DraftBuilder.h"
#include "HospitalTables.h"
#include "RacingSaves.h"
#include "ReceiptLines.h"
#include "ReceiptSavingCase.h"
#include "ServerFaults.h"
#include "TestConnection.h"

#include "core/CardReversal.h"
#include "core/ReceiptReversal.h"
#include "core/ReceiptReversalColumns.h"
#include "platform/Connection.h"
#include "platform/RuntimeError.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"
#include "platform/report/Report.h"
#include "shell/Module1.h"

#include <QLineEdit>
#include <functional>
#include <optional>
#include <thread>

using Mode = ReceiptReversal::Mode;
using namespace ReceiptReversalColumns;

namespace {

// A table a receipt posts to: its key, the columns a reversal negates, the columns a reversal
// writes anew and, for the stock card, the columns compared at all (the inventory's own append
// writes its own values in the rest).
struct PostingTable
{
    const char *name;
    const char *key;
    QStringList negated;
    QStringList renewed = {};
    QStringList compared = {};
    // Rows under the item reference of a package as well as under the OR number.
    bool itemReference = true;
};

const QList<PostingTable> PostingTables = {
    {"billing.tbCashORDetail", "lineid", {"amount", "discountamount", "netamount"}, {}, {}, false},
    {"billing.tbCashAssessmentAccount", "accountid", {"amount", "quantity"}},
    {"billing.tbCashOPDTransSlip", "transid", {"amount", "quantity"}},
    {"billing.tbCashCommunication", "commid", {"amount", "quantity", "netamount"}},
    {"billing.tbCashTransaction", "transid", {"amount", "quantity", "netamount"}, {"posttransaction"}},
    {"billing.tbCashPaymentDiscount", "paymentid", {"amount", "quantity", "netamount"}, {"posttransaction"}},
    {"billing.tbCashCardMaster", "cardid", {"amount"}, {"postedat", "status", "canceldate", "cancelledby", "undotransaction"}, {}, false},
    {"billing.tbCashPackageStockCard", "cardid", {}, {"postedat"}},
    {"inventory.tbInvStockCard", "cardid", {"quantity", "amount"}, {}, {"refnum", "itemid", "chargeslip"}},
};

QString itemReference(const QString &orNumber)
{
    return QString(orNumber).replace(QStringLiteral("OR"), QStringLiteral("AS"));
}

// For each row the receipt posted to the table, what is wrong with its reversal: none, more than
// one, or one whose values are not the row's with the amounts negated. Empty when all is right.
QStringList faultsOfReversals(const Database::Connection &owner, const PostingTable &table, const QString &orNumber)
{
    const QString key = QLatin1String(table.key);
    QStringList negations;
    for (const QString &column : table.negated)
        negations << QStringLiteral("'%1', -(o.%1)").arg(column);
    QString expected = QStringLiteral("(to_jsonb(o) || jsonb_build_object(%1))").arg(negations.join(u", "));
    QString reversal = QStringLiteral("to_jsonb(r)");
    if (!table.compared.isEmpty()) {
        const QString kept = QStringLiteral("ARRAY['%1']").arg((table.compared + table.negated).join(u"', '"));
        expected = QStringLiteral("(SELECT jsonb_object_agg(k, v) FROM jsonb_each(%1) AS e(k, v) WHERE k = ANY (%2))")
                       .arg(expected, kept);
        reversal = QStringLiteral("(SELECT jsonb_object_agg(k, v) FROM jsonb_each(to_jsonb(r)) AS e(k, v) "
                                  "WHERE k = ANY (%1))")
                       .arg(kept);
    }
    QString dropped = QStringLiteral(" - '%1' - 'reversalof'").arg(key);
    for (const QString &column : table.renewed)
        dropped += QStringLiteral(" - '%1'").arg(column);
    const QString sql =
        QStringLiteral("SELECT o.%1 AS id, "
                       "(SELECT count(*) FROM %2 r WHERE r.reversalof = o.%1) AS reversals, "
                       "(SELECT %3%4 = %5%4 FROM %2 r WHERE r.reversalof = o.%1 LIMIT 1) AS same "
                       "FROM %2 o WHERE o.refnum = ANY (?) AND o.reversalof IS NULL ORDER BY o.%1")
            .arg(key, QLatin1String(table.name), reversal, dropped, expected);
    const QString references = table.itemReference
                                   ? QStringLiteral("{%1,%2}").arg(orNumber, itemReference(orNumber))
                                   : QStringLiteral("{%1}").arg(orNumber);
    QStringList faults;
    for (Database::Recordset rows = owner.execute(sql, {references}); !rows.eof(); rows.moveNext()) {
        const QString row = QStringLiteral("%1 %2").arg(QLatin1String(table.name), rows.text(QStringLiteral("id")));
        if (rows.text(QStringLiteral("reversals")) != u"1")
            faults << row + QStringLiteral(": reversed %1 times").arg(rows.text(QStringLiteral("reversals")));
        else if (rows.text(QStringLiteral("same")) != u"True")
            faults << row + QStringLiteral(": its reversal differs");
    }
    return faults;
}

int rowsPosted(const Database::Connection &owner, const PostingTable &table, const QString &orNumber)
{
    return owner
        .execute(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE refnum = ANY (?) AND reversalof IS NULL")
                     .arg(QLatin1String(table.name)),
                 {QStringLiteral("{%1,%2}").arg(orNumber, itemReference(orNumber))})
        .text(QStringLiteral("n"))
        .toInt();
}

QString orNumber(int number)
{
    return QStringLiteral("OR%1A").arg(number, 7, 10, QLatin1Char('0'));
}

void undo(const Database::Connection &supervisor, const QString &number, Mode mode)
{
    ReceiptReversal(supervisor, Module1::CurrentUndoSession(), number, mode).run(receiptLines(supervisor, number));
}

// What undoing the receipt raised; nothing when it succeeded.
std::optional<QString> undoFailure(const Database::Connection &session, const QString &number, Mode mode,
                                   const QList<ReceiptReversal::Line> &lines)
{
    return failureOf([&] { ReceiptReversal(session, Module1::CurrentUndoSession(), number, mode).run(lines); });
}

} // namespace

// Proofs that a cancellation or adjustment undoes the whole receipt or nothing: every row the save
// wrote answered by its reversal, value by value; a fault at every statement and the server
// process ended in the middle leave the receipt as saved; two supervisors at once undo it once.
class ReceiptCancellationTest : public QObject, private ReceiptSavingCase
{
    Q_OBJECT

    // The cashier 0101 saves the receipts; the supervisor 0201, signed in at another workstation,
    // cancels and adjusts them.
    Database::Connection m_supervisor;

    void enter(const QString &receipt)
    {
        if (receipt == u"every kind")
            enterCashReceiptOfEveryKind();
        else if (receipt == u"discounts and stock")
            enterCashReceiptOfDiscountsAndStock();
        else if (receipt == u"deposit")
            enterDeposit();
        else
            enterInpatientBill();
    }

    // Entered and saved through the entry window; its number.
    QString saveThroughTheWindow(const QString &receipt)
    {
        enter(receipt);
        const QString number = edit(QStringLiteral("txtRefNum"))->text();
        click(QStringLiteral("cmdSave"));
        expectNoMessage();
        return number;
    }

    // The assessment items and charge-slip items that the receipt marked paid.
    QStringList paidMarks(const QString &number) const
    {
        QStringList marks;
        for (Database::Recordset rows = tables->owner().execute(
                 QStringLiteral("SELECT 'assessment ' || AssessID AS item FROM billing.tbCashAssessmentItem "
                                "WHERE ORNumber = ? UNION ALL "
                                "SELECT 'slip item ' || ItemLine FROM billing.tbCashChargeSlipItem WHERE ORNumber = ? "
                                "ORDER BY 1"),
                 {number, number});
             !rows.eof(); rows.moveNext())
            marks << rows.text(QStringLiteral("item"));
        return marks;
    }

    // The departments' orders for the assessment items the receipt paid, not yet reversed.
    QStringList departmentOrders(const QString &number) const
    {
        QStringList orders;
        for (Database::Recordset rows = tables->owner().execute(
                 QStringLiteral("SELECT d.MasterID, (SELECT count(*) FROM billing.tbCashDepartmentMaster r "
                                "WHERE r.ReversalOf = d.MasterID) AS reversals "
                                "FROM billing.tbCashDepartmentMaster d WHERE d.ReversalOf IS NULL AND d.AssessID IN "
                                "(SELECT AssessID::varchar FROM billing.tbCashAssessmentItem WHERE ORNumber = ?) "
                                "ORDER BY 1"),
                 {number});
             !rows.eof(); rows.moveNext())
            orders << rows.text(QStringLiteral("MasterID")) + u':' + rows.text(QStringLiteral("reversals"));
        return orders;
    }

    QStringList headerOf(const QString &number) const
    {
        const Database::Recordset row = tables->owner().execute(
            QStringLiteral("SELECT coalesce(Status, '') AS status, CancelDate IS NOT NULL AS dated, Amount, "
                           "CashAmount, CardAmount FROM billing.tbCashORMaster WHERE RefNum = ?"),
            {number});
        return {row.text(QStringLiteral("status")), row.text(QStringLiteral("dated")), row.text(QStringLiteral("Amount")),
                row.text(QStringLiteral("CashAmount")), row.text(QStringLiteral("CardAmount"))};
    }

    QString inquiryStatus(const QString &number) const
    {
        return tables->owner()
            .execute(QStringLiteral("SELECT \"Status\" FROM billing.spCash_InquiryList('12/14/2026', ?, '0')"), {number})
            .text(QStringLiteral("Status"));
    }

private slots:
    void initTestCase()
    {
        setUpSavingReceipts();
        m_supervisor = TestConnection::open();
    }

    void init()
    {
        beginReceiptCase();
        start();
    }

    void cleanup() { endReceiptCase(); }

    void cleanupTestCase() { tables.reset(); }

    // A receipt saved through the entry window, then cancelled or adjusted: every row it posted
    // has one reversal holding the row's values with its amounts and quantity negated, its paid
    // marks and the departments' orders are taken back, its master keeps its amounts and takes the
    // mode's status, and nothing else in the database changes. The same slips are then paid on a
    // new receipt.
    void everyRowTheSaveWroteIsReversed_data()
    {
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<int>("mode");
        // Tables the receipt must have posted to, so that the check reaches them.
        QTest::addColumn<QStringList>("posted");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("shownAs");
        QTest::newRow("every line kind, cancelled")
            << "every kind" << int(Mode::Cancel)
            << QStringList{"billing.tbCashORDetail", "billing.tbCashCommunication", "billing.tbCashTransaction",
                           "billing.tbCashPaymentDiscount", "billing.tbCashOPDTransSlip", "billing.tbCashCardMaster"}
            << "C" << "Cancelled";
        QTest::newRow("discounts and stock, adjusted")
            << "discounts and stock" << int(Mode::Adjust)
            << QStringList{"billing.tbCashORDetail", "billing.tbCashAssessmentAccount", "billing.tbCashTransaction",
                           "billing.tbCashPackageStockCard", "inventory.tbInvStockCard", "billing.tbCashOPDTransSlip"}
            << "A" << "Adjusted";
        QTest::newRow("deposit, cancelled") << "deposit" << int(Mode::Cancel)
                                            << QStringList{"billing.tbCashPaymentDiscount"} << "C" << "Cancelled";
        QTest::newRow("in-patient bill, adjusted") << "in-patient bill" << int(Mode::Adjust)
                                                   << QStringList{"billing.tbCashPaymentDiscount"} << "A" << "Adjusted";
    }

    void everyRowTheSaveWroteIsReversed()
    {
        QFETCH(QString, receipt);
        QFETCH(int, mode);
        QFETCH(QStringList, posted);
        QFETCH(QString, status);
        QFETCH(QString, shownAs);
        const QString number = saveThroughTheWindow(receipt);
        for (const PostingTable &table : PostingTables) {
            if (posted.contains(QLatin1String(table.name)))
                QVERIFY2(rowsPosted(tables->owner(), table, number) > 0, table.name);
        }
        const QStringList header = headerOf(number);
        QCOMPARE(header.mid(0, 2), QStringList({"", "False"}));
        const bool paysItems = !paidMarks(number).isEmpty();
        const int orders = departmentOrders(number).size();
        const QMap<QString, QString> before = tables->fingerprints();

        undo(m_supervisor, number, Mode(mode));

        for (const PostingTable &table : PostingTables) {
            const QStringList faults = faultsOfReversals(tables->owner(), table, number);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
        }
        QCOMPARE(paidMarks(number), QStringList());
        QCOMPARE(headerOf(number), QStringList({status, "True"}) + header.mid(2));
        QCOMPARE(inquiryStatus(number), shownAs);
        QStringList allowed = {"billing.tbcashormaster", "billing.tbcashdepartmentmaster",
                               "billing.tbcashassessmentitem", "billing.tbcashchargeslipitem"};
        for (const PostingTable &table : PostingTables)
            allowed << QString::fromLatin1(table.name).toLower();
        for (const QString &table : tables->changedSince(before))
            QVERIFY2(allowed.contains(table), qPrintable(table));
        if (orders > 0)
            QVERIFY(tables->changedSince(before).contains(QStringLiteral("billing.tbcashdepartmentmaster")));

        // Payable again: the same receipt is entered and saved once more, in a new window.
        open();
        const QString again = saveThroughTheWindow(receipt);
        QVERIFY(again != number);
        QCOMPARE(!paidMarks(again).isEmpty(), paysItems);
    }

    // Statement k of the reversal is refused by the server, for k = 1, 2, ... until the reversal
    // has no k-th statement and succeeds: after each refusal the database is exactly as the save
    // left it. The first statement refused is the BEGIN, the last the COMMIT; the reversal that
    // succeeds is one transaction.
    void aFaultAtEveryStatementLeavesTheReceiptAsSaved_data()
    {
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<int>("mode");
        QTest::newRow("every line kind, cancelled") << "every kind" << int(Mode::Cancel);
        QTest::newRow("discounts and stock, adjusted") << "discounts and stock" << int(Mode::Adjust);
    }

    void aFaultAtEveryStatementLeavesTheReceiptAsSaved()
    {
        QFETCH(QString, receipt);
        QFETCH(int, mode);
        const QString number = saveThroughTheWindow(receipt);
        const QList<ReceiptReversal::Line> lines = receiptLines(Module1::gConnection, number);
        const ServerFaults::DrillSweep sweep = ServerFaults::SweepEveryStatement(
            *tables, [&] { ReceiptReversal(m_supervisor, Module1::CurrentUndoSession(), number, Mode(mode)).run(lines); }, 199);
        QVERIFY2(sweep.succeeded, "the reversal never succeeded");
        QVERIFY2(sweep.leftRows.isEmpty(), qPrintable(sweep.leftRows));
        QStringList failures = sweep.failures;
        const QStringList &sent = sweep.sent;

        QCOMPARE(sent.value(0), "BEGIN");
        QCOMPARE(sent.value(sent.size() - 1), "COMMIT");
        QCOMPARE(ServerFaults::transactionControl(sent), QStringList({"BEGIN", "COMMIT"}));
        // BEGIN, the assessments, the header, a reversal per line, the related charges and stock
        // charges, COMMIT.
        QCOMPARE(sent.size(), lines.size() + 6);
        QCOMPARE(failures.size(), sent.size());
        QCOMPARE(failures.last(), ServerFaults::CommitRefused);
        failures.removeLast();
        QCOMPARE(failures, QStringList(failures.size(), ServerFaults::RefusedByDrill));
        QCOMPARE(headerOf(number).value(0), mode == int(Mode::Cancel) ? "C" : "A");
        QCOMPARE(paidMarks(number), QStringList());
    }

    // The reversal's server process is ended while it waits for a charge slip's items, which
    // another session holds, after the header and the first lines were undone: nothing of the
    // reversal remains, and the next attempt succeeds.
    void aServerProcessEndedInTheMiddleLeavesTheReceiptAsSaved()
    {
        const QString number = saveThroughTheWindow(QStringLiteral("every kind"));
        const QList<ReceiptReversal::Line> lines = receiptLines(Module1::gConnection, number);
        const QMap<QString, QString> before = tables->fingerprints();
        std::optional<QString> failure;
        {
            Database::Connection holder = TestDatabase::openAsOwner();
            Database::TransactionGuard holding(holder);
            QVERIFY(!holder
                         .execute(QStringLiteral("SELECT ItemLine FROM billing.tbCashChargeSlipItem WHERE ORNumber = ? "
                                                 "FOR UPDATE"),
                                  {number})
                         .eof());
            std::thread killer = ServerFaults::killWaiterOf(
                holder.execute(QStringLiteral("SELECT pg_backend_pid() AS pid")).field(QStringLiteral("pid")).toInt());
            failure = undoFailure(m_supervisor, number, Mode::Cancel, lines);
            killer.join();
        }
        QVERIFY(failure);
        QVERIFY2(failure->startsWith(QLatin1String("The connection to the database was lost")), qPrintable(*failure));
        QCOMPARE(tables->changedSince(before), QStringList());

        QCOMPARE(undoFailure(m_supervisor, number, Mode::Cancel, lines), std::nullopt);
        QCOMPARE(headerOf(number).value(0), "C");
    }

    // Two supervisors cancel the same receipt at the same moment, each on a session of their own:
    // one succeeds, the other is told that the receipt is already cancelled, and every row of the
    // receipt is reversed once.
    void twoSupervisorsCancellingAtOnceCancelOnce()
    {
        for (int round = 0; round < 5; ++round) {
            ReceiptDraft draft = CashReceipt(orNumber(930000 + round), QStringLiteral("PAYOR %1").arg(round));
            AddLoadedLine(draft, Module1::gConnection, QStringLiteral("AS-26-0003"), true);
            AddTypedLine(draft, QStringLiteral("M-%1").arg(round), 100);
            PayInCash(draft);
            const std::vector<SaveOutcome> saved =
                SaveAtOnce(TestConnection::open(), Module1::CurrentSaveSession(), {draft}, Module1::gORNumber);
            QVERIFY2(saved[0].saved, qPrintable(saved[0].error));
            const QString number = draft.refNum;
            const QList<ReceiptReversal::Line> lines = receiptLines(Module1::gConnection, number);

            const auto supervisor = [&](const Database::Connection &session) {
                ReceiptReversal(session, Module1::CurrentUndoSession(), number, Mode::Cancel).run(lines);
            };
            const std::vector<std::optional<QString>> outcomes = FailuresAtOnce({supervisor, supervisor});

            QCOMPARE(int(!outcomes[0]) + int(!outcomes[1]), 1);
            QCOMPARE(outcomes[0] ? *outcomes[0] : *outcomes[1], number + " is already cancelled.");
            for (const PostingTable &table : PostingTables) {
                const QStringList faults = faultsOfReversals(tables->owner(), table, number);
                QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
            }
            QCOMPARE(headerOf(number).value(0), "C");
        }
    }

    // A receipt and its card payment are undone at the same moment, the receipt from the
    // cancellation window and the card payment from the card window: whichever comes second
    // finds the payment reversed already, and it is reversed once. The receipt is cancelled
    // either way; the card window is told that the payment is already cancelled.
    void aReceiptAndItsCardPaymentUndoneAtOnceReverseThePaymentOnce()
    {
        for (int round = 0; round < 5; ++round) {
            ReceiptDraft draft = CashReceipt(orNumber(950000 + round), QStringLiteral("CARD PAYOR %1").arg(round));
            AddTypedLine(draft, QStringLiteral("M-%1").arg(round), 300);
            draft.cashAmount = QStringLiteral("100");
            draft.card = QStringLiteral("VISA");
            draft.cardAmount = QStringLiteral("200");
            draft.approval = QStringLiteral("AP-%1").arg(round);
            const std::vector<SaveOutcome> saved =
                SaveAtOnce(TestConnection::open(), Module1::CurrentSaveSession(), {draft}, Module1::gORNumber);
            QVERIFY2(saved[0].saved, qPrintable(saved[0].error));
            const QString number = draft.refNum;
            const QList<ReceiptReversal::Line> lines = receiptLines(Module1::gConnection, number);
            const QString cardID = tables->owner()
                                       .execute(QStringLiteral("SELECT CardID FROM billing.tbCashCardMaster "
                                                               "WHERE RefNum = ? AND ReversalOf IS NULL"),
                                                {number})
                                       .text(QStringLiteral("CardID"));
            const QString transNumber = QStringLiteral("CC%1").arg(cardID.toInt(), 6, 10, QLatin1Char('0'));

            const std::vector<std::optional<QString>> outcomes = FailuresAtOnce(
                {[&](const Database::Connection &session) { ReceiptReversal(session, Module1::CurrentUndoSession(), number, Mode::Cancel).run(lines); },
                 [&](const Database::Connection &session) {
                     CardReversal(session, transNumber, CardReversal::Mode::Cancel).run();
                 }});
            const std::optional<QString> &receiptOutcome = outcomes[0];
            const std::optional<QString> &cardOutcome = outcomes[1];

            QCOMPARE(receiptOutcome, std::nullopt);
            if (cardOutcome)
                QCOMPARE(*cardOutcome, transNumber + " has already been cancelled.");
            const QStringList faults = faultsOfReversals(tables->owner(), PostingTables[6], number);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
            QCOMPARE(headerOf(number).value(0), "C");
        }
    }

    // What would corrupt a receipt is refused by the database itself, whoever calls the
    // procedures: a reversal outside the transaction that undid the header, a receipt undone
    // twice, a line of another receipt or at another amount, a line reversed twice, a
    // cancellation that would end with a line left, a stock return that matches no stock item.
    void theDatabaseRefusesWhatWouldCorruptAReceipt_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a line reversal outside a cancellation")
            << "line" << "Receipt %1 is not being cancelled or adjusted.";
        QTest::newRow("related charges outside a cancellation")
            << "related" << "Receipt %1 is not being cancelled or adjusted.";
        QTest::newRow("the header cancelled twice") << "header header" << "%1 is already cancelled.";
        QTest::newRow("an unknown receipt") << "unknown" << "Receipt OR9999999Z is not on file.";
        QTest::newRow("a line at another amount")
            << "header wrong-amount" << "A line of receipt %1 is not reversed by the amount it was saved with.";
        QTest::newRow("a line of another receipt") << "header other-line" << "The line is not a line of receipt %1.";
        QTest::newRow("a line reversed twice") << "header line line" << "A line of receipt %1 is reversed already.";
        QTest::newRow("ended with a line left") << "header related" << "A line of receipt %1 has not been reversed.";
        QTest::newRow("a stock return of nothing")
            << "header stray-stock stock" << "A stock return of this cancellation matches no stock item of receipt %1.";
    }

    void theDatabaseRefusesWhatWouldCorruptAReceipt()
    {
        QFETCH(QString, steps);
        QFETCH(QString, refusal);
        ReceiptDraft draft = CashReceipt(orNumber(940000), QStringLiteral("PAYOR"));
        AddTypedLine(draft, QStringLiteral("M-1"), 100);
        PayInCash(draft);
        const std::vector<SaveOutcome> saved =
            SaveAtOnce(TestConnection::open(), Module1::CurrentSaveSession(), {draft}, Module1::gORNumber);
        QVERIFY2(saved[0].saved, qPrintable(saved[0].error));
        const QString number = draft.refNum;
        const QList<ReceiptReversal::Line> lines = receiptLines(Module1::gConnection, number);
        QCOMPARE(lines.size(), 1);
        const QString otherLine =
            tables->owner()
                .execute(QStringLiteral("SELECT min(LineID) AS id FROM billing.tbCashORDetail WHERE RefNum <> ?"), {number})
                .text(QStringLiteral("id"));
        const QMap<QString, QString> before = tables->fingerprints();

        const ReceiptReversal reversal(Module1::gConnection, Module1::CurrentUndoSession(), number, Mode::Cancel);
        const Database::Connection connection = TestConnection::open();
        const auto lineReversal = [&](const QString &key, const QString &amount) {
            ReceiptReversal::Line line = lines[0];
            line[ColKey] = key;
            line[ColAmount] = amount;
            reversal.lineReversal(line, QString()).run(connection);
        };
        const QMap<QString, std::function<void()>> actions = {
            {"header", [&] { DatabaseCommand(QStringLiteral("billing..spCash_CancelORHeader"), {number}).run(connection); }},
            {"unknown",
             [&] {
                 DatabaseCommand(QStringLiteral("billing..spCash_CancelORHeader"), {QStringLiteral("OR9999999Z")})
                     .run(connection);
             }},
            {"line", [&] { lineReversal(lines[0][ColKey], lines[0][ColAmount]); }},
            {"wrong-amount", [&] { lineReversal(lines[0][ColKey], QStringLiteral("99.99")); }},
            {"other-line", [&] { lineReversal(otherLine, lines[0][ColAmount]); }},
            {"related",
             [&] { DatabaseCommand(QStringLiteral("billing..spCash_CancelRelatedCharges"), {number}).run(connection); }},
            {"stray-stock",
             [&] {
                 ReceiptReversal::Line stock(Cols);
                 stock[ColKind] = QStringLiteral("Stock");
                 stock[ColRevenue] = QStringLiteral("PH");
                 stock[ColUser] = QStringLiteral("0101");
                 stock[ColAmount] = QStringLiteral("10");
                 stock[ColItem] = QStringLiteral("PH-0001");
                 stock[ColQuantity] = QStringLiteral("1");
                 reversal.lineReversal(stock, QStringLiteral("PHARMACY")).run(connection);
             }},
            {"stock",
             [&] {
                 DatabaseCommand(QStringLiteral("billing..spCash_CancelRelatedStockCharges"), {number}).run(connection);
             }},
        };

        QString refused;
        {
            Database::TransactionGuard transaction(connection);
            try {
                for (const QString &step : steps.split(u' '))
                    actions.value(step)();
            } catch (const RuntimeError &e) {
                refused = e.description();
            }
        }
        QCOMPARE(refused, refusal.arg(number));
        QCOMPARE(tables->changedSince(before), QStringList());
    }
};

CASHIER_TEST_MAIN(ReceiptCancellationTest)
#include "tst_receiptcancellation.moc"
