/*
 * Checks the six reports that are filled by parameter name against the saved receipt rows.
 * initTestCase builds the report day, saves the ballet-ticket receipts through the program's own
 * save, cancels one of them, and sets the hospital globals the reports read. Each test calls
 * run(), which calls NamedParameterReports::Show with a ModalDriver queued to answer the period
 * dialog first and then read, print and close the viewer. The Shown record it returns is compared
 * with rows queried directly as m_owner, built on receivedQuery or linesQuery. init clears the
 * recorded messages and the error log before every test, so each test sees only what its own run
 * produced.
 */
#include "TestMain.h"
#include "DraftBuilder.h"
#include "ErrorLog.h"
#include "FileSetAside.h"
#include "ModalDriver.h"
#include "PeriodAnswers.h"
#include "PdfText.h"
#include "ReceiptLines.h"
#include "ReportDayCase.h"
#include "ReportQueries.h"

#include "core/ReceiptSave.h"
#include "core/ReceiptReversal.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/TransactionGuard.h"
#include "platform/report/ParameterField.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "reports/NamedParameterReports.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/frmReport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <memory>

using NamedParameterReports::NamedReport;
using ReportEngine::Report;
using Dialog = NamedParameterReports::Dialog;

namespace {

// Given as stored; the reports that take it by name print it in capitals.
const QString hospitalName = QStringLiteral("San Isidro General Hospital");
// The capitalised form that the HOSPITAL parameters are expected to carry and the printed reports
// to show.
const QString hospitalInCapitals = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
// Quotes, an ampersand, angle brackets and double braces must all reach the PDF unchanged, because
// the tests search the printed text for this whole string.
const QString hospitalAddress = QStringLiteral("12 \"Rizal\" Ave. & <Sta. Cruz> {{x}}");
// Stored in Module1::gHeadCashierID; headCashierName is the name the head-cashier and certifying
// parameters are expected to carry.
const QString headCashier = QStringLiteral("0201");
const QString headCashierName = QStringLiteral("ANA SANTOS");
// Expected as CASHIERNAME and PREPAREDBY.
const QString cashierName = QStringLiteral("JUAN S. DELA CRUZ");
// Saved as the payor of both ballet receipts; like the address, it must come through markup
// characters intact in rows and print.
const QString balletPayor = QStringLiteral("\"Friends\" of the Ballet & <Co> {{y}}");
// The other revenue of the miscellaneous income under which ballet tickets are sold.
const QString balletTicket = QStringLiteral("MI04");

// What each receipt brought in, from the saved rows alone: a cancelled receipt nothing, an
// adjusted one what its lines and their reversals leave, any other its amount (lowered by refunds).
const QString receivedQuery = QStringLiteral(R"(
    WITH m AS (
        SELECT m.RefNum, m.CutOffDate, m.UserID, m.Status, coalesce(m.PrincipalOR, '') AS PrincipalOR,
               CASE WHEN m.Status = 'C' THEN 0
                    WHEN m.Status = 'A' THEN (SELECT coalesce(sum(d.NetAmount), 0) FROM billing.tbCashORDetail d
                                              WHERE d.RefNum = m.RefNum)
                    ELSE m.Amount END AS received
        FROM billing.tbCashORMaster m)
)");

// The lines of the receipts not cancelled, reversing and refund lines included.
const QString linesQuery = QStringLiteral(R"(
    WITH l AS (
        SELECT m.RefNum, m.CutOffDate, m.PaymentFrom, coalesce(d.AccountCode, '') AS AccountCode, d.TransCode,
               d.ItemID, d.Amount, d.DiscountAmount, d.NetAmount
        FROM billing.tbCashORDetail d JOIN billing.tbCashORMaster m ON m.RefNum = d.RefNum
        WHERE m.Status IS DISTINCT FROM 'C')
)");

// Uses English grouping with two decimals, so 2250.25 becomes "2,250.25"; this matches how the
// grand total is searched for in the PDF text.
QString moneyText(double amount)
{
    return QLocale(QLocale::English).toString(amount, 'f', 2);
}

// How the test answers a report's period dialog: the day (or any day of the month, or the range's
// start), the range's end, and the collector typed over the proposed one when given.
struct Answer
{
    // The day for day and month dialogs, or the range start for a range dialog.
    QDate first;
    // Read only by a range dialog; every other dialog ignores it.
    QDate end;
    // Disengaged leaves the proposed collector. An engaged empty string still retypes the
    // collector, to nothing.
    std::optional<QString> collector;
};

// Captures the dialog kind and the answer by value, because the step runs later, once the modal
// dialog is up and this call has long returned.
ModalDriver::Step viewReport(Dialog dialog, const Answer &answer)
{
    return [=](QWidget *window) {
        if (dialog == Dialog::Range)
            pickRange(window, answer.first, answer.end);
        else
            pickDay(window, answer.first);
        // An engaged but empty collector still overwrites the field.
        if (answer.collector)
            retypeCollector(window, *answer.collector);
        // Answering is complete only once the chosen period is viewed; without this step no viewer
        // would follow.
        viewChosenPeriod(window);
    };
}

// What a run showed in the modal viewer, read before the test closed it.
struct Shown
{
    // How many queued driver steps ran: 2 when the dialog and the viewer both appeared, 1 when
    // only the dialog did.
    int steps = 0;
    // Must be 0 after a normal run; anything else means a dialog or viewer was not closed.
    int windowsLeftOpen = 0;
    bool viewer = false;
    QString title;
    bool modal = false;
    // Both tree flags start true, so a hidden or disabled tree is reported only when a viewer
    // actually said so.
    bool groupTreeShown = true;
    bool groupTreeEnabled = true;
    // Shared ownership lets the parameters and rows be read after the viewer has closed.
    std::shared_ptr<Report> report;
    // Empty unless a viewer came up and its PDF was read.
    QString printed;
};

// Works on a copy, because remove() changes the string it is called on; "2,250.25" gives 2250.25.
double amountOf(const QString &text)
{
    return QString(text).remove(u',').toDouble();
}

// Searches the six report definitions by procedure name. An unknown name stops the whole run with
// qFatal, so a mistyped data row cannot pass quietly.
const NamedReport &reportNamed(const QString &procedure)
{
    for (const NamedReport *report :
         {&NamedParameterReports::AccountCurrentCollector, &NamedParameterReports::AccountCurrentHead,
          &NamedParameterReports::MonthlyCollection, &NamedParameterReports::BalletTicketSummary,
          &NamedParameterReports::PrincipalORList, &NamedParameterReports::MonthlyQFS}) {
        if (report->procedure == procedure)
            return *report;
    }
    qFatal("no report %s", qPrintable(procedure));
}

} // namespace

