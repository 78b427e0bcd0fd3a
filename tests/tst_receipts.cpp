#include "TestMain.h"
#include "TestHelpers.h"
#include "TestConnection.h"
#include "TestSession.h"

#include "platform/Database.h"
#include "platform/MsgBox.h"
#include "platform/VBValue.h"
#include "records/clsOfficialReceipt.h"
#include "records/ReceiptCommands.h"
#include "shell/Module1.h"

#include <functional>

using Database::Connection;

Q_DECLARE_METATYPE(DatabaseCommand)

namespace {

QStringList texts(const DatabaseCommand &command)
{
    QStringList list;
    for (const QVariant &value : command.values()) {
        if (value.typeId() != QMetaType::QString)
            QTest::qFail("a value does not travel as text", __FILE__, __LINE__);
        list << value.toString();
    }
    return list;
}

// Compares position by position (counted from 1), so that a failure names the position.
void compareValues(const DatabaseCommand &command, const QString &procedure, const QStringList &expected)
{
    QCOMPARE(command.procedure(), procedure);
    const QStringList actual = texts(command);
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(actual.at(i) == expected.at(i),
                 qPrintable(QStringLiteral("value %1: \"%2\", expected \"%3\"")
                                .arg(i + 1).arg(actual.at(i), expected.at(i))));
}

// A receipt paid by cash, cheque and card, with apostrophes where the cashier may type them.
DatabaseCommand mixedTenderMaster(const QString &orNumber)
{
    return Module1::BuildSaveORMasterSQL(
        orNumber, QStringLiteral("12/14/2026"), 1250.5, 500.25, QStringLiteral("CHK'0091"),
        QStringLiteral("BANK OF THE ISLANDS"), 450.25, QString(), 0, QStringLiteral("0101"), QStringLiteral("100234"),
        QString(), QStringLiteral("PEDRO O'BRIEN"), QStringLiteral("I"), QStringLiteral("C"),
        QStringLiteral("DOCTOR'S FEE, LABORATORY"), QStringLiteral("Dr. O'Neil's fee"), QStringLiteral("LB"),
        QStringLiteral("12/13/2026"), QStringLiteral("VISA"), QStringLiteral("AP-55'1"), QStringLiteral("12/14/2026"),
        300);
}

DatabaseCommand cashOnlyMaster(const QString &orNumber)
{
    return Module1::BuildSaveORMasterSQL(
        orNumber, QStringLiteral("12/14/2026"), 89.75, 89.75, QString(), QString(), 0, QString(), 0,
        QStringLiteral("0101"), QStringLiteral("CASH"), QString(), QStringLiteral("CARLOS TAN"), QStringLiteral("O"),
        QStringLiteral("C"), QStringLiteral("MEDICAL RECORDS"), QString(), QStringLiteral("MR"),
        QStringLiteral("12/14/2026"), QString(), QString(), QStringLiteral("12/14/2026"), 0);
}

DatabaseCommand laboratoryLine(const QString &orNumber)
{
    return Module1::BuildSaveChargeSlipsSQL(
        orNumber, QStringLiteral("LB-26-00999"), QStringLiteral("LB"), QStringLiteral("LB-0101"),
        Currency::fromDouble(1250.5), QStringLiteral("SC"), 20, Currency::fromDouble(250.1),
        Currency::fromDouble(1000.4), QStringLiteral("4101"), QStringLiteral("PR-2026-001"), QStringLiteral("0101"),
        QStringLiteral("DOCTOR'S FEE"), QStringLiteral("SENIOR CITIZEN"), QStringLiteral("C"), QStringLiteral("F"),
        QStringLiteral("Y"), QStringLiteral("100234"), QStringLiteral("LB"), QStringLiteral("C"));
}

} // namespace

class ReceiptsTest : public QObject
{
    Q_OBJECT

private:
    Connection m_connection;

