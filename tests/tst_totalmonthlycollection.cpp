#include "TestMain.h"
#include "TestHelpers.h"
#include "CollectionDay.h"
#include "Control.h"
#include "DraftBuilder.h"
#include "PdfText.h"
#include "RacingSaves.h"
#include "ReceiptLines.h"
#include "ReportDay.h"
#include "ReportViewers.h"
#include "TestConnection.h"
#include "WindowFocus.h"

#include "core/ReceiptReversal.h"
#include "platform/VBValue.h"
#include "platform/report/Report.h"
#include "reports/frmTotalMonthlyCollection.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

using ReportEngine::Report;

namespace {

const QString hospital = QStringLiteral("San Isidro General Hospital");
const QString address = QStringLiteral("Rizal St. & Luna Ave., \"Poblacion\"");
const QStringList parameterNames = {"HOSPITAL", "HOSPITALADDRESS", "REPORTDATE", "HEADCASHIER", "RECEIPTSUSED"};

QString orNumber(int number)
{
    return QStringLiteral("OR%1A").arg(number, 7, 10, QLatin1Char('0'));
}

// The month's collection day by day, worked out from the receipt masters and their lines alone:
// date, receipts that count, cancelled, cash, cheques, cards, money orders, total; amounts to the
// centavo. A cancelled receipt brings in nothing; an adjusted one what its lines and their
// reversals leave, in cash; cheques, cards and money orders count on an issued receipt only.
QStringList collectionOnFile(const Database::Connection &owner, const QDate &month)
{
    const Database::Recordset rows = owner.execute(
        QStringLiteral(
            "WITH r AS ("
            "  SELECT m.CutOffDate, m.Status,"
            "         CASE WHEN m.Status IS NULL THEN m.Amount WHEN m.Status = 'C' THEN 0"
            "              ELSE (SELECT coalesce(sum(d.NetAmount), 0) FROM billing.tbCashORDetail d WHERE d.RefNum = m.RefNum)"
            "         END AS received,"
            "         CASE WHEN m.Status IS NULL THEN coalesce(m.CheckAmount, 0) ELSE 0 END AS checks,"
            "         CASE WHEN m.Status IS NULL THEN coalesce(m.CardAmount, 0) ELSE 0 END AS card,"
            "         CASE WHEN m.Status IS NULL THEN m.PMOAmount ELSE 0 END AS pmo"
            "  FROM billing.tbCashORMaster m"
            "  WHERE date_trunc('month', m.CutOffDate) = date_trunc('month', ?::date))"
            "SELECT concat_ws('|', to_char(CutOffDate, 'MM/DD/YYYY'), count(*) FILTER (WHERE Status IS DISTINCT FROM 'C'),"
            "       count(*) FILTER (WHERE Status = 'C'), to_char(sum(received - checks - card - pmo), 'FM999,990.00'),"
            "       to_char(sum(checks), 'FM999,990.00'), to_char(sum(card), 'FM999,990.00'),"
            "       to_char(sum(pmo), 'FM999,990.00'), to_char(sum(received), 'FM999,990.00')) AS line "
            "FROM r GROUP BY CutOffDate ORDER BY CutOffDate"),
        {month});
    QStringList lines;
    for (Database::Recordset row = rows; !row.eof(); row.moveNext())
        lines << row.text(QStringLiteral("line"));
    return lines;
}

// The same, as the report's procedure gives it and the report shows it.
QStringList collectionReported(const QDate &month)
{
    QStringList lines;
    for (Database::Recordset row = Module1::gConnection.callProcedure(
             QStringLiteral("BILLING..fnCash_TotalMonthlyCollection"), {month});
         !row.eof(); row.moveNext()) {
        QStringList values{VB::DateText(VB::CDate(row.text(QStringLiteral("CollectionDate"))).date()),
                           row.text(QStringLiteral("Receipts")), row.text(QStringLiteral("Cancelled"))};
        for (const char *column : {"Cash", "Checks", "Card", "PMO", "Total"})
            values << VB::FormatNumber2(Currency::fromText(row.text(QLatin1String(column))).toDouble());
        lines << values.join(u'|');
    }
    return lines;
}

// The grand totals of the lines, as the report's TOTAL line shows them.
QStringList totalsOf(const QStringList &lines)
{
    int receipts = 0;
    int cancelled = 0;
    QList<Currency> amounts(5);
    for (const QString &line : lines) {
        const QStringList values = line.split(u'|');
        receipts += values[1].toInt();
        cancelled += values[2].toInt();
        for (int i = 0; i < 5; ++i)
            amounts[i] += Currency::fromText(values[3 + i]);
    }
    QStringList totals{QString::number(receipts), QString::number(cancelled)};
    for (const Currency amount : amounts)
        totals << VB::FormatNumber2(amount.toDouble());
    return totals;
}

} // namespace

