#include "TestMain.h"
#include "ReportDayCase.h"
#include "ReportQueries.h"

#include "platform/App.h"
#include "platform/Currency.h"
#include "platform/report/Report.h"
#include "shell/Module1.h"
#include "shell/ReportRunner.h"

#include <QDir>
#include <QTextDocument>
#include <functional>
#include <memory>

using ReportEngine::Report;

namespace {

const QString hospitalName = QStringLiteral("St. Anne's General Hospital");
const QString hospitalAddress = QStringLiteral("12 Rizal Avenue, Quezon City");
const QString preparedBy = QStringLiteral("Juan S. Dela Cruz");

// What is left of a sold line d once its refunds, its reversal and the reversals of its refunds
// are counted, read straight from the lines.
QString leftOf(const QString &column)
{
    return QStringLiteral("d.%1 + coalesce((SELECT sum(x.%1) FROM billing.tbCashORDetail x "
                          "WHERE x.RefundOf = d.LineID OR x.ReversalOf = d.LineID OR x.ReversalOf IN "
                          "(SELECT f.LineID FROM billing.tbCashORDetail f WHERE f.RefundOf = d.LineID)), 0)")
        .arg(column);
}

// The sold lines of the period of the receipt type, every line but the reversing rows and refund
// lines, of receipts that were not cancelled, with what is left of each; a line without a revenue
// code with the heading that its receipt type gives it. Values: from, to, type.
QString soldLines()
{
    return QStringLiteral(
               "WITH p AS (SELECT ?::date AS f, ?::date AS t, ?::varchar AS k), "
               "s AS (SELECT m.CutOffDate, m.RefNum, d.LineID, coalesce(m.PaymentFrom, '') AS Payor, "
               "  coalesce(d.ChargeSlip, '') AS ChargeSlip, coalesce(d.TransCode, '') AS Department, "
               "  coalesce(nullif(d.Description, ''), c.ItemName, d.TransCode, '') AS Description, "
               "  CASE WHEN coalesce(d.TransCode, '') = '' THEN CASE m.PrintType "
               "    WHEN 'D' THEN 'DEPOSITS / PARTIAL PAYMENTS' WHEN 'I' THEN 'IN-PATIENT BILL PAYMENTS' "
               "    WHEN 'O' THEN 'OPD BILL PAYMENTS' WHEN 'L' THEN 'COMPANY ACCOUNT PAYMENTS (LUMP SUM)' "
               "    ELSE d.Description END END AS Heading, "
               "  %1 AS Gross, %2 AS Discount, %3 AS Net "
               "FROM p, billing.tbCashORMaster m "
               "JOIN billing.tbCashORDetail d ON d.RefNum = m.RefNum "
               "LEFT JOIN build_file.tbCoRevenueCode c ON c.RevenueID = d.TransCode "
               "WHERE m.CutOffDate BETWEEN p.f AND p.t AND m.Status IS DISTINCT FROM 'C' "
               "  AND d.ReversalOf IS NULL AND d.RefundOf IS NULL AND (p.k = '' OR m.PrintType = p.k)) ")
        .arg(leftOf(QStringLiteral("Amount")), leftOf(QStringLiteral("DiscountAmount")),
             leftOf(QStringLiteral("NetAmount")));
}

// The rows of the breakdown: the sold lines, and each cancelled receipt of the period and type as
// one row "Cancelled" with nothing, in its place among the receipts. Values: from, to, type.
QString breakdownRows()
{
    return soldLines()
           + QStringLiteral(
               ", b AS (SELECT CutOffDate, RefNum, LineID, Payor, ChargeSlip, Department, Description, Gross, "
               "  Discount, Net FROM s "
               "UNION ALL SELECT m.CutOffDate, m.RefNum, NULL, coalesce(m.PaymentFrom, ''), '', '', 'Cancelled', "
               "  0, 0, 0 "
               "FROM p, billing.tbCashORMaster m WHERE m.CutOffDate BETWEEN p.f AND p.t AND m.Status = 'C' "
               "  AND (p.k = '' OR m.PrintType = p.k)) ");
}

// What the receipts of the period brought in, read from the receipt masters: nothing for a
// cancelled receipt, its lines for an adjusted one, its amount otherwise. Values: from, to.
QString receiptsBroughtIn()
{
    return QStringLiteral(
        "WITH p AS (SELECT ?::date AS f, ?::date AS t), "
        "r AS (SELECT m.UserID, m.CutOffDate, m.Status, "
        "  CASE m.Status WHEN 'C' THEN 0 "
        "    WHEN 'A' THEN (SELECT coalesce(sum(d.NetAmount), 0) FROM billing.tbCashORDetail d "
        "      WHERE d.RefNum = m.RefNum) "
        "    ELSE m.Amount END AS Received, "
        "  CASE WHEN m.Status IS NULL THEN coalesce(m.CheckAmount, 0) ELSE 0 END AS Cheque, "
        "  CASE WHEN m.Status IS NULL THEN coalesce(m.CardAmount, 0) ELSE 0 END AS Card "
        "FROM p, billing.tbCashORMaster m WHERE m.CutOffDate BETWEEN p.f AND p.t) ");
}

// A report of the monthly menu as the test reads it back: its template, the table that holds its
// rows, the title it prints, and the independent queries of its rows (every column as printed)
// and of the total lines it must print, with the values they take from the menu's list.
struct MonthlyReport
{
    QString templateName;
    QString table;
    QString title;
    QString rows;
    QString totals;
    std::function<QVariantList(const QStringList &)> arguments;
};

QDate dateOf(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
}

const QHash<QString, MonthlyReport> &monthlyReports()
{
    static const QHash<QString, MonthlyReport> reports = {
        {QStringLiteral("breakdown"),
         {QStringLiteral("DailyBreakdownReportDateRange.rpt"), QStringLiteral("Breakdown"),
          QStringLiteral("DAILY BREAKDOWN REPORT"),
          breakdownRows()
              + QStringLiteral("SELECT to_char(CutOffDate, 'MM/DD/YYYY'), RefNum, Payor, ChargeSlip, Department, "
                               "Description, %1, %2, %3 FROM b ORDER BY CutOffDate, RefNum, LineID")
                    .arg(money(QStringLiteral("Gross")), money(QStringLiteral("Discount")),
                         money(QStringLiteral("Net"))),
          soldLines()
              + QStringLiteral("SELECT 'Total for ' || to_char(CutOffDate, 'MM/DD/YYYY') || ' ' || %1 || ' ' || %2 "
                               "|| ' ' || %3 FROM s GROUP BY CutOffDate "
                               "UNION ALL SELECT 'GRAND TOTAL ' || %4 || ' ' || %5 || ' ' || %6 FROM s")
                    .arg(money(QStringLiteral("sum(Gross)")), money(QStringLiteral("sum(Discount)")),
                         money(QStringLiteral("sum(Net)")), money(QStringLiteral("coalesce(sum(Gross), 0)")),
                         money(QStringLiteral("coalesce(sum(Discount), 0)")),
                         money(QStringLiteral("coalesce(sum(Net), 0)"))),
          [](const QStringList &values) {
              return QVariantList{dateOf(values[0]), dateOf(values[1]), values[2]};
          }}},
        {QStringLiteral("income"),
         {QStringLiteral("MonthlyIncomeSummary.rpt"), QStringLiteral("Income"),
          QStringLiteral("MONTHLY DEPARTMENTAL INCOME REPORT"),
          soldLines()
              + QStringLiteral("SELECT Department, coalesce(Heading, min(c.ItemName), min(Description), '') AS Name, "
                               "(count(*) FILTER (WHERE Gross <> 0 OR Net <> 0))::text, %1, %2, %3 "
                               "FROM s LEFT JOIN build_file.tbCoRevenueCode c ON c.RevenueID = s.Department "
                               "GROUP BY Department, Heading ORDER BY Department, Name")
                    .arg(money(QStringLiteral("sum(Gross)")), money(QStringLiteral("sum(Discount)")),
                         money(QStringLiteral("sum(Net)"))),
          soldLines()
              + QStringLiteral("SELECT 'GRAND TOTAL ' || count(*) FILTER (WHERE Gross <> 0 OR Net <> 0) || ' ' || %1 "
                               "|| ' ' || %2 || ' ' || %3 FROM s")
                    .arg(money(QStringLiteral("coalesce(sum(Gross), 0)")),
                         money(QStringLiteral("coalesce(sum(Discount), 0)")),
                         money(QStringLiteral("coalesce(sum(Net), 0)"))),
          [](const QStringList &values) {
              return QVariantList{dateOf(values[0]), dateOf(values[1]), values[2]};
          }}},
        {QStringLiteral("cashiers"),
         {QStringLiteral("CashiersMonthlySummaryReport.rpt"), QStringLiteral("Summary"),
          QStringLiteral("CASHIER'S MONTHLY SUMMARY REPORT"),
          receiptsBroughtIn()
              + QStringLiteral("SELECT r.UserID, coalesce(password.fnEmployeeName(e.FirstName, e.MiddleName, "
                               "e.LastName), r.UserID), to_char(r.CutOffDate, 'MM/DD/YYYY'), count(*)::text, "
                               "(count(*) FILTER (WHERE r.Status = 'C'))::text, %1, %2, %3, %4 "
                               "FROM r LEFT JOIN password.tbPasswordMain e ON e.EmployeeID = r.UserID "
                               "GROUP BY r.UserID, e.FirstName, e.MiddleName, e.LastName, r.CutOffDate "
                               "ORDER BY r.UserID, r.CutOffDate")
                    .arg(money(QStringLiteral("sum(r.Received - r.Cheque - r.Card)")),
                         money(QStringLiteral("sum(r.Cheque)")), money(QStringLiteral("sum(r.Card)")),
                         money(QStringLiteral("sum(r.Received)"))),
          receiptsBroughtIn()
              + QStringLiteral("SELECT 'Total for ' || UserID || ' ' || count(*) || ' ' "
                               "|| count(*) FILTER (WHERE Status = 'C') || ' ' || %1 || ' ' || %2 || ' ' || %3 "
                               "|| ' ' || %4 FROM r GROUP BY UserID "
                               "UNION ALL SELECT 'GRAND TOTAL ' || count(*) || ' ' "
                               "|| count(*) FILTER (WHERE Status = 'C') || ' ' || %5 || ' ' || %6 || ' ' || %7 "
                               "|| ' ' || %8 FROM r")
                    .arg(money(QStringLiteral("sum(Received - Cheque - Card)")), money(QStringLiteral("sum(Cheque)")),
                         money(QStringLiteral("sum(Card)")), money(QStringLiteral("sum(Received)")),
                         money(QStringLiteral("coalesce(sum(Received - Cheque - Card), 0)")),
                         money(QStringLiteral("coalesce(sum(Cheque), 0)")),
                         money(QStringLiteral("coalesce(sum(Card), 0)")),
                         money(QStringLiteral("coalesce(sum(Received), 0)"))),
          [](const QStringList &values) { return QVariantList{dateOf(values[0]), dateOf(values[1])}; }}}};
    return reports;
}

QStringList firstColumn(const QList<QStringList> &rows)
{
    QStringList column;
    for (const QStringList &row : rows)
        column << row.first();
    return column;
}

const ReportEngine::ReportTable *tableNamed(const Report &report, const QString &name)
{
    for (const ReportEngine::ReportTable *table : report.tables()) {
        if (table->definition().name == name)
            return table;
    }
    return nullptr;
}

QVariantList menuValues(const QStringList &values)
{
    QVariantList list;
    for (const QString &value : values)
        list << value;
    return list;
}

// A report opened as the menu opens it, and its table's rows as the report shows them.
struct OpenedReport
{
    QList<QStringList> rows;
    QStringList columns;

