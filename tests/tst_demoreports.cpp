#include "TestMain.h"
#include "TestConnection.h"
#include "TestDatabase.h"

#include "platform/Connection.h"
#include "platform/VBValue.h"

// The demo database as it is loaded: every report of the Reports menu has something to show on the
// demo's collection date 12/14/2026 and in its month, and the demo's receipts add up.
class DemoReportsTest : public QObject
{
    Q_OBJECT

    // The reports read as the program reads them, with the program's role.
    Database::Connection program;

    // The first column of the query's rows, as text.
    static QStringList column(const Database::Connection &connection, const QString &sql)
    {
        QStringList texts;
        for (Database::Recordset rows = connection.execute(sql); !rows.eof(); rows.moveNext())
            texts << VB::TextOf(rows.value(0));
        return texts;
    }

private slots:
    void initTestCase() { program = TestConnection::open(); }

    // Each table a report of the menu reads, called as the menu calls it: the day's reports for
    // the collector 0101 on the demo day, the monthly ones over December. `shows` is what a row
    // must hold to count as shown.
    void everyReportShowsRows_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<int>("rows");
        const auto report = [](const char *tag, const char *call, const char *shows = "true", int rows = 1) {
            QTest::newRow(tag) << QString::fromLatin1(call) << QString::fromLatin1(shows) << rows;
        };
        report("daily collection", "fnCash_DailyCollection('2026-12-14', '0101')", "received > 0");
        report("daily summary, revenues", "fnCash_DailyRevenues('2026-12-14', '0101')", "net <> 0");
        report("daily summary, tenders", "fnCash_ReportTenders('2026-12-14', '2026-12-14', '0101')", "amount > 0", 3);
        report("daily summary, series", "fnCash_ReportSeries('2026-12-14', '2026-12-14', '0101')", "receipts > 0");
        report("daily breakdown", "fnCash_DailyBreakdown('2026-12-14', '0101')");
        report("cash summary, cheques", "fnCash_ReportCheques('2026-12-14', '2026-12-14', '0101', 0)");
        report("payments for VAT", "fnCash_PaymentsForVAT('2026-12-14')", "vat_exempt > 0");
        report("cashiers' daily summary", "fnCash_CashiersDailySummary('2026-12-14', '2026-12-14')", "total > 0", 2);
        report("breakdown, date range", "fnCash_BreakdownDateRange('2026-12-01', '2026-12-31', '')");
        report("doctor's performance", "fnCash_DoctorsPerformance('2026-12-01', '2026-12-31', 'O')", "items > 0");
        report("departmental income", "fnCash_MonthlyIncome('2026-12-01', '2026-12-31', 'C')", "lines > 0");
        report("doctor's income summary", "fnCash_DoctorsIncomeSummary('2026-12-01', '2026-12-31', 'C')", "items > 0");
        report("cashiers' monthly summary", "fnCash_CashiersMonthlySummary('2026-12-01', '2026-12-31')",
               "receipts > 0", 4);
        report("list of payments", "fnCash_ListOfPayments('2026-12-14', '2026-12-14', '0101')", "received > 0");
        report("credit cards", "fnCash_CreditCardReport('2026-12-14', '2026-12-14')", "amount > 0", 2);
        report("credit cards by bank", "fnCash_CreditCardReportByBank('2026-12-14', '2026-12-14')",
               "bank <> 'NO BANK RECORDED'");
        report("list of assessments", "fnCash_ListOfAssessments('2026-12-14', '2026-12-14', '0101')", "paid > 0");
        report("per doctor", "fnCash_DoctorsFeesPerDoctor('2026-12-14', '2026-12-14', '0101')", "netamount > 0");
        report("per doctor, without bank account",
               "fnCash_DoctorsWithoutBankAccount('2026-12-14', '2026-12-14', '0101', '', '')", "items > 0");
        report("per doctor, with bank account",
               "fnCash_DoctorsWithBankAccount('2026-12-14', '2026-12-14', '0101', '', '')", "items > 0");
        report("payment list, in-patients", "fnCash_DoctorsPaymentList('2026-12-14', '2026-12-14', '', 'I')",
               "netamount > 0");
        report("payment list, other payors", "fnCash_DoctorsPaymentList('2026-12-14', '2026-12-14', '', 'O')",
               "netamount > 0");
        report("per OR", "fnCash_DoctorsFeesPerOR('2026-12-14', '2026-12-14', '0101')", "netamount > 0");
    }

    void everyReportShowsRows()
    {
        QFETCH(QString, call);
        QFETCH(QString, shows);
        QFETCH(int, rows);
        const QStringList counted =
            column(program, QStringLiteral("SELECT count(*) FROM billing.%1 WHERE %2").arg(call, shows));
        QVERIFY2(counted.value(0).toInt() >= rows, qPrintable(call + " shows " + counted.value(0) + " rows"));
    }

    // A receipt that stands brought in its lines' net, its tenders add up to it, and its card
    // payments, where the receipt has any, to its card tender.
    void everyReceiptBalances()
    {
        QCOMPARE(column(TestDatabase::openAsOwner(), QStringLiteral(R"(
            SELECT m.RefNum FROM billing.tbCashORMaster m
            WHERE m.Status IS NULL
              AND (m.Amount <> (SELECT coalesce(sum(d.NetAmount), 0) FROM billing.tbCashORDetail d
                                WHERE d.RefNum = m.RefNum)
                   OR m.Amount <> coalesce(m.CashAmount, m.Amount) + coalesce(m.CheckAmount, 0)
                                  + coalesce(m.CardAmount, 0) + coalesce(m.PMOAmount, 0)
                   OR EXISTS (SELECT 1 FROM billing.tbCashCardMaster c WHERE c.RefNum = m.RefNum
                              HAVING sum(c.Amount) <> m.CardAmount))
            ORDER BY 1)")),
                 QStringList());
    }
};

CASHIER_TEST_MAIN(DemoReportsTest)
#include "tst_demoreports.moc"
