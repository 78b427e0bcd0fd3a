/*
 * Checks that the daily cash reports, opened as the Reports menu opens them, show the rows, totals
 * and printed text that independent SQL over the saved receipt rows predicts. initTestCase builds
 * the report day through ReportDayCase and adds a receipt whose card payment is then cancelled.
 * Every test opens a template through openAsTheMenuDoes, which leaves the report in
 * Module1::gReport, and cleanup drops it after each test function. The data-driven tests pair a
 * template and its menu values with a table, its columns and a query made of receiptsQuery,
 * linesQuery or vatQuery plus a closing SELECT. The leading "?" values of that query come from
 * receiptsOfTheDay, or from the day alone for vatQuery.
 */
#include "TestMain.h"
#include "CardReceipt.h"
#include "ReportDayCase.h"
#include "ReportQueries.h"

#include "core/CardReversal.h"
#include "platform/RuntimeError.h"
#include "platform/report/Report.h"
#include "shell/Module1.h"
#include "shell/ReportRunner.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <memory>

namespace {

// Passed to the templates as values or set as the program's hospital name, then searched for in
// the printed text, so each must be text that a report prints unchanged.
const QString hospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
const QString hospitalAddress = QStringLiteral("12 Rizal Avenue, Quezon City");
// Passed only as the last value of the cashiers' summary and expected after "Prepared by: " in its
// printout.
const QString userName = QStringLiteral("Ana Santos");
// Never passed to a report: the per-collector printouts must show it beside m_collector, so the
// report has to find it from the collector's ID.
const QString collectorName = QStringLiteral("Juan S. Dela Cruz");

// Per receipt, what its card payments that stand paid (one cancelled or adjusted on its own is
// answered by a reversing row).
const QString cardsOfReceipts = QStringLiteral(R"(
    k AS (
        SELECT o.RefNum, sum(o.Amount) AS standing
        FROM billing.tbCashCardMaster o
        WHERE o.ReversalOf IS NULL
          AND NOT EXISTS (SELECT 1 FROM billing.tbCashCardMaster x WHERE x.ReversalOf = o.CardID)
        GROUP BY o.RefNum),
)");

// What each receipt brought in, read straight from the saved rows: a cancelled receipt nothing;
// any other the net of its lines (reversing and refund lines included, and those that took a card
// payment cancelled on its own off the lines, as that money never came in), and while it stands as
// issued its cheque and the card payments that stand. Cash is the rest. Its values: first date,
// last date, collector ("" for every collector).
const QString receiptsQuery = QStringLiteral(R"(
    WITH p AS (SELECT ?::date AS d1, ?::date AS d2, ?::varchar AS c),
)") + cardsOfReceipts + QStringLiteral(R"(
    r AS (
        SELECT m.RefNum, m.UserID, m.PaymentFrom, m.Status, m.Shift, m.CheckNum, m.Bank, m.VatExempt, m.Vat,
               CASE WHEN m.Status = 'C' THEN 0
                    ELSE (SELECT coalesce(sum(d.NetAmount), 0) FROM billing.tbCashORDetail d
                          WHERE d.RefNum = m.RefNum) END AS received,
               CASE WHEN m.Status IS NULL THEN coalesce(m.CheckAmount, 0) ELSE 0 END AS cheque,
               CASE WHEN m.Status IS NULL THEN coalesce(k.standing, 0) ELSE 0 END AS card
        FROM billing.tbCashORMaster m LEFT JOIN k ON k.RefNum = m.RefNum, p
        WHERE m.CutOffDate BETWEEN p.d1 AND p.d2 AND (p.c = '' OR m.UserID = p.c))
)");

// The lines of the receipts not cancelled, with the same three values, the lines that took a card
// payment cancelled on its own off the receipt's lines among them.
const QString linesQuery = QStringLiteral(R"(
    WITH p AS (SELECT ?::date AS d1, ?::date AS d2, ?::varchar AS c),
    l AS (
        SELECT d.LineID, d.RefNum, d.ChargeSlip, coalesce(d.TransCode, '') AS code,
               CASE WHEN coalesce(d.TransCode, '') = '' THEN nullif(d.Description, '') END AS uncoded, d.Amount,
               d.DiscountAmount, d.NetAmount
        FROM billing.tbCashORDetail d JOIN billing.tbCashORMaster m ON m.RefNum = d.RefNum, p
        WHERE m.CutOffDate BETWEEN p.d1 AND p.d2 AND (p.c = '' OR m.UserID = p.c)
          AND m.Status IS DISTINCT FROM 'C')
)");

// Per receipt of the day (its value) from the saved rows: what it brought in, its VAT-exempt
// sales (the master's figure where it holds one, else the net of its VAT-exempt item rows of both
// item tables with the refund rows of the same items, at most what it brought in), its VATable sales and their VAT at the VAT divisor.
const QString vatQuery = QStringLiteral(R"(
    WITH p AS (SELECT ?::date AS d),
)") + cardsOfReceipts + QStringLiteral(R"(
    i AS (
        SELECT t.RefNum, t.NetAmount FROM billing.tbCashTransaction t
        WHERE (t.RefNum, t.ItemID, coalesce(t.AssessID, ''))
              IN (SELECT RefNum, ItemID, coalesce(AssessID, '') FROM billing.tbCashTransaction WHERE VatExempt)
        UNION ALL
        SELECT RefNum, NetAmount FROM billing.tbCashPaymentDiscount WHERE VatExempt),
    m AS (
        SELECT m.RefNum, m.UserID, m.Status,
               CASE WHEN m.Status = 'C' THEN 0
                    ELSE (SELECT coalesce(sum(d.NetAmount), 0) FROM billing.tbCashORDetail d
                          WHERE d.RefNum = m.RefNum) END AS received,
               m.Status IS NULL AND (m.VatExempt <> 0 OR m.Vat <> 0) AS kept, m.VatExempt, m.Vat,
               (SELECT coalesce(sum(i.NetAmount), 0) FROM i WHERE i.RefNum = m.RefNum) AS items
        FROM billing.tbCashORMaster m LEFT JOIN k ON k.RefNum = m.RefNum, p
        WHERE m.CutOffDate = p.d),
    e AS (
        SELECT RefNum, UserID, Status, received, kept, Vat,
               CASE WHEN Status = 'C' THEN 0 WHEN kept THEN VatExempt
                    ELSE least(greatest(items, 0), received) END AS exempt
        FROM m),
    r AS (
        SELECT RefNum, UserID, Status, received, exempt, received - exempt AS vatable,
               CASE WHEN kept THEN Vat
                    WHEN t.divisor > 0 THEN received - exempt - round((received - exempt) / t.divisor, 2)
                    ELSE 0 END AS vat
        FROM e, (SELECT coalesce(max(Vat), 0) AS divisor FROM build_file.tbVat) t)
)");

// Builds SQL text, not a value: statusOf("Status") gives "billing.fnCash_StatusName(Status)", so
// the expected rows name each status through the database's own function and can match the
// report's status column word for word.
QString statusOf(const QString &status)
{
    return QStringLiteral("billing.fnCash_StatusName(%1)").arg(status);
}

} // namespace