// The six reports filled by parameter name, over the report day's receipts (with ballet tickets
// sold and one such receipt cancelled): each asks for its period, shows its template in the modal
// viewer under its caption with every parameter given by name, agrees with queries of the saved
// rows written here, and prints the hospital, the period and the grand total.
class NamedReportsTest : public QObject, private ReportDayCase
{
    Q_OBJECT

    QStringList m_ballet;

    // Runs the report with its dialog answered by `answerDialog`; the viewer that comes up is read,
    // printed to PDF and closed.
    Shown run(const NamedReport &row, const ModalDriver::Step &answerDialog)
    {
        // Steps run in the order queued: the dialog answer first, then this viewer reader.
        Shown shown;
        const QString pdf = m_files.filePath(row.procedure + QStringLiteral(".pdf"));
        // Deleting the file first means a PDF left by an earlier run can never be read as this
        // run's output.
        QFile::remove(pdf);
        ModalDriver driver;
        driver.then(answerDialog);
        driver.then([&](QWidget *window) {
            auto *viewer = qobject_cast<frmReport *>(window);
            // If the second window is not the report viewer, nothing is recorded and shown.viewer
            // stays false.
            if (!viewer)
                return;
            shown.viewer = true;
            shown.title = viewer->windowTitle();
            shown.modal = viewer->isModal();
            shown.groupTreeShown = viewer->crvReport()->displayGroupTree();
            shown.groupTreeEnabled = viewer->crvReport()->enableGroupTree();
            shown.report = viewer->crvReport()->reportSource();
            // A failed export is only logged as a warning, so the exception cannot escape the
            // modal step and the viewer is still closed.
            try {
                shown.report->exportPdf(pdf);
            } catch (const RuntimeError &e) {
                qWarning("%s", qPrintable(e.description()));
            }
            // Closing the modal viewer lets Show return to this method.
            viewer->close();
        });
        // Runs the report's modal dialog and viewer with no parent; the driver steps above answer
        // them while this call blocks.
        NamedParameterReports::Show(row, nullptr);
        shown.steps = driver.stepsRun();
        shown.windowsLeftOpen = driver.windowsLeftOpen();
        // The PDF exists only if a viewer came up and was exported.
        if (shown.viewer)
            shown.printed = PdfText(pdf);
        return shown;
    }