    QString detailValue(const QString &orNumber, const QString &column) const
    {
        return m_connection
            .execute(QStringLiteral("SELECT %1 AS v FROM billing.tbCashORDetail WHERE RefNum = ?").arg(column),
                     {orNumber})
            .text(QStringLiteral("v"));
    }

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
        MessageService::setHandler([](const MessageBoxRequest &request) {
            qWarning("unexpected message: %s", qPrintable(request.prompt));
            return vbOK;
        });
        // A supervisor signs in for collector 0101, so that the user and the collector differ.
        QVERIFY(TestSession::signIn(QStringLiteral("0201"), QStringLiteral("super1")));
        m_connection = TestConnection::open();
    }

    void init()
    {
        Module1::gCashierID = QStringLiteral("0101");
        Module1::gCashierName = QStringLiteral("JUAN S. DELA CRUZ");
        Module1::gShift = QStringLiteral("1");
        Module1::gPrincipalOR = QStringLiteral("PR-2026-001");
        Module1::gBatch = QStringLiteral("1");
        Module1::gReceiptType = QStringLiteral("A");
    }

    // --- the receipt record ---

    void retrievesEveryColumnOfAReceipt()
    {
        clsOfficialReceipt receipt;
        receipt.RetrieveReceipt(QStringLiteral("OR0001002A"));
        QVERIFY(receipt.ReceiptFound());
        QCOMPARE(receipt.RefNum(), "OR0001002A");
        QCOMPARE(receipt.TransDate(), "12/14/2026 02:02:07 PM");
        QCOMPARE(receipt.CutOffDate(), "12/14/2026");
        QCOMPARE(receipt.Amount(), Currency::fromText("3475.25"));
        QCOMPARE(receipt.CashAmount(), Currency::fromText("1000"));
        QCOMPARE(receipt.CheckNum(), "CHK-0045521");
        QCOMPARE(receipt.CheckDate(), "12/13/2026");
        QCOMPARE(receipt.Bank(), "METROPOLITAN BANK");
        QCOMPARE(receipt.CheckAmount(), Currency::fromText("1475.25"));
        QCOMPARE(receipt.CardAmount(), Currency::fromText("1000"));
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
        QCOMPARE(receipt.Status(), "C");
        QCOMPARE(receipt.CancelDate(), "12/11/2026 11:05:00 AM");
        QCOMPARE(receipt.Amount(), Currency::fromText("320.75"));
        QCOMPARE(receipt.RemitDate(), "12/12/2026");
    }

    void nullColumnsReadAsZeroAndEmpty()
    {
        clsOfficialReceipt receipt;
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
        QTest::newRow("principal OR without a row") << "OR0000997A" << "PR-2025-117";
        QTest::newRow("principal OR not yet remitted") << "OR0000500B" << "PR-2026-002";
    }

    void remitDateIsEmptyWithoutARecordedRemittance()
    {
        QFETCH(QString, orNumber);
        QFETCH(QString, principalOR);
        clsOfficialReceipt receipt;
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
        receipt.setReceiptSummary(QStringLiteral("kept by the caller"));
        receipt.RetrieveReceipt(QStringLiteral("OR0001002A"));
        QVERIFY(receipt.ReceiptFound());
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

    // --- the commands' values ---

    void masterCarriesItsValuesInOrder()
    {
        compareValues(mixedTenderMaster(QStringLiteral("OR0002001A")), QStringLiteral("billing..spCash_SaveOR_Master"),
                      {"OR0002001A", "12/14/2026", "1250.5", "500.25", "CHK'0091", "BANK OF THE ISLANDS", "450.25",
                       "", "0", "0101", "100234", "", "PEDRO O`BRIEN", "I", "C", "DOCTOR`S FEE, LABORATORY",
                       "1", "PR-2026-001", "1", "0201", "Dr. O'Neil's fee", "LB", "12/13/2026", "VISA", "AP-55'1",
                       "12/14/2026", "300"});
    }

    void cashOnlyMasterHasNoOtherTender()
    {
        Module1::gShift = QStringLiteral("2");
        Module1::gPrincipalOR = QString();
        Module1::gBatch = QStringLiteral("2");
        compareValues(cashOnlyMaster(QStringLiteral("OR0002002A")), QStringLiteral("billing..spCash_SaveOR_Master"),
                      {"OR0002002A", "12/14/2026", "89.75", "89.75", "", "", "0", "", "0", "0101", "CASH", "",
                       "CARLOS TAN", "O", "C", "MEDICAL RECORDS", "2", "", "2", "0201", "", "MR", "12/14/2026", "",
                       "", "12/14/2026", "0"});
    }

    void lineCarriesItsValuesInOrder_data()
    {
        QTest::addColumn<DatabaseCommand>("command");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("slip line") << laboratoryLine(QStringLiteral("OR0002001A"))
                                   << QStringList{"OR0002001A", "LB-26-00999", "LB", "LB-0101", "1250.50", "SC", "20",
                                                  "250.10", "1000.40", "4101", "PR-2026-001", "0101", "DOCTOR`S FEE",
                                                  "SENIOR CITIZEN", "C", "F", "Y", "100234", "LB", "C"};
        QTest::newRow("overall discount line")
            << Module1::BuildSaveChargeSlipsSQL(QStringLiteral("OR0002001A"), QStringLiteral("LB-26-00999"),
                                                QStringLiteral("SC"), QString(), -Currency::fromText("0.125"),
                                                QString(), 0, Currency(), -Currency::fromText("0.125"),
                                                QStringLiteral("4101"), QStringLiteral("PR-2026-001"),
                                                QStringLiteral("0101"), QString(), QStringLiteral("SENIOR CITIZEN"),
                                                QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("Y"),
                                                QStringLiteral("100234"), QStringLiteral("LB"), QStringLiteral("C"))
            << QStringList{"OR0002001A", "LB-26-00999", "SC", "", "-0.13", "", "0", "0.00", "-0.13", "4101",
                           "PR-2026-001", "0101", "", "SENIOR CITIZEN", "C", "F", "Y", "100234", "LB", "C"};
    }

    void lineCarriesItsValuesInOrder()
    {
        QFETCH(DatabaseCommand, command);
        QFETCH(QStringList, expected);
        compareValues(command, QStringLiteral("BILLING..spCash_SaveChargeSlips4"), expected);
    }

    void orSeriesBelongsToTheCollectorInForce_data()
    {
        QTest::addColumn<QString>("passedCashierID");
        QTest::addColumn<double>("orNumber");
        QTest::addColumn<QString>("orNumberText");
        QTest::newRow("another collector passed") << "0102" << 1003.0 << "1003";
        QTest::newRow("no collector passed") << "" << 57.0 << "57";
        QTest::newRow("half rounds to even, down") << "0101" << 1234.5 << "1234";
        QTest::newRow("half rounds to even, up") << "0101" << 1235.5 << "1236";
    }

    void orSeriesBelongsToTheCollectorInForce()
    {
        QFETCH(QString, passedCashierID);
        QFETCH(double, orNumber);
        QFETCH(QString, orNumberText);
        Module1::gCashierName = QStringLiteral("MARIA O'HARA");
        Module1::gReceiptType = QStringLiteral("B");
        compareValues(Module1::BuildUpdateReceiptSQL(0, 99999999, orNumber, passedCashierID, QStringLiteral("A")),
                      QStringLiteral("billing..spCash_UpdateReceipt3"),
                      {"0101", "0", "99999999", orNumberText, "A", "PR-2026-001", "1", "MARIA O`HARA", "B"});
    }

    void printBufferCarriesItsValuesInOrder()
    {
        compareValues(Module1::BuildSaveDumpTableSQL(
                          QStringLiteral("0101"), 3, QStringLiteral("41'02"), QStringLiteral("DOCTOR'S FEE, X-RAY"),
                          QStringLiteral("0.00"), QStringLiteral("1250.50"), QStringLiteral("OR'0002001A"),
                          QStringLiteral("One Thousand Two Hundred Fifty Pesos And Fifty Centavos"),
                          QStringLiteral("*"), QString(), QStringLiteral("*"), QStringLiteral("1250.5")),
                      QStringLiteral("billing..spCash_SaveDumpTableZolt"),
                      {"0101", "3", "41`02", "DOCTOR`S FEE, X-RAY", "0.00", "1250.50", "OR`0002001A",
                       "One Thousand Two Hundred Fifty Pesos And Fifty Centavos", "*", "", "*", "1250.5"});
    }

    // --- the commands against the database ---

    void savedReceiptReadsBackAsSent()
    {
        const QString orNumber = QStringLiteral("OR0003001A");
        Connection save = Module1::gConnection.clone();
        save.beginTrans();
        laboratoryLine(orNumber).run(save);
        mixedTenderMaster(orNumber).run(save);
        save.commitTrans();

        clsOfficialReceipt receipt;
        receipt.RetrieveReceipt(orNumber);
        QVERIFY(receipt.ReceiptFound());
        QCOMPARE(receipt.CutOffDate(), "12/14/2026");
        QVERIFY(VB::ParseDateTime(receipt.TransDate()).has_value());
        QCOMPARE(receipt.Amount(), Currency::fromText("1250.5"));
        QCOMPARE(receipt.CashAmount(), Currency::fromText("500.25"));
        QCOMPARE(receipt.CheckAmount(), Currency::fromText("450.25"));
        QCOMPARE(receipt.CardAmount(), Currency::fromText("300"));
        QCOMPARE(receipt.CheckNum(), "CHK'0091");
        QCOMPARE(receipt.CheckDate(), "12/13/2026");
        QCOMPARE(receipt.PaymentFrom(), "PEDRO O`BRIEN");
        QCOMPARE(receipt.PaymentType(), "I");
        QCOMPARE(receipt.PaymentCode(), "C");
        QCOMPARE(receipt.PaymentFor(), "DOCTOR`S FEE, LABORATORY");
        QCOMPARE(receipt.UserID(), "0101");
        QCOMPARE(receipt.RemitDate(), "12/15/2026");
        QCOMPARE(masterValue(orNumber, "EmployeeCode"), "0201");
        QCOMPARE(masterValue(orNumber, "Particulars"), "Dr. O'Neil's fee");
        QCOMPARE(masterValue(orNumber, "CardApproval"), "AP-55'1");
        QCOMPARE(masterValue(orNumber, "CardDate"), "12/14/2026");

        QCOMPARE(detailValue(orNumber, "Amount"), "1250.5");
        QCOMPARE(detailValue(orNumber, "DiscountPercent"), "20");
        QCOMPARE(detailValue(orNumber, "DiscountAmount"), "250.1");
        QCOMPARE(detailValue(orNumber, "NetAmount"), "1000.4");
        QCOMPARE(detailValue(orNumber, "Description"), "DOCTOR`S FEE");
        QCOMPARE(detailValue(orNumber, "TransType"), "C");
    }

    void anIssuedNumberIsRefused()
    {
        const QString orNumber = QStringLiteral("OR0003002A");
        cashOnlyMaster(orNumber).run(Module1::gConnection);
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
        laboratoryLine(orNumber).run(save);
        const RuntimeError error = raisedBy([&] { save.commitTrans(); });
        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        QCOMPARE(detailValue(orNumber, "count(*)"), "0");
    }

    void statementTextInValuesIsStoredAsData()
    {
        const QString orNumber = QStringLiteral("OR0003004A");
        const QString hostile = QStringLiteral("x'); DELETE FROM billing.tbCashORMaster; --");
        Module1::BuildSaveORMasterSQL(orNumber, QStringLiteral("12/14/2026"), 10, 10, hostile, QString(), 0, QString(),
                                      0, QStringLiteral("0101"), QStringLiteral("CASH"), QString(), hostile,
                                      QStringLiteral("O"), QStringLiteral("C"), QString(), hostile, QString(),
                                      QString(), QString(), QString(), QString(), 0)
            .run(Module1::gConnection);
        QCOMPARE(masterValue(orNumber, "CheckNum"), hostile);
        QCOMPARE(masterValue(orNumber, "Particulars"), hostile);
        QCOMPARE(masterValue(orNumber, "PaymentFrom"), QString(hostile).replace('\'', '`'));
        QCOMPARE(masterValue(QStringLiteral("OR0001001A"), "count(*)"), "1");
    }

    void orSeriesIsAddedThenUpdated()
    {
        Module1::gCashierID = QStringLiteral("0301");
        Module1::gCashierName = QStringLiteral("LITO D'ANGELO");
        Module1::BuildUpdateReceiptSQL(0, 99999999, 1, QString(), QStringLiteral("C")).run(Module1::gConnection);
        Module1::gPrincipalOR = QStringLiteral("PR-2026-009");
        Module1::BuildUpdateReceiptSQL(0, 99999999, 2, QString(), QStringLiteral("C")).run(Module1::gConnection);

        const Database::Recordset row = m_connection.execute(
            QStringLiteral("SELECT * FROM billing.tbCashReceiptTerminal WHERE TerminalID = ?"), {QStringLiteral("0301")});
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
        Module1::BuildUpdateReceiptSQL(0, 99999999, 1003, QString(), QStringLiteral("A")).run(Module1::gConnection);
        const Database::Recordset row = m_connection.execute(
            QStringLiteral("SELECT ORNumber, Shift FROM billing.tbCashReceiptTerminal WHERE TerminalID = '0101'"));
        QCOMPARE(row.text("ORNumber"), "1003");
        QCOMPARE(row.text("Shift"), "1");
    }

    void printBufferHoldsTheCollectorsLastReceipt()
    {
        const auto buffer = [](const QString &description, const QString &total) {
            return Module1::BuildSaveDumpTableSQL(QStringLiteral("0102"), 2, QStringLiteral("4101"), description,
                                                  QStringLiteral("0.00"), total, QStringLiteral("OR0000501B"),
                                                  QStringLiteral("Words"), QStringLiteral("*"), QString(), QString(),
                                                  total);
        };
        buffer(QStringLiteral("LABORATORY"), QStringLiteral("100.00")).run(Module1::gConnection);
        buffer(QStringLiteral("DOCTOR'S FEE"), QStringLiteral("1250.50")).run(Module1::gConnection);

        const Database::Recordset row = m_connection.execute(
            QStringLiteral("SELECT * FROM billing.tbCashDumpOR WHERE UserID = '0102'"));
        QCOMPARE(row.recordCount(), 1);
        QCOMPARE(row.text("DetailCount"), "2");
        QCOMPARE(row.text("Description"), "DOCTOR`S FEE");
        QCOMPARE(row.text("TotalText"), "1250.50");
        QCOMPARE(row.text("TotalAmount"), "1250.5");
        QCOMPARE(row.text("CashMode"), "*");
        QCOMPARE(row.text("CheckMode"), "");
    }

    void proceduresRefuseTextTheyCannotRead_data()
    {
        QTest::addColumn<DatabaseCommand>("command");
        QTest::newRow("amount with a comma")
            << DatabaseCommand(QStringLiteral("billing..spCash_SaveChargeSlips4"),
                               {"OR0001001A", "", "", "", "1,250.50", "", "0", "0.00", "1250.50", "", "", "", "", "",
                                "", "", "", "", "", "C"});
        QTest::newRow("no collection date") << Module1::BuildSaveORMasterSQL(
            QStringLiteral("OR0003006A"), QString(), 10, 10, QString(), QString(), 0, QString(), 0,
            QStringLiteral("0101"), QStringLiteral("CASH"), QString(), QString(), QStringLiteral("O"),
            QStringLiteral("C"), QString(), QString(), QString(), QString(), QString(), QString(), QString(), 0);
        QTest::newRow("a day that does not exist") << Module1::BuildSaveORMasterSQL(
            QStringLiteral("OR0003007A"), QStringLiteral("02/30/2026"), 10, 10, QString(), QString(), 0, QString(), 0,
            QStringLiteral("0101"), QStringLiteral("CASH"), QString(), QString(), QStringLiteral("O"),
            QStringLiteral("C"), QString(), QString(), QString(), QString(), QString(), QString(), QString(), 0);
        QTest::newRow("no collector") << DatabaseCommand(QStringLiteral("billing..spCash_UpdateReceipt3"),
                                                         {"", "0", "99999999", "1", "A", "", "1", "", "A"});
    }

    void proceduresRefuseTextTheyCannotRead()
    {
        QFETCH(DatabaseCommand, command);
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