    QStringList column(const QString &name) const
    {
        QStringList values;
        for (const QStringList &row : rows)
            values << row.at(columns.indexOf(name));
        return values;
    }
};

OpenedReport openAsTheMenuDoes(const MonthlyReport &monthly, const QStringList &values)
{
    Module1::OpenReport(QStringLiteral("Billing"), QDir(App::Path()).filePath(monthly.templateName),
                        menuValues(values));
    const ReportEngine::TableRows rows =
        tableNamed(*Module1::gReport, monthly.table)->fetch(Module1::gReport->parameterValues());
    return {rows.texts, rows.columns};
}

} // namespace

// The monthly reports of the Reports menu over the month of the report day (receipts of every kind
// saved by the program, one cancelled, one adjusted, one item refunded), each opened through the
// report runner with exactly the menu's values: its rows and totals are those of the test's own
// queries over the receipt tables, and its PDF shows the hospital, the title, the period and the
// totals.
class ReportsMonthlyTest : public QObject, private ReportDayCase
{
    Q_OBJECT

    ReportDayReceipts m_day;
    QString m_first, m_last;

private slots:
    void initTestCase()
    {
        setUpReportDay();
        if (QTest::currentTestFailed())
            return;
        m_day = m_saved;
        QVERIFY(!m_day.receipts.isEmpty());
        Module1::gHospitalName = hospitalName;
        m_first = dateText(m_day.day.addDays(1 - m_day.day.day()));
        m_last = dateText(m_day.day.addDays(m_day.day.daysInMonth() - m_day.day.day()));
    }