// The total monthly collection window against the real server: leaving the month picker gives the
// month's receipts used; "&View Report" opens the report with its five values by position and
// shows it beside the program; the report's days and totals agree, to the centavo, with the
// receipts on file, cancelled and adjusted ones counted as every collection report counts them.
class TotalMonthlyCollectionTest : public QObject, private ReportDaySteps
{
    Q_OBJECT

    QTemporaryDir m_files;
    Database::Connection m_owner;
    std::unique_ptr<HospitalTables> tables;
    std::unique_ptr<frmTotalMonthlyCollection> window;

    QDateEdit *picker() const { return control<QDateEdit>(window.get(), "dtpReportDate"); }
    QLineEdit *field(const QString &name) const { return control<QLineEdit>(window.get(), name); }
    QPushButton *button(const QString &name) const { return control<QPushButton>(window.get(), name); }

    // The month picked and Enter pressed: the focus moves on to the receipts.
    void pickMonth(const QDate &month)
    {
        picker()->setFocus();
        picker()->setDate(month);
        QTest::keyClick(picker(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), field("txtReceipt"));
    }

    // "&View Report" clicked: the window closes and the report shown beside it is written to PDF;
    // the text of the PDF.
    QString viewReport()
    {
        QTest::mouseClick(button("cmdView"), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return !window->isVisible(); }) || !Module1::gReport)
            return QString();
        const QString pdf = m_files.filePath(QStringLiteral("%1.pdf").arg(QString::fromUtf8(QTest::currentDataTag())));
        Module1::gReport->exportPdf(pdf);
        return PdfText(pdf);
    }

    QStringList givenValues() const
    {
        if (!Module1::gReport)
            return {};
        QStringList given;
        for (const QString &name : parameterNames)
            given << VB::TextOf(Module1::gReport->parameterField(name)->value());
        return given;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        tables = std::make_unique<HospitalTables>();
        saveReportDay(*tables);
        close();
        messages = std::make_unique<MessageRecorder>();
        Module1::gHospitalName = hospital;
        Module1::gHospitalAddress = address;
        Module1::gHeadCashierID = QStringLiteral("0201");
        Module1::gCutOffDate = QDate(2027, 2, 3);
        m_owner = TestDatabase::openAsOwner();

        // February 2027: on the 3rd 100.25 that stands and 33.33 cancelled; on the 17th 250.50 +
        // 49.75 and 0.01 that stand and 60.00 adjusted, every line reversed, which stays a receipt
        // but brings in nothing. So 4 receipts count, 1 is cancelled, and 400.51 came in, in cash.
        struct Saved { QDate day; int number; QList<double> lines; };
        const QList<Saved> receipts = {{QDate(2027, 2, 3), 810001, {100.25}},
                                       {QDate(2027, 2, 3), 810002, {33.33}},
                                       {QDate(2027, 2, 17), 810010, {250.50, 49.75}},
                                       {QDate(2027, 2, 17), 810011, {0.01}},
                                       {QDate(2027, 2, 17), 810012, {60.00}}};
        for (const Saved &receipt : receipts) {
            Module1::gCutOffDate = receipt.day;
            ReceiptDraft draft = CashReceipt(orNumber(receipt.number), QStringLiteral("PAYOR %1").arg(receipt.number));
            for (const double amount : receipt.lines)
                AddTypedLine(draft, QStringLiteral("M-%1-%2").arg(receipt.number).arg(amount), amount);
            PayInCash(draft);
            const CollectionDay receiptDay(Module1::gCashierID, receipt.day);
            const std::vector<SaveOutcome> saved =
                SaveAtOnce(TestConnection::open(), Module1::CurrentSaveSession(), {draft}, Module1::gORNumber);
            QVERIFY2(saved[0].saved, qPrintable(saved[0].error));
        }
        const Database::Connection undoneBy = supervisor();
        ReceiptReversal(undoneBy, Module1::CurrentUndoSession(), orNumber(810002), ReceiptReversal::Mode::Cancel)
            .run(receiptLines(Module1::gConnection, orNumber(810002), QStringLiteral("O")));
        ReceiptReversal(undoneBy, Module1::CurrentUndoSession(), orNumber(810012), ReceiptReversal::Mode::Adjust)
            .run(receiptLines(Module1::gConnection, orNumber(810012), QStringLiteral("O")));
    }

    void init()
    {
        messages->clear();
        Module1::gReport.reset();
        window = std::make_unique<frmTotalMonthlyCollection>();
        QVERIFY(showTakingKeys(window.get()));
    }

    void cleanupTestCase() { tables.reset(); }

    void cleanup()
    {
        window.reset();
        closeViewers();
        Module1::gReport.reset();
    }

    // One case per month: February 2027 as worked out by hand; December 2026 with the demo's
    // receipts and the report day's (a cheque, cards, a second collector, one receipt cancelled, one
    // adjusted and one item refunded); June 2026 without receipts, whose totals are zero.
    // The receipts used, the five values given, the days and totals against the receipts on file,
    // and the report's text.
    void theMonthIsReported_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QString>("receipts");
        QTest::addColumn<QStringList>("days");
        QTest::newRow("February 2027")
            << QDate(2027, 2, 1) << "OR0810001A - OR0810002A, OR0810010A - OR0810012A"
            << QStringList{"02/03/2027|1|1|100.25|0.00|0.00|0.00|100.25",
                           "02/17/2027|3|0|300.26|0.00|0.00|0.00|300.26"};
        QTest::newRow("December 2026") << QDate(2026, 12, 1) << QString() << QStringList();
        QTest::newRow("June 2026") << QDate(2026, 6, 1) << "" << QStringList();
    }

    void theMonthIsReported()
    {
        QFETCH(QDate, month);
        QFETCH(QString, receipts);
        QFETCH(QStringList, days);
        QCOMPARE(picker()->date(), QDate(2026, 12, 16));
        QCOMPARE(field("txtCollectorName")->text(), "Ana Santos");

        pickMonth(month.addDays(12));
        const QStringList onFile = collectionOnFile(m_owner, month);
        if (!days.isEmpty())
            QCOMPARE(onFile, days);
        QCOMPARE(collectionReported(month), onFile);
        if (!receipts.isNull())
            QCOMPARE(field("txtReceipt")->text(), receipts);
        const QString used = field("txtReceipt")->text();

        const QString text = viewReport();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).prompt));
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(window->SelectedDate(), VB::DateText(month));
        QCOMPARE(givenValues(), (QStringList{hospital.toUpper(), address, VB::DateText(month), "Ana Santos", used}));
        QTRY_VERIFY(viewerShown("Total Monthly Collection"));

        QStringList expected{hospital.toUpper(), address, QStringLiteral("TOTAL MONTHLY COLLECTION"),
                             month.toString(QStringLiteral("MMMM yyyy")).toUpper(), QStringLiteral("Ana Santos"), used,
                             totalsOf(onFile).join(u' ')};
        for (const QString &line : onFile)
            expected << QStringList(line.split(u'|')).join(u' ');
        if (onFile.isEmpty())
            expected << QStringLiteral("0 0 0.00 0.00 0.00 0.00 0.00") << QStringLiteral("No receipts were issued");
        for (const QString &part : std::as_const(expected))
            QVERIFY2(text.contains(part), qPrintable(part + " missing from:\n" + text));
    }

    // Another month replaces the receipts text; what is typed afterwards is printed as typed,
    // quotes, ampersands, angle brackets and double braces included, cut to its first 254
    // characters.
    void theReceiptsAsTypedArePrinted()
    {
        pickMonth(QDate(2026, 12, 5));
        QVERIFY(!field("txtReceipt")->text().isEmpty());
        pickMonth(QDate(2027, 2, 5));
        QCOMPARE(field("txtReceipt")->text(), "OR0810001A - OR0810002A, OR0810010A - OR0810012A");

        const QString typed = QStringLiteral("O'Brien & \"Sons\" <b>{{HOSPITAL}}</b> ");
        // No hyphens: the PDF's text reader joins a word hyphenated at the end of a line.
        const QString longText = typed + QStringLiteral("OR0000001A to OR0000002A, ").repeated(12);
        field("txtReceipt")->setText(longText);
        const QString text = viewReport();
        QCOMPARE(givenValues().value(4), longText.left(254));
        QVERIFY2(text.contains(longText.left(254)), qPrintable(text));
        QVERIFY2(!text.contains(longText.left(255)), qPrintable(text));
    }

    // With no head cashier on file the name is empty, and the report gets it empty.
    void noHeadCashierGivesAnEmptyName()
    {
        Module1::gHeadCashierID = QStringLiteral("9999");
        window = std::make_unique<frmTotalMonthlyCollection>();
        QVERIFY(showTakingKeys(window.get()));
        Module1::gHeadCashierID = QStringLiteral("0201");
        QCOMPARE(field("txtCollectorName")->text(), QString());
        viewReport();
        QCOMPARE(givenValues().value(3), QString());
    }

    // "&Cancel" and Esc close the window with no month chosen and open no report.
    void cancelChoosesNoMonth_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }

    void cancelChoosesNoMonth()
    {
        QFETCH(bool, escape);
        pickMonth(QDate(2027, 2, 1));
        QCOMPARE(window->SelectedDate(), "02/01/2027");
        if (escape)
            QTest::keyClick(field("txtReceipt"), Qt::Key_Escape);
        else
            QTest::mouseClick(button("cmdCancel"), Qt::LeftButton);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(window->SelectedDate(), QString());
        QVERIFY(!Module1::gReport);
        QVERIFY(messages->shown.isEmpty());
    }
};

CASHIER_TEST_MAIN(TotalMonthlyCollectionTest)
#include "tst_totalmonthlycollection.moc"
