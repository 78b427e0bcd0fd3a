/*
 * Checks that one saved billing day reads the same everywhere the program shows it: the
 * collection, breakdown and card reports, the receipt inquiry, the cash position and the principal
 * OR summary must all match the test's own SQL over the saved rows. initTestCase builds the day
 * through ReportDayCase, adds a refund, undoes two card transactions in the card window as the
 * supervisor, and asserts the saved state the later checks depend on. Each slot opens a report
 * through Module1::OpenReport, which leaves it in Module1::gReport, and reads a named table's
 * columns with shownRows. It then compares them, order aside, with rows from receivedQuery or
 * cardsQuery followed by a SELECT over their CTEs. cleanup clears gReport between slots, so every
 * slot opens its own report.
 */
#include "TestMain.h"
#include "Control.h"
#include "ModalDriver.h"
#include "ReportDayCase.h"
#include "ReportQueries.h"
#include "TestHelpers.h"
#include "TestSession.h"
#include "WindowFocus.h"

#include "core/ORStyles.h"
#include "maintenance/frmCardCancel.h"
#include "maintenance/frmPrincipalOR.h"
#include "platform/Currency.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/Module1.h"
#include "shell/ReportRunner.h"
#include "shell/frmReport.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <algorithm>
#include <memory>

using ReportEngine::Report;

namespace {

// Report parameters are given by position. hospitalName and headCashier are also put into Module1
// globals in initTestCase before any report opens.
const QString hospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
const QString hospitalAddress = QStringLiteral("12 Rizal Avenue, Quezon City");
const QString userName = QStringLiteral("Ana Santos");
// The same ID the supervisor signs in with in initTestCase.
const QString headCashier = QStringLiteral("0201");
// The demo's card payment of OR0001201A (500.00), and the principal OR of the day's receipts.
const QString demoCardTransaction = QStringLiteral("CC000001");
// Put into Module1::gPrincipalOR before the principal OR window is built, and used as the filter
// of the expected summary.
const QString principalOR = QStringLiteral("PR-2026-001");

// What every receipt brought in, read here from the saved rows alone. A cancelled receipt brought
// in nothing. Any other brought in the net of its lines with their reversing and refund rows and
// the lines that took a card payment cancelled or adjusted on its own off them: that payment
// counts neither as card nor as cash. Cheques, cards and money orders count only on an issued
// receipt; cash is the rest, `cash` without the money orders, `cashpmo` with them.
const QString receivedQuery = QStringLiteral(R"(
    WITH undone AS (
        SELECT c.RefNum, sum(x.Amount) AS amount
        FROM billing.tbCashCardMaster c JOIN billing.tbCashCardMaster x ON x.ReversalOf = c.CardID
        WHERE c.ReversalOf IS NULL
        GROUP BY c.RefNum),
    r AS (
        SELECT m.RefNum, m.CutOffDate, m.UserID, coalesce(m.PrincipalOR, '') AS principal_or, m.Batch,
               m.PaymentType,
               billing.fnCash_StatusName(m.Status) AS status,
               CASE WHEN m.Status = 'C' THEN 0
                    ELSE (SELECT coalesce(sum(d.NetAmount), 0) FROM billing.tbCashORDetail d WHERE d.RefNum = m.RefNum)
                    END AS received,
               CASE WHEN m.Status IS NULL THEN coalesce(m.CheckAmount, 0) ELSE 0 END AS cheque,
               CASE WHEN m.Status IS NULL THEN coalesce(m.CardAmount, 0) + coalesce(u.amount, 0) ELSE 0 END AS card,
               CASE WHEN m.Status IS NULL THEN coalesce(m.PMOAmount, 0) ELSE 0 END AS pmo
        FROM billing.tbCashORMaster m LEFT JOIN undone u ON u.RefNum = m.RefNum),
    t AS (SELECT r.*, r.received - r.cheque - r.card - r.pmo AS cash, r.received - r.cheque - r.card AS cashpmo
          FROM r)
)");

// The card payments a save wrote, each with its reversing rows netted; those of a cancelled
// receipt are left out. Its value: the collection date.
const QString cardsQuery = QStringLiteral(R"(
    WITH k AS (
        SELECT 'CC' || to_char(c.CardID, 'FM000000') AS ccnumber, c.ORNumber,
               billing.fnCash_StatusName(coalesce(c.Status, m.Status)) AS status,
               c.Amount + coalesce((SELECT sum(x.Amount) FROM billing.tbCashCardMaster x
                                    WHERE x.ReversalOf = c.CardID), 0) AS amount,
               m.RefNum IS NULL AS miscellaneous
        FROM billing.tbCashCardMaster c LEFT JOIN billing.tbCashORMaster m ON m.RefNum = c.RefNum
        WHERE c.ReversalOf IS NULL AND c.CutOffDate = ?::date AND m.Status IS DISTINCT FROM 'C')
)");

// Wraps a column in SQL that formats it as MM/DD/YYYY, so a grouped date compares as text with the
// date column the month reports show.
QString date(const QString &column)
{
    return QStringLiteral("to_char(%1, 'MM/DD/YYYY')").arg(column);
}

// Builds the SQL sum of a column that gives 0 rather than NULL when nothing matches. An example is
// a principal OR kept by a LEFT JOIN with no receipts. The sum is then formatted by money like the
// other amount columns, so it compares as shown text.
QString sumOf(const QString &column)
{
    return money(QStringLiteral("coalesce(sum(%1), 0)").arg(column));
}

// Turns a report's shown amount into a Currency by first dropping the thousands separators:
// "1,250.00" becomes "1250.00" before parsing.
Currency amountOf(const QString &shown)
{
    return Currency::fromText(QString(shown).remove(u','));
}

// Puts rows in lexicographic order, first column first, so a comparison ignores the order the
// report or query produced. The list is taken by value, so the caller's list is left as it was.
QList<QStringList> sorted(QList<QStringList> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The report opened as the program opens it, its values given by position; false, with the
// reason, when it does not open.
bool openReport(const QString &templateName, const QVariantList &values)
{
    // OpenReport signals failure by throwing RuntimeError.
    try {
        Module1::OpenReport(QStringLiteral("Billing"), programFile(templateName), values);
    } catch (const RuntimeError &e) {
        // The description is logged so that a failing data row says why the report did not open.
        qWarning("%s", qPrintable(e.description()));
        return false;
    }
    // Success also needs a report left in Module1::gReport, which every caller reads straight
    // after; cleanup resets it so a leftover cannot pass this check.
    return Module1::gReport != nullptr;
}

// The net amounts of the report's lines added up per OR number.
QMap<QString, Currency> netPerReceipt(const QList<QStringList> &lines)
{
    QMap<QString, Currency> nets;
    for (const QStringList &line : lines)
        nets[line.at(0)] += amountOf(line.at(1));
    return nets;
}

// Adds one column of every row after amountOf strips separators; an empty list gives the default
// Currency.
Currency totalOf(const QList<QStringList> &rows, int column)
{
    Currency total;
    for (const QStringList &row : rows)
        total += amountOf(row.at(column));
    return total;
}

} // namespace

// One day with a card transaction cancelled and another adjusted through the card window, an
// adjusted receipt, a cancelled one and refunds (one from a receipt with an overall discount),
// besides the demo's receipts of the day: every report the program prints of it, the card reports,
// the receipt inquiry, the cash position and the principal OR summary agree with the test's own
// reading of the saved rows, and so with one another.
class DayAgreementTest : public QObject, private ReportDayCase
{
    Q_OBJECT