    // A line typed by hand under the miscellaneous income's account code, with the ballet
    // ticket picked as its sub-code.
    static void addTicketLine(ReceiptDraft &draft, const QString &slip, double amount)
    {
        // AddTypedLine appends, so the last line is the new one; its codes are then overwritten to
        // make it a ballet-ticket line.
        AddTypedLine(draft, slip, amount);
        ReceiptLine &line = draft.lines.last();
        line.code = QStringLiteral("MI");
        line.itemID = balletTicket;
        line.description = QStringLiteral("BALLET TICKET");
        line.accountCode = QStringLiteral("4900");
        line.sourceID = QStringLiteral("MI");
    }

    // Through the program's save, on the report day under the collector in force: a receipt of
    // two tickets and a laboratory line, and one of a ticket that is then cancelled.
    void saveBalletTickets()
    {
        // The session supplies the receipt-number suffix. number(900001) zero-pads the counter to
        // seven digits, giving "OR0900001" followed by the suffix.
        const SaveSession session = Module1::CurrentSaveSession();
        const auto number = [&](int counter) {
            return QStringLiteral("OR%1%2").arg(counter, 7, 10, QLatin1Char('0')).arg(session.orSuffix);
        };
        ReceiptDraft sold = CashReceipt(number(900001), balletPayor);
        addTicketLine(sold, QStringLiteral("BT-0001"), 1500);
        addTicketLine(sold, QStringLiteral("BT-0002"), 750.25);
        AddTypedLine(sold, QStringLiteral("M-9001"), 100);
        // Equals 1500 + 750.25 + 100, the sum of the three lines.
        sold.cashAmount = QStringLiteral("2350.25");
        ReceiptDraft cancelled = CashReceipt(number(900002), QStringLiteral("CRUZ, ELENA G."));
        addTicketLine(cancelled, QStringLiteral("BT-0003"), 800);
        cancelled.cashAmount = QStringLiteral("800");
        // post() is handed the counter and returns the value used for the next receipt.
        double counter = 900001;
        for (const ReceiptDraft &draft : {sold, cancelled}) {
            // Each receipt is saved and committed in its own transaction before the next one is
            // posted.
            Database::TransactionGuard transaction(Module1::gConnection);
            counter = ReceiptSave(Module1::gConnection, session, draft).post(counter);
            transaction.commit();
            // Keeps save order, so first() is the receipt that sold tickets and last() is the one
            // about to be cancelled.
            m_ballet << draft.refNum;
        }
        // Cancels the second receipt as the supervisor, using the lines it was saved with; its
        // status then turns to 'C'.
        ReceiptReversal(supervisor(), Module1::CurrentUndoSession(), m_ballet.last(), ReceiptReversal::Mode::Cancel)
            .run(receiptLines(Module1::gConnection, m_ballet.last()));
    }

    // Both bounds use the report day's month. Adding one month to the first and stepping back a
    // day gives the last day, whatever the month's length.
    QDate firstOfMonth() const { return QDate(m_saved.day.year(), m_saved.day.month(), 1); }
    QDate lastOfMonth() const { return firstOfMonth().addMonths(1).addDays(-1); }

private slots:
    void initTestCase()
    {
        // If building the report day fails, nothing else is set up and every test sees that
        // failure.
        setUpReportDay();
        if (QTest::currentTestFailed())
            return;
        close();
        saveBalletTickets();
        // The reports read these globals when they fill HOSPITAL, ADDRESS and the head-cashier
        // names.
        Module1::gHospitalName = hospitalName;
        Module1::gHospitalAddress = hospitalAddress;
        Module1::gHeadCashierID = headCashier;
        // The ballet receipts were saved under the collector in force, so that collector must be
        // the report day's collector for the per-collector rows to match.
        QCOMPARE(Module1::gCashierID, m_saved.collector);
        // Message boxes are recorded from here on; init empties the recorder before each test.
        messages = std::make_unique<MessageRecorder>();
    }

