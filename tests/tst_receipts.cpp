/*
 * Tests the official-receipt record clsOfficialReceipt and the Module1 builders of database
 * commands that save receipt masters, lines, card payments, a terminal's OR series and the print
 * buffer. A supervisor, 0201, signs in for collector 0101, so the user and the collector differ.
 * Commands run through the program's connection, or through a clone of it inside one transaction,
 * while every check reads back through a separate owner connection, because the program's role
 * reads no receipt lines. Refused commands are expected to raise a RuntimeError of kind
 * DatabaseStatement and to leave the tables as they were.
 */
#include "TestMain.h"
#include "TestHelpers.h"
#include "TestSession.h"
#include "ReceiptSamples.h"

#include "core/ReceiptCommands.h"
#include "platform/Database.h"
#include "platform/MsgBox.h"
#include "platform/VBValue.h"
#include "records/clsOfficialReceipt.h"
#include "shell/Module1.h"

#include <functional>

using Database::Connection;
using namespace ReceiptSamples;

// Lets a DatabaseCommand serve as a column of test data.
Q_DECLARE_METATYPE(DatabaseCommand)

class ReceiptsTest : public QObject
{
    Q_OBJECT

private:
    // Reads what the program stored, as the owner: the program's role reads no receipt lines.
    Connection m_connection;

    // A column of the receipt's first line.
    QString detailValue(const QString &orNumber, const QString &column) const
    {
        // The column text is spliced into the statement with arg, so callers pass either a column
        // name or an expression such as count(*); the first line is the one with the smallest
        // LineID.
        return m_connection
            .execute(QStringLiteral("SELECT %1 AS v FROM billing.tbCashORDetail WHERE LineID = "
                                    "(SELECT min(LineID) FROM billing.tbCashORDetail WHERE RefNum = ?)")
                         .arg(column),
                     {orNumber})
            .text(QStringLiteral("v"));
    }

    // A receipt's line of a medical certificate, as the receipt's only line or beside others.
    static DatabaseCommand certificateLine(const QString &orNumber, Currency amount)
    {
        // The same amount goes in as both the gross and the net amount, so the line adds up to the
        // master it is saved with.
        return Module1::BuildSaveChargeSlipsSQL(
            {.orNumber = orNumber, .chargeSlip = QStringLiteral("MR-1"), .source = QStringLiteral("MR"),
             .amount = amount, .netAmount = amount, .accountCode = QStringLiteral("4102"),
             .principalOR = QStringLiteral("PR-2026-001"), .cashierID = QStringLiteral("0101"),
             .description = QStringLiteral("MEDICAL CERTIFICATE"), .drCr = QStringLiteral("C"),
             .idNum = QStringLiteral("CASH"), .sourceID = QStringLiteral("MR"), .receiptType = QStringLiteral("C")});
    }

    // The master saved with a line of its whole amount, in one transaction, as a receipt must be.
    static void saveWithOneLine(const DatabaseCommand &master, const QString &orNumber, Currency amount)
    {
        // The line, its slip and the master run in one transaction on a clone of the program's
        // connection; linesWithoutTheirReceiptAreRefusedAtTheCommit shows that lines committed
        // without their master are refused.
        Connection save = Module1::gConnection.clone();
        save.beginTrans();
        certificateLine(orNumber, amount).run(save);
        transactionSlip(orNumber, QStringLiteral("MR-1"), amount).run(save);
        master.run(save);
        save.commitTrans();
    }

    // As in detailValue, the column is spliced in, so count(*) counts the masters that have that
    // number.
    QString masterValue(const QString &orNumber, const QString &column) const
    {
        return m_connection
            .execute(QStringLiteral("SELECT %1 AS v FROM billing.tbCashORMaster WHERE RefNum = ?").arg(column),
                     {orNumber})
            .text(QStringLiteral("v"));
    }

private slots:
    void initTestCase()
    {
        // Any message box during these tests is logged as unexpected and answered with OK, so no
        // test waits on one.
        MessageService::setHandler([](const MessageBoxRequest &request) {
            qWarning("unexpected message: %s", qPrintable(request.prompt));
            return vbOK;
        });
        // A supervisor signs in for collector 0101, so that the user and the collector differ.
        QVERIFY(TestSession::signIn(QStringLiteral("0201"), QStringLiteral("super1")));
        // Opened after sign-in and kept for every test, for reading back.
        m_connection = TestDatabase::openAsOwner();
    }

