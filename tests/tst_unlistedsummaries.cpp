/*
 * Drives, through Qt Test, the seven summary reports that the main window opens without a menu
 * item, over a day of saved receipts prepared by ReportDayCase and one extra receipt saved here.
 * initTestCase must run first: it prepares the day, fills the collector, head-cashier and receipt
 * members the value lists read, and saves the discounted fee paid by cheque. Each data-driven test
 * opens a template through openAsTheProcedureDoes, which leaves it in Module1::gReport. It then
 * compares the shown rows, rendered text or printed PDF text against one of the three query
 * prefixes above, completed by a final SELECT. cleanup clears gReport after every test so each
 * case opens its own report.
 */
#include "TestMain.h"
#include "DraftBuilder.h"
#include "ModalDriver.h"
#include "PeriodAnswers.h"
#include "ReportDayCase.h"
#include "ReportQueries.h"

#include "core/ReceiptSave.h"
#include "platform/Currency.h"
#include "platform/RuntimeError.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"
#include "platform/report/Report.h"
#include "reports/UnlistedReports.h"
#include "shell/Module1.h"
#include "shell/ReportRunner.h"
#include "shell/frmReportViewer.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QMap>
#include <QScopeGuard>
#include <QTextDocument>
#include <algorithm>
#include <memory>

namespace {

// Set into Module1::gHospitalName in initTestCase, passed as a value to every summary, and
// expected in each printed heading.
const QString hospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
const QString hospitalAddress = QStringLiteral("12 Rizal Avenue, Quezon City");
// Sent as the last value of the daily professional-fee report; its printout must show it after
// "Prepared by: " and beside the collector's ID.
const QString userName = QStringLiteral("Juan S. Dela Cruz");
// Employee ID looked up through GetEmployeeName to give the head cashier's name that the discount
// and fee-summary reports receive.
const QString headCashierID = QStringLiteral("0201");
// The eighth value of the professional-fee summary, expected verbatim on its printout.
const QString cashierSection = QStringLiteral("OIC, Cashier Section");
// The payor of the test's own receipt, a doctor's fee with a discount paid by cheque: quotes, an
// ampersand, angle brackets and braces, all of which the save stores as typed.
const QString oddPayor = QStringLiteral(R"(LIM & "CO" <{{X}}>)");

// What each receipt of the collection dates brought in, read straight from the saved rows: a
// cancelled receipt nothing; any other the net of its lines (reversing and refund lines
// included), its cheque and card while it stands as issued. Its values: first date, last date,
// collector ("" for every collector).
const QString receiptsQuery = QStringLiteral(R"(
    WITH p AS (SELECT ?::date AS d1, ?::date AS d2, ?::varchar AS c),
    r AS (
        SELECT m.RefNum, m.CutOffDate, m.UserID, m.PaymentFrom, m.Status, m.CheckNum, m.Bank,
               CASE WHEN m.Status = 'C' THEN 0
                    ELSE (SELECT coalesce(sum(d.NetAmount), 0) FROM billing.tbCashORDetail d
                          WHERE d.RefNum = m.RefNum) END AS received,
               CASE WHEN m.Status IS NULL THEN coalesce(m.CheckAmount, 0) ELSE 0 END AS cheque,
               CASE WHEN m.Status IS NULL THEN coalesce(m.CardAmount, 0) ELSE 0 END AS card
        FROM billing.tbCashORMaster m, p
        WHERE m.CutOffDate BETWEEN p.d1 AND p.d2 AND (p.c = '' OR m.UserID = p.c))
)");

// The doctors' fees of the receipts of the collection dates (values: first date, last date) per
// receipt, collector and doctor: each place a fee is posted summed over all its rows, the
// reversing rows included, less the refunds as they were recorded. Cancelled receipts are out.
const QString feesQuery = QStringLiteral(R"(
    WITH feegroup AS (SELECT RevenueID FROM build_file.tbCoRevenueCode WHERE LGrp = 'F'),
    posted AS (
        SELECT a.RefNum, a.ItemID AS doctor, a.Amount AS net
        FROM billing.tbCashAssessmentAccount a
        UNION ALL
        SELECT a.RefNum, a.ItemID, -f.NetAmount
        FROM billing.tbCashRefundItem f JOIN billing.tbCashAssessmentAccount a ON a.AccountID = f.AccountID
        UNION ALL
        SELECT c.RefNum, c.ItemID, c.NetAmount
        FROM billing.tbCashCommunication c WHERE c.RevenueID IN (SELECT RevenueID FROM feegroup)
        UNION ALL
        SELECT c.RefNum, c.ItemID, -f.NetAmount
        FROM billing.tbCashRefundItem f JOIN billing.tbCashCommunication c ON c.CommID = f.CommID
        WHERE c.RevenueID IN (SELECT RevenueID FROM feegroup)
        UNION ALL
        SELECT p.RefNum, p.SubCode, p.Amount
        FROM billing.tbCashPaymentDiscount p
        WHERE p.RecordType = 'P'
          AND coalesce(p.ChargeSlip, '') NOT IN (SELECT AssessNum FROM billing.tbCashAssessment)
        UNION ALL
        SELECT p.RefNum, p.SubCode, -p.Amount
        FROM billing.tbCashRefundItem f
        JOIN billing.tbCashORDetail d ON d.LineID = f.LineID
        JOIN billing.tbCashPaymentDiscount p ON p.RefNum = d.RefNum AND p.ChargeSlip = d.ChargeSlip
        WHERE p.RecordType = 'P' AND p.ReversalOf IS NULL
        UNION ALL
        SELECT d.RefNum, d.ItemID, d.NetAmount
        FROM billing.tbCashORDetail d
        WHERE d.ItemGroup = 'F' AND d.TransType = 'C' AND coalesce(d.FromCharge, '') <> 'Y'),
    fees AS (
        SELECT m.RefNum, m.UserID, p.doctor, sum(p.net) AS net
        FROM posted p JOIN billing.tbCashORMaster m ON m.RefNum = p.RefNum
        WHERE m.CutOffDate BETWEEN ? AND ? AND m.Status IS DISTINCT FROM 'C'
        GROUP BY 1, 2, 3)
)");

// The discounts of the receipts not cancelled of the collection dates (values: first date, last
// date), per discount code and receipt: a line's own discount under its discount code, an overall
// discount line (under a revenue of the discount group) by its negative net.
const QString discountsQuery = QStringLiteral(R"(
    WITH overall AS (SELECT RevenueID FROM build_file.tbCoRevenueCode WHERE LGrp = 'D'),
    given AS (
        SELECT d.RefNum,
               CASE WHEN d.TransCode IN (SELECT RevenueID FROM overall) THEN d.TransCode
                    ELSE coalesce(d.DiscountCode, '') END AS code,
               CASE WHEN d.TransCode IN (SELECT RevenueID FROM overall) THEN -d.NetAmount
                    ELSE d.DiscountAmount END AS discount
        FROM billing.tbCashORDetail d JOIN billing.tbCashORMaster m ON m.RefNum = d.RefNum
        WHERE m.CutOffDate BETWEEN ? AND ? AND m.Status IS DISTINCT FROM 'C'
          AND (d.DiscountAmount <> 0 OR d.TransCode IN (SELECT RevenueID FROM overall)))
)");

// Keeps year and month and sets day 1, so the 17th of a month gives the 1st of that month.
QDate firstOfMonth(const QDate &day)
{
    // QDate validates the result, and day 1 exists in every month, so this never yields an invalid
    // date.
    return QDate(day.year(), day.month(), 1);
}

// The day before the first of the next month, so month lengths and leap years come from QDate; a
// leap-year February ends on the 29th.
QDate lastOfMonth(const QDate &day)
{
    // addMonths on the first of the month cannot clamp a day, as adding to the 31st could.
    return firstOfMonth(day).addMonths(1).addDays(-1);
}

// Built with the C locale so the month name is English whatever the machine's locale, then
// upper-cased to match the printed heading.
QString monthName(const QDate &day)
{
    // "MMMM yyyy" gives the full month name and a four-digit year, e.g. a day in March gives
    // "MARCH" followed by its year.
    return QLocale::c().toString(day, QStringLiteral("MMMM yyyy")).toUpper();
}

} // namespace