// The daily reports of the Reports menu over a day of receipts saved as the cashiers save them,
// each opened from the program folder through the runner with the menu's values: their rows agree
// with queries of the saved rows written here, and the printed report shows the hospital, the
// period and the grand total.
class ReportsDailyTest : public QObject, private ReportDayCase
{
    Q_OBJECT

    QDate m_day;
    // The report day's collector ID, used both as a menu value and as the third query value. An
    // empty string in that place selects every collector, because each query tests p.c = '' first.
    QString m_collector;
    // A receipt of 400.00, 250.00 of it paid by a card payment that the card window then cancelled.
    QString m_cardCancelled;

    // The report opened as the menu opens it; false, with the reason, when it does not open or
    // its parameters do not take exactly the menu's values.
    static bool openAsTheMenuDoes(const QString &templateName, const QVariantList &values)
    {
        // OpenReport reports failure by throwing RuntimeError. Its description is logged because
        // QVERIFY on the returned false would only print the call.
        try {
            Module1::OpenReport(QStringLiteral("Billing"), programFile(templateName), values);
        } catch (const RuntimeError &e) {
            qWarning("%s", qPrintable(e.description()));
            return false;
        }
        // A template that opened but declares more or fewer parameters than the menu passes fails
        // here, so a renamed or extra parameter cannot go unnoticed.
        const auto fields = Module1::gReport->parameterFields();
        if (fields.size() != values.size())
            return false;
        // Each field must hold a current value after opening; a field left without one means a
        // menu value did not reach it.
        for (const ReportEngine::ParameterField *field : fields) {
            if (!field->hasCurrentValue())
                return false;
        }
        return true;
    }