    void init()
    {
        // Clears the messages and the error log, so the emptiness checks in each test see only
        // that test's run.
        messages->clear();
        QFile::remove(ErrorTrap::LogFilePath());
    }

    void cleanupTestCase() { m_tables.reset(); }

    // Each report, its dialog answered with the report day's period: its template from the program
    // folder in the modal viewer under its caption (the principal OR list under the viewer's own),
    // every parameter given its value by name, rows as the saved receipts give them, and the
    // printed report showing the hospital, the period and the grand total.
    void eachReportShowsThePeriodAsTheSavedRowsGiveIt_data()
    {
        // Each row gives the parameter values the template must receive by name, the report table
        // and columns to read, the SQL and bind values whose rows must match, the column to total,
        // and the strings the PDF must contain.
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("collector");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantList>("queryValues");
        QTest::addColumn<int>("totalColumn");
        QTest::addColumn<QStringList>("printed");

        // The month-based reports are expected to receive the first day of the month as their date
        // parameter.
        const QString month = dateText(firstOfMonth());
        // Month names are produced in the C locale and upper-cased, to match how the reports print
        // the month.
        const QString monthName = QLocale::c().toString(m_saved.day, QStringLiteral("MMMM yyyy")).toUpper();
        const QVariantList monthDays{firstOfMonth(), lastOfMonth()};
        const QString day = dateText(m_saved.day);
        // Per collector and date; the month's last day twice (remitted by then), the month's days,
        // then the collector when `collector` filters by one.
        const auto accountCurrent = [](const QString &collector) {
            return receivedQuery
                + QStringLiteral("SELECT m.UserID, to_char(m.CutOffDate, 'MM/DD/YYYY'), count(*)::text, "
                                 "(count(*) FILTER (WHERE m.Status = 'C'))::text, %1, %2, %3 "
                                 "FROM m LEFT JOIN billing.tbCashPrincipalOR p ON p.PrincipalOR = m.PrincipalOR "
                                 "WHERE m.CutOffDate BETWEEN ? AND ? %4 GROUP BY m.UserID, m.CutOffDate")
                      .arg(money("sum(m.received)"), money("coalesce(sum(m.received) FILTER (WHERE p.RemitDate <= ?), 0)"),
                           money("sum(m.received) - coalesce(sum(m.received) FILTER (WHERE p.RemitDate <= ?), 0)"),
                           collector);
        };
        // Named in the order of the query's select list, so each report column pairs with a query
        // value.
        const QStringList accountColumns{"collector_id", "collection_date", "receipts", "cancelled",
                                         "collections", "remitted",     "unremitted"};
        // Fills the placeholders in query order: remitted, unremitted, the start of BETWEEN, then
        // its end.
        const QVariantList accountValues{lastOfMonth(), lastOfMonth(), firstOfMonth(), lastOfMonth()};

        // The second collector is typed over the proposed one and bound last in the query; column
        // 4, the collections, is totalled.
        QTest::newRow("account current of a collector")
            << "ShowAccountCurrentCollector" << "ReportAccountCurrentCollector.rpt" << "Account Current" << m_saved.day
            << QDate() << m_saved.secondCollector
            << QVariantMap{{"@REPORTMONTH", month}, {"COLLECTOR", "MARIA L. REYES"},
                           {"@COLLECTORID", m_saved.secondCollector}}
            << "Days" << accountColumns
            << accountCurrent(QStringLiteral("AND m.UserID = ?"))
            << accountValues + QVariantList{m_saved.secondCollector} << 4
            << QStringList{hospitalName, monthName, "MARIA L. REYES"};
        // Empty collector, so the dialog's proposal stands; the query has no collector filter and
        // therefore covers every collector.
        QTest::newRow("account current of the head cashier")
            << "ShowAccountCurrentHead" << "ReportAccountCurrentHead.rpt" << "Account Current" << m_saved.day << QDate()
            << QString() << QVariantMap{{"@REPORTMONTH", month}, {"HEADCASHIER", headCashierName}} << "Days"
            << accountColumns << accountCurrent(QString()) << accountValues << 4
            << QStringList{hospitalName, monthName, headCashierName};
        // Grouped by account code over the month's lines that are not cancelled; column 3, the net
        // amount, is totalled.
        QTest::newRow("monthly collection by account code")
            << "ShowMonthlyCollection" << "ReportMonthlyCollectionAccountCode.rpt" << "Monthly Collection"
            << m_saved.day << QDate() << QString()
            << QVariantMap{{"@REPORTDATE", month},
                           {"HOSPITAL", hospitalInCapitals},
                           {"ADDRESS", hospitalAddress},
                           {"CASHIERNAME", cashierName}}
            << "Accounts" << QStringList{"account_code", "gross", "discount", "net"}
            << linesQuery + QStringLiteral("SELECT AccountCode, %1, %2, %3 FROM l WHERE CutOffDate BETWEEN ? AND ? "
                                           "GROUP BY AccountCode")
                                .arg(money("sum(Amount)"), money("sum(DiscountAmount)"), money("sum(NetAmount)"))
            << monthDays << 3 << QStringList{hospitalInCapitals, hospitalAddress, monthName, cashierName};
        // The only range-dialog row, spanning the whole month. Grouping by receipt sums each
        // receipt's ticket lines, and ItemID is bound to balletTicket.
        QTest::newRow("ballet tickets")
            << "ShowBalletTicketSummary" << "ReportSummaryBalletTicket.rpt" << "Summary of Payment for Ballet Ticket"
            << firstOfMonth() << lastOfMonth() << QString()
            << QVariantMap{{"@STARTDATE", month},
                           {"@ENDDATE", dateText(lastOfMonth())},
                           {"PREPAREDBY", cashierName},
                           {"CERTIFIEDCORRECT", headCashierName},
                           {"PREPAREDBYPOSITION", "Cashier"},
                           {"CERTIFIEDCORRECTPOSITION", "OIC, Cashier Section"},
                           {"HOSPITAL", hospitalInCapitals},
                           {"ADDRESS", hospitalAddress}}
            << "Tickets" << QStringList{"collection_date", "or_number", "payor", "amount"}
            << linesQuery + QStringLiteral("SELECT to_char(CutOffDate, 'MM/DD/YYYY'), RefNum, PaymentFrom, %1 FROM l "
                                           "WHERE TransCode = 'MI' AND ItemID = ? AND CutOffDate BETWEEN ? AND ? "
                                           "GROUP BY CutOffDate, RefNum, PaymentFrom")
                                .arg(money("sum(NetAmount)"))
            << QVariantList{balletTicket, firstOfMonth(), lastOfMonth()} << 3
            << QStringList{hospitalInCapitals, month, dateText(lastOfMonth()), cashierName, headCashierName,
                           "OIC, Cashier Section", balletPayor};
        // The union also keeps principal ORs registered for the day that no receipt used, with a
        // count of 0 and a total of 0 from the coalesce. The caption is the viewer's own "Report".
        QTest::newRow("principal ORs of the day")
            << "ShowPrincipalORList" << "ReportListPrincipalOR.rpt" << "Report" << m_saved.day << QDate() << QString()
            << QVariantMap{{"@REPORTDATE", day}, {"HOSPITAL", hospitalInCapitals}, {"ADDRESS", hospitalAddress}}
            << "PrincipalORs" << QStringList{"principal_or", "collector_id", "receipts", "cancelled", "total"}
            << receivedQuery
                   + QStringLiteral("SELECT o.p, o.u, count(m.RefNum)::text, "
                                    "(count(m.RefNum) FILTER (WHERE m.Status = 'C'))::text, %1 "
                                    "FROM (SELECT PrincipalOR AS p, UserID AS u FROM m WHERE CutOffDate = ? UNION "
                                    "      SELECT PrincipalOR, coalesce(UserID, '') FROM billing.tbCashPrincipalOR "
                                    "      WHERE ReportDate = ?) o "
                                    "LEFT JOIN m ON m.PrincipalOR = o.p AND m.UserID = o.u AND m.CutOffDate = ? "
                                    "GROUP BY o.p, o.u")
                         .arg(money("coalesce(sum(m.received), 0)"))
            << QVariantList{m_saved.day, m_saved.day, m_saved.day} << 4
            << QStringList{hospitalInCapitals, hospitalAddress, day};
        // The quarter start is ((month - 1) / 3) * 3 + 1; month 8 gives 2 * 3 + 1 = 7. The binds
        // fill the month FILTER, then a BETWEEN from the quarter start to the month's end; column
        // 1, the month amount, is totalled.
        QTest::newRow("monthly QFS")
            << "ShowMonthlyQFS" << "ReportMonthlyQFS.rpt" << "Monthly QFS Report" << m_saved.day << QDate()
            << QString()
            << QVariantMap{{"@REPORTDATE", month},
                           {"HOSPITAL", hospitalInCapitals},
                           {"ADDRESS", hospitalAddress},
                           {"SUBMITTEDBY", headCashierName}}
            << "Accounts" << QStringList{"account_code", "month_amount", "quarter_amount"}
            << linesQuery + QStringLiteral("SELECT AccountCode, %1, %2 FROM l WHERE CutOffDate BETWEEN ? AND ? "
                                           "GROUP BY AccountCode")
                                .arg(money("coalesce(sum(NetAmount) FILTER (WHERE CutOffDate >= ?), 0)"),
                                     money("sum(NetAmount)"))
            << QVariantList{firstOfMonth(), QDate(m_saved.day.year(), ((m_saved.day.month() - 1) / 3) * 3 + 1, 1),
                            lastOfMonth()}
            << 1 << QStringList{hospitalInCapitals, hospitalAddress, monthName, headCashierName};
    }