    void init()
    {
        ReceiptSamples::SetSampleEnvironment();
    }

    // --- the receipt record ---

    void retrievesEveryColumnOfAReceipt()
    {
        clsOfficialReceipt receipt;
        receipt.RetrieveReceipt(QStringLiteral("OR0001002A"));
        QVERIFY(receipt.ReceiptFound());
        QCOMPARE(receipt.RefNum(), "OR0001002A");
        // TransDate carries the date and the time with AM/PM, while CutOffDate holds the date
        // alone.
        QCOMPARE(receipt.TransDate(), "12/14/2026 02:02:07 PM");
        QCOMPARE(receipt.CutOffDate(), "12/14/2026");
        // The tenders add up to the amount: 1000 cash + 1475.25 cheque + 1000 card = 3475.25.
        QCOMPARE(receipt.Amount(), Currency::fromText("3475.25"));
        QCOMPARE(receipt.CashAmount(), Currency::fromText("1000"));
        QCOMPARE(receipt.CheckNum(), "CHK-0045521");
        QCOMPARE(receipt.CheckDate(), "12/13/2026");
        QCOMPARE(receipt.Bank(), "METROPOLITAN BANK");
        QCOMPARE(receipt.CheckAmount(), Currency::fromText("1475.25"));
        QCOMPARE(receipt.CardAmount(), Currency::fromText("1000"));
        // This receipt has no postal money order: the text is empty and the amount zero.
        QCOMPARE(receipt.PMO(), "");
        QCOMPARE(receipt.PMOAmount(), Currency());
        QCOMPARE(receipt.UserID(), "0101");
        QCOMPARE(receipt.IDNum(), "100234");
        QCOMPARE(receipt.HospNum(), "");
        QCOMPARE(receipt.PaymentFrom(), "ROSA M. VILLANUEVA");
        QCOMPARE(receipt.PaymentType(), "I");
        QCOMPARE(receipt.PaymentCode(), "I");
        QCOMPARE(receipt.PaymentFor(), "PARTIAL PAYMENT");
        QCOMPARE(receipt.Status(), "");
        QCOMPARE(receipt.CancelDate(), "");
        QCOMPARE(receipt.Shift(), "1");
        QCOMPARE(receipt.PrincipalOR(), "PR-2026-001");
        QCOMPARE(receipt.Batch(), "1");
        QCOMPARE(receipt.RemitDate(), "12/15/2026");
    }

    void cancelledReceiptIsFoundWithItsStatus()
    {
        clsOfficialReceipt receipt;
        receipt.RetrieveReceipt(QStringLiteral("OR0000998A"));
        QVERIFY(receipt.ReceiptFound());
        // A cancelled receipt is still found; Status "C" and the cancel time set it apart.
        QCOMPARE(receipt.Status(), "C");
        QCOMPARE(receipt.CancelDate(), "12/11/2026 11:05:00 AM");
        QCOMPARE(receipt.Amount(), Currency::fromText("320.75"));
        QCOMPARE(receipt.RemitDate(), "12/12/2026");
    }

    void nullColumnsReadAsZeroAndEmpty()
    {
        clsOfficialReceipt receipt;
        // A receipt with values is read first to show that the second retrieval replaces them:
        // null amounts read as a zero Currency and null texts as empty.
        receipt.RetrieveReceipt(QStringLiteral("OR0001002A"));
        receipt.RetrieveReceipt(QStringLiteral("OR0000999A"));
        QVERIFY(receipt.ReceiptFound());
        QCOMPARE(receipt.Amount(), Currency::fromText("500"));
        QCOMPARE(receipt.CashAmount(), Currency());
        QCOMPARE(receipt.CheckAmount(), Currency());
        QCOMPARE(receipt.CardAmount(), Currency());
        QCOMPARE(receipt.CheckNum(), "");
        QCOMPARE(receipt.CheckDate(), "");
        QCOMPARE(receipt.Bank(), "");
        QCOMPARE(receipt.PMO(), "");
        QCOMPARE(receipt.HospNum(), "");
    }