    QDate m_day;
    // The collector of the saved day, copied from m_saved. It is a parameter of the per-collector
    // reports and their queries.
    QString m_collector;
    // The card transaction, "CC" plus six digits, of the second-to-last saved receipt.
    // initTestCase undoes it with cmdCancel_1.
    QString m_adjustedCard;
    // Records the message boxes shown and supplies the answer. It is created after sign-in,
    // cleared before each use, and expected empty while the principal OR summary opens.
    std::unique_ptr<MessageRecorder> m_messages;

    // Report dates as text: the saved day, and the first and last day of its month.
    QString dayText() const { return dateText(m_day); }
    QString firstDay() const { return dateText(QDate(m_day.year(), m_day.month(), 1)); }
    QString lastDay() const
    {
        // Goes to the first of the next month and steps back one day; a day in a 30-day month
        // gives the 30th.
        return dateText(QDate(m_day.year(), m_day.month(), 1).addMonths(1).addDays(-1));
    }

    // Finds a receipt's card transaction as the card window numbers it: "CC" and the CardID
    // zero-padded to six digits, so CardID 12 gives CC000012. Only the original row is read, not
    // the rows that reverse it; no match gives an empty string.
    QString cardTransactionOf(const QString &receipt) const
    {
        return queriedValue(m_owner,
                            "SELECT 'CC' || to_char(CardID, 'FM000000') FROM billing.tbCashCardMaster "
                            "WHERE RefNum = ? AND ReversalOf IS NULL",
                            {receipt});
    }