    void eachReportShowsThePeriodAsTheSavedRowsGiveIt()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, templateName);
        QFETCH(QString, caption);
        QFETCH(QDate, first);
        QFETCH(QDate, end);
        QFETCH(QString, collector);
        QFETCH(QVariantMap, values);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QString, query);
        QFETCH(QVariantList, queryValues);
        QFETCH(int, totalColumn);
        QFETCH(QStringList, printed);
        const NamedReport &row = reportNamed(procedure);

        // An empty collector in the data leaves the answer's optional disengaged, so the proposed
        // collector stands.
        Answer answer{first, end, {}};
        if (!collector.isEmpty())
            answer.collector = collector;
        const Shown shown = run(row, viewReport(row.dialog, answer));
        QVERIFY(shown.viewer);
        // Two steps means the dialog was answered and the viewer appeared.
        QCOMPARE(shown.steps, 2);
        QCOMPARE(shown.windowsLeftOpen, 0);
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(shown.title, caption);
        QVERIFY(shown.modal);
        // Every report hides the group tree; only the ballet summary also disables it.
        const bool withoutGroupTree = procedure == QLatin1String("ShowBalletTicketSummary");
        QVERIFY(!shown.groupTreeShown);
        QCOMPARE(shown.groupTreeEnabled, !withoutGroupTree);

        Report &report = *shown.report;
        QCOMPARE(report.fileName(), QDir(App::Path()).filePath(templateName));
        QStringList names;
        // Each template parameter must hold a current value equal to its listed value converted to
        // the field's type. A name absent from the listed values yields an empty value, and the
        // comparison fails.
        for (const ReportEngine::ParameterField *field : report.parameterFields()) {
            names << field->name();
            QVERIFY2(field->hasCurrentValue(), qPrintable(field->name()));
            QCOMPARE(field->currentValue(),
                     ReportEngine::ParameterValue(field->type(), values.value(field->name()), field->name()));
        }
        // Comparing the sorted names both ways rejects a template parameter nobody listed as well
        // as a listed one the template lacks.
        QStringList listed = values.keys();
        std::sort(names.begin(), names.end());
        std::sort(listed.begin(), listed.end());
        QCOMPARE(names, listed);

        // Row order is not fixed on either side, so both lists are sorted before comparing.
        QList<QStringList> expected = queriedRows(m_owner, query, queryValues);
        QList<QStringList> rows = shownRows(report, table, columns);
        // Guards against two empty lists comparing equal and passing without testing anything.
        QVERIFY(!rows.isEmpty());
        std::sort(expected.begin(), expected.end());
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, expected);

        // Sums the total column of the expected rows. For a single ballet row of "2,250.25" the
        // PDF must contain "2,250.25".
        double total = 0;
        for (const QStringList &line : std::as_const(expected))
            total += amountOf(line.value(totalColumn));
        for (const QString &text : std::as_const(printed))
            QVERIFY2(shown.printed.contains(text), qPrintable(text + " not in: " + shown.printed));
        QVERIFY2(shown.printed.contains(moneyText(total)), qPrintable(moneyText(total) + " not in: " + shown.printed));
    }

    // The ballet tickets' summary lists the receipt that sold tickets by what its ticket lines
    // brought in, not its laboratory line; the cancelled one brought in nothing and is not listed.
    void onlyTicketsOfReceiptsThatStandCount()
    {
        // A range of the report day alone.
        const Shown shown = run(NamedParameterReports::BalletTicketSummary,
                                viewReport(Dialog::Range, {m_saved.day, m_saved.day, {}}));
        QVERIFY(shown.viewer);
        const QList<QStringList> rows = shownRows(*shown.report, "Tickets", {"or_number", "payor", "status", "amount"});
        // 1500 + 750.25 gives 2,250.25, without the 100 laboratory line; the cancelled 800 receipt
        // adds no row.
        QCOMPARE(rows, QList<QStringList>({{m_ballet.first(), balletPayor, "Issued", "2,250.25"}}));
    }

    // A cancelled dialog opens no template, shows nothing and says nothing.
    void aCancelledDialogShowsNothing_data()
    {
        QTest::addColumn<QString>("procedure");
        // The same six procedures reportNamed knows.
        for (const char *procedure : {"ShowAccountCurrentCollector", "ShowAccountCurrentHead", "ShowMonthlyCollection",
                                      "ShowBalletTicketSummary", "ShowPrincipalORList", "ShowMonthlyQFS"})
            QTest::newRow(procedure) << QString::fromLatin1(procedure);
    }

    void aCancelledDialogShowsNothing()
    {
        QFETCH(QString, procedure);
        const NamedReport &row = reportNamed(procedure);
        // With the template set aside, any attempt to open it after the cancel would surface as a
        // message or a log entry.
        const FileSetAside missing(QDir(App::Path()).filePath(row.templateName));
        const Shown shown = run(row, cancelPeriod);
        // Only the dialog step ran, so no viewer followed the cancel.
        QCOMPARE(shown.steps, 1);
        QVERIFY(!shown.viewer);
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(errorLog().isEmpty());
    }

    // A month (or day, or range) without receipts shows the report with no rows and zero totals.
    void aPeriodWithoutReceiptsShowsZeroTotals_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("table");
        for (const auto &[procedure, table] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"ShowAccountCurrentCollector", "Days"},
                 {"ShowAccountCurrentHead", "Days"},
                 {"ShowMonthlyCollection", "Accounts"},
                 {"ShowBalletTicketSummary", "Tickets"},
                 {"ShowPrincipalORList", "PrincipalORs"},
                 {"ShowMonthlyQFS", "Accounts"}})
            QTest::newRow(procedure) << QString::fromLatin1(procedure) << QString::fromLatin1(table);
    }

    void aPeriodWithoutReceiptsShowsZeroTotals()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, table);
        // The quiet day's month must hold no receipts, from the start of its quarter (which QFS
        // sums back to) through the month's end.
        const QDate quiet(2020, 1, 15);
        QCOMPARE(queriedRows(m_owner,
                             "SELECT count(*) FROM billing.tbCashORMaster WHERE CutOffDate BETWEEN ? AND ?",
                             {QDate(2019, 10, 1), QDate(2020, 1, 31)}),
                 QList<QStringList>{QStringList{"0"}});
        const NamedReport &row = reportNamed(procedure);
        // The range runs from the quiet day to ten days later; only the ballet summary reads that
        // end.
        const Shown shown = run(row, viewReport(row.dialog, {quiet, quiet.addDays(10), {}}));
        QVERIFY(shown.viewer);
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(shownRows(*shown.report, table, {}).isEmpty());
        QVERIFY2(shown.printed.contains(QStringLiteral("0.00")), qPrintable(shown.printed));
        // The principal OR list prints the day, the ballet summary the range end, and the others
        // the month name.
        const QString period = procedure == QLatin1String("ShowPrincipalORList")       ? QStringLiteral("01/15/2020")
                               : procedure == QLatin1String("ShowBalletTicketSummary") ? QStringLiteral("01/25/2020")
                                                                                       : QStringLiteral("JANUARY 2020");
        QVERIFY2(shown.printed.contains(period), qPrintable(shown.printed));
    }

    // A template of the hospital's own: a listed parameter it lacks does not stop it, one it has
    // that no row lists keeps its own default, and names match whatever their case, so that
    // "hospital" receives the hospital's name in capitals.
    void aTemplateIsFilledByWhatItsNamesMatch()
    {
        // Sets the real template aside and writes a small template in its place, declaring one
        // parameter no row lists and one in lower case.
        const QString path = QDir(App::Path()).filePath(NamedParameterReports::MonthlyCollection.templateName);
        const FileSetAside original(path);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<report>
  <parameter name="@reportDate" type="date"/>
  <parameter name="hospital" type="text" default=""/>
  <parameter name="Remark" type="text" default="as the template has it"/>
  <layout><![CDATA[<html><body><p>[{{hospital}}] [{{Remark}}] [{{@reportDate}}]</p></body></html>]]></layout>
</report>
)");
        }
        // Declared after the set-aside, so it is destroyed first: the written file is removed
        // before the original is restored.
        const auto removeOwn = qScopeGuard([&] { QFile::remove(path); });
        const Shown shown =
            run(NamedParameterReports::MonthlyCollection, viewReport(Dialog::Month, {m_saved.day, {}, {}}));
        QVERIFY(shown.viewer);
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(shown.title, "Monthly Collection");
        const ReportEngine::ParameterField *remark = shown.report->parameterField("Remark");
        // No report row names Remark, so it gets no current value and keeps its default.
        QVERIFY(!remark->hasCurrentValue());
        QCOMPARE(remark->value().toString(), "as the template has it");
        // The lower-case "hospital" still received the HOSPITAL value, because names match
        // regardless of case.
        QCOMPARE(shown.report->parameterField("hospital")->currentValue().toString(), hospitalInCapitals);
        const QString expected =
            QStringLiteral("[%1] [as the template has it] [%2]").arg(hospitalInCapitals, dateText(firstOfMonth()));
        QVERIFY2(shown.printed.contains(expected), qPrintable(shown.printed));
    }

    // A collector ID left empty (an employee on file under the empty ID lets the dialog take it)
    // gives an empty @COLLECTORID and that employee's name.
    void anEmptyCollectorIDIsGivenAsItIs()
    {
        // An employee under the empty ID lets the dialog accept an empty collector; the scope
        // guard deletes this employee when the test ends.
        m_owner.execute("INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName, DeptCode) "
                        "VALUES ('', 'Blank', 'Nobody', '47')");
        const auto removeEmployee =
            qScopeGuard([&] { m_owner.execute("DELETE FROM password.tbPasswordMain WHERE EmployeeID = ''"); });
        const Shown shown = run(NamedParameterReports::AccountCurrentCollector,
                                viewReport(Dialog::MonthCollector, {m_saved.day, {}, QString()}));
        QVERIFY(shown.viewer);
        QVERIFY(messages->shown.isEmpty());
        const ReportEngine::ParameterField *collectorID = shown.report->parameterField("@COLLECTORID");
        QVERIFY(collectorID->hasCurrentValue());
        QCOMPARE(collectorID->currentValue().toString(), QString());
        // The name is given as first name then last name, in capitals.
        QCOMPARE(shown.report->parameterField("COLLECTOR")->currentValue().toString(), "NOBODY BLANK");
        QVERIFY2(shown.printed.contains("NOBODY BLANK"), qPrintable(shown.printed));
    }

    // A template that cannot be opened is logged and shown under the procedure's name; nothing is
    // shown, and the report runs again once the template is back.
    void aMissingTemplateIsShownAndLogged()
    {
        const NamedReport &row = NamedParameterReports::PrincipalORList;
        const Answer answer{m_saved.day, {}, {}};
        {
            // The template stays moved away for this block only; leaving the block restores it.
            const FileSetAside missing(QDir(App::Path()).filePath(row.templateName));
            const Shown shown = run(row, viewReport(row.dialog, answer));
            QCOMPARE(shown.steps, 1);
            QVERIFY(!shown.viewer);
            QCOMPARE(messages->shown.size(), 1);
            // The failure is shown as a single critical message box naming the template.
            QCOMPARE(messages->shown[0].icon(), int(vbCritical));
            QVERIFY2(messages->shown[0].prompt.contains(row.templateName), qPrintable(messages->shown[0].prompt));
            const QString log = errorLog();
            // The log entry names both the procedure and the frmMainCashier form.
            QVERIFY2(log.contains("ShowPrincipalORList") && log.contains("frmMainCashier"), qPrintable(log));
        }
        messages->clear();
        // With the template back, the same answer brings up the viewer with no message.
        QVERIFY(run(row, viewReport(row.dialog, answer)).viewer);
        QVERIFY(messages->shown.isEmpty());
    }
};

CASHIER_TEST_MAIN(NamedReportsTest)
#include "tst_namedreports.moc"