    void remitDateIsEmptyWithoutARecordedRemittance_data()
    {
        QTest::addColumn<QString>("orNumber");
        QTest::addColumn<QString>("principalOR");
        QTest::newRow("no principal OR") << "OR0000999A" << "";
        // The principal OR is set but has no remittance row, so the remit date stays empty.
        QTest::newRow("principal OR without a row") << "OR0000997A" << "PR-2025-117";
        QTest::newRow("principal OR not yet remitted") << "OR0000500B" << "PR-2026-002";
    }

    void remitDateIsEmptyWithoutARecordedRemittance()
    {
        QFETCH(QString, orNumber);
        QFETCH(QString, principalOR);
        clsOfficialReceipt receipt;
        // OR0001001A has a remit date, so reading it first shows that a later retrieval resets the
        // remit date instead of keeping it.
        receipt.RetrieveReceipt(QStringLiteral("OR0001001A"));
        QCOMPARE(receipt.RemitDate(), "12/15/2026");
        receipt.RetrieveReceipt(orNumber);
        QVERIFY(receipt.ReceiptFound());
        QCOMPARE(receipt.PrincipalOR(), principalOR);
        QCOMPARE(receipt.RemitDate(), "");
    }

    void missingReceiptEmptiesEverythingButTheSummary()
    {
        clsOfficialReceipt receipt;
        // The caller sets the summary, and it is the one field that a retrieval leaves alone.
        receipt.setReceiptSummary(QStringLiteral("kept by the caller"));
        receipt.RetrieveReceipt(QStringLiteral("OR0001002A"));
        QVERIFY(receipt.ReceiptFound());
        // Values set through the setters are emptied as well when the next number is not found.
        receipt.setPMO(QStringLiteral("MO-1"));
        receipt.setPMOAmount(Currency::fromText("10"));

        receipt.RetrieveReceipt(QStringLiteral("OR0001003A"));
        QVERIFY(!receipt.ReceiptFound());
        const QStringList textFields = {
            receipt.RefNum(), receipt.TransDate(), receipt.CutOffDate(), receipt.CheckNum(), receipt.CheckDate(),
            receipt.Bank(), receipt.PMO(), receipt.UserID(), receipt.IDNum(), receipt.HospNum(),
            receipt.PaymentFrom(), receipt.PaymentType(), receipt.PaymentCode(), receipt.PaymentFor(),
            receipt.Status(), receipt.CancelDate(), receipt.Shift(), receipt.PrincipalOR(), receipt.Batch(),
            receipt.RemitDate()};
        for (const QString &text : textFields)
            QCOMPARE(text, "");
        for (Currency amount : {receipt.Amount(), receipt.CashAmount(), receipt.CheckAmount(), receipt.CardAmount(),
                                receipt.PMOAmount()})
            QCOMPARE(amount, Currency());
        QCOMPARE(receipt.ReceiptSummary(), QVariant(QStringLiteral("kept by the caller")));
    }

    // --- the commands against the database ---

