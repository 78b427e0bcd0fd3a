#include "TestMain.h"
#include "HospitalTables.h"
#include "ReportDay.h"

#include "platform/Connection.h"
#include "platform/VBValue.h"

#include <memory>

// The day the report tests read: what its fixture says of it is what the database holds.
class ReportDayTest : public QObject, private ReportDaySteps
{
    Q_OBJECT

    std::unique_ptr<HospitalTables> tables;
    ReportDayReceipts day;

    // The first column of the query's rows, as text.
    QStringList column(const QString &sql, const QVariantList &values) const
    {
        QStringList texts;
        for (Database::Recordset rows = tables->owner().execute(sql, values); !rows.eof(); rows.moveNext())
            texts << VB::TextOf(rows.value(0));
        return texts;
    }

    QString dayText() const { return day.day.toString(Qt::ISODate); }
    // The day's receipt numbers as an array value.
    QString receiptArray() const { return u'{' + day.receipts.join(u',') + u'}'; }

private slots:
    void initTestCase()
    {
        tables = std::make_unique<HospitalTables>();
        day = saveReportDay(*tables);
    }

    void cleanupTestCase() { tables.reset(); }

    // Every receipt the program saved is listed, once, on the day, and the two collectors issued
    // them; the demo's receipts of the day are the only others.
    void theDayHoldsTheListedReceipts()
    {
        QCOMPARE(day.receipts.size(), 9);
        QStringList listed = day.receipts;
        listed.sort();
        listed.removeDuplicates();
        QCOMPARE(listed.size(), day.receipts.size());
        QCOMPARE(column("SELECT RefNum FROM billing.tbCashORMaster WHERE SaveKey IS NOT NULL ORDER BY RefNum", {}),
                 listed);
        QCOMPARE(column("SELECT DISTINCT CutOffDate::text FROM billing.tbCashORMaster WHERE RefNum = ANY (?::varchar[])",
                        {receiptArray()}),
                 QStringList({dayText()}));
        QCOMPARE(column("SELECT DISTINCT UserID FROM billing.tbCashORMaster WHERE RefNum = ANY (?::varchar[]) "
                        "ORDER BY 1",
                        {receiptArray()}),
                 QStringList({day.collector, day.secondCollector}));
        QCOMPARE(day.collector, "0101");
        QVERIFY(day.secondCollector != day.collector);
    }

    // The cancelled receipt is "C" and the adjusted one "A", each with every line reversed; every
    // other receipt stands.
    void oneReceiptIsCancelledAndOneAdjusted()
    {
        QStringList expected;
        for (const QString &number : std::as_const(day.receipts))
            expected << QLatin1String(number == day.cancelled ? "C" : number == day.adjusted ? "A" : "");
        QStringList statuses;
        for (const QString &number : std::as_const(day.receipts))
            statuses << column("SELECT coalesce(Status, '') FROM billing.tbCashORMaster WHERE RefNum = ?", {number});
        QCOMPARE(statuses, expected);
        for (const QString &number : {day.cancelled, day.adjusted}) {
            const QStringList lines = column("SELECT count(*) FILTER (WHERE ReversalOf IS NULL) "
                                             "|| '|' || count(*) FILTER (WHERE ReversalOf IS NOT NULL) "
                                             "|| '|' || sum(NetAmount) FROM billing.tbCashORDetail WHERE RefNum = ?",
                                             {number})
                                          .value(0)
                                          .split(u'|');
            QVERIFY2(lines.value(0).toInt() > 0, qPrintable(number));
            QCOMPARE(lines.value(1), lines.value(0));
            QCOMPARE(lines.value(2).toDouble(), 0.0);
        }
    }

    // One line of the day is refunded, on the refunded receipt, whose amount it lowered.
    void oneItemIsRefunded()
    {
        QCOMPARE(column("SELECT d.RefNum FROM billing.tbCashORDetail d JOIN billing.tbCashORMaster m "
                        "ON m.RefNum = d.RefNum WHERE m.CutOffDate = ?::date AND d.RefundOf IS NOT NULL",
                        {dayText()}),
                 QStringList({day.refunded}));
        QVERIFY(day.refunded != day.cancelled && day.refunded != day.adjusted);
        // The receipt has no overall discount: its amount is what its lines and refund line net.
        QCOMPARE(column("SELECT (m.Amount = (SELECT sum(d.NetAmount) FROM billing.tbCashORDetail d "
                        "WHERE d.RefNum = m.RefNum))::text FROM billing.tbCashORMaster m WHERE m.RefNum = ?",
                        {day.refunded}),
                 QStringList({"true"}));
    }

    // The senior's medicines were sold VAT-exempt, on a receipt that stands.
    void aSeniorsMedicinesAreVatExempt()
    {
        const QStringList exempted = column(
            "SELECT DISTINCT t.RefNum FROM billing.tbCashTransaction t JOIN billing.tbCashORMaster m "
            "ON m.RefNum = t.RefNum WHERE t.VatExempt AND m.Status IS NULL AND m.SeniorID <> '' "
            "AND m.RefNum = ANY (?::varchar[])",
            {receiptArray()});
        QCOMPARE(exempted.size(), 1);
    }

    // The payor with quotes, an ampersand, angle brackets and braces is stored as typed but for
    // the apostrophe, which the save stores as a grave accent, on one receipt and its card payment.
    void theOddPayorKeepsItsMarks()
    {
        QCOMPARE(day.oddPayor, "O`Neil & \"Sons\" <Ltd> {{x}}");
        const QStringList numbers = column("SELECT RefNum FROM billing.tbCashORMaster WHERE PaymentFrom = ? UNION ALL "
                                           "SELECT RefNum FROM billing.tbCashCardMaster WHERE PaymentFrom = ?",
                                           {day.oddPayor, day.oddPayor});
        QCOMPARE(numbers.size(), 2);
        QCOMPARE(numbers.value(1), numbers.value(0));
        QVERIFY(day.receipts.contains(numbers.value(0)));
    }
};

CASHIER_TEST_MAIN(ReportDayTest)
#include "tst_reportday.moc"