    // The three values the collection, summary and breakdown templates take: the day as text, the
    // collector and the address.
    QVariantList dayValues() const { return {dateText(m_day), m_collector, hospitalAddress}; }
    // Start and end dates (both the day), the collector, shift 0, the hospital name and the
    // address. The series rows below expect shift 0 to cover every receipt of the day, while a
    // positive shift narrows the series to that shift.
    QVariantList cashSummaryValues() const
    {
        return {dateText(m_day), dateText(m_day), m_collector, 0, hospitalName, hospitalAddress};
    }
    // The VAT list takes no collector, so its expected queries (vatQuery) bind the day alone and
    // cover every collector.
    QVariantList vatValues() const { return {dateText(m_day), hospitalAddress}; }
    QVariantList cashiersValues() const { return {dateText(m_day), dateText(m_day), hospitalAddress, userName}; }
    // Binds d1, d2 and c of receiptsQuery and linesQuery as QDate values, which the "?::date"
    // casts take, unlike the text dates given to the templates.
    QVariantList receiptsOfTheDay(const QString &collector) const { return {m_day, m_day, collector}; }

private slots:
    // Runs once before all tests; every test reads m_saved, m_owner and m_files as setUpReportDay
    // leaves them.
    void initTestCase()
    {
        setUpReportDay();
        // A failed QVERIFY inside the helper returns only from the helper, so the check stops the
        // setup before it reads an unfilled m_saved.
        if (QTest::currentTestFailed())
            return;
        // Set before any report opens, so the printed headings can show the same name the tests
        // look for.
        Module1::gHospitalName = hospitalName;
        m_day = m_saved.day;
        m_collector = m_saved.collector;
        // A fixed number for the card-paid receipt; undoneReceiptsCountAsTheyStandNow looks it up
        // by this number.
        m_cardCancelled = QStringLiteral("OR7300001A");
        // Saves a receipt of 400.00 with 250.00 by card on the report day and returns its card
        // transaction, which the supervisor then cancels on its own, leaving the receipt itself
        // issued.
        const QString cardTransaction =
            SaveCardReceipt(m_cardCancelled, QStringLiteral("LIM, ARTURO"), 400, 250, m_day);
        CardReversal(supervisor(), cardTransaction, CardReversal::Mode::Cancel).run();
        // Without receipts for the day and collector every comparison below would be made against
        // empty rows; this makes the setup fail instead.
        QVERIFY(!queriedRows(m_owner, receiptsQuery + QStringLiteral("SELECT RefNum FROM r"),
                             receiptsOfTheDay(m_collector))
                     .isEmpty());
    }

    // Runs after every test function, so a test that fails before opening its report cannot read
    // the previous test's report.
    void cleanup() { Module1::gReport.reset(); }

    // Releases the tables held for the report day once all tests have run.
    void cleanupTestCase() { m_tables.reset(); }

    // The cancelled receipt is listed with nothing received and has no lines: the breakdown lists
    // it once, "Cancelled" with 0.00; the adjusted one is listed as adjusted; the refunded item's
    // refund line stands among its receipt's lines. The receipt whose card payment was cancelled
    // on its own brought in its cash alone.
    void undoneReceiptsCountAsTheyStandNow()
    {
        // The collection report takes the day, collector and address; every check below reads its
        // Receipts table.
        QVERIFY(openAsTheMenuDoes("DailyCollectionReport.rpt", dayValues()));
        const QList<QStringList> receipts =
            shownRows(*Module1::gReport, "Receipts", {"or_number", "received", "status"});
        // A cancelled receipt counts 0.00 received (the Status = 'C' case of receiptsQuery) yet
        // stays listed with its status.
        QVERIFY(receipts.contains(QStringList{m_saved.cancelled, "0.00", "Cancelled"}));
        // Worked from receiptsQuery: the line that took the cancelled card payment is off the
        // receipt's lines, so received is 400.00 - 250.00 = 150.00. The card row has its reversing
        // row, so the standing card amount is 0.00, and cash = 150.00 - 0.00 - 0.00 = 150.00.
        QVERIFY(shownRows(*Module1::gReport, "Receipts", {"or_number", "cash", "card", "received"})
                    .contains(QStringList{m_cardCancelled, "150.00", "0.00", "150.00"}));
        // Collecting every row of the adjusted receipt and comparing the whole list catches a
        // missing row and a duplicate row as well as a wrong status.
        QStringList statuses;
        for (const QStringList &receipt : receipts) {
            if (receipt.first() == m_saved.adjusted)
                statuses << receipt.last();
        }
        QCOMPARE(statuses, QStringList("Adjusted"));

        // linesQuery leaves out the cancelled receipt's lines, so the single "Cancelled|0.00" row
        // expected below has to be a row the breakdown adds for the receipt itself.
        QVERIFY(openAsTheMenuDoes("DailyBreakdownReport.rpt", dayValues()));
        QStringList refundedNets, cancelledLines;
        for (const QStringList &line : shownRows(*Module1::gReport, "Lines", {"or_number", "revenue", "net"})) {
            if (line.first() == m_saved.cancelled)
                cancelledLines << line.mid(1).join(u'|');
            if (line.first() == m_saved.refunded)
                refundedNets << line.last();
        }
        QCOMPARE(cancelledLines, QStringList("Cancelled|0.00"));
        // The refund line carries a negative net, so at least one net of the refunded receipt
        // starts with '-'; the nets are printed when none does.
        QVERIFY2(std::any_of(refundedNets.cbegin(), refundedNets.cend(),
                             [](const QString &net) { return net.startsWith(u'-'); }),
                 qPrintable(refundedNets.join(u' ')));
    }