    void savedReceiptReadsBackAsSent()
    {
        const QString orNumber = QStringLiteral("OR0003001A");
        Connection save = Module1::gConnection.clone();
        save.beginTrans();
        // The receipt's lines: 1000.40 + 250.10 = 1250.50, the master's amount.
        laboratoryLine(orNumber).run(save);
        transactionSlip(orNumber, QStringLiteral("LB-26-00999"), Currency::fromText("1000.40")).run(save);
        // The receipt's other line and its card payment, with which it adds up.
        certificateLine(orNumber, Currency::fromText("250.10")).run(save);
        transactionSlip(orNumber, QStringLiteral("MR-1"), Currency::fromText("250.10")).run(save);
        mixedTenderMaster(orNumber).run(save);
        // The card master adds the 300 card share: 500.25 cash + 450.25 cheque + 300 card =
        // 1250.5.
        Module1::BuildSaveCardMasterSQL({.orNumber = orNumber, .cardName = QStringLiteral("VISA"),
                                         .collectionDate = QDate(2026, 12, 14),
                                         .cardAmount = Currency::fromText("300"),
                                         .cashierID = QStringLiteral("0101")})
            .run(save);
        save.commitTrans();

        clsOfficialReceipt receipt;
        receipt.RetrieveReceipt(orNumber);
        QVERIFY(receipt.ReceiptFound());
        QCOMPARE(receipt.CutOffDate(), "12/14/2026");
        // The transaction time is set when saving, so only its format is checked.
        QVERIFY(VB::ParseDateTime(receipt.TransDate()).has_value());
        QCOMPARE(receipt.Amount(), Currency::fromText("1250.5"));
        QCOMPARE(receipt.CashAmount(), Currency::fromText("500.25"));
        QCOMPARE(receipt.CheckAmount(), Currency::fromText("450.25"));
        QCOMPARE(receipt.CardAmount(), Currency::fromText("300"));
        QCOMPARE(receipt.CheckNum(), "CHK'0091");
        QCOMPARE(receipt.CheckDate(), "12/13/2026");
        // The payor's apostrophe is stored as a backquote, while the check number and the
        // particulars keep theirs.
        QCOMPARE(receipt.PaymentFrom(), "PEDRO O`BRIEN");
        QCOMPARE(receipt.PaymentType(), "I");
        QCOMPARE(receipt.PaymentCode(), "C");
        QCOMPARE(receipt.PaymentFor(), "DOCTOR`S FEE, LABORATORY");
        QCOMPARE(receipt.UserID(), "0101");
        QCOMPARE(receipt.RemitDate(), "12/15/2026");
        // EmployeeCode holds the signed-in supervisor 0201, while UserID holds collector 0101.
        QCOMPARE(masterValue(orNumber, "EmployeeCode"), "0201");
        QCOMPARE(masterValue(orNumber, "Particulars"), "Dr. O'Neil's fee");
        QCOMPARE(masterValue(orNumber, "CardApproval"), "AP-55'1");
        QCOMPARE(masterValue(orNumber, "CardDate"), "12/14/2026");

        QCOMPARE(detailValue(orNumber, "Amount"), "1250.5");
        // The first line's discount: 20 percent of 1250.5 is 250.1, which leaves a net of 1000.4.
        QCOMPARE(detailValue(orNumber, "DiscountPercent"), "20");
        QCOMPARE(detailValue(orNumber, "DiscountAmount"), "250.1");
        QCOMPARE(detailValue(orNumber, "NetAmount"), "1000.4");
        QCOMPARE(detailValue(orNumber, "Description"), "DOCTOR`S FEE");
        QCOMPARE(detailValue(orNumber, "TransType"), "C");
    }

    void anIssuedNumberIsRefused()
    {
        const QString orNumber = QStringLiteral("OR0003002A");
        saveWithOneLine(cashOnlyMaster(orNumber), orNumber, Currency::fromText("89.75"));
        // A second master under a number already issued fails as a statement error, and the first
        // master stays as it was.
        const RuntimeError error = raisedBy([&] { mixedTenderMaster(orNumber).run(Module1::gConnection); });
        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        QCOMPARE(masterValue(orNumber, "count(*)"), "1");
        QCOMPARE(masterValue(orNumber, "PaymentFrom"), "CARLOS TAN");
    }

    void linesWithoutTheirReceiptAreRefusedAtTheCommit()
    {
        const QString orNumber = QStringLiteral("OR0003003A");
        Connection save = Module1::gConnection.clone();
        save.beginTrans();
        // A line without a master is accepted inside the transaction and refused only at the
        // commit, after which none of it remains.
        laboratoryLine(orNumber).run(save);
        const RuntimeError error = raisedBy([&] { save.commitTrans(); });
        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        QCOMPARE(detailValue(orNumber, "count(*)"), "0");
    }