    // The card transaction undone through the card window as a supervisor does: the number typed,
    // the button clicked and its question answered Yes.
    void undoInTheCardWindow(const QString &number, const char *action)
    {
        frmCardCancel window;
        // The window must be shown and taking keys before typing can reach its search box.
        QVERIFY(showTakingKeys(&window));
        auto *box = control<QLineEdit>(&window, "txtSearch");
        // The number plus Return loads that transaction. The action button is then polled until it
        // is enabled, which shows the load finished.
        QTest::keyClicks(box, number);
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(control<QPushButton>(&window, QLatin1String(action))->isEnabled());
        // The recorder is cleared and set to answer Yes before the click, so the confirmation goes
        // ahead and the count below holds only this action's messages.
        m_messages->clear();
        m_messages->answer = vbYes;
        QTest::mouseClick(control<QPushButton>(&window, QLatin1String(action)), Qt::LeftButton);
        // The window closes itself once the action is carried out.
        QTRY_VERIFY(!window.isVisible());
        // Exactly two messages are expected, and the second must report the OR's new state.
        QCOMPARE(m_messages->shown.size(), 2);
        QVERIFY2(m_messages->shown[1].prompt.startsWith(QLatin1String("OR has been ")),
                 qPrintable(m_messages->shown[1].prompt));
    }

private slots:
    void initTestCase()
    {
        // setUpReportDay saves the day. If it failed, every step after it would act on missing
        // rows, so the setup stops there.
        setUpReportDay();
        if (QTest::currentTestFailed())
            return;
        // The saved day and collector drive every report parameter and query below.
        m_day = m_saved.day;
        m_collector = m_saved.collector;
        Module1::gHospitalName = hospitalName;
        Module1::gHeadCashierID = headCashier;
        // A refund from the receipt whose senior's medicines took the overall discount.
        refundFirstItemOf(m_owner, m_saved.overallDiscounted, SeniorPharmacySlip);

        // The card window, used by the supervisor, who holds the right.
        QVERIFY(TestSession::signIn(QStringLiteral("0201"), QStringLiteral("super1")));
        // Created after sign-in and before the first card window, so that window's question is
        // answered Yes.
        m_messages = std::make_unique<MessageRecorder>();
        // The demo card payment is cancelled with cmdCancel_0; the check below expects status C
        // for it.
        undoInTheCardWindow(demoCardTransaction, "cmdCancel_0");
        // size() - 2 needs at least two saved receipts. An empty result fails the next check
        // instead of passing a blank number to the window.
        m_adjustedCard = cardTransactionOf(m_saved.receipts.at(m_saved.receipts.size() - 2));
        QVERIFY(!m_adjustedCard.isEmpty());
        // cmdCancel_1 adjusts the transaction; the check below expects status A for it, with both
        // receipts still issued (null status, shown "-").
        undoInTheCardWindow(m_adjustedCard, "cmdCancel_1");
        // Cleared so the principal OR slot's empty check sees only its own messages.
        m_messages->clear();

        // The day holds what the proof is about, on issued receipts.
        QCOMPARE(queriedValue(m_owner,
                              "SELECT string_agg(coalesce(c.Status, '-') || coalesce(m.Status, '-'), ',' "
                              "ORDER BY c.CardID) FROM billing.tbCashCardMaster c "
                              "JOIN billing.tbCashORMaster m ON m.RefNum = c.RefNum "
                              "WHERE c.ReversalOf IS NULL AND c.CardID IN (?, ?)",
                              {demoCardTransaction.mid(2).toLongLong(), m_adjustedCard.mid(2).toLongLong()}),
                 "C-,A-");
        // These checks pin down the case the reports are checked against: one negative
        // overall-discount line on the discounted receipt, one refunded item from it, and status A
        // on the adjusted receipt. A change to the seeded day fails here rather than deep inside a
        // report comparison.
        QCOMPARE(queriedValue(m_owner,
                              "SELECT count(*) FROM billing.tbCashORDetail d JOIN build_file.tbCoRevenueCode g "
                              "ON g.RevenueID = d.TransCode AND g.LGrp = 'D' WHERE d.RefNum = ? AND d.NetAmount < 0",
                              {m_saved.overallDiscounted}),
                 "1");
        QCOMPARE(queriedValue(m_owner, "SELECT count(*) FROM billing.tbCashRefundItem WHERE RefNum = ?",
                              {m_saved.overallDiscounted}),
                 "1");
        QCOMPARE(queriedValue(m_owner, "SELECT Status FROM billing.tbCashORMaster WHERE RefNum = ?",
                              {m_saved.adjusted}),
                 "A");
    }

    // Drops the report each slot opened, so the next openReport's nullptr check cannot pass on an
    // old report.
    void cleanup() { Module1::gReport.reset(); }

    void cleanupTestCase()
    {
        // The recorder and ReportDayCase's tables are released after the last slot has run.
        m_messages.reset();
        m_tables.reset();
    }

    // The cancelled card payment left its receipt issued, its saved amounts as they were, and took
    // itself out of what the receipt brought in and out of its card part: the receipt's cash is
    // what it was.
    void aCancelledCardPaymentBroughtInNothing()
    {
        QVERIFY(openReport("DailyCollectionReport.rpt", {dayText(), m_collector, hospitalAddress}));
        QList<QStringList> shown;
        // Only the demo receipt whose card payment was cancelled is picked out of the Receipts
        // table.
        for (const QStringList &row : shownRows(*Module1::gReport, "Receipts",
                                                {"or_number", "cash", "card", "received", "status"})) {
            if (row.first() == QLatin1String("OR0001201A"))
                shown << row;
        }
        const QList<QStringList> expected = {{"OR0001201A", "250.00", "0.00", "250.00", "Issued"}};
        QCOMPARE(shown, expected);
        // The master row still holds 750.00 in total, 250.00 cash, 500.00 card and a null status.
        // The report's 250.00 (750.00 - 500.00) must therefore come from netting the card's
        // reversing row, not from an edited receipt.
        const QList<QStringList> saved = {{"750.00", "250.00", "500.00", "-"}};
        QCOMPARE(queriedRows(m_owner,
                             "SELECT Amount::numeric(19,2), CashAmount::numeric(19,2), CardAmount::numeric(19,2), "
                             "coalesce(Status, '-') FROM billing.tbCashORMaster WHERE RefNum = 'OR0001201A'",
                             {}),
                 saved);
    }

