#include "TestMain.h"
#include "ErrorLog.h"
#include "DraftBuilder.h"
#include "HospitalTables.h"
#include "ModalDriver.h"
#include "RacingSaves.h"
#include "ReceiptSavingCase.h"
#include "ServerFaults.h"
#include "TestConnection.h"

#include "core/DatabaseCommand.h"
#include "core/ReceiptDraft.h"
#include "core/ReceiptSave.h"
#include "platform/Connection.h"
#include "platform/Currency.h"
#include "platform/FlexGrid.h"
#include "platform/TransactionGuard.h"
#include "platform/report/Report.h"
#include "records/clsOfficialReceipt.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QScopeGuard>
#include <tuple>
#include <thread>
#include <vector>

namespace {

QString orNumber(int number)
{
    return QStringLiteral("OR%1A").arg(number, 7, 10, QLatin1Char('0'));
}

QString text(const Database::Recordset &rows, const char *column)
{
    return rows.text(QLatin1String(column));
}

Currency netTotal(const ReceiptDraft &draft)
{
    Currency total;
    for (const ReceiptLine &line : draft.lines)
        total += line.net;
    return total;
}

// The one that was saved of two receipts that raced; -1 unless exactly one was.
int winnerOf(const std::vector<SaveOutcome> &outcomes)
{
    int winner = -1;
    for (int i = 0; i < int(outcomes.size()); ++i) {
        if (outcomes[i].saved)
            winner = winner == -1 ? i : -2;
    }
    return winner < 0 ? -1 : winner;
}

const QString SaveError = QStringLiteral("The following error was encountered while saving the data: \n\"");
const QString SaveAgain = QStringLiteral("Saving of data is not successful. Please save the data again.");
// The print buffer is emptied before the receipt's statements run, on the session's connection.
const QStringList OutsideTheSave = {QStringLiteral("billing.tbcashdumpor")};


} // namespace

// Proofs that a receipt is saved whole or not at all: a fault at every statement of the save, the
// save's server process ended in the middle, and cashiers saving at the same moment.
class SaveProofsTest : public QObject, private ReceiptSavingCase
{
    Q_OBJECT


    int rowsOf(const char *table, const QString &orNumber) const
    {
        return tables->owner()
            .execute(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE RefNum = ?").arg(QLatin1String(table)),
                     {orNumber})
            .text(QStringLiteral("n"))
            .toInt();
    }

    // Every text of the window and every cell of its grids.
    QStringList typedOnWindow() const
    {
        QStringList texts;
        for (const QLineEdit *field : window->findChildren<QLineEdit *>())
            texts << field->objectName() + u'=' + field->text();
        for (const QComboBox *box : window->findChildren<QComboBox *>())
            texts << box->objectName() + u'=' + box->currentText();
        for (const QDateEdit *date : window->findChildren<QDateEdit *>())
            texts << date->objectName() + u'=' + date->date().toString(Qt::ISODate);
        for (const FlexGrid *grid : {lines(), items()}) {
            for (int row = 0; row < grid->Rows(); ++row) {
                for (int col = 0; col < grid->Cols(); ++col)
                    texts << QStringLiteral("%1(%2,%3)=%4").arg(grid->objectName()).arg(row).arg(col).arg(
                        grid->TextMatrix(row, col));
            }
        }
        return texts;
    }

private slots:
    void initTestCase() { setUpSavingReceipts(); }

    void init()
    {
        beginReceiptCase();
    }

    void cleanup() { endReceiptCase(); }

    void cleanupTestCase() { tables.reset(); }

