#include "TestMain.h"
#include "HospitalTables.h"
#include "PdfText.h"
#include "RefundItems.h"
#include "ReportDay.h"
#include "ReportQueries.h"
#include "TestConnection.h"
#include "UserSettingFlag.h"

#include "core/SessionValues.h"
#include "core/CardReversal.h"
#include "core/RefundPosting.h"
#include "platform/Currency.h"
#include "platform/VBValue.h"
#include "platform/report/Report.h"
#include "records/clsMain.h"
#include "shell/Module1.h"
#include "shell/ReportRunner.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

using ReportEngine::Report;
using Rows = QList<QStringList>;

namespace {

const QString HospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
const QString HospitalAddress = QStringLiteral("Rizal Avenue, Malolos");
const QString NoOne = QStringLiteral("9999");
// A month before any receipt of the demo or of the day.
const QString EmptyMonthStart = QStringLiteral("01/01/2025");
const QString EmptyMonthEnd = QStringLiteral("01/31/2025");
// The test's connections are signed in as the supervisor 0201, who undoes the day's receipts.
const QString Supervisor = QStringLiteral("Ana Santos");
// A receipt of the collector's that the demo holds as cancelled, from before the database
// recorded who undid a receipt.
const QString DemoCancelled = QStringLiteral("OR0000998A");
const QString DemoCancelledDate = QStringLiteral("12/11/2026");

// The template as the Reports menu opens it: from the program folder, with the menu's values.
std::shared_ptr<Report> openAsTheMenuDoes(const QString &templateName, const QVariantList &values)
{
    Module1::OpenReport(QStringLiteral("Billing"), programFile(templateName), values);
    return Module1::gReport;
}

QString money(const Database::Connection &owner, const QString &sumSql, const QVariantList &values)
{
    return owner.execute(QStringLiteral("SELECT to_char(coalesce((") + sumSql + QStringLiteral("), 0), 'FM999,999,990.00')"),
                         values)
        .value(0)
        .toString();
}

QString total(const Rows &rows, int column)
{
    Currency sum;
    for (const QStringList &row : rows)
        sum += Currency::fromText(QString(row.at(column)).remove(u','));
    return VB::FormatNumber2(sum.toDouble());
}

QString textOf(Report &report, const QString &pdf)
{
    report.exportPdf(pdf);
    return PdfText(pdf);
}

// The receipts of a period and collector, each with what it brought in: nothing for a cancelled
// receipt, what its lines and their reversing rows leave for an adjusted one, the amount a refund
// lowered for the others.
const QString PaymentsQuery = QStringLiteral(R"(
    SELECT m.RefNum,
           billing.fnCash_StatusName(m.Status),
           to_char(CASE m.Status WHEN 'C' THEN 0
                                 WHEN 'A' THEN (SELECT coalesce(sum(d.NetAmount), 0) FROM billing.tbCashORDetail d
                                                WHERE d.RefNum = m.RefNum)
                                 ELSE m.Amount END, 'FM999,999,990.00')
    FROM billing.tbCashORMaster m
    WHERE m.CutOffDate BETWEEN to_date(?, 'MM/DD/YYYY') AND to_date(?, 'MM/DD/YYYY')
      AND (coalesce(?, '') = '' OR m.UserID = ?)
    ORDER BY m.CutOffDate, m.RefNum)");

// The assessment items paid by the receipts of a period and collector, read from the paid marks:
// an item marked paid by the receipt, at what the refund window would give back for it, and an item
// refunded from a receipt that stands, at nothing. A cancelled receipt's items carry no mark.
const QString AssessmentsQuery = QStringLiteral(R"(
    WITH receipts AS (
        SELECT m.RefNum, m.CutOffDate, m.Status FROM billing.tbCashORMaster m
        WHERE m.CutOffDate BETWEEN to_date(?, 'MM/DD/YYYY') AND to_date(?, 'MM/DD/YYYY')
          AND (coalesce(?, '') = '' OR m.UserID = ?)
    ), posted AS (
        SELECT c.RefNum, c.AssessID, c.CommID, NULL::bigint AS AccountID
        FROM billing.tbCashCommunication c WHERE c.ReversalOf IS NULL
        UNION ALL
        SELECT a.RefNum, a.AssessID, NULL, a.AccountID
        FROM billing.tbCashAssessmentAccount a WHERE a.ReversalOf IS NULL
    )
    SELECT i.AssessNum, r.RefNum, i.Description, 'Paid', to_char(s."NetAmount", 'FM999,999,990.00'), r.CutOffDate,
           i.AssessID
    FROM receipts r
    JOIN billing.tbCashAssessmentItem i ON i.ORNumber = r.RefNum
    JOIN posted p ON p.RefNum = r.RefNum AND p.AssessID = i.AssessID::text
    JOIN billing.spCash_SearchReceiptDetails('0', r.RefNum, '0') s ON s."Code" = i.AssessID::text
    UNION ALL
    SELECT i.AssessNum, r.RefNum, i.Description, 'Refunded', '0.00', r.CutOffDate, i.AssessID
    FROM receipts r
    JOIN billing.tbCashRefundItem f ON f.RefNum = r.RefNum
    JOIN posted p ON p.CommID = f.CommID OR p.AccountID = f.AccountID
    JOIN billing.tbCashAssessmentItem i ON i.AssessID::text = p.AssessID
    WHERE r.Status IS DISTINCT FROM 'C'
    ORDER BY 6, 1, 2, 7)");

// The card transactions of a period: each payment with every row that names it, so that a
// reversal nets it; the payments of a cancelled receipt left out. Bank: the receipt's.
const QString CardsQuery = QStringLiteral(R"(
    SELECT CASE WHEN coalesce(btrim(m.Bank), '') = '' THEN 'NO BANK RECORDED' ELSE btrim(m.Bank) END AS Bank,
           c.CardName, to_char(c.CutOffDate, 'MM/DD/YYYY'), 'CC' || to_char(c.CardID, 'FM000000'), c.RefNum,
           to_char(sum(n.Amount), 'FM999,999,990.00'), coalesce(btrim(m.Bank), '') = '' AS NoBank
    FROM billing.tbCashCardMaster c
    JOIN billing.tbCashCardMaster n ON n.CardID = c.CardID OR n.ReversalOf = c.CardID
    LEFT JOIN billing.tbCashORMaster m ON m.RefNum = c.RefNum
    WHERE c.ReversalOf IS NULL AND coalesce(m.Status, '') <> 'C'
      AND c.CutOffDate BETWEEN to_date(?, 'MM/DD/YYYY') AND to_date(?, 'MM/DD/YYYY')
    GROUP BY c.CardID, c.CardName, c.CutOffDate, c.RefNum, m.Bank
    ORDER BY %1)");

Rows columns(const Rows &rows, const QList<int> &wanted)
{
    Rows picked;
    for (const QStringList &row : rows) {
        QStringList part;
        for (int column : wanted)
            part << row.at(column);
        picked << part;
    }
    return picked;
}

} // namespace