    // Every report that lists receipts or adds them up per collector, day or principal OR, and
    // the card reports, against the saved rows.
    void theReportsCountWhatTheReceiptsBroughtIn_data()
    {
        // Each row gives a template, its parameters by position, the report table and columns to
        // read, and the SQL, with its own bound values, that must give the same rows.
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantList>("queryValues");

        // Text for report parameters; the queries bind the QDate m_day instead.
        const QString day = dayText();
        // receivedQuery ends after its WITH clause, so each row adds its own SELECT and WHERE over
        // the last CTE t. The column order here matches receiptColumns position by position.
        const QString receiptRow = receivedQuery
                                   + QStringLiteral("SELECT RefNum, %1, %2, %3, %4, status FROM t ")
                                         .arg(money("cash"), money("cheque"), money("card"), money("received"));
        const QStringList receiptColumns = {"or_number", "cash", "cheque", "card", "received", "status"};
        // The daily collection report is filtered by collector as well as by day.
        QTest::newRow("Daily Collection Report")
            << "DailyCollectionReport.rpt" << QVariantList{day, m_collector, hospitalAddress} << "Receipts"
            << receiptColumns << receiptRow + "WHERE CutOffDate = ?::date AND UserID = ?"
            << QVariantList{m_day, m_collector};
        // The in-patient and out-patient reports split the day by PaymentType and take every
        // collector's receipts.
        QTest::newRow("In-patient daily collection")
            << "inpatientdailycollectionrep.rpt" << QVariantList{day, userName, hospitalAddress} << "Receipts"
            << receiptColumns << receiptRow + "WHERE CutOffDate = ?::date AND PaymentType = 'I'"
            << QVariantList{m_day};
        QTest::newRow("Out-patient daily collection")
            << "outpatientdailycollectionrep.rpt" << QVariantList{day, userName, hospitalAddress} << "Receipts"
            << receiptColumns << receiptRow + "WHERE CutOffDate = ?::date AND PaymentType = 'O'"
            << QVariantList{m_day};
        // Both date parameters are the saved day, so only one day's receipts are expected.
        QTest::newRow("List of Payments")
            << "Issued_ORAll.rpt" << QVariantList{day, day, QString(), hospitalName, hospitalAddress} << "Payments"
            << QStringList{"ornumber", "received", "status"}
            << receivedQuery + QStringLiteral("SELECT RefNum, %1, status FROM t WHERE CutOffDate = ?::date")
                                   .arg(money("received"))
            << QVariantList{m_day};
        QTest::newRow("List of Payments for VAT")
            << "ListOfPaymentsForVAT.rpt" << QVariantList{day, hospitalAddress} << "Payments"
            << QStringList{"or_number", "received", "status"}
            << receivedQuery + QStringLiteral("SELECT RefNum, %1, status FROM t WHERE CutOffDate = ?::date")
                                   .arg(money("received"))
            << QVariantList{m_day};

        // One row per collector. "issued" counts every receipt, the cancelled included, beside a
        // separate count of the cancelled. Cash here leaves the money orders out.
        const QString perCollector =
            receivedQuery
            + QStringLiteral("SELECT UserID, count(*), count(*) FILTER (WHERE status = 'Cancelled'), %1, %2, %3, %4 "
                             "FROM t WHERE CutOffDate = ?::date GROUP BY UserID")
                  .arg(sumOf("cash"), sumOf("cheque"), sumOf("card"), sumOf("received"));
        const QStringList perCollectorColumns = {"collector_id", "issued", "cancelled", "cash",
                                                 "cheque",       "card",   "total"};
        // Both reports read the same Collectors columns, so they share one query.
        QTest::newRow("Cashier's Daily Summary Report")
            << "CashiersDailySummaryReport.rpt" << QVariantList{day, day, hospitalAddress, userName} << "Collectors"
            << perCollectorColumns << perCollector << QVariantList{m_day};
        QTest::newRow("Total Collection of the Day")
            << "totalcollectionoftheday.rpt" << QVariantList{day, userName, hospitalAddress} << "Collectors"
            << perCollectorColumns << perCollector << QVariantList{m_day};

        // One row per collector and day over the whole month. Cash here is cashpmo, which includes
        // money orders, unlike the per-collector query.
        const QString perCollectorAndDay =
            receivedQuery
            + QStringLiteral("SELECT UserID, %1, count(*), count(*) FILTER (WHERE status = 'Cancelled'), "
                             "%2, %3, %4, %5 "
                             "FROM t WHERE CutOffDate BETWEEN ?::date AND ?::date GROUP BY UserID, CutOffDate")
                  .arg(date("CutOffDate"), sumOf("cashpmo"), sumOf("cheque"), sumOf("card"), sumOf("received"));
        QTest::newRow("Cashier's Monthly Summary Report")
            << "CashiersMonthlySummaryReport.rpt" << QVariantList{firstDay(), lastDay(), hospitalAddress, userName}
            << "Summary"
            << QStringList{"collector", "collectiondate", "receipts", "cancelled", "cash", "cheque", "card", "total"}
            << perCollectorAndDay << QVariantList{firstDay(), lastDay()};
        QTest::newRow("Report of Collection")
            << "ReportMonthlyCollection.rpt" << QVariantList{firstDay(), hospitalAddress} << "Collections"
            << QStringList{"collector_id", "collection_date", "receipts", "cancelled",
                           "cash",         "cheque",          "card",     "total"}
            << perCollectorAndDay << QVariantList{firstDay(), lastDay()};
        // The head cashier's account shows only the received total per collector and day.
        QTest::newRow("Account Current of the head cashier")
            << "ReportAccountCurrentHead.rpt" << QVariantList{firstDay(), userName} << "Days"
            << QStringList{"collector_id", "collection_date", "receipts", "cancelled", "collections"}
            << receivedQuery
                   + QStringLiteral("SELECT UserID, %1, count(*), count(*) FILTER (WHERE status = 'Cancelled'), %2 "
                                    "FROM t WHERE CutOffDate BETWEEN ?::date AND ?::date GROUP BY UserID, CutOffDate")
                         .arg(date("CutOffDate"), sumOf("received"))
            << QVariantList{firstDay(), lastDay()};
        // Groups by day alone. Unlike the others, its receipt count excludes the cancelled, and it
        // shows money orders in a column of their own beside cash without them.
        QTest::newRow("Total Monthly Collection")
            << "ReportTotalMonthlyCollection.rpt"
            << QVariantList{hospitalName, hospitalAddress, firstDay(), userName, QString()} << "Days"
            << QStringList{"collectiondate", "receipts", "cancelled", "cash", "checks", "card", "pmo", "total"}
            << receivedQuery
                   + QStringLiteral("SELECT %1, count(*) FILTER (WHERE status <> 'Cancelled'), "
                                    "count(*) FILTER (WHERE status = 'Cancelled'), %2, %3, %4, %5, %6 "
                                    "FROM t WHERE CutOffDate BETWEEN ?::date AND ?::date GROUP BY CutOffDate")
                         .arg(date("CutOffDate"), sumOf("cash"), sumOf("cheque"), sumOf("card"), sumOf("pmo"),
                              sumOf("received"))
            << QVariantList{firstDay(), lastDay()};
        // Principal ORs come both from the receipts and from the day's tbCashPrincipalOR rows;
        // UNION removes duplicates. The LEFT JOIN keeps a principal OR with no receipts, giving
        // counts of 0 and sums of 0.00. The day is bound once for each of the three placeholders.
        QTest::newRow("List of principal ORs")
            << "ReportListPrincipalOR.rpt" << QVariantList{day, hospitalName, hospitalAddress} << "PrincipalORs"
            << QStringList{"principal_or", "collector_id", "receipts", "cancelled", "cash", "cheque", "card", "total"}
            << receivedQuery
                   + QStringLiteral(", o AS (SELECT principal_or, UserID FROM t WHERE CutOffDate = ?::date "
                                    "UNION SELECT PrincipalOR, coalesce(UserID, '') FROM billing.tbCashPrincipalOR "
                                    "WHERE ReportDate = ?::date) "
                                    "SELECT o.principal_or, o.UserID, count(t.RefNum), "
                                    "count(t.RefNum) FILTER (WHERE t.status = 'Cancelled'), %1, %2, %3, %4 "
                                    "FROM o LEFT JOIN t ON t.principal_or = o.principal_or AND t.UserID = o.UserID "
                                    "AND t.CutOffDate = ?::date GROUP BY o.principal_or, o.UserID")
                         .arg(sumOf("t.cashpmo"), sumOf("t.cheque"), sumOf("t.card"), sumOf("t.received"))
            << QVariantList{m_day, m_day, m_day};

        // One row per tender for one collector's day. A receipt counts under a tender only when
        // its amount there is nonzero, so a receipt paid partly in cash and partly by card counts
        // once in each.
        const QString tenders =
            receivedQuery
            + QStringLiteral(", d AS (SELECT * FROM t WHERE CutOffDate = ?::date AND UserID = ?) "
                             "SELECT 'Cash', count(*) FILTER (WHERE cash <> 0), %1 FROM d UNION ALL "
                             "SELECT 'Cheque', count(*) FILTER (WHERE cheque <> 0), %2 FROM d UNION ALL "
                             "SELECT 'Card', count(*) FILTER (WHERE card <> 0), %3 FROM d")
                  .arg(sumOf("cash"), sumOf("cheque"), sumOf("card"));
        QTest::newRow("Daily Summary Report, tenders")
            << "DailySummaryReport.rpt" << QVariantList{day, m_collector, hospitalAddress} << "Tenders"
            << QStringList{"tender", "receipts", "amount"} << tenders << QVariantList{m_day, m_collector};
        QTest::newRow("Daily Cash Summary Report, tenders")
            << "DailyReportSummary.rpt" << QVariantList{day, day, m_collector, 0, hospitalName, hospitalAddress}
            << "Tenders" << QStringList{"tender", "receipts", "amount"} << tenders
            << QVariantList{m_day, m_collector};

        // The same query serves all three card reports, which show the same four columns under
        // different table names.
        const QString cards =
            cardsQuery + QStringLiteral("SELECT ccnumber, ORNumber, status, %1 FROM k").arg(money("amount"));
        QTest::newRow("Credit Card Report")
            << "CreditCardReport.rpt" << QVariantList{day, day} << "CardPayments"
            << QStringList{"ccnumber", "ornumber", "status", "amount"} << cards << QVariantList{m_day};
        QTest::newRow("Credit Card Report by bank")
            << "CreditCardReportByCard.rpt" << QVariantList{day, day} << "CardPayments"
            << QStringList{"ccnumber", "ornumber", "status", "amount"} << cards << QVariantList{m_day};
        QTest::newRow("Credit Card Transactions of the card report window")
            << "ReportCreditCardTrans.rpt" << QVariantList{day, hospitalName, hospitalAddress, userName}
            << "Transactions" << QStringList{"ccnumber", "ornumber", "status", "amount"} << cards
            << QVariantList{m_day};
    }