    // Statement k of the save is refused by the server, for k = 1, 2, ... until the save has no
    // k-th statement and succeeds: after each refusal no table holds anything of the receipt, the
    // collector's counter is as it was, the window holds what was typed, and the error is logged
    // and shown. The first statement refused is the BEGIN, the last the COMMIT. The drill counts
    // on past a COMMIT, so a save that committed early would leave its first part behind; and the
    // save that succeeds must have sent one transaction, every statement of which was refused once.
    void aFaultAtEveryStatementLeavesNothing_data()
    {
        QTest::addColumn<QString>("receipt");
        // Tables the save must have written: the postings the sweep is to reach.
        QTest::addColumn<QStringList>("written");
        QTest::newRow("cash receipt of every line kind")
            << "C" << QStringList({"billing.tbcashdepartmentmaster", "billing.tbcashcardmaster"});
        QTest::newRow("cash receipt of discounts and stock")
            << "C discounts" << QStringList({"inventory.tbinvstockcard", "billing.tbcashpackagestockcard",
                                             "billing.tbcashassessmentaccount", "billing.tbcashtransaction"});
        QTest::newRow("receipt with the senior ID prompt") << "C senior" << QStringList();
        QTest::newRow("deposit") << "D" << QStringList({"billing.tbcashpaymentdiscount"});
        QTest::newRow("in-patient bill") << "I" << QStringList({"billing.tbcashpaymentdiscount"});
        QTest::newRow("miscellaneous collection") << "M" << QStringList({"billing.tbcashopdtransslip"});
    }

    void aFaultAtEveryStatementLeavesNothing()
    {
        QFETCH(QString, receipt);
        QFETCH(QStringList, written);
        start();
        if (receipt == "C")
            enterCashReceiptOfEveryKind();
        else if (receipt == "C discounts")
            enterCashReceiptOfDiscountsAndStock();
        else if (receipt == "C senior")
            enterSeniorReceipt();
        else if (receipt == "D")
            enterDeposit();
        else if (receipt == "I")
            enterInpatientBill();
        else
            enterMiscellaneousCollection();
        const QString procedure =
            receipt == "M" ? QStringLiteral("Procedure: SaveOthers") : QStringLiteral("Procedure: SaveReceipt");
        const bool asksSeniorID = receipt == "C senior";
        const QString number = edit(QStringLiteral("txtRefNum"))->text();
        const QMap<QString, QString> before = tables->fingerprints();
        const QStringList typed = typedOnWindow();
        const double counter = Module1::gORNumber;
        const auto switchOff = qScopeGuard([] { Database::Connection::failStatementOfNextTransaction(0); });

        QStringList failures;
        QStringList sent;
        for (int k = 1;; ++k) {
            QVERIFY2(k < 500, "the save never succeeded");
            messages->shown.clear();
            QFile::remove(ErrorTrap::LogFilePath());
            ModalDriver prompt;
            if (asksSeniorID)
                prompt.then(answerSeniorID);
            Database::Connection::failStatementOfNextTransaction(k);
            click("cmdSave");
            sent = Database::Connection::statementsOfNextTransactionDrill();
            Database::Connection::failStatementOfNextTransaction(0);
            const QString context = QStringLiteral("statement %1").arg(k);
            // The prompt comes before the transaction begins: every attempt asks, a refused BEGIN too.
            QCOMPARE(prompt.stepsRun(), asksSeniorID ? 1 : 0);
            QCOMPARE(prompt.windowsLeftOpen(), 0);
            if (messages->shown.isEmpty())
                break;
            const QString shown = messages->shown.first().prompt;
            QVERIFY2(shown.startsWith(SaveError) && messages->shown.first().icon() == vbCritical,
                     qPrintable(context + ": " + shown));
            const QString description = shown.mid(SaveError.size()).chopped(1);
            failures << description;
            // A failed BEGIN leaves no transaction to fail: the save is not asked for again.
            QCOMPARE(messages->shown.size(), k == 1 ? 1 : 2);
            if (k > 1)
                QCOMPARE(messages->shown[1].prompt, SaveAgain);
            const QString log = errorLog();
            QVERIFY2(log.contains(procedure) && log.contains(description), qPrintable(context + ": " + log));
            QVERIFY2(tables->changedSince(before, OutsideTheSave).isEmpty(),
                     qPrintable(context + " (" + sent.value(k - 1) + ") left rows in "
                                + tables->changedSince(before, OutsideTheSave).join(", ")));
            QCOMPARE(Module1::gORNumber, counter);
            QCOMPARE(typedOnWindow(), typed);
        }

        QCOMPARE(sent.value(0), "BEGIN");
        QCOMPARE(sent.value(sent.size() - 1), "COMMIT");
        QCOMPARE(ServerFaults::transactionControl(sent), QStringList({"BEGIN", "COMMIT"}));
        QCOMPARE(failures.size(), sent.size());
        QCOMPARE(failures.last(), ServerFaults::CommitRefused);
        failures.removeLast();
        QCOMPARE(failures, QStringList(failures.size(), ServerFaults::RefusedByDrill));
        const QStringList changed = tables->changedSince(before, OutsideTheSave);
        for (const QString &table : written)
            QVERIFY2(changed.contains(table), qPrintable(table + " not written; written: " + changed.join(", ")));
        if (asksSeniorID)
            QCOMPARE(text(tables->owner().execute(
                              QStringLiteral("SELECT SeniorID FROM billing.tbCashORMaster WHERE RefNum = ?"), {number}),
                          "SeniorID"),
                     SeniorID);
        QCOMPARE(Module1::gORNumber, receipt == "M" ? counter : counter + 1);
    }