    // The payor with quotes, an ampersand, angle brackets and braces prints as it was saved.
    void oddPayorPrintsAsSaved()
    {
        // Confirms exactly one receipt of the day carries the odd payor, so a failure of the check
        // below points at how the report prints it rather than at the saved data.
        QCOMPARE(queriedValue(m_owner,
                              "SELECT count(*) FROM billing.tbCashORMaster WHERE CutOffDate = ? AND PaymentFrom = ?",
                              {m_day, m_saved.oddPayor}),
                 "1");
        // The VAT list covers every collector, so it lists this receipt whoever saved it.
        QVERIFY(openAsTheMenuDoes("ListOfPaymentsForVAT.rpt", vatValues()));
        const QString text = printedText(*Module1::gReport, m_files, "odd payor");
        QVERIFY2(text.contains(m_saved.oddPayor), qPrintable(text));
    }

    // The senior's medicines are VAT-exempt items: their receipt shows them as exempt sales, as
    // the item rows hold them, and the VAT only on the rest; the cancelled receipt shows zeros.
    void vatExemptSalesComeFromTheItemRows()
    {
        // In vatQuery a receipt still issued whose master holds a VAT-exempt or VAT figure keeps
        // those figures. Any other receipt takes its exempt item rows, held between 0 and what it
        // received: received 1,000.00 with items of 1,200.00 gives exempt 1,000.00 and vatable
        // 0.00. A cancelled receipt takes 0.
        const QList<QStringList> exemptReceipts =
            queriedRows(m_owner,
                        vatQuery + QStringLiteral("SELECT RefNum, %1, %2 FROM r WHERE exempt <> 0 ORDER BY RefNum")
                                       .arg(money("exempt"), money("vat")),
                        {m_day});
        // Without an exempt receipt the loop below would check nothing.
        QVERIFY(!exemptReceipts.isEmpty());
        QVERIFY(openAsTheMenuDoes("ListOfPaymentsForVAT.rpt", vatValues()));
        const QList<QStringList> payments =
            shownRows(*Module1::gReport, "Payments", {"or_number", "vat_exempt", "vat"});
        // Payments lists every receipt of the day, so each exempt receipt is looked for among its
        // rows rather than compared as a whole list.
        for (const QStringList &receipt : exemptReceipts)
            QVERIFY2(payments.contains(receipt), qPrintable(receipt.join(u' ')));
        // The cancelled receipt received 0, so its exempt is 0 by the Status = 'C' case and its
        // VAT is 0 - 0 - round(0) = 0 whatever the divisor.
        QVERIFY(payments.contains(QStringList{m_saved.cancelled, "0.00", "0.00"}));
    }

    // Per report table: the columns compared and the query that gives them from the saved rows.
    void rowsAgreeWithTheSavedReceipts_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantList>("queryValues");

        // No cash column is saved: cash is what the receipt received less its cheque and its
        // standing card payment, e.g. 150.00 - 0.00 - 0.00 = 150.00 for the card-cancelled
        // receipt.
        const QString receipts = receiptsQuery + QStringLiteral("SELECT RefNum, PaymentFrom, %1, %2, %3, %4, %5 FROM r "
                                                                "ORDER BY RefNum")
                                                     .arg(money("received - cheque - card"), money("cheque"),
                                                          money("card"), money("received"), statusOf("Status"));
        // Three rows, Cash, Cheque and Card, summed over every receipt of r; coalesce keeps each
        // amount at zero when r is empty.
        const QString tenders =
            receiptsQuery + QStringLiteral("SELECT 'Cash', %1 FROM r UNION ALL SELECT 'Cheque', %2 FROM r "
                                           "UNION ALL SELECT 'Card', %3 FROM r")
                                .arg(money("coalesce(sum(received - cheque - card), 0)"),
                                     money("coalesce(sum(cheque), 0)"), money("coalesce(sum(card), 0)"));
        // The first and last receipt numbers by text order, the number of receipts and the number
        // cancelled; coalesce gives '' for the numbers when no receipt matches.
        const QString series = receiptsQuery + QStringLiteral("SELECT coalesce(min(RefNum), ''), coalesce(max(RefNum), ''), "
                                                              "count(*), count(*) FILTER (WHERE Status = 'C') FROM r");
        const QStringList tenderColumns{"tender", "amount"};
        const QStringList seriesColumns{"first_or", "last_or", "receipts", "cancelled"};