// The seven summaries that the main window opens without a menu item, over a day of receipts saved
// as the cashiers save them and one receipt of the test's own (a doctor's fee with a discount, paid
// by cheque, for a payor with markup in the name): each template opened from the program folder
// through the runner with exactly the value list its procedure builds, its rows checked against
// queries of the saved rows written here, and its PDF read back.
class UnlistedSummariesTest : public QObject, private ReportDayCase
{
    Q_OBJECT

    QDate m_day;
    // The ID of the saved day's collector, taken from m_saved in initTestCase; it feeds the fee
    // values and the by-collector query ranges.
    QString m_collector;
    // The collector's name upper-cased, as the by-collector and fee-summary templates receive it.
    QString m_collectorName;
    // The head cashier's upper-cased name, sent to the discount and fee-summary reports.
    QString m_headCashier;
    // Receipt number of the receipt saved by saveDiscountedFeeByCheque, used to read its payor
    // back.
    QString m_oddReceipt;

    // The template opened as its procedure opens it, with the subreport when one is named; false,
    // with the reason, when it does not open or its parameters do not take exactly the values.
    static bool openAsTheProcedureDoes(const QString &templateName, const QVariantList &values,
                                       const QString &subreport = QString(),
                                       const QVariantList &subreportValues = {})
    {
        // OpenReport and OpenSubreport report failures as RuntimeError; any of them turns into
        // false with the reason logged.
        try {
            // The template path comes from programFile, so the file opened is the one in the
            // program folder.
            Module1::OpenReport(QStringLiteral("Billing"), programFile(templateName), values);
            if (!subreport.isEmpty())
                Module1::OpenSubreport(subreport, subreportValues);
        } catch (const RuntimeError &e) {
            // The description goes to the test log as the reason the QVERIFY around this call
            // failed.
            qWarning("%s", qPrintable(e.description()));
            return false;
        }
        // A list is accepted only when the template has as many parameter fields as values and
        // every field holds a value. A list one short leaves a field empty, and one too long makes
        // the counts differ.
        const auto takesExactly = [](const ReportEngine::Report &report, const QVariantList &given) {
            // Fetched once so the size check and the loop look at the same list.
            const auto fields = report.parameterFields();
            return fields.size() == given.size()
                && std::all_of(fields.cbegin(), fields.cend(),
                               [](const ReportEngine::ParameterField *field) { return field->hasCurrentValue(); });
        };
        // The subreport is checked with its own list, reached through the main report's
        // openSubreport, so both parts must accept their values.
        return takesExactly(*Module1::gReport, values)
            && (subreport.isEmpty() || takesExactly(*Module1::gReport->openSubreport(subreport), subreportValues));
    }