// The list reports of the Reports menu against a day of receipts saved by the program: each
// template opened with exactly the menu's values, its rows and totals checked against the test's
// own reading of the base tables, and its PDF read back.
class ReportsListsTest : public QObject, private ReportDaySteps
{
    Q_OBJECT

    std::unique_ptr<HospitalTables> tables;
    ReportDayReceipts day;
    QTemporaryDir m_files;

    QString pdfPath() const
    {
        return m_files.filePath(QString::fromUtf8(QTest::currentTestFunction()) + u'-'
                                + QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_') + QStringLiteral(".pdf"));
    }

    QString savedPayor(const QString &number) const
    {
        return tables->owner()
            .execute(QStringLiteral("SELECT PaymentFrom FROM billing.tbCashORMaster WHERE RefNum = ?"), {number})
            .text(QStringLiteral("PaymentFrom"));
    }

    // The periods and collectors every collector's report is tried with.
    void addCollectorPeriods()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("collector");
        QTest::addColumn<bool>("listsSome");
        const QString date = dateText(day.day);
        QTest::newRow("the collector's day") << date << date << day.collector << true;
        QTest::newRow("another collector's day") << date << date << day.secondCollector << true;
        QTest::newRow("every collector") << date << date << QStringLiteral("") << true;
        QTest::newRow("a collector nobody is") << date << date << NoOne << false;
        QTest::newRow("end before start") << date << dateText(day.day.addDays(-1)) << day.collector << false;
        QTest::newRow("a month without receipts") << EmptyMonthStart << EmptyMonthEnd << day.collector << false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "poppler-utils is not installed");
        QVERIFY(m_files.isValid());
        tables = std::make_unique<HospitalTables>();
        // The second collector, 0102, refunds one of his receipts, which the demo's rights do not
        // let him.
        SetUserSetting(QStringLiteral("0102"), QStringLiteral("Refund"));
        day = saveReportDay(*tables);
        QVERIFY(!QTest::currentTestFailed());
        Module1::gHospitalName = HospitalName;
        Module1::gHospitalAddress = HospitalAddress;
    }

    void cleanup()
    {
        Module1::gReport.reset();
        tables->restore();
    }

    void cleanupTestCase() { tables.reset(); }

    // "List Of Payments": the collector's receipts day by day, a cancelled one listed with nothing
    // received, an adjusted one with what its reversals left; an unknown collector, an end before
    // the start and a month without receipts give an empty list with a zero total.
    void listOfPayments_data() { addCollectorPeriods(); }

    void listOfPayments()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, collector);
        QFETCH(bool, listsSome);
        const QVariantList values{start, end, collector, HospitalName, HospitalAddress};
        const auto report = openAsTheMenuDoes(QStringLiteral("Issued_ORAll.rpt"), values);
        QCOMPARE(report->parameterFields().size(), values.size());

        const Rows expected = queriedRows(tables->owner(), PaymentsQuery, {start, end, collector, collector});
        const Rows shown = shownRows(*report, QStringLiteral("Payments"), {"ornumber", "status", "received"});
        QCOMPARE(shown, expected);
        QCOMPARE(!shown.isEmpty(), listsSome);

        const QString text = textOf(*report, pdfPath());
        for (const QString &part : {HospitalName, HospitalAddress, QStringLiteral("LIST OF PAYMENTS"),
                                    QStringLiteral("From %1 to %2").arg(start, end),
                                    QStringLiteral("receipts): ") + total(expected, 2)})
            QVERIFY2(text.contains(part), qPrintable(part + " missing from:\n" + text));
        for (const QStringList &row : expected)
            QVERIFY2(text.contains(row.at(0)), qPrintable(row.at(0) + " missing from:\n" + text));
    }

    // The day's cancelled receipt brings in nothing, the adjusted one nothing once its lines were
    // all reversed, the refunded one its saved lines less the refunded item; the payor with markup
    // in the name prints as it was saved.
    void listOfPaymentsCountsUndoneReceipts()
    {
        const QString date = dateText(day.day);
        const auto report = openAsTheMenuDoes(QStringLiteral("Issued_ORAll.rpt"),
                                              {date, date, day.collector, HospitalName, HospitalAddress});
        QMap<QString, QStringList> byNumber;
        for (const QStringList &row : shownRows(*report, QStringLiteral("Payments"), {"ornumber", "status", "received"}))
            byNumber.insert(row.at(0), row);
        QCOMPARE(byNumber.value(day.cancelled), QStringList({day.cancelled, "Cancelled", "0.00"}));
        QCOMPARE(byNumber.value(day.adjusted), QStringList({day.adjusted, "Adjusted", "0.00"}));
        const QString leftAfterRefund = money(
            tables->owner(),
            QStringLiteral("SELECT (SELECT sum(d.NetAmount) FROM billing.tbCashORDetail d "
                           "WHERE d.RefNum = ? AND d.RefundOf IS NULL AND d.ReversalOf IS NULL) "
                           "- (SELECT sum(f.NetAmount) FROM billing.tbCashRefundItem f WHERE f.RefNum = ?)"),
            {day.refunded, day.refunded});
        QCOMPARE(byNumber.value(day.refunded), QStringList({day.refunded, "Issued", leftAfterRefund}));

        const QString text = textOf(*report, pdfPath());
        const QString odd = savedPayor(day.receipts.at(day.receipts.size() - 2));
        QCOMPARE(odd, QString(day.oddPayor).replace(u'\'', u'`'));
        QVERIFY2(text.contains(odd), qPrintable(odd + " missing from:\n" + text));
    }

    // "List Of Payments" names who cancelled or adjusted a receipt, and when: the supervisor whose
    // sign-in undid the day's receipts, by name; a receipt undone before the database recorded who
    // did it has the moment alone; an issued receipt names no one.
    void listOfPaymentsNamesWhoUndid_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("who");
        const QString date = dateText(day.day);
        QTest::newRow("cancelled by the supervisor") << date << day.cancelled << Supervisor;
        QTest::newRow("adjusted by the supervisor") << date << day.adjusted << Supervisor;
        QTest::newRow("issued, an item refunded") << date << day.refunded << QString();
        QTest::newRow("cancelled before anyone was recorded") << DemoCancelledDate << DemoCancelled << QString();
    }

    void listOfPaymentsNamesWhoUndid()
    {
        QFETCH(QString, date);
        QFETCH(QString, number);
        QFETCH(QString, who);
        const auto report = openAsTheMenuDoes(QStringLiteral("Issued_ORAll.rpt"),
                                              {date, date, day.collector, HospitalName, HospitalAddress});
        const QString when = queriedValue(tables->owner(),
                                          QStringLiteral("SELECT coalesce(to_char(CancelDate, 'MM/DD/YYYY HH12:MI:SS AM'), '') "
                                                         "FROM billing.tbCashORMaster WHERE RefNum = ?"),
                                          {number});
        QCOMPARE(when.isEmpty(), number == day.refunded);
        QMap<QString, QStringList> byNumber;
        for (const QStringList &row : shownRows(*report, QStringLiteral("Payments"), {"ornumber", "undoneby", "undoneat"}))
            byNumber.insert(row.at(0), row);
        QCOMPARE(byNumber.value(number), QStringList({number, who, when}));

        const QString text = textOf(*report, pdfPath());
        for (const QString &part : {QStringLiteral("Cancelled / adjusted by"), who, when})
            QVERIFY2(text.contains(part), qPrintable(part + " missing from:\n" + text));
    }

    // "List of Assessments": the items the receipts paid, read against the paid marks; an empty
    // selection gives an empty list with zero totals.
    void listOfAssessments_data() { addCollectorPeriods(); }

    void listOfAssessments()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, collector);
        QFETCH(bool, listsSome);
        Rows rows;
        checkAssessments(start, end, collector, rows);
        if (!QTest::currentTestFailed())
            QCOMPARE(!rows.isEmpty(), listsSome);
    }

    // An assessment item refunded from a receipt is listed as refunded, with nothing paid, and the
    // receipt's other items stay paid.
    void aRefundedAssessmentItemIsNotPaid()
    {
        // The second collector's receipt, refunded by that collector.
        refundFirstItem(TestConnection::open(day.secondCollector, QStringLiteral("cashier2")), day.receipts.last());
        if (QTest::currentTestFailed())
            return;
        const QString date = dateText(day.day);
        Rows rows;
        checkAssessments(date, date, day.secondCollector, rows);
        if (QTest::currentTestFailed())
            return;
        QStringList statuses;
        for (const QStringList &row : rows) {
            statuses << row.at(1);
            if (row.at(1) == u"Refunded")
                QCOMPARE(row.at(2), "0.00");
        }
        QCOMPARE(statuses.count(QStringLiteral("Refunded")), 1);
        QVERIFY(statuses.count(QStringLiteral("Paid")) >= 1);
    }

    // "Credit Card Report" (Summary, exported) and "By Bank": the day's card transactions, the card
    // payment of the cancelled receipt left out, grouped by card or by the receipt's bank; an end
    // before the start and a month without receipts give an empty report with a zero total.
    void creditCardReports_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        const QString date = dateText(day.day);
        for (const QString &name : {QStringLiteral("CreditCardReport.rpt"), QStringLiteral("CreditCardReportByCard.rpt")}) {
            QTest::addRow("%s, the day", qPrintable(name)) << name << date << date;
            QTest::addRow("%s, end before start", qPrintable(name)) << name << date << dateText(day.day.addDays(-1));
            QTest::addRow("%s, a month without receipts", qPrintable(name)) << name << EmptyMonthStart << EmptyMonthEnd;
        }
    }

    void creditCardReports()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, start);
        QFETCH(QString, end);
        Rows rows;
        checkCards(templateName, start, end, rows);
        if (QTest::currentTestFailed() || start != end)
            return;
        QVERIFY(!rows.isEmpty());
        for (const QStringList &row : rows)
            QVERIFY(row.at(3) != day.cancelled);
    }

    // A card payment cancelled on its own stands at nothing, its receipt still issued.
    void aCardPaymentCancelledAloneStandsAtNothing()
    {
        const QString number = day.receipts.at(day.receipts.size() - 2);
        const QString transaction =
            tables->owner()
                .execute(QStringLiteral("SELECT 'CC' || to_char(CardID, 'FM000000') FROM billing.tbCashCardMaster "
                                        "WHERE RefNum = ? AND ReversalOf IS NULL"),
                         {number})
                .value(0)
                .toString();
        CardReversal(supervisor(), transaction, CardReversal::Mode::Cancel).run();
        const QString date = dateText(day.day);
        for (const QString &name : {QStringLiteral("CreditCardReport.rpt"), QStringLiteral("CreditCardReportByCard.rpt")}) {
            Rows rows;
            checkCards(name, date, date, rows);
            if (QTest::currentTestFailed())
                return;
            const auto found = std::find_if(rows.cbegin(), rows.cend(),
                                            [&](const QStringList &row) { return row.at(2) == transaction; });
            QVERIFY(found != rows.cend());
            QCOMPARE(found->at(5), "0.00");
        }
    }

    // The Summary is exported as a spreadsheet of its tables: it has the one table, plain columns
    // and its amount in the money format.
    void theSummaryReadsAsOneSheet()
    {
        const QString date = dateText(day.day);
        const auto report = openAsTheMenuDoes(QStringLiteral("CreditCardReport.rpt"), {date, date});
        QCOMPARE(report->tables().size(), 1);
        const ReportEngine::ReportTable *table = report->tables().first();
        const ReportEngine::TableRows rows = table->fetch(report->parameterValues());
        QCOMPARE(rows.columns, QStringList({"card", "collectiondate", "ccnumber", "ornumber", "payor", "approval",
                                            "status", "amount"}));
        QVERIFY(table->definition().format(QStringLiteral("amount")) == ReportEngine::ColumnFormat::Money);
    }