    void statementTextInValuesIsStoredAsData()
    {
        const QString orNumber = QStringLiteral("OR0003004A");
        // Text shaped like a statement has to end up stored verbatim as a value.
        const QString hostile = QStringLiteral("x'); DELETE FROM billing.tbCashORMaster; --");
        const Currency amount = Currency::fromText(QStringLiteral("10"));
        const DatabaseCommand master = Module1::BuildSaveORMasterSQL(
            {.orNumber = orNumber, .collectionDate = QStringLiteral("12/14/2026"), .amount = amount,
             .cashAmount = amount, .checkNum = hostile, .cashierID = QStringLiteral("0101"),
             .idNum = QStringLiteral("CASH"), .payor = hostile, .paymentType = QStringLiteral("O"),
             .receiptType = QStringLiteral("C"), .particulars = hostile},
            Module1::CurrentSaveSession());
        saveWithOneLine(master, orNumber, amount);
        QCOMPARE(masterValue(orNumber, "CheckNum"), hostile);
        QCOMPARE(masterValue(orNumber, "Particulars"), hostile);
        // Only PaymentFrom swaps apostrophes for backquotes.
        QCOMPARE(masterValue(orNumber, "PaymentFrom"), QString(hostile).replace('\'', '`'));
        // The demo receipt still exists, so the text did not run as a statement.
        QCOMPARE(masterValue(QStringLiteral("OR0001001A"), "count(*)"), "1");
    }

    void orSeriesIsAddedThenUpdated()
    {
        SaveSession session = ReceiptSamples::SampleSession();
        session.collector = QStringLiteral("0301");
        session.cashierName = QStringLiteral("LITO D'ANGELO");
        session.orFrom = 0;
        session.orSuffix = QStringLiteral("C");
        session.principalOR = QStringLiteral("PR-2026-008");
        // The first call adds the terminal's series row, and the second, with a new principal OR,
        // updates that row.
        Module1::BuildUpdateReceiptSQL(session, 1).run(Module1::gConnection);
        session.principalOR = QStringLiteral("PR-2026-009");
        Module1::BuildUpdateReceiptSQL(session, 2).run(Module1::gConnection);

        const Database::Recordset row = m_connection.execute(
            QStringLiteral("SELECT * FROM billing.tbCashReceiptTerminal WHERE TerminalID = ?"), {QStringLiteral("0301")});
        // There is one row for terminal 0301, holding the last number (2) and the latest principal
        // OR; the cashier's apostrophe is stored as a backquote.
        QCOMPARE(row.recordCount(), 1);
        QCOMPARE(row.text("ORFrom"), "0");
        QCOMPARE(row.text("ORTo"), "99999999");
        QCOMPARE(row.text("ORNumber"), "2");
        QCOMPARE(row.text("Suffix"), "C");
        QCOMPARE(row.text("PrinORNumber"), "PR-2026-009");
        QCOMPARE(row.text("Batch"), "1");
        QCOMPARE(row.text("CashierName"), "LITO D`ANGELO");
        QCOMPARE(row.text("ReceiptType"), "A");
    }

    void orSeriesKeepsTheTerminalShift()
    {
        SaveSession session = ReceiptSamples::SampleSession();
        session.orFrom = 0;
        // Updating terminal 0101 to number 1003 leaves its existing shift of 1 in place.
        Module1::BuildUpdateReceiptSQL(session, 1003).run(Module1::gConnection);
        const Database::Recordset row = m_connection.execute(
            QStringLiteral("SELECT ORNumber, Shift FROM billing.tbCashReceiptTerminal WHERE TerminalID = '0101'"));
        QCOMPARE(row.text("ORNumber"), "1003");
        QCOMPARE(row.text("Shift"), "1");
    }