    // The month's first day in dateText form, the value these month reports take for their period.
    QString month() const { return dateText(firstOfMonth(m_day)); }
    // Three values in the order receiptsQuery's placeholders expect: first date, last date,
    // collector.
    QVariantList monthRange(const QString &collector = QString()) const
    {
        // The default empty collector makes receiptsQuery's p.c = '' test true, so every
        // collector's receipts count.
        return {firstOfMonth(m_day), lastOfMonth(m_day), collector};
    }
    // The same three values for a single day, m_day as both first and last date.
    QVariantList dayRange(const QString &collector = QString()) const { return {m_day, m_day, collector}; }

    // The cheque report's list: the day as text, then the hospital's name and address.
    QVariantList chequeValues(const QDate &day) const { return {dateText(day), hospitalName, hospitalAddress}; }
    // The monthly collection list: the month's first day as text, then the address.
    QVariantList monthlyCollectionValues(const QString &firstDay) const { return {firstDay, hospitalAddress}; }
    // Day as text, collector ID, address, then the preparer's name.
    QVariantList professionalFeeValues(const QDate &day) const
    {
        return {dateText(day), m_collector, hospitalAddress, userName};
    }
    QVariantList discountValues(const QString &firstDay) const
    {
        // Name, address, head cashier, then the month's first day, in the template's parameter
        // order.
        return {hospitalName.toUpper(), hospitalAddress, m_headCashier, firstDay};
    }
    // Eight values: the day twice as the from/to dates, and the collector's name twice, once in
    // third place and once in seventh.
    QVariantList feeSummaryValues(const QString &collectorName) const
    {
        return {dateText(m_day),        dateText(m_day), collectorName,  m_headCashier,
                hospitalName.toUpper(), hospitalAddress, collectorName, cashierSection};
    }
    // Like the discount list but with the collector's name in third place; the template picks the
    // collector by name, not by ID.
    QVariantList byCollectorValues(const QString &collectorName, const QString &firstDay) const
    {
        return {hospitalName.toUpper(), hospitalAddress, collectorName, firstDay};
    }

    // A doctor's fee typed by hand with the employees' discount, paid in cash and by cheque,
    // saved by the program's save under the session's collector.
    void saveDiscountedFeeByCheque()
    {
        // The session supplies the receipt-number suffix and is handed to ReceiptSave.
        const SaveSession session = Module1::CurrentSaveSession();
        // Starts from the program's receipt counter and is advanced here only while the number is
        // taken.
        double counter = Module1::gORNumber;
        // Builds "OR", the counter padded with zeros to seven digits, then the session suffix;
        // counter 42 gives "OR0000042" plus the suffix.
        const auto numberOf = [&](double at) {
            return QStringLiteral("OR%1%2").arg(qint64(at), 7, 10, QLatin1Char('0')).arg(session.orSuffix);
        };
        // Steps past every number already stored in tbCashORMaster, so the draft never reuses a
        // number of the saved day.
        while (!queriedRows(m_owner, QStringLiteral("SELECT 1 FROM billing.tbCashORMaster WHERE RefNum = ?"),
                            {numberOf(counter)})
                    .isEmpty())
            counter += 1;
        // The draft is a cash receipt for the payor whose name carries quotes, an ampersand, angle
        // brackets and braces.
        ReceiptDraft draft = CashReceipt(numberOf(counter), oddPayor);
        // A 1250.00 fee less a 20% employee discount of 250.00 leaves a net of 1000.00. The
        // reference reuses the receipt's digits and suffix after "M-" so it is tied to this
        // receipt.
        draft.lines.append(Line({.reference = QStringLiteral("M-") + numberOf(counter).mid(2),
                                 .code = QStringLiteral("FP"),
                                 .description = QStringLiteral("DR. ABAD, RAFAEL"),
                                 .net = Money(QStringLiteral("1000.00")),
                                 .amount = Money(QStringLiteral("1250.00")),
                                 .discountCode = QStringLiteral("EM"),
                                 .percent = 20,
                                 .discountAmount = Money(QStringLiteral("250.00")),
                                 .accountCode = QStringLiteral("8"),
                                 .itemID = QStringLiteral("D001"),
                                 .drCr = QStringLiteral("D"),
                                 .group = QStringLiteral("F"),
                                 .sourceID = QStringLiteral("FP")}));
        // The cash 250 and the cheque 750 together pay the net of 1000.
        draft.cashAmount = QStringLiteral("250");
        draft.checkAmount = QStringLiteral("750");
        // The cheque number and bank come back in the cheque report's rows read from
        // tbCashORMaster.
        draft.checkNum = QStringLiteral("CHK-0077812");
        draft.draweeBank = QStringLiteral("BANK OF THE PHILIPPINE ISLANDS");
        try {
            // The guard wraps the save on the program's connection, and commit is reached only
            // when post returns without throwing.
            Database::TransactionGuard transaction(Module1::gConnection);
            // post saves at the counter found free, and what it returns becomes the program's
            // receipt counter.
            Module1::gORNumber = ReceiptSave(Module1::gConnection, session, draft).post(counter);
            transaction.commit();
        } catch (const RuntimeError &e) {
            // A failed save ends this helper with the save's message as the reason.
            QFAIL(qPrintable(QStringLiteral("the fee was not saved: ") + e.description()));
        }
        // The draft's refNum is the number actually saved, read back by initTestCase.
        m_oddReceipt = draft.refNum;
    }

private slots:
    void initTestCase()
    {
        // ReportDayCase fills m_saved, m_owner, m_files and m_tables; the members below depend on
        // it.
        setUpReportDay();
        // Nothing is set up further if the day could not be prepared.
        if (QTest::currentTestFailed())
            return;
        // Set before any report opens, since the procedures read the hospital's name from this
        // global.
        Module1::gHospitalName = hospitalName;
        m_day = m_saved.day;
        m_collector = m_saved.collector;
        // As the procedures name them: the employee's name as the program forms it, in capitals.
        m_collectorName = Module1::GetEmployeeName(m_collector).toUpper();
        m_headCashier = Module1::GetEmployeeName(headCashierID).toUpper();
        // The saved collector must carry the exact upper-cased name the by-collector and fee
        // reports receive, or their rows would not match.
        QCOMPARE(m_collectorName, QStringLiteral("JUAN S. DELA CRUZ"));
        // An empty head-cashier name would make the printed checks for it pass on any text.
        QVERIFY(!m_headCashier.isEmpty());
        // Runs after the day is prepared, so its receipt lands among the saved day's receipts and
        // counts in every query.
        saveDiscountedFeeByCheque();
        // Read back through m_owner, this shows the payor's markup stored exactly as typed.
        QCOMPARE(
            queriedValue(m_owner, "SELECT PaymentFrom FROM billing.tbCashORMaster WHERE RefNum = ?", {m_oddReceipt}),
            oddPayor);
    }