private:
    // The report's items against the paid marks, and its PDF; `rows` as (assessment, status,
    // paid) in the report's order.
    void checkAssessments(const QString &start, const QString &end, const QString &collector, Rows &rows)
    {
        const QVariantList values{start, end, collector, HospitalName, HospitalAddress};
        const auto report = openAsTheMenuDoes(QStringLiteral("CashAssessmentReport.rpt"), values);
        QCOMPARE(report->parameterFields().size(), values.size());

        const Rows expected = queriedRows(tables->owner(), AssessmentsQuery, {start, end, collector, collector});
        const Rows shown =
            shownRows(*report, QStringLiteral("Items"), {"assessnum", "ornumber", "item", "status", "paid"});
        QCOMPARE(shown, columns(expected, {0, 1, 2, 3, 4}));

        const QString text = textOf(*report, pdfPath());
        for (const QString &part : {HospitalName, HospitalAddress, QStringLiteral("LIST OF ASSESSMENTS"),
                                    QStringLiteral("From %1 to %2").arg(start, end),
                                    QStringLiteral("paid ") + total(expected, 4)})
            QVERIFY2(text.contains(part), qPrintable(part + " missing from:\n" + text));
        rows = columns(shown, {0, 3, 4});
    }

    // The card report's transactions against the base tables, and its PDF; `rows` as (bank,
    // card, number, OR, date, amount).
    void checkCards(const QString &templateName, const QString &start, const QString &end, Rows &rows)
    {
        const bool byBank = templateName.contains(QStringLiteral("ByCard"));
        const QVariantList values{start, end};
        const auto report = openAsTheMenuDoes(templateName, values);
        QCOMPARE(report->parameterFields().size(), values.size());

        const Rows all = queriedRows(tables->owner(),
                                     QString(CardsQuery).arg(byBank ? QStringLiteral("7, 1, 2, c.CutOffDate, c.CardID")
                                                                    : QStringLiteral("2, c.CutOffDate, c.CardID")),
                                     {start, end});
        const Rows expected = columns(all, byBank ? QList<int>{0, 1, 3, 4, 2, 5} : QList<int>{1, 3, 4, 2, 5});
        const QStringList shownColumns = byBank ? QStringList{"bank", "card", "ccnumber", "ornumber", "collectiondate", "amount"}
                                                : QStringList{"card", "ccnumber", "ornumber", "collectiondate", "amount"};
        QCOMPARE(shownRows(*report, QStringLiteral("CardPayments"), shownColumns), expected);

        const QString text = textOf(*report, pdfPath());
        for (const QString &part : {HospitalName, QStringLiteral("CREDIT CARD REPORT"),
                                    QStringLiteral("From %1 to %2").arg(start, end),
                                    QStringLiteral("(transactions: %1): ").arg(all.size()) + total(all, 5)})
            QVERIFY2(text.contains(part), qPrintable(part + " missing from:\n" + text));
        rows = columns(all, {0, 1, 3, 4, 2, 5});
    }

    // The receipt's first assessment item refunded, as the refund window of the session posts it.
    void refundFirstItem(const Database::Connection &session, const QString &number)
    {
        Database::Recordset rows = tables->owner().execute(
            QStringLiteral("SELECT * FROM billing.spCash_SearchReceiptDetails('0', ?, '0')"), {number});
        QVERIFY(!rows.eof());
        const RefundPosting::Item item = refundItemOf(rows);
        RefundPosting(Module1::CurrentUndoSession(), number, savedPayor(number), Module1::gMain().GetPayMentMode(number))
            .run(session, {item});
    }
};

CASHIER_TEST_MAIN(ReportsListsTest)
#include "tst_reportslists.moc"