    void printBufferHoldsTheCollectorsLastReceipt()
    {
        // Both calls write for user 0102, so the second replaces the first row instead of adding
        // one.
        const auto buffer = [](const QString &description, const QString &total) {
            return Module1::BuildSaveDumpTableSQL({.userID = QStringLiteral("0102"), .detailCount = 2,
                                                   .accountCode = QStringLiteral("4101"), .description = description,
                                                   .otherAmount = QStringLiteral("0.00"), .totalText = total,
                                                   .orNumber = QStringLiteral("OR0000501B"),
                                                   .amountInWords = QStringLiteral("Words"),
                                                   .cashMode = QStringLiteral("*"), .totalAmount = total});
        };
        buffer(QStringLiteral("LABORATORY"), QStringLiteral("100.00")).run(Module1::gConnection);
        buffer(QStringLiteral("DOCTOR'S FEE"), QStringLiteral("1250.50")).run(Module1::gConnection);

        const Database::Recordset row = m_connection.execute(
            QStringLiteral("SELECT * FROM billing.tbCashDumpOR WHERE UserID = '0102'"));
        QCOMPARE(row.recordCount(), 1);
        QCOMPARE(row.text("DetailCount"), "2");
        QCOMPARE(row.text("Description"), "DOCTOR`S FEE");
        // TotalText keeps the text as given, while TotalAmount stores a number, so 1250.50 reads
        // back as 1250.5.
        QCOMPARE(row.text("TotalText"), "1250.50");
        QCOMPARE(row.text("TotalAmount"), "1250.5");
        QCOMPARE(row.text("CashMode"), "*");
        // A mode that was not given reads back empty.
        QCOMPARE(row.text("CheckMode"), "");
    }

    void proceduresRefuseTextTheyCannotRead_data()
    {
        QTest::addColumn<DatabaseCommand>("command");
        // The amount text carries a thousands separator, which the procedure cannot read as a
        // number.
        QTest::newRow("amount with a comma")
            << DatabaseCommand(QStringLiteral("billing..spCash_SaveChargeSlips4"),
                               {"OR0001001A", "", "", "", "1,250.50", "", "0", "0.00", "1250.50", "", "", "", "", "",
                                "", "", "", "", "", "C"});
        const auto cashMaster = [](const QString &orNumber, const QString &collectionDate) {
            return Module1::BuildSaveORMasterSQL({.orNumber = orNumber, .collectionDate = collectionDate,
                                                  .amount = Currency::fromText(QStringLiteral("10")),
                                                  .cashAmount = Currency::fromText(QStringLiteral("10")),
                                                  .cashierID = QStringLiteral("0101"),
                                                  .idNum = QStringLiteral("CASH"), .paymentType = QStringLiteral("O"),
                                                  .receiptType = QStringLiteral("C")},
                                                 Module1::CurrentSaveSession());
        };
        QTest::newRow("no collection date") << cashMaster(QStringLiteral("OR0003006A"), QString());
        // February 30 is not a date.
        QTest::newRow("a day that does not exist")
            << cashMaster(QStringLiteral("OR0003007A"), QStringLiteral("02/30/2026"));
        // The collector, the first argument, is empty.
        QTest::newRow("no collector") << DatabaseCommand(QStringLiteral("billing..spCash_UpdateReceipt3"),
                                                         {"", "0", "99999999", "1", "A", "", "1", "", "A"});
    }

    void proceduresRefuseTextTheyCannotRead()
    {
        QFETCH(DatabaseCommand, command);
        // The rows of the master, line and terminal tables are summed before and after the
        // command, to show that a refused command changed none of them.
        const int before = m_connection.execute(QStringLiteral(
            "SELECT (SELECT count(*) FROM billing.tbCashORMaster) + (SELECT count(*) FROM billing.tbCashORDetail) "
            "+ (SELECT count(*) FROM billing.tbCashReceiptTerminal) AS n")).field("n").toInt();
        const RuntimeError error = raisedBy([&] { command.run(Module1::gConnection); });
        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        const int after = m_connection.execute(QStringLiteral(
            "SELECT (SELECT count(*) FROM billing.tbCashORMaster) + (SELECT count(*) FROM billing.tbCashORDetail) "
            "+ (SELECT count(*) FROM billing.tbCashReceiptTerminal) AS n")).field("n").toInt();
        QCOMPARE(after, before);
    }
};


CASHIER_TEST_MAIN(ReceiptsTest)
#include "tst_receipts.moc"