    void init() { Module1::gReport.reset(); }

    // Per report: the month with the day's receipts, a month without receipts, and an end date
    // before the start date, which both give an empty report with zero totals.
    void eachReportAgreesWithTheReceiptTables_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("empty");
        const QString &first = m_first;
        const QString &last = m_last;
        const QString emptyFirst = QStringLiteral("02/01/2020");
        const QString emptyLast = QStringLiteral("02/29/2020");
        QTest::newRow("breakdown") << "breakdown" << QStringList{first, last, "", hospitalAddress} << false;
        QTest::newRow("breakdown, month without receipts")
            << "breakdown" << QStringList{emptyFirst, emptyLast, "", hospitalAddress} << true;
        QTest::newRow("breakdown, end before start")
            << "breakdown" << QStringList{last, first, "", hospitalAddress} << true;
        QTest::newRow("income of cash transactions")
            << "income" << QStringList{first, last, "C", hospitalAddress} << false;
        QTest::newRow("income of every type") << "income" << QStringList{first, last, "", hospitalAddress} << false;
        QTest::newRow("income, month without receipts")
            << "income" << QStringList{emptyFirst, emptyLast, "C", hospitalAddress} << true;
        QTest::newRow("cashiers") << "cashiers" << QStringList{first, last, hospitalAddress, preparedBy} << false;
        QTest::newRow("cashiers, month without receipts")
            << "cashiers" << QStringList{emptyFirst, emptyLast, hospitalAddress, preparedBy} << true;
        QTest::newRow("cashiers, end before start")
            << "cashiers" << QStringList{last, first, hospitalAddress, preparedBy} << true;
    }

    void eachReportAgreesWithTheReceiptTables()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, values);
        QFETCH(bool, empty);
        const MonthlyReport &monthly = monthlyReports()[report];
        const OpenedReport opened = openAsTheMenuDoes(monthly, values);
        QCOMPARE(Module1::gReport->parameterFields().size(), values.size());
        QCOMPARE(opened.rows, queriedRows(m_owner, monthly.rows, monthly.arguments(values)));
        QCOMPARE(opened.rows.isEmpty(), empty);

        const QStringList totals = firstColumn(queriedRows(m_owner, monthly.totals, monthly.arguments(values)));
        QVERIFY(!totals.isEmpty());
        const QString rendered = Module1::gReport->render().text().simplified();
        for (const QString &line : totals)
            QVERIFY2(rendered.contains(line), qPrintable(line + " missing from:\n" + rendered));

        const QString text = printedText(*Module1::gReport, m_files, QString::fromUtf8(QTest::currentDataTag()));
        QStringList printed{hospitalName, hospitalAddress, monthly.title, values[0], values[1]};
        printed << totals.last().split(u' ').mid(2);
        if (report == QStringLiteral("cashiers"))
            printed << preparedBy;
        for (const QString &part : std::as_const(printed))
            QVERIFY2(text.contains(part), qPrintable(part + " missing from:\n" + text));
    }

    // The day's cancelled receipt is listed once, "Cancelled" with nothing; the adjusted one's
    // lines are left with nothing, the refunded one shows what it still brought in, and the payor
    // with markup in the name prints as saved; the breakdown's net adds up to what the receipt
    // masters say came in.
    void theBreakdownCountsTheDayAsAnAccountantExpects()
    {
        const OpenedReport report =
            openAsTheMenuDoes(monthlyReports()[QStringLiteral("breakdown")], {m_first, m_last, "", hospitalAddress});
        const QStringList numbers = report.column(QStringLiteral("ornumber"));
        const QStringList nets = report.column(QStringLiteral("net"));
        QCOMPARE(numbers.count(m_day.cancelled), 1);
        QCOMPARE(report.column(QStringLiteral("description")).at(numbers.indexOf(m_day.cancelled)), "Cancelled");
        QCOMPARE(nets.at(numbers.indexOf(m_day.cancelled)), "0.00");
        QVERIFY(numbers.contains(m_day.adjusted));
        Currency refunded, net;
        for (qsizetype row = 0; row < numbers.size(); ++row) {
            const Currency amount = Currency::fromText(QString(nets[row]).remove(u','));
            net += amount;
            if (numbers[row] == m_day.adjusted)
                QCOMPARE(amount, Currency());
            if (numbers[row] == m_day.refunded)
                refunded += amount;
        }
        const Database::Recordset refundedReceipt = m_owner.execute(
            QStringLiteral("SELECT m.Amount::text AS amount, (SELECT sum(d.NetAmount) FROM billing.tbCashORDetail d "
                           "WHERE d.RefNum = m.RefNum AND d.RefundOf IS NULL)::text AS saved "
                           "FROM billing.tbCashORMaster m WHERE m.RefNum = ?"),
            {m_day.refunded});
        QCOMPARE(refunded, Currency::fromText(refundedReceipt.text(QStringLiteral("amount"))));
        QVERIFY(refunded < Currency::fromText(refundedReceipt.text(QStringLiteral("saved"))));
        const QString received =
            m_owner
                .execute(receiptsBroughtIn() + QStringLiteral("SELECT sum(Received)::text AS received FROM r"),
                         {dateOf(m_first), dateOf(m_last)})
                .text(QStringLiteral("received"));
        QCOMPARE(net, Currency::fromText(received));

        const QString text = printedText(*Module1::gReport, m_files, QStringLiteral("the day's breakdown"));
        QVERIFY(report.column(QStringLiteral("payor")).contains(m_day.oddPayor));
        QVERIFY2(text.contains(m_day.oddPayor), qPrintable(m_day.oddPayor + " missing from:\n" + text));
    }

    // Lines saved without a revenue code (the day's deposit and in-patient bill, the demo's) belong
    // to no department: the income summary heads them by what their receipts pay, one row each,
    // never by the name of another line.
    void theIncomeSummaryHeadsLinesWithoutARevenue_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("headings");
        QTest::newRow("every type") << "" << QStringList{"DEPOSITS / PARTIAL PAYMENTS", "IN-PATIENT BILL PAYMENTS"};
        QTest::newRow("deposits") << "D" << QStringList{"DEPOSITS / PARTIAL PAYMENTS"};
        QTest::newRow("in-patient bills") << "I" << QStringList{"IN-PATIENT BILL PAYMENTS"};
        QTest::newRow("cash transactions") << "C" << QStringList{};
    }

    void theIncomeSummaryHeadsLinesWithoutARevenue()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, headings);
        const OpenedReport report =
            openAsTheMenuDoes(monthlyReports()[QStringLiteral("income")], {m_first, m_last, type, hospitalAddress});
        const QStringList codes = report.column(QStringLiteral("department"));
        const QStringList names = report.column(QStringLiteral("departmentname"));
        QStringList uncoded;
        for (qsizetype row = 0; row < codes.size(); ++row) {
            if (codes[row].isEmpty())
                uncoded << names[row];
        }
        QCOMPARE(uncoded, headings);
    }

    // The cashiers' summary has a row for each collector of the day, the cancelled receipt
    // counted among the first collector's receipts.
    void theCashiersSummaryHasEveryCollectorOfTheDay()
    {
        const OpenedReport report = openAsTheMenuDoes(monthlyReports()[QStringLiteral("cashiers")],
                                                      {m_first, m_last, hospitalAddress, preparedBy});
        const QString day = dateText(m_day.day);
        QStringList collectors;
        for (const QStringList &row : report.rows) {
            if (row.at(report.columns.indexOf(QStringLiteral("collectiondate"))) != day)
                continue;
            const QString collector = row.at(report.columns.indexOf(QStringLiteral("collector")));
            collectors << collector;
            if (collector == m_day.collector)
                QVERIFY(row.at(report.columns.indexOf(QStringLiteral("cancelled"))).toInt() >= 1);
        }
        QVERIFY(collectors.contains(m_day.collector));
        QVERIFY(collectors.contains(m_day.secondCollector));
    }
};

CASHIER_TEST_MAIN(ReportsMonthlyTest)
#include "tst_reportsmonthly.moc"