        QTest::newRow("collection: the receipts")
            << "DailyCollectionReport.rpt" << dayValues() << "Receipts"
            << QStringList{"or_number", "payor", "cash", "cheque", "card", "received", "status"} << receipts
            << receiptsOfTheDay(m_collector);
        // Grouping by code and uncoded keeps lines without a code apart by description: two
        // uncoded lines described differently give two rows, both with code ''.
        QTest::newRow("summary: the revenues")
            << "DailySummaryReport.rpt" << dayValues() << "Revenues"
            << QStringList{"revenue_code", "gross", "discount", "net"}
            << linesQuery + QStringLiteral("SELECT code, %1, %2, %3 FROM l GROUP BY code, uncoded ORDER BY code, uncoded")
                                .arg(money("sum(Amount)"), money("sum(DiscountAmount)"), money("sum(NetAmount)"))
            << receiptsOfTheDay(m_collector);
        QTest::newRow("summary: the tenders") << "DailySummaryReport.rpt" << dayValues() << "Tenders" << tenderColumns
                                              << tenders << receiptsOfTheDay(m_collector);
        QTest::newRow("summary: the series") << "DailySummaryReport.rpt" << dayValues() << "Series" << seriesColumns
                                             << series << receiptsOfTheDay(m_collector);
        // linesQuery drops cancelled receipts, so a zero row with a NULL LineID is added for each
        // cancelled receipt of the period to match the breakdown's own row for it.
        QTest::newRow("breakdown: the lines")
            << "DailyBreakdownReport.rpt" << dayValues() << "Lines"
            << QStringList{"or_number", "charge_slip", "gross", "discount", "net"}
            << linesQuery
                   + QStringLiteral("SELECT RefNum, ChargeSlip, %1, %2, %3 FROM ("
                                    "SELECT RefNum, LineID, ChargeSlip, Amount, DiscountAmount, NetAmount FROM l "
                                    "UNION ALL SELECT m.RefNum, NULL, '', 0, 0, 0 FROM billing.tbCashORMaster m, p "
                                    "WHERE m.CutOffDate BETWEEN p.d1 AND p.d2 AND (p.c = '' OR m.UserID = p.c) "
                                    "AND m.Status = 'C') b ORDER BY RefNum, LineID")
                         .arg(money("Amount"), money("DiscountAmount"), money("NetAmount"))
            << receiptsOfTheDay(m_collector);
        QTest::newRow("cash summary: the tenders") << "DailyReportSummary.rpt" << cashSummaryValues() << "Tenders"
                                                   << tenderColumns << tenders << receiptsOfTheDay(m_collector);
        // Lists only receipts with a cheque, and receiptsQuery counts a cheque only while its
        // receipt stands as issued, so cancelled or adjusted receipts show none.
        QTest::newRow("cash summary: the cheques")
            << "DailyReportSummary.rpt" << cashSummaryValues() << "Cheques"
            << QStringList{"or_number", "cheque_number", "bank", "amount"}
            << receiptsQuery
                   + QStringLiteral("SELECT RefNum, CheckNum, Bank, %1 FROM r WHERE cheque <> 0 ORDER BY RefNum")
                         .arg(money("cheque"))
            << receiptsOfTheDay(m_collector);
        QTest::newRow("cash summary: the series") << "DailyReportSummary.rpt" << cashSummaryValues() << "Series"
                                                  << seriesColumns << series << receiptsOfTheDay(m_collector);
        // The smallest all-digit shift of the day; the pattern keeps shift.toInt() from meeting
        // text that is not a number. The same text is bound as a fourth query value for "WHERE
        // Shift = ?".
        const QString shift =
            queriedValue(m_owner,
                         receiptsQuery + QStringLiteral("SELECT min(Shift) FROM r WHERE Shift ~ '^[1-9][0-9]*$'"),
                         receiptsOfTheDay(m_collector));
        QTest::newRow("cash summary: the series of one shift")
            << "DailyReportSummary.rpt"
            << QVariantList{dateText(m_day), dateText(m_day), m_collector, shift.toInt(), hospitalName, hospitalAddress}
            << "Series" << seriesColumns
            << receiptsQuery + QStringLiteral("SELECT coalesce(min(RefNum), ''), coalesce(max(RefNum), ''), count(*), "
                                              "count(*) FILTER (WHERE Status = 'C') FROM r WHERE Shift = ?")
            << receiptsOfTheDay(m_collector) + QVariantList{shift};
        // vatQuery takes the day as its only value and has no collector filter, matching the VAT
        // list's two parameters.
        QTest::newRow("VAT: every collector's receipts")
            << "ListOfPaymentsForVAT.rpt" << vatValues() << "Payments"
            << QStringList{"or_number", "collector", "received", "vat_exempt", "vatable", "vat", "status"}
            << vatQuery
                   + QStringLiteral("SELECT RefNum, UserID, %1, %2, %3, %4, %5 FROM r ORDER BY RefNum")
                         .arg(money("received"), money("exempt"), money("vatable"), money("vat"), statusOf("Status"))
            << QVariantList{m_day};
        // Binding an empty collector makes receiptsQuery take every collector, and the rows are
        // grouped per UserID as the report lists them.
        QTest::newRow("cashiers: every collector")
            << "CashiersDailySummaryReport.rpt" << cashiersValues() << "Collectors"
            << QStringList{"collector_id", "issued", "cancelled", "cash", "cheque", "card", "total"}
            << receiptsQuery
                   + QStringLiteral("SELECT UserID, count(*), count(*) FILTER (WHERE Status = 'C'), %1, %2, %3, %4 "
                                    "FROM r GROUP BY UserID ORDER BY UserID")
                         .arg(money("sum(received - cheque - card)"), money("sum(cheque)"), money("sum(card)"),
                              money("sum(received)"))
            << receiptsOfTheDay(QString());
    }

    void rowsAgreeWithTheSavedReceipts()
    {
        QFETCH(QString, templateName);
        QFETCH(QVariantList, values);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QString, query);
        QFETCH(QVariantList, queryValues);
        // A template that does not open or does not take the values ends the row here, before any
        // query runs.
        QVERIFY(openAsTheMenuDoes(templateName, values));
        const QList<QStringList> expected = queriedRows(m_owner, query, queryValues);
        // An empty expectation would let an empty report table pass, so the query has to find
        // rows.
        QVERIFY(!expected.isEmpty());
        // Compared as whole lists, so the report must match the query's row order and money
        // formatting as well as its values.
        QCOMPARE(shownRows(*Module1::gReport, table, columns), expected);
    }

    // Per report: its title, the hospital, the period (and collector) and the grand total, which
    // is the total of the saved rows.
    void printedReportShowsItsPeriodAndGrandTotal_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("grandTotal");
        QTest::addColumn<QStringList>("printed");

        // What the day's receipts of the one collector brought in, the grand total of the four
        // per-collector reports.
        const QString received = queriedValue(
            m_owner, receiptsQuery + QStringLiteral("SELECT %1 FROM r").arg(money("coalesce(sum(received), 0)")),
            receiptsOfTheDay(m_collector));
        // The same sum over every collector, the grand total of the VAT list and the cashiers'
        // summary, which take no collector.
        const QString everyCollector = queriedValue(
            m_owner, receiptsQuery + QStringLiteral("SELECT %1 FROM r").arg(money("coalesce(sum(received), 0)")),
            receiptsOfTheDay(QString()));
        const QString day = dateText(m_day);
        const QStringList heading{hospitalName, hospitalAddress, day};
        // The per-collector reports also print the collector's ID and name under the common
        // heading.
        const QStringList ofCollector = heading + QStringList{m_collector, collectorName};

        QTest::newRow("daily collection") << "DailyCollectionReport.rpt" << dayValues() << received
                                          << ofCollector + QStringList{"DAILY COLLECTION REPORT"};
        QTest::newRow("daily summary") << "DailySummaryReport.rpt" << dayValues() << received
                                       << ofCollector + QStringList{"DAILY SUMMARY REPORT"};
        QTest::newRow("daily breakdown") << "DailyBreakdownReport.rpt" << dayValues() << received
                                         << ofCollector + QStringList{"DAILY BREAKDOWN REPORT"};
        QTest::newRow("daily cash summary") << "DailyReportSummary.rpt" << cashSummaryValues() << received
                                            << ofCollector + QStringList{"DAILY CASH SUMMARY REPORT"};
        QTest::newRow("payments for VAT") << "ListOfPaymentsForVAT.rpt" << vatValues() << everyCollector
                                          << heading + QStringList{"LIST OF PAYMENTS FOR VAT"};
        QTest::newRow("cashiers' daily summary")
            << "CashiersDailySummaryReport.rpt" << cashiersValues() << everyCollector
            << heading + QStringList{"CASHIER'S DAILY SUMMARY REPORT", "Prepared by: " + userName};
    }

    void printedReportShowsItsPeriodAndGrandTotal()
    {
        QFETCH(QString, templateName);
        QFETCH(QVariantList, values);
        QFETCH(QString, grandTotal);
        QFETCH(QStringList, printed);
        QVERIFY(openAsTheMenuDoes(templateName, values));
        // The data tag is passed so each row prints under a name of its own.
        const QString text = printedText(*Module1::gReport, m_files, QString::fromUtf8(QTest::currentDataTag()));
        // Each part of the heading, and "Grand total: " followed by the summed amount, must appear
        // somewhere in the printed text.
        for (const QString &part : printed + QStringList{"Grand total: " + grandTotal})
            QVERIFY2(text.contains(part), qPrintable(part + " missing from:\n" + text));
    }

    // Each receipt of the breakdown closes with its own total of gross, discount and net.
    void breakdownTotalsEachReceipt()
    {
        QVERIFY(openAsTheMenuDoes("DailyBreakdownReport.rpt", dayValues()));
        // simplified() collapses runs of spaces and line breaks into single spaces, so the
        // single-spaced strings built by the query can be found in the rendered layout.
        const QString text = Module1::gReport->render().text().simplified();
        // One "Total of <receipt> <gross> <discount> <net>" line for each receipt that has lines;
        // cancelled receipts have none in linesQuery and get no expected total.
        const QString totalsQuery =
            linesQuery + QStringLiteral("SELECT 'Total of ' || RefNum || ' ' || %1 || ' ' || %2 || ' ' || %3 "
                                        "FROM l GROUP BY RefNum ORDER BY RefNum")
                             .arg(money("sum(Amount)"), money("sum(DiscountAmount)"), money("sum(NetAmount)"));
        const QList<QStringList> totals = queriedRows(m_owner, totalsQuery, receiptsOfTheDay(m_collector));
        QVERIFY(!totals.isEmpty());
        for (const QStringList &total : totals)
            QVERIFY2(text.contains(total.first()), qPrintable(total.first() + " missing from:\n" + text));
    }

    // The total rows of each report, as the saved rows add up.
    void totalRowsAddUpTheSavedRows_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantList>("queryValues");

        // Each row's closing SELECT builds the total line as one string, so the report's figures
        // must print in the same order with single spaces between them after simplification.
        const QString totals = QStringLiteral("SELECT %1 FROM r");
        QTest::newRow("collection: per tender")
            << "DailyCollectionReport.rpt" << dayValues()
            << receiptsQuery
                   + totals.arg("'Total of ' || count(*) || ' receipts ' || " + money("sum(received - cheque - card)")
                                + " || ' ' || " + money("sum(cheque)") + " || ' ' || " + money("sum(card)") + " || ' ' || "
                                + money("sum(received)"))
            << receiptsOfTheDay(m_collector);
        QTest::newRow("summary: per revenue")
            << "DailySummaryReport.rpt" << dayValues()
            << linesQuery
                   + QStringLiteral("SELECT 'Total ' || %1 || ' ' || %2 || ' ' || %3 FROM l")
                         .arg(money("sum(Amount)"), money("sum(DiscountAmount)"), money("sum(NetAmount)"))
            << receiptsOfTheDay(m_collector);
        QTest::newRow("breakdown: every line")
            << "DailyBreakdownReport.rpt" << dayValues()
            << linesQuery
                   + QStringLiteral("SELECT 'Grand total ' || %1 || ' ' || %2 || ' ' || %3 FROM l")
                         .arg(money("sum(Amount)"), money("sum(DiscountAmount)"), money("sum(NetAmount)"))
            << receiptsOfTheDay(m_collector);
        // coalesce keeps the cheque amount from being NULL when no receipt had a cheque; in SQL,
        // || with NULL yields NULL and the whole expected line would be lost.
        QTest::newRow("cash summary: the cheques")
            << "DailyReportSummary.rpt" << cashSummaryValues()
            << receiptsQuery
                   + QStringLiteral("SELECT 'Total of ' || count(*) || ' cheques ' || %1 FROM r WHERE cheque <> 0")
                         .arg(money("coalesce(sum(cheque), 0)"))
            << receiptsOfTheDay(m_collector);
        QTest::newRow("VAT: every amount")
            << "ListOfPaymentsForVAT.rpt" << vatValues()
            << vatQuery
                   + totals.arg("'Total of ' || count(*) || ' receipts ' || " + money("sum(received)") + " || ' ' || "
                                + money("sum(exempt)") + " || ' ' || " + money("sum(vatable)") + " || ' ' || "
                                + money("sum(vat)"))
            << QVariantList{m_day};
        // Counts issued and cancelled receipts over every collector, so it binds an empty
        // collector like the cashiers' rows above.
        QTest::newRow("cashiers: every column")
            << "CashiersDailySummaryReport.rpt" << cashiersValues()
            << receiptsQuery
                   + totals.arg("'Grand total ' || count(*) || ' ' || count(*) FILTER (WHERE Status = 'C') || ' ' || "
                                + money("sum(received - cheque - card)") + " || ' ' || " + money("sum(cheque)")
                                + " || ' ' || " + money("sum(card)") + " || ' ' || " + money("sum(received)"))
            << receiptsOfTheDay(QString());
    }

    void totalRowsAddUpTheSavedRows()
    {
        QFETCH(QString, templateName);
        QFETCH(QVariantList, values);
        QFETCH(QString, query);
        QFETCH(QVariantList, queryValues);
        QVERIFY(openAsTheMenuDoes(templateName, values));
        // The rendered text, with spaces collapsed to match the single-spaced total built by the
        // query.
        const QString text = Module1::gReport->render().text().simplified();
        const QString expected = queriedValue(m_owner, query, queryValues);
        // QString::contains returns true for an empty string, so an expected line that came back
        // empty would pass any report; this check keeps the test meaningful.
        QVERIFY(!expected.isEmpty());
        QVERIFY2(text.contains(expected), qPrintable(expected + " missing from:\n" + text));
    }

    // Values the reports cannot match give empty reports with zero totals, never an error.
    void periodWithoutReceiptsGivesZeroTotals_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("table");

        // Values that match no receipt: an unknown collector "9999", a day five years back, an end
        // before its start, and shift 9.
        const QString day = dateText(m_day);
        const QString dayBefore = dateText(m_day.addDays(-1));
        const QString noReceipts = dateText(m_day.addYears(-5));
        QTest::newRow("collection of an unknown collector")
            << "DailyCollectionReport.rpt" << QVariantList{day, "9999", hospitalAddress} << "Receipts";
        QTest::newRow("summary of an unknown collector")
            << "DailySummaryReport.rpt" << QVariantList{day, "9999", hospitalAddress} << "Revenues";
        QTest::newRow("breakdown of a day without receipts")
            << "DailyBreakdownReport.rpt" << QVariantList{noReceipts, m_collector, hospitalAddress} << "Lines";
        QTest::newRow("cash summary ending before it starts")
            << "DailyReportSummary.rpt"
            << QVariantList{day, dayBefore, m_collector, 0, hospitalName, hospitalAddress} << "Cheques";
        QTest::newRow("cash summary of a shift without receipts")
            << "DailyReportSummary.rpt" << QVariantList{day, day, m_collector, 9, hospitalName, hospitalAddress}
            << "Cheques";
        QTest::newRow("VAT of a day without receipts")
            << "ListOfPaymentsForVAT.rpt" << QVariantList{noReceipts, hospitalAddress} << "Payments";
        QTest::newRow("cashiers' summary ending before it starts")
            << "CashiersDailySummaryReport.rpt" << QVariantList{day, dayBefore, hospitalAddress, userName}
            << "Collectors";
    }

    void periodWithoutReceiptsGivesZeroTotals()
    {
        QFETCH(QString, templateName);
        QFETCH(QVariantList, values);
        QFETCH(QString, table);
        QVERIFY(openAsTheMenuDoes(templateName, values));
        // The table must be empty; the empty column list asks for no columns, since only the row
        // count matters.
        QVERIFY(shownRows(*Module1::gReport, table, {}).isEmpty());
        const QString text = printedText(*Module1::gReport, m_files, QString::fromUtf8(QTest::currentDataTag()));
        // An empty report must still print its heading and a grand total of 0.00 rather than
        // failing to print.
        QVERIFY2(text.contains(hospitalAddress), qPrintable(text));
        QVERIFY2(text.contains("Grand total: 0.00"), qPrintable(text));
    }
};

CASHIER_TEST_MAIN(ReportsDailyTest)
#include "tst_reportsdaily.moc"