    // Shared body of the data rows above.
    void theReportsCountWhatTheReceiptsBroughtIn()
    {
        QFETCH(QString, templateName);
        QFETCH(QVariantList, values);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QString, query);
        QFETCH(QVariantList, queryValues);
        QVERIFY(openReport(templateName, values));
        const QList<QStringList> shown = shownRows(*Module1::gReport, table, columns);
        // An empty table would match an empty query and pass, so the report must show rows.
        QVERIFY(!shown.isEmpty());
        // Both sides are sorted because neither the report nor the query promises an order.
        QCOMPARE(sorted(shown), sorted(queriedRows(m_owner, query, queryValues)));
    }

    // The reports by line add up, receipt by receipt, to what each receipt brought in: a cancelled
    // card payment is a line of its own at minus its amount. The breakdowns list a cancelled
    // receipt as one row, "Cancelled" with 0.00; the collection by source leaves it out.
    void theLinesAddUpToWhatEachReceiptBroughtIn_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QVariantList>("selectionValues");
        // Whether the report shows a cancelled receipt as a row of its own.
        QTest::addColumn<bool>("listsCancelled");
        const QString day = dayText();
        QTest::newRow("Daily Breakdown Report")
            << "DailyBreakdownReport.rpt" << QVariantList{day, m_collector, hospitalAddress} << "Lines"
            << QStringList{"or_number", "net", "revenue"} << "CutOffDate = ?::date AND UserID = ?"
            << QVariantList{m_day, m_collector} << true;
        // Covers the whole month, so the cancelled receipt of the saved day must still appear.
        QTest::newRow("Daily Breakdown Report, date range")
            << "DailyBreakdownReportDateRange.rpt" << QVariantList{firstDay(), lastDay(), QString(), hospitalAddress}
            << "Breakdown" << QStringList{"ornumber", "net", "description"}
            << "CutOffDate BETWEEN ?::date AND ?::date" << QVariantList{firstDay(), lastDay()} << true;
        // False here: the source collection report leaves cancelled receipts out, so no Cancelled
        // row may appear.
        QTest::newRow("Withholding/Source Collection")
            << "withholdingatsourcecollection.rpt" << QVariantList{day, userName, hospitalAddress} << "Lines"
            << QStringList{"or_number", "net", "description"} << "CutOffDate = ?::date" << QVariantList{m_day}
            << false;
    }

    void theLinesAddUpToWhatEachReceiptBroughtIn()
    {
        QFETCH(QString, templateName);
        QFETCH(QVariantList, values);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QString, selection);
        QFETCH(QVariantList, selectionValues);
        QFETCH(bool, listsCancelled);
        QVERIFY(openReport(templateName, values));
        const QList<QStringList> lines = shownRows(*Module1::gReport, table, columns);
        QStringList cancelledRows;
        for (const QStringList &line : lines) {
            // Each shown row marked Cancelled in its third column becomes "number net", such as a
            // number followed by " 0.00".
            if (line.at(2) == QLatin1String("Cancelled"))
                cancelledRows << line.at(0) + u' ' + line.at(1);
        }

        // Each receipt's received amount comes from the query. Cancelled receipts become the
        // expected "number 0.00" rows, and the others go into received, keyed by number.
        QMap<QString, Currency> received;
        QStringList cancelled;
        for (const QStringList &row :
             queriedRows(m_owner, receivedQuery + "SELECT RefNum, received, status FROM t WHERE " + selection,
                         selectionValues)) {
            if (row.at(2) == QLatin1String("Cancelled"))
                cancelled << row.at(0) + QStringLiteral(" 0.00");
            else
                received.insert(row.at(0), Currency::fromText(row.at(1)));
        }
        // Without a cancelled receipt in the selection, the check of cancelled rows would prove
        // nothing.
        QVERIFY(!cancelled.isEmpty());
        // Compared in order, and a report that leaves cancelled receipts out must show none.
        QCOMPARE(cancelledRows, listsCancelled ? cancelled : QStringList());

        // Lines are summed per number. Cancelled numbers are then removed, because their 0.00 row
        // is a marker rather than a receipt line.
        QMap<QString, Currency> nets = netPerReceipt(lines);
        for (const QString &number : std::as_const(cancelled))
            nets.remove(number.section(u' ', 0, 0));
        // A receipt without a line left (none here) would be missing from the report; none is.
        QCOMPARE(nets.keys(), received.keys());
        // For example, the demo receipt's lines of 750.00 and its cancelled card line of -500.00
        // must net to the 250.00 it brought in.
        for (auto it = received.cbegin(); it != received.cend(); ++it)
            QVERIFY2(nets.value(it.key()) == it.value(),
                     qPrintable(it.key() + ": " + nets.value(it.key()).toText() + " against " + it.value().toText()));
    }

    // The reports that show a day both by revenue and by tender or collector give one total.
    void theRevenueTotalsAreTheCollectionTotals()
    {
        // Two expected totals from receivedQuery: the whole day, and the saved collector's share
        // of it.
        const QString dayTotal = queriedValue(
            m_owner, receivedQuery + "SELECT " + sumOf("received") + " FROM t WHERE CutOffDate = ?::date", {m_day});
        const QString collectorTotal = queriedValue(
            m_owner,
            receivedQuery + "SELECT " + sumOf("received") + " FROM t WHERE CutOffDate = ?::date AND UserID = ?",
            {m_day, m_collector});

        // The Daily Summary covers one collector, so both its revenue and tender totals must equal
        // that collector's total.
        QVERIFY(openReport("DailySummaryReport.rpt", {dayText(), m_collector, hospitalAddress}));
        const Currency revenues = totalOf(shownRows(*Module1::gReport, "Revenues", {"net"}), 0);
        const Currency tenders = totalOf(shownRows(*Module1::gReport, "Tenders", {"amount"}), 0);
        QCOMPARE(revenues.toText(), tenders.toText());
        QCOMPARE(revenues, amountOf(collectorTotal));

        // Total collection of the day covers every collector, so it is held to the whole day's
        // total.
        QVERIFY(openReport("totalcollectionoftheday.rpt", {dayText(), userName, hospitalAddress}));
        const Currency byRevenue = totalOf(shownRows(*Module1::gReport, "Revenues", {"net"}), 0);
        const Currency byCollector = totalOf(shownRows(*Module1::gReport, "Collectors", {"total"}), 0);
        QCOMPARE(byRevenue.toText(), byCollector.toText());
        QCOMPARE(byRevenue, amountOf(dayTotal));
    }

    // The card money of the collection reports is the card reports' money of the day's receipts:
    // the card report adds only the miscellaneous collections' card payments, which issue no
    // receipt.
    void theCardTotalIsTheCardReportsTotal()
    {
        QVERIFY(openReport("CashiersDailySummaryReport.rpt", {dayText(), dayText(), hospitalAddress, userName}));
        // Card totals per collector, summed over all collectors of the day.
        const Currency collected = totalOf(shownRows(*Module1::gReport, "Collectors", {"card"}), 0);
        QVERIFY(openReport("CreditCardReport.rpt", {dayText(), dayText()}));
        const Currency reported = totalOf(shownRows(*Module1::gReport, "CardPayments", {"amount"}), 0);
        // Card payments with no receipt behind them, which only the card report includes.
        const Currency miscellaneous = amountOf(
            queriedValue(m_owner, cardsQuery + "SELECT " + sumOf("amount") + " FROM k WHERE miscellaneous", {m_day}));
        // A nonzero miscellaneous amount is required, so the sum really tests the gap between the
        // two reports.
        QVERIFY(miscellaneous != Currency());
        // Collected card money plus the miscellaneous card payments must give the card report's
        // total.
        QCOMPARE((collected + miscellaneous).toText(), reported.toText());
    }

    // The receipt inquiry lists every receipt of the day with its status as it stands.
    void theInquiryListsEveryReceiptAsItStands()
    {
        QList<QStringList> listed;
        // The inquiry procedure is called with the day text, an empty value and "0". Its rows are
        // read until eof by their "Receipt #" and "Status" columns.
        for (Database::Recordset rows = Module1::gConnection.callProcedure(
                 QStringLiteral("BILLING..spCash_InquiryList"), {dayText(), QString(), QStringLiteral("0")});
             !rows.eof(); rows.moveNext())
            listed << QStringList{rows.text(QStringLiteral("Receipt #")), rows.text(QStringLiteral("Status"))};
        // The expected list keeps cancelled receipts, with the status name receivedQuery gives
        // them.
        const QList<QStringList> expected = queriedRows(
            m_owner, receivedQuery + "SELECT RefNum, status FROM t WHERE CutOffDate = ?::date", {m_day});
        QCOMPARE(sorted(listed), sorted(expected));
    }

    // The cash position takes, as the day's receipts, what they brought in.
    void theCashPositionTakesWhatTheReceiptsBroughtIn()
    {
        const Database::Recordset series = Module1::gConnection.callProcedure(
            QStringLiteral("BILLING..spCash_CashPositionReceiptSeries"), {dayText()});
        // The procedure must return at least one row; only the first row's ReceiptAmount is read.
        QVERIFY(!series.eof());
        // Compared as Currency, so the two texts need not be formatted alike.
        QCOMPARE(Currency::fromText(series.text(QStringLiteral("ReceiptAmount"))),
                 Currency::fromText(queriedValue(
                     m_owner, receivedQuery + "SELECT coalesce(sum(received), 0) FROM t WHERE CutOffDate = ?::date",
                     {m_day})));
    }

    // The principal OR summary shown from its window counts the principal OR's receipts as the
    // collection reports do, and its total in words says that total.
    void thePrincipalORSummaryCountsAsTheReportsDo()
    {
        // Expected figures over the principal OR's receipts that are not cancelled. In column
        // order they are cashpmo, cheque, received for batch '1' and '2', counts for each batch,
        // and the total. There is no GROUP BY, so there is exactly one row.
        const QList<QStringList> expected = queriedRows(
            m_owner,
            receivedQuery
                + "SELECT coalesce(sum(cashpmo), 0), coalesce(sum(cheque), 0), "
                  "coalesce(sum(received) FILTER (WHERE Batch = '1'), 0), "
                  "coalesce(sum(received) FILTER (WHERE Batch = '2'), 0), count(*) FILTER (WHERE Batch = '1'), "
                  "count(*) FILTER (WHERE Batch = '2'), coalesce(sum(received), 0) "
                  "FROM t WHERE principal_or = ? AND status <> 'Cancelled'",
            {principalOR});
        QCOMPARE(expected.size(), 1);
        const QStringList &sums = expected.first();
        // A zero total would make the amount and words checks trivial.
        QVERIFY(Currency::fromText(sums.at(6)) != Currency());

        // Set before the window is built.
        Module1::gPrincipalOR = principalOR;
        frmPrincipalOR window;
        QVERIFY(showTakingKeys(&window));
        std::shared_ptr<Report> report;
        // The callback runs on the modal viewer opened by the View button. It keeps that viewer's
        // report source and closes the viewer, so the click can return.
        ModalDriver driver;
        driver.then([&](QWidget *viewer) {
            report = static_cast<frmReport *>(viewer)->crvReport()->reportSource();
            viewer->close();
        });
        QTest::mouseClick(control<QPushButton>(&window, "cmdView"), Qt::LeftButton);
        // Polls until the callback has run; without a report the parameter reads below could not
        // start.
        QTRY_VERIFY(driver.finished());
        QVERIFY(report);
        // No message box may come up while the summary opens.
        QVERIFY(m_messages->shown.isEmpty());
        // Reads a report parameter's value as text by its name.
        const auto given = [&](const char *name) {
            return report->parameterField(QLatin1String(name))->value().toString();
        };
        QCOMPARE(Currency::fromText(given("CASHAMOUNT")), Currency::fromText(sums.at(0)));
        QCOMPARE(Currency::fromText(given("CHECKAMOUNT")), Currency::fromText(sums.at(1)));
        QCOMPARE(Currency::fromText(given("BATCHAMOUNT1")), Currency::fromText(sums.at(2)));
        QCOMPARE(Currency::fromText(given("BATCHAMOUNT2")), Currency::fromText(sums.at(3)));
        // Batch counts are compared as text, as the query returns them.
        QCOMPARE(given("BATCHCOUNT1"), sums.at(4));
        QCOMPARE(given("BATCHCOUNT2"), sums.at(5));
        // The total in words must be what ORStyles::AmountInWords makes of the queried total.
        QCOMPARE(given("AMOUNTINWORDS"), ORStyles::AmountInWords(Currency::fromText(sums.at(6))));
    }
};

// Test entry point for this class. QtTest runs initTestCase first and then the private slots in
// the order they are declared.
CASHIER_TEST_MAIN(DayAgreementTest)
#include "tst_dayagreement.moc"