    // The save's server process is ended while the save waits for the collector's series, which
    // another session holds: the cashier is told, nothing of the receipt remains, and the next
    // save, on a new session, succeeds.
    void aSessionEndedDuringTheSaveLeavesNothing()
    {
        start();
        enterCashReceiptOfEveryKind();
        const QMap<QString, QString> before = tables->fingerprints();
        const QStringList typed = typedOnWindow();
        const double counter = Module1::gORNumber;
        QFile::remove(ErrorTrap::LogFilePath());
        {
            Database::Connection holder = TestDatabase::openAsOwner();
            Database::TransactionGuard holding(holder);
            holder.execute(
                QStringLiteral("SELECT 1 FROM billing.tbCashReceiptTerminal WHERE TerminalID = '0101' FOR UPDATE"));
            std::thread killer = ServerFaults::killWaiterOf(
                holder.execute(QStringLiteral("SELECT pg_backend_pid() AS pid")).field(QStringLiteral("pid")).toInt());
            click("cmdSave");
            killer.join();
        }

        QCOMPARE(messages->shown.size(), 2);
        const QString shown = messages->shown.first().prompt;
        QVERIFY2(shown.startsWith(SaveError + "The connection to the database was lost"), qPrintable(shown));
        QCOMPARE(messages->shown[1].prompt, SaveAgain);
        QVERIFY(errorLog().contains("The connection to the database was lost"));
        QCOMPARE(tables->changedSince(before, OutsideTheSave), QStringList());
        QCOMPARE(Module1::gORNumber, counter);
        QCOMPARE(typedOnWindow(), typed);

        messages->shown.clear();
        click("cmdSave");
        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(Module1::gORNumber, counter + 1);
    }

    // Twenty cashiers' receipts of two lines each, saved at the same moment: every one is saved,
    // whole.
    void twentyReceiptsSavedAtOnceAreAllSaved()
    {
        for (int round = 0; round < 3; ++round) {
            QList<ReceiptDraft> drafts;
            Currency total;
            for (int i = 0; i < 20; ++i) {
                ReceiptDraft draft = CashReceipt(orNumber(900000 + round * 100 + i), QStringLiteral("PAYOR %1").arg(i));
                AddTypedLine(draft, QStringLiteral("M-%1-1").arg(i), 100 + i);
                AddTypedLine(draft, QStringLiteral("M-%1-2").arg(i), 0.25 * (i + 1));
                PayInCash(draft);
                total += netTotal(draft);
                drafts << draft;
            }
            for (const SaveOutcome &outcome :
                 SaveAtOnce(TestConnection::open(), Module1::CurrentSaveSession(), drafts, Module1::gORNumber))
                QVERIFY2(outcome.saved, qPrintable(outcome.error));

            const QVariantList pattern = {QStringLiteral("OR0900%1%").arg(round)};
            // A master per receipt, a receipt line and a transaction-slip record per typed line.
            const QList<std::tuple<const char *, const char *, int>> sums = {
                {"billing.tbCashORMaster", "Amount", 20},
                {"billing.tbCashORDetail", "NetAmount", 40},
                {"billing.tbCashOPDTransSlip", "Amount", 40}};
            for (const auto &[table, amount, count] : sums) {
                const Database::Recordset rows = tables->owner().execute(
                    QStringLiteral("SELECT count(*) AS n, sum(%1) AS amount FROM %2 WHERE RefNum LIKE ?")
                        .arg(QLatin1String(amount), QLatin1String(table)),
                    pattern);
                QCOMPARE(rows.text(QStringLiteral("n")).toInt(), count);
                QCOMPARE(Currency::fromText(rows.text(QStringLiteral("amount"))), total);
            }
        }
    }