    // Runs after each test function and each data row, so no report from one case is left open for
    // the next, including the check that no report stays open.
    void cleanup() { Module1::gReport.reset(); }

    // Releases the tables prepared by setUpReportDay once all tests have run.
    void cleanupTestCase() { m_tables.reset(); }

    // The daily cash summary's template takes the report menu's list (two dates, the collector,
    // the shift, the hospital's name and address). The Daily Cashier's Report, run with its day
    // chosen, puts the hospital's name where the second date stands: the engine refuses it,
    // naming the parameter and not the value, and the run ends there with no report left open to
    // show a wrong total, no viewer and the pointer back.
    void dailyCashiersReportEndsInTheEnginesError()
    {
        // The driver runs its step on the modal window the procedure shows: it picks the day and
        // asks for the chosen period.
        ModalDriver driver;
        driver.then([this](QWidget *window) {
            pickDay(window, m_day);
            viewChosenPeriod(window);
        });
        try {
            // The run is expected to throw; returning normally means a name was accepted as a
            // date.
            UnlistedReports::DailyCashierReport();
            QFAIL("the report took a hospital's name for a date");
        } catch (const RuntimeError &e) {
            // The engine's refusal comes as a type mismatch.
            QCOMPARE(e.number(), long(RuntimeError::TypeMismatch));
            // The message names the EndDate parameter, and the next check keeps the rejected value
            // out of it.
            QVERIFY2(e.description().contains(QStringLiteral("EndDate")), qPrintable(e.description()));
            QVERIFY2(!e.description().contains(hospitalName), qPrintable(e.description()));
        }
        // Exactly one step ran, so the failure followed the day's choice and not an earlier
        // dialog.
        QCOMPARE(driver.stepsRun(), 1);
        // After the error no report is left in gReport, no override cursor remains and no viewer
        // window exists.
        QVERIFY(!Module1::gReport);
        QVERIFY(!QApplication::overrideCursor());
        const QWidgetList windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.cbegin(), windows.cend(),
                             [](const QWidget *window) { return qobject_cast<const frmReportViewer *>(window); }));
        // The same template, opened with the date in both date slots, the shift 0 and then the
        // name and address, takes all six values, so the refusal comes from the order of the
        // values and not from the template.
        QVERIFY(openAsTheProcedureDoes("DailyReportSummary.rpt", {dateText(m_day), dateText(m_day), m_collector, 0,
                                                                  hospitalName, hospitalAddress}));
    }

    // Each row pairs a template, its values and the table read from it with a query and its
    // values.
    void rowsAgreeWithTheSavedReceipts_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("subreport");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantList>("queryValues");

        // Per collection date and collector: first and last receipt, receipts and cancelled
        // receipts, then cash (what came in less cheque and card), cheque, card and total, each
        // amount through money().
        const QString collections =
            receiptsQuery
            + QStringLiteral("SELECT to_char(CutOffDate, 'MM/DD/YYYY'), UserID, min(RefNum), max(RefNum), count(*), "
                             "count(*) FILTER (WHERE Status = 'C'), %1, %2, %3, %4 FROM r "
                             "GROUP BY CutOffDate, UserID ORDER BY CutOffDate, UserID")
                  .arg(money("sum(received - cheque - card)"), money("sum(cheque)"), money("sum(card)"),
                       money("sum(received)"));
        // Names of the report table's columns, in the order of the query's output columns.
        const QStringList collectionColumns{"collection_date", "collector_id", "first_or", "last_or", "receipts",
                                            "cancelled",       "cash",         "cheque",   "card",    "total"};

        // Only receipts with a cheque count, and cheque is non-zero only for receipts whose status
        // is empty, so cancelled ones drop out.
        QTest::newRow("check payment: every collector's cheques")
            << "ReportCheckPayment.rpt" << chequeValues(m_day) << QString() << "Cheques"
            << QStringList{"or_number", "collector_id", "payor", "cheque_number", "bank", "amount"}
            << receiptsQuery
                   + QStringLiteral("SELECT RefNum, UserID, PaymentFrom, CheckNum, Bank, %1 FROM r WHERE cheque <> 0 "
                                    "ORDER BY RefNum")
                         .arg(money("cheque"))
            << dayRange();
        // Read from the summary_percollector subreport: cheques and their sum per collector.
        QTest::newRow("check payment: per collector")
            << "ReportCheckPayment.rpt" << chequeValues(m_day) << "summary_percollector" << "Collectors"
            << QStringList{"collector_id", "cheques", "amount"}
            << receiptsQuery
                   + QStringLiteral("SELECT UserID, count(*), %1 FROM r WHERE cheque <> 0 GROUP BY UserID "
                                    "ORDER BY UserID")
                         .arg(money("sum(cheque)"))
            << dayRange();
        // Every collector of the month, since monthRange() sends an empty collector.
        QTest::newRow("monthly collection: every collector")
            << "ReportMonthlyCollection.rpt" << monthlyCollectionValues(month()) << QString() << "Collections"
            << collectionColumns << collections << monthRange();
        // The same query restricted to the collector by ID, while the template is given the
        // collector's name.
        QTest::newRow("monthly collection: the collector named")
            << "ReportMonthlyCollectionByCollector.rpt" << byCollectorValues(m_collectorName, month()) << QString()
            << "Collections" << collectionColumns << collections << monthRange(m_collector);
        // discountsQuery has two placeholders only, hence two dates and no collector.
        QTest::newRow("monthly discount: per type and receipt")
            << "ReportMonthlyDiscount.rpt" << discountValues(month()) << QString() << "Discounts"
            << QStringList{"discount_code", "or_number", "discount"}
            << discountsQuery
                   + QStringLiteral("SELECT code, RefNum, %1 FROM given GROUP BY code, RefNum ORDER BY code, RefNum")
                         .arg(money("sum(discount)"))
            << QVariantList{firstOfMonth(m_day), lastOfMonth(m_day)};
    }

    void rowsAgreeWithTheSavedReceipts()
    {
        // A row with an empty subreport reads the main report's table.
        QFETCH(QString, templateName);
        QFETCH(QVariantList, values);
        QFETCH(QString, subreport);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QString, query);
        QFETCH(QVariantList, queryValues);
        // A subreport gets the date alone, the report's first value.
        QVERIFY(openAsTheProcedureDoes(templateName, values, subreport, {values.first()}));
        // An empty result would let an empty report pass the comparison, so the query must find
        // rows.
        const QList<QStringList> expected = queriedRows(m_owner, query, queryValues);
        QVERIFY(!expected.isEmpty());
        // Rows are read from the subreport when one is named, otherwise from the main report.
        const ReportEngine::Report &report =
            subreport.isEmpty() ? *Module1::gReport : *Module1::gReport->openSubreport(subreport);
        // Compared row by row, so the report's order must match each query's ORDER BY.
        QCOMPARE(shownRows(report, table, columns), expected);
    }

    // The total rows of the groups and of the whole report, each as the saved rows add up.
    void totalRowsAddUpTheSavedRows_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("subreport");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantList>("queryValues");

        // One space-separated run of receipts, cancelled receipts, cash, cheque, card and total,
        // as a total row's text reads once whitespace is simplified.
        const QString tenders = QStringLiteral("count(*) || ' ' || count(*) FILTER (WHERE Status = 'C') || ' ' || "
                                               "%1 || ' ' || %2 || ' ' || %3 || ' ' || %4")
                                    .arg(money("sum(received - cheque - card)"), money("sum(cheque)"),
                                         money("sum(card)"), money("sum(received)"));
        // The subreport's total: "Total of", the number of cheques, "cheques", then their sum.
        QTest::newRow("check payment: the cheques")
            << "ReportCheckPayment.rpt" << chequeValues(m_day) << "summary_percollector"
            << receiptsQuery
                   + QStringLiteral("SELECT 'Total of ' || count(*) || ' cheques ' || %1 FROM r WHERE cheque <> 0")
                         .arg(money("sum(cheque)"))
            << dayRange();
        // One line per collection date in MM/DD/YYYY form, each with that day's tenders.
        QTest::newRow("report of collection: each day")
            << "ReportMonthlyCollection.rpt" << monthlyCollectionValues(month()) << QString()
            << receiptsQuery
                   + QStringLiteral("SELECT 'Total of ' || to_char(CutOffDate, 'MM/DD/YYYY') || ' ' || %1 FROM r "
                                    "GROUP BY CutOffDate")
                         .arg(tenders)
            << monthRange();
        // The month's total over every collector.
        QTest::newRow("report of collection: the month")
            << "ReportMonthlyCollection.rpt" << monthlyCollectionValues(month()) << QString()
            << receiptsQuery + QStringLiteral("SELECT 'Total of the month ' || %1 FROM r").arg(tenders)
            << monthRange();
        // The collector's own month total, through monthRange(m_collector).
        QTest::newRow("report of collection by collector: the month")
            << "ReportMonthlyCollectionByCollector.rpt" << byCollectorValues(m_collectorName, month()) << QString()
            << receiptsQuery + QStringLiteral("SELECT 'Total of the month ' || %1 FROM r").arg(tenders)
            << monthRange(m_collector);
        // Labelled with the discount code's item name, or a fixed label when no revenue code
        // matches, as for line discounts without a type whose code is empty. min() lets the name
        // be read under GROUP BY g.code.
        QTest::newRow("monthly discount: each type")
            << "ReportMonthlyDiscount.rpt" << discountValues(month()) << QString()
            << discountsQuery
                   + QStringLiteral("SELECT 'Total of ' || coalesce(min(c.ItemName), 'LINE DISCOUNTS WITHOUT A TYPE') "
                                    "|| ' ' || %1 FROM given g "
                                    "LEFT JOIN build_file.tbCoRevenueCode c ON c.RevenueID = g.code GROUP BY g.code")
                         .arg(money("sum(g.discount)"))
            << QVariantList{firstOfMonth(m_day), lastOfMonth(m_day)};
    }

    void totalRowsAddUpTheSavedRows()
    {
        // In this test the subreport only matters for whether the template opens; its text is not
        // rendered separately.
        QFETCH(QString, templateName);
        QFETCH(QVariantList, values);
        QFETCH(QString, subreport);
        QFETCH(QString, query);
        QFETCH(QVariantList, queryValues);
        QVERIFY(openAsTheProcedureDoes(templateName, values, subreport, {values.first()}));
        // simplified() turns the report's runs of spaces and line breaks into single spaces, so a
        // query's single-spaced text can be looked up in it.
        const QString text = Module1::gReport->render().text().simplified();
        const QList<QStringList> totals = queriedRows(m_owner, query, queryValues);
        // An empty result would let the loop pass without checking anything.
        QVERIFY(!totals.isEmpty());
        // Each total only has to appear somewhere in the text, not at a given place.
        for (const QStringList &total : totals)
            QVERIFY2(text.contains(total.first()), qPrintable(total.first() + " missing from:\n" + text));
    }

    // The fees of the professional-fee reports, summed by receipt and doctor or by doctor, as the
    // saved fee rows add up for the collector.
    void feesAgreeWithTheSavedRows_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("query");

        // Keyed by receipt and doctor; the query's key column joins RefNum and doctor with '|' as
        // the test joins the shown keys.
        QTest::newRow("daily professional fees: per receipt and doctor")
            << "DailyCashCollection_PF.rpt" << professionalFeeValues(m_day) << "Fees"
            << QStringList{"refnum", "doctorid"} << "netamount"
            << feesQuery + "SELECT RefNum || '|' || doctor, sum(net)::varchar FROM fees WHERE UserID = ? GROUP BY 1";
        // Keyed by doctor only, so a doctor's fees from several receipts add into one amount.
        QTest::newRow("summary of professional fees: per doctor")
            << "ReportSummaryProfessionalFee.rpt" << feeSummaryValues(m_collectorName) << "Doctors"
            << QStringList{"doctor_id"} << "net"
            << feesQuery + "SELECT doctor, sum(net)::varchar FROM fees WHERE UserID = ? GROUP BY 1";
    }

    void feesAgreeWithTheSavedRows()
    {
        QFETCH(QString, templateName);
        QFETCH(QVariantList, values);
        QFETCH(QString, table);
        QFETCH(QStringList, keys);
        QFETCH(QString, net);
        QFETCH(QString, query);
        // The fee reports have no subreport, so only the main list is checked.
        QVERIFY(openAsTheProcedureDoes(templateName, values));
        QMap<QString, Currency> reported;
        // The key columns are read first and the amount column last.
        for (const QStringList &row : shownRows(*Module1::gReport, table, keys + QStringList{net})) {
            const QString amount = row.last();
            // Thousands separators are stripped before parsing, and += merges several shown rows
            // under one key, e.g. 1,000.00 and 250.00 for the same key give 1250.00.
            reported[row.mid(0, keys.size()).join(u'|')] += Currency::fromText(QString(amount).remove(u','));
        }
        QMap<QString, Currency> expected;
        // Summed the same way, so a key split across query rows still compares with the report's
        // sum.
        for (const QStringList &row : queriedRows(m_owner, query, {m_day, m_day, m_collector}))
            expected[row.first()] += Currency::fromText(row.last());
        // The test's own discounted fee is among them.
        QVERIFY(std::any_of(expected.keyBegin(), expected.keyEnd(),
                            [](const QString &key) { return key.endsWith(u"D001"); }));
        // QMap compares keys and amounts together, so a missing or extra doctor fails as a wrong
        // amount would.
        QCOMPARE(reported, expected);
    }

    // Per report: its title, the hospital, the period (and collector) and the grand total, which is
    // the total of the saved rows.
    void printedReportShowsItsHeadingAndGrandTotal_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("subreport");
        QTest::addColumn<QString>("totalQuery");
        QTest::addColumn<QVariantList>("totalValues");
        QTest::addColumn<QStringList>("printed");

        // The month's whole receipts, with coalesce giving zero when none match.
        const QString received =
            receiptsQuery + QStringLiteral("SELECT %1 FROM r").arg(money("coalesce(sum(received), 0)"));
        // The collector's fees, with the same three values as the fee queries.
        const QString fees =
            feesQuery + QStringLiteral("SELECT %1 FROM fees WHERE UserID = ?").arg(money("coalesce(sum(net), 0)"));
        const QString day = dateText(m_day);
        const QString theMonth = monthName(m_day);
        // Every printout must show the hospital's name and address.
        const QStringList heading{hospitalName, hospitalAddress};

        // The payor's markup must come out in the PDF text as typed.
        QTest::newRow("check payment")
            << "ReportCheckPayment.rpt" << chequeValues(m_day) << "summary_percollector"
            << receiptsQuery + QStringLiteral("SELECT %1 FROM r").arg(money("coalesce(sum(cheque), 0)")) << dayRange()
            << heading + QStringList{"CHECK PAYMENT REPORT", day, "SUMMARY PER COLLECTOR", oddPayor};
        QTest::newRow("report of collection")
            << "ReportMonthlyCollection.rpt" << monthlyCollectionValues(month()) << QString() << received
            << monthRange() << heading + QStringList{"REPORT OF COLLECTION", theMonth};
        QTest::newRow("report of collection by collector")
            << "ReportMonthlyCollectionByCollector.rpt" << byCollectorValues(m_collectorName, month()) << QString()
            << received << monthRange(m_collector)
            << heading + QStringList{"REPORT OF COLLECTION", theMonth, m_collectorName + " (" + m_collector + ")"};
        QTest::newRow("daily professional fee collection")
            << "DailyCashCollection_PF.rpt" << professionalFeeValues(m_day) << QString() << fees
            << QVariantList{m_day, m_day, m_collector}
            << heading
                   + QStringList{"DAILY PROFESSIONAL FEE COLLECTION REPORT", day, m_collector + " " + userName,
                                 "Prepared by: " + userName, oddPayor};
        QTest::newRow("total monthly discount")
            << "ReportMonthlyDiscount.rpt" << discountValues(month()) << QString()
            << discountsQuery + QStringLiteral("SELECT %1 FROM given").arg(money("coalesce(sum(discount), 0)"))
            << QVariantList{firstOfMonth(m_day), lastOfMonth(m_day)}
            << heading
                   + QStringList{"TOTAL MONTHLY DISCOUNT REPORT", theMonth, "EM EMPLOYEE DISCOUNT", m_headCashier,
                                 oddPayor};
        QTest::newRow("summary of professional fees")
            << "ReportSummaryProfessionalFee.rpt" << feeSummaryValues(m_collectorName) << QString() << fees
            << QVariantList{m_day, m_day, m_collector}
            << heading
                   + QStringList{"SUMMARY OF PROFESSIONAL FEES", "From " + day + " to " + day,
                                 m_collectorName + " (" + m_collector + ")", m_headCashier, cashierSection};
    }

    void printedReportShowsItsHeadingAndGrandTotal()
    {
        QFETCH(QString, templateName);
        QFETCH(QVariantList, values);
        QFETCH(QString, subreport);
        QFETCH(QString, totalQuery);
        QFETCH(QVariantList, totalValues);
        QFETCH(QStringList, printed);
        QVERIFY(openAsTheProcedureDoes(templateName, values, subreport, {values.first()}));
        // The grand total is taken from the saved rows with the row's own query and values.
        const QString grandTotal = queriedValue(m_owner, totalQuery, totalValues);
        // Neither empty nor zero, so a blank report cannot pass the grand-total check.
        QVERIFY(!grandTotal.isEmpty() && grandTotal != u"0.00");
        // The PDF is written under m_files, named after the data row, and its text read back.
        const QString text = printedText(*Module1::gReport, m_files, QString::fromUtf8(QTest::currentDataTag()));
        // The grand total is checked with its "Grand total: " label, like every other expected
        // part.
        for (const QString &part : printed + QStringList{"Grand total: " + grandTotal})
            QVERIFY2(text.contains(part), qPrintable(part + " missing from:\n" + text));
    }

    // Two collectors who bear the same name both count, and the heading names both, so that the
    // report never adds up two people's receipts under one name unseen.
    void aNameBorneByTwoCollectorsCountsBoth()
    {
        // A second saved collector whose name is changed here to match the first.
        const QString second = m_saved.secondCollector;
        const auto renamed = [&](const QString &id, const QString &first, const QString &middle, const QString &last) {
            m_owner.execute(QStringLiteral("UPDATE password.tbPasswordMain SET FirstName = ?, MiddleName = ?, "
                                           "LastName = ? WHERE EmployeeID = ?"),
                            {first, middle, last, id});
        };
        // The current name parts are kept so they can be written back.
        const QList<QStringList> before = queriedRows(
            m_owner,
            QStringLiteral("SELECT FirstName, MiddleName, LastName FROM password.tbPasswordMain WHERE EmployeeID = ?"),
            {second});
        // Exactly one employee row, so restoring writes back a single known name.
        QCOMPARE(before.size(), 1);
        renamed(second, QStringLiteral("Juan"), QStringLiteral("Santos"), QStringLiteral("Dela Cruz"));
        // The guard restores the name on every exit, including a failed QCOMPARE that returns
        // early.
        const auto nameBack = qScopeGuard([&] { renamed(second, before[0][0], before[0][1], before[0][2]); });
        // The program now forms the same upper-cased name for both IDs.
        QCOMPARE(Module1::GetEmployeeName(second).toUpper(), m_collectorName);

        QVERIFY(openAsTheProcedureDoes("ReportMonthlyCollectionByCollector.rpt",
                                       byCollectorValues(m_collectorName, month())));
        // monthRange() brings an empty collector so receiptsQuery takes every collector, and the
        // IN list keeps only the two IDs.
        const QList<QStringList> expected =
            queriedRows(m_owner, receiptsQuery
                        + QStringLiteral("SELECT UserID, %1 FROM r WHERE UserID IN (?, ?) "
                                         "GROUP BY UserID ORDER BY UserID")
                              .arg(money("sum(received)")),
                    monthRange() + QVariantList{m_collector, second});
        // Both collectors must have receipts in the month for the check to mean anything.
        QCOMPARE(expected.size(), 2);
        // Sums the report's totals per collector ID, with thousands separators stripped.
        QMap<QString, Currency> reported;
        for (const QStringList &row : shownRows(*Module1::gReport, "Collections", {"collector_id", "total"}))
            reported[row.first()] += Currency::fromText(QString(row.last()).remove(u','));
        // The report must show exactly these two IDs.
        QCOMPARE(reported.keys(), (QList<QString>{m_collector, second}));
        for (const QStringList &row : expected)
            QCOMPARE(VB::FormatNumber2(reported[row.first()].toDouble()), row.last());
        const QString text = printedText(*Module1::gReport, m_files, QStringLiteral("two of a name"));
        // The heading carries the name once and each ID in its own parentheses.
        const QString heading = m_collectorName + " (" + m_collector + ") (" + second + ")";
        QVERIFY2(text.contains(heading), qPrintable(heading + " missing from:\n" + text));
    }

    // A period without receipts, and a collector's name that nobody bears (an empty one is what
    // the procedure sends for a collector not on file), give empty reports with zero totals.
    void periodWithoutReceiptsGivesZeroTotals_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("subreport");
        QTest::addColumn<QString>("table");

        // Five years back from the saved day, a period the tests expect to hold no receipts.
        const QDate longAgo = m_day.addYears(-5);
        const QString monthLongAgo = dateText(firstOfMonth(longAgo));
        QTest::newRow("check payment of a day without receipts")
            << "ReportCheckPayment.rpt" << chequeValues(longAgo) << "summary_percollector" << "Cheques";
        QTest::newRow("report of collection of a month without receipts")
            << "ReportMonthlyCollection.rpt" << monthlyCollectionValues(monthLongAgo) << QString() << "Collections";
        QTest::newRow("report of collection of a month without receipts of the collector")
            << "ReportMonthlyCollectionByCollector.rpt" << byCollectorValues(m_collectorName, monthLongAgo)
            << QString() << "Collections";
        // The current month has receipts, but nobody bears this name.
        QTest::newRow("report of collection of a name nobody bears")
            << "ReportMonthlyCollectionByCollector.rpt" << byCollectorValues("NOBODY X. KNOWN", month()) << QString()
            << "Collections";
        QTest::newRow("professional fees of a day without receipts")
            << "DailyCashCollection_PF.rpt" << professionalFeeValues(longAgo) << QString() << "Fees";
        QTest::newRow("discounts of a month without receipts")
            << "ReportMonthlyDiscount.rpt" << discountValues(monthLongAgo) << QString() << "Discounts";
        // An empty collector's name, which matches no collector.
        QTest::newRow("summary of fees of an empty name")
            << "ReportSummaryProfessionalFee.rpt" << feeSummaryValues(QString()) << QString() << "Doctors";
    }

    void periodWithoutReceiptsGivesZeroTotals()
    {
        QFETCH(QString, templateName);
        QFETCH(QVariantList, values);
        QFETCH(QString, subreport);
        QFETCH(QString, table);
        QVERIFY(openAsTheProcedureDoes(templateName, values, subreport, {values.first()}));
        // An empty column list still yields one entry per shown row, so only the row count is
        // checked.
        QVERIFY(shownRows(*Module1::gReport, table, {}).isEmpty());
        const QString text = printedText(*Module1::gReport, m_files, QString::fromUtf8(QTest::currentDataTag()));
        // The address shows that the heading printed even without rows.
        QVERIFY2(text.contains(hospitalAddress), qPrintable(text));
        // The empty period still prints a grand total, at zero.
        QVERIFY2(text.contains("Grand total: 0.00"), qPrintable(text));
    }
};

CASHIER_TEST_MAIN(UnlistedSummariesTest)
#include "tst_unlistedsummaries.moc"