    // Two terminals save the same OR number at the same moment: one receipt is saved, whole, and
    // the other leaves nothing and finds the number taken, which the entry window shows as the
    // number already used.
    void oneNumberSavedTwiceAtOnceIsSavedOnce()
    {
        for (int round = 0; round < 20; ++round) {
            const QString number = orNumber(910000 + round);
            QList<ReceiptDraft> drafts;
            for (int i = 0; i < 2; ++i) {
                ReceiptDraft draft = CashReceipt(number, QStringLiteral("TERMINAL %1").arg(i));
                for (int line = 0; line <= i; ++line)
                    AddTypedLine(draft, QStringLiteral("M-%1-%2").arg(i).arg(line), 250);
                PayInCash(draft);
                drafts << draft;
            }
            const std::vector<SaveOutcome> outcomes =
                SaveAtOnce(TestConnection::open(), Module1::CurrentSaveSession(), drafts, Module1::gORNumber);
            const int winner = winnerOf(outcomes);
            QVERIFY2(winner >= 0, qPrintable(outcomes[0].error + " | " + outcomes[1].error));
            const SaveOutcome &loser = outcomes[1 - winner];
            QVERIFY2(loser.numberFoundAfterFailure, qPrintable(loser.error));

            clsOfficialReceipt issued;
            issued.RetrieveReceipt(number);
            QVERIFY(issued.ReceiptFound());
            QCOMPARE(issued.RefNum() + " was already used by " + Module1::GetEmployeeName(issued.UserID()),
                     number + " was already used by Juan S. Dela Cruz");
            QCOMPARE(issued.PaymentFrom(), drafts[winner].payor);
            for (const char *table : {"billing.tbCashORDetail", "billing.tbCashOPDTransSlip"})
                QCOMPARE(rowsOf(table, number), drafts[winner].lineCount());
        }
    }

    // Two terminals pay the same assessment, or the same charge slip, at the same moment under
    // different numbers: one pays it, and the other's save fails naming the slip and leaves
    // nothing.
    void oneSlipPaidTwiceAtOnceIsPaidOnce_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<bool>("assessment");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("assessment") << "AS-26-0003" << true
                                    << "Assessment AS-26-0003 has already been paid under OR %1.";
        QTest::newRow("charge slip") << "XR-26-00095" << false
                                     << "Charge slip XR-26-00095 has already been paid under OR %1.";
    }

    void oneSlipPaidTwiceAtOnceIsPaidOnce()
    {
        QFETCH(QString, slip);
        QFETCH(bool, assessment);
        QFETCH(QString, refusal);
        for (int round = 0; round < 3; ++round) {
            QList<ReceiptDraft> drafts;
            for (int i = 0; i < 2; ++i) {
                ReceiptDraft draft =
                    CashReceipt(orNumber(920000 + round * 10 + i), QStringLiteral("TERMINAL %1").arg(i));
                AddLoadedLine(draft, Module1::gConnection, slip, assessment);
                AddTypedLine(draft, QStringLiteral("M-%1").arg(i), 100);
                PayInCash(draft);
                drafts << draft;
            }
            const std::vector<SaveOutcome> outcomes =
                SaveAtOnce(TestConnection::open(), Module1::CurrentSaveSession(), drafts, Module1::gORNumber);
            const int winner = winnerOf(outcomes);
            QVERIFY2(winner >= 0, qPrintable(outcomes[0].error + " | " + outcomes[1].error));
            const SaveOutcome &loser = outcomes[1 - winner];
            QCOMPARE(loser.error, refusal.arg(drafts[winner].refNum));
            QVERIFY(!loser.numberFoundAfterFailure);
            for (const char *table : {"billing.tbCashORMaster", "billing.tbCashORDetail", "billing.tbCashOPDTransSlip",
                                      "billing.tbCashPaymentDiscount", "billing.tbCashCommunication"})
                QCOMPARE(rowsOf(table, drafts[1 - winner].refNum), 0);
            tables->restore();
        }
    }
};

CASHIER_TEST_MAIN(SaveProofsTest)
#include "tst_saveproofs.moc"
