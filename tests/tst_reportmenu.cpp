/*
 * Drives the cashier frame's Reports menu end to end. Each item is triggered, a ModalDriver step
 * answers its modal period dialog, and the MDI report viewer it opens is checked for title,
 * template path, parameter values and group tree. A Messages object, made per test, catches every
 * message box: it records the prompt and whether the hourglass stood over it, and gives the answer
 * that decides whether the three exporting items write a workbook. A written workbook is read back
 * by an external Python reader and compared with the report's own tables and printed totals.
 * initTestCase points HOME at a temporary directory, starts the frame and switches collector; init
 * clears the Documents folder and error log; cleanup closes viewers and checks the cursor was
 * restored.
 */
#include "TestMain.h"
#include "ErrorLog.h"
#include "FileSetAside.h"
#include "Control.h"
#include "FrameStart.h"
#include "ModalDriver.h"
#include "ModalSteps.h"
#include "PeriodAnswers.h"
#include "ReportQueries.h"
#include "RowRestorer.h"
#include "ScopedEnvironment.h"
#include "TestDatabase.h"

#include "app/frmMainCashier.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/report/ParameterField.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/frmReportViewer.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTreeWidget>
#include <memory>

using namespace Module1;
using ReportEngine::Report;

namespace {

// The day and range typed into every dialog; valueNamed turns them into the expected parameter
// texts, so changing them changes what every item is expected to pass.
const QDate chosenDay(2026, 12, 14);
const QDate rangeStart(2026, 12, 1);
const QDate rangeEnd(2026, 12, 31);
// The collector typed into the collector dialogs: not the one the receipts are issued for.
const QString chosenCollector = "0101";

// How a test answers the item's period dialog.
enum class Dialog { Day, DayCollector, Range, RangeCollector, RangePerPatient, Month };

// One item of the menu as the menu's table gives it; the values are named as in that table.
struct Item
{
    // Object name of the menu action: used both to trigger it and as the data row's name.
    QString control;
    // Selects which controls viewReport fills in the item's dialog.
    Dialog dialog;
    // Keys into valueNamed, in the order the report's parameter fields must hold them; a repeated
    // key, such as two "date" entries, fills two fields with the same value.
    QStringList values;
    // File name the report must be loaded from, taken relative to App::Path().
    QString templateName;
    // Expected viewer window title; several items share one title.
    QString title;
    // Only the per-type list sets this, so every other viewer must hide and disable its group
    // tree.
    bool groupTree = false;
};

// Built once on first use as a function-local static, so the data functions and the tests read the
// same list, and its order sets the order of the data rows.
const QList<Item> &items()
{
    using enum Dialog;
    static const QList<Item> all = {
        {"mnuReportsDailyCollection", DayCollector, {"date", "collector", "address"}, "DailyCollectionReport.rpt",
         "Daily Collection Report"},
        {"mnuReportsDailySummary", DayCollector, {"date", "collector", "address"}, "DailySummaryReport.rpt",
         "Daily Summary Report"},
        {"mnuBreakdown", DayCollector, {"date", "collector", "address"}, "DailyBreakdownReport.rpt",
         "Daily Breakdown Report"},
        {"mnuDailyCashReportSummary", DayCollector, {"date", "date", "collector", "0", "name", "address"},
         "DailyReportSummary.rpt", "Daily Cash Summary Report"},
        {"mnuListOfPaymentsForVAT", Day, {"date", "address"}, "ListOfPaymentsForVAT.rpt", "List of Payments for VAT"},
        {"mnuCashierDailySummary", Day, {"date", "date", "address", "user"}, "CashiersDailySummaryReport.rpt",
         "Cashier's Daily Summary Report"},
        {"mnuBreakdownDateRange", Range, {"start", "end", "''", "address"}, "DailyBreakdownReportDateRange.rpt",
         "Daily Breakdown Report"},
        {"mnuDoctorsPerformance", Range, {"start", "end", "O", "name"}, "DoctorsPerformanceReport.rpt",
         "Monthly Doctor's Income Report"},
        {"mnuDepartmentalIncomeSummary", Range, {"start", "end", "C", "address"}, "MonthlyIncomeSummary.rpt",
         "Monthly Departmental Income Report"},
        {"mnuDoctorsIncomeSummary", Range, {"start", "end", "C", "address"}, "MonthlyDoctorSummary.rpt",
         "Monthly Doctor's Income Report"},
        {"mnuCashierMonthlySummary", Month, {"first day", "last day", "address", "user"},
         "CashiersMonthlySummaryReport.rpt", "Cashier's Monthly Summary Report"},
        {"mnuListOfPayments", RangeCollector, {"start", "end", "collector", "name", "address"}, "Issued_ORAll.rpt",
         "List of Payments"},
        {"mnuCreditCardSummary", Range, {"start", "end"}, "CreditCardReport.rpt", "Credit Card Report"},
        {"mnuCreditCardBank", Range, {"start", "end"}, "CreditCardReportByCard.rpt", "Credit Card Report"},
        {"mnuListOfAssessments", RangeCollector, {"start", "end", "collector", "name", "address"},
         "CashAssessmentReport.rpt", "List of Assessments"},
        {"mnuPerDoctor", RangeCollector, {"start", "end", "collector", "name", "address", "user"},
         "PerDoctorsReport.rpt", "List of Payments - Per Doctor"},
        {"mnuDocPerType", RangePerPatient, {"start", "end", "''", "patient type"}, "DocListofPaymentsDetailed.rpt",
         "Doctors Payment List", true},
        {"mnuDoctorsCopy", RangeCollector, {"start", "end", "collector", "name", "address"}, "DoctorsCopyReport.rpt",
         "Doctor's Copy Report"},
        {"mnuSortedPerOfficialReceipt", RangeCollector, {"start", "end", "collector", "name", "address"},
         "PerORDoctorsReport.rpt", "Doctors Report Per OR"},
    };
    return all;
}

// Linear search by control name; a name missing from the table stops the whole run through qFatal
// instead of returning, so a mistyped data row fails loudly.
const Item &item(const QString &control)
{
    for (const Item &each : items())
        if (each.control == control)
            return each;
    qFatal("no item %s", qPrintable(control));
}

// The three items that offer their report as a spreadsheet.
const QStringList exportingItems = {"mnuBreakdown", "mnuBreakdownDateRange", "mnuCreditCardSummary"};

// A value of the menu's table as the item must give it; "patient type" as the dialog was left.
QVariant valueNamed(const QString &name, bool outPatients)
{
    // Values compared as QVariants, so the type matters as well: "0" must arrive as the integer
    // zero, and "''" as a default-constructed QString. "first day" and "last day" are
    // month/day/year text written out by hand rather than made by dateText.
    static const QHash<QString, QVariant> fixed = {
        {"date", dateText(chosenDay)},
        {"start", dateText(rangeStart)},
        {"end", dateText(rangeEnd)},
        {"first day", "12/01/2026"},
        {"last day", "12/31/2026"},
        {"collector", chosenCollector},
        {"name", "SAN ISIDRO GENERAL HOSPITAL"},
        {"address", "1200 RIZAL AVENUE, STA. CRUZ, MANILA"},
        {"''", QString()},
        {"C", "C"},
        {"O", "O"},
        {"0", 0},
    };
    // Read from the signed-in user at each call, not stored, because initTestCase switches the
    // collector so that this name and the collector's name differ.
    if (name == "user")
        return gCurrentUser->EmployeeName();
    if (name == "patient type")
        return outPatients ? "O" : "I";
    // A name absent from the table gives an invalid QVariant, which then fails the field
    // comparison.
    return fixed.value(name);
}

// Maps each key of the row in order; mnuListOfPaymentsForVAT's {"date", "address"}, for example,
// gives dateText(chosenDay) followed by the address text.
QVariantList expectedValues(const Item &item, bool outPatients)
{
    QVariantList values;
    for (const QString &name : item.values)
        values << valueNamed(name, outPatients);
    return values;
}

// The dialog answered as a cashier would: the period (and collector, and out-patients when
// asked) chosen, then "&View Report".
ModalDriver::Step viewReport(Dialog dialog, bool outPatients = false)
{
    // Captures by value because the step runs later, once the item's modal dialog opens.
    return [=](QWidget *window) {
        // Month picks a single day, yet its item must pass the first and last day of that day's
        // month; the dialog is expected to widen the day to the month.
        switch (dialog) {
        case Dialog::Day:
        case Dialog::DayCollector:
        case Dialog::Month:
            pickDay(window, chosenDay);
            break;
        case Dialog::Range:
        case Dialog::RangeCollector:
        case Dialog::RangePerPatient:
            pickRange(window, rangeStart, rangeEnd);
            break;
        }
        // Only the collector dialogs get the collector retyped; the per-patient range instead may
        // get its out-patient option.
        if (dialog == Dialog::DayCollector || dialog == Dialog::RangeCollector)
            retypeCollector(window, chosenCollector);
        if (outPatients)
            QTest::mouseClick(control<QRadioButton>(window, "optOUT"), Qt::LeftButton);
        // Confirms last, once every field is set.
        viewChosenPeriod(window);
    };
}

// True only while the top override cursor is the wait shape; an override of another shape counts
// as no hourglass.
bool hourglassShown()
{
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// The message boxes of a run, each with whether the hourglass stood over it; answered with
// `answer`, and `beforeAnswer` run first when set.
class Messages
{
public:
    struct Shown
    {
        // The box's prompt, buttons and title as the program asked for them.
        MessageBoxRequest request;
        // Whether the hourglass was up when the box appeared.
        bool underHourglass;
    };

    Messages()
    {
        // The handler captures this, so the object must outlive every box of its test. Each box is
        // recorded before beforeAnswer runs, so underHourglass reflects the moment the box
        // appeared, not the moment of the answer.
        MessageService::setHandler([this](const MessageBoxRequest &request) {
            shown.append({request, hourglassShown()});
            if (beforeAnswer)
                beforeAnswer();
            return answer;
        });
    }
    // Hands the service an empty handler, so boxes raised after this object is gone don't reach
    // it.
    ~Messages() { MessageService::setHandler({}); }

    QStringList prompts() const
    {
        QStringList list;
        for (const Shown &message : shown)
            list << message.request.prompt;
        return list;
    }

    QList<Shown> shown;
    // Given for every box of the run; vbOK unless a test sets it.
    MsgBoxResult answer = vbOK;
    // Runs inside the handler, that is, while the box would be open, before its answer is
    // returned.
    std::function<void()> beforeAnswer;
};

// Reads a workbook with an independent reader: every sheet's title, its rows' values (numbers as
// numbers, dates as {"date": ...}, anything else as text) and each cell's number format.
const char *const WorkbookReader = R"(
import datetime, json, sys
import openpyxl
book = openpyxl.load_workbook(sys.argv[1])
def value(cell):
    v = cell.value
    if isinstance(v, (datetime.datetime, datetime.date)):
        return {"date": v.isoformat()}
    if isinstance(v, bool) or v is None or isinstance(v, (int, float)):
        return v
    return str(v)
sheets = []
for sheet in book.worksheets:
    rows = [[value(c) for c in row] for row in sheet.iter_rows()]
    formats = [[c.number_format for c in row] for row in sheet.iter_rows()]
    sheets.append({"title": sheet.title, "rows": rows, "formats": formats})
print(json.dumps(sheets))
)";

// Runs the reader script through python3 -c with the workbook path as its first argument and
// parses the JSON it prints.
QJsonArray readWorkbook(const QString &path)
{
    // Debian's interpreter, which the reader's package belongs to.
    QProcess reader;
    reader.start("/usr/bin/python3", {"-c", QString::fromUtf8(WorkbookReader), path});
    // A timeout or failure only warns; the output is parsed anyway, and empty or broken output
    // yields an empty array, which fails the sheet count check in checkWorkbook.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        qWarning("%s", reader.readAllStandardError().constData());
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
}

// C locale, two decimals and no grouping: 1234.5 gives "1234.50". Used to compare totals without
// floating-point noise.
QString moneyText(double amount)
{
    return QLocale::c().toString(amount, 'f', 2);
}

} // namespace

// m_home becomes HOME for the whole run, so Documents lies inside the temporary directory; m_frame
// is the single main frame shared by every slot.
class ReportMenuTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Holds HOME set while alive; reset last in cleanupTestCase.
    std::unique_ptr<ScopedEnvironment> m_homeVariable;
    // Destroyed in cleanupTestCase before the connection is closed and the user released.
    std::unique_ptr<frmMainCashier> m_frame;

    // The folder the tests expect exports in: Documents under HOME.
    QString documents() const { return m_home.filePath("Documents"); }

    // Counts only subwindows whose widget is a report viewer, in the order subWindowList gives
    // them.
    QList<frmReportViewer *> viewers() const
    {
        QList<frmReportViewer *> list;
        for (QMdiSubWindow *window : m_frame->findChild<QMdiArea *>("mdiClient")->subWindowList())
            if (auto *viewer = qobject_cast<frmReportViewer *>(window->widget()))
                list << viewer;
        return list;
    }

    // Chooses the item with `step` acting in its dialog; the viewer it opened, or nullptr.
    frmReportViewer *choose(const QString &control, const ModalDriver::Step &step)
    {
        // Snapshot taken first, so the new viewer can be picked out by difference afterwards.
        const QList<frmReportViewer *> before = viewers();
        ModalDriver driver;
        driver.then(step);
        // Blocks in the modal dialog until the step answers it and the item finishes.
        m_frame->menuItem(control)->trigger();
        // A step that didn't run exactly once, or a dialog left open, means the item's flow did
        // not complete, so no viewer is claimed.
        if (driver.stepsRun() != 1 || driver.windowsLeftOpen() != 0)
            return nullptr;
        for (frmReportViewer *viewer : viewers())
            if (!before.contains(viewer))
                return viewer;
        return nullptr;
    }

    void closeViewers()
    {
        // Closes only report viewers and leaves other subwindows open.
        for (QMdiSubWindow *window : m_frame->findChild<QMdiArea *>("mdiClient")->subWindowList())
            if (qobject_cast<frmReportViewer *>(window->widget()))
                window->close();
        // Flushes deferred deletes so the next viewers() call doesn't still see the closed
        // windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Switches the signed-in supervisor's receipts to another collector, as a supervisor does,
    // so that the collector's name and the signed-in user's differ.
    void logInAsOtherCollector()
    {
        // The step clears the collector code, types a new one and presses Return to look it up.
        ModalDriver driver;
        driver.then([](QWidget *window) {
            auto *code = control<QLineEdit>(window, "txtCollectorID");
            code->setFocus();
            code->selectAll();
            QTest::keyClick(code, Qt::Key_Delete);
            QTest::keyClicks(code, "0102");
            QTest::keyClick(code, Qt::Key_Return);
            // QTRY polls until the lookup has filled the name field.
            QTRY_COMPARE(control<QLineEdit>(window, "txtCollectorName")->text(), "Maria L. Reyes");
            // cmdProceed opens a further modal window, in which cmdOR_1 is clicked to finish the
            // switch.
            QVERIFY(clickThrough(control<QPushButton>(window, "cmdProceed"), {[](QWidget *environment) {
                                     QTest::mouseClick(control<QPushButton>(environment, "cmdOR_1"), Qt::LeftButton);
                                 }}));
        });
        m_frame->menuItem("mnuCollector")->trigger();
        // Fails if the collector dialog did not run to the end.
        QVERIFY(driver.finished());
        QCOMPARE(gCashierID, "0102");
    }

    // The spreadsheet holds the report's tables with their columns and rows, amounts as numbers in
    // the money format, dates as dates, and under each table the totals of its summed columns,
    // which are the totals the report prints. Counts the rows of every table into `rowCount`.
    void checkWorkbook(const QString &path, Report &report, qsizetype &rowCount)
    {
        // Reset because it is an out-parameter; a failed QCOMPARE returns from this function only,
        // which is why the caller checks currentTestFailed afterwards.
        rowCount = 0;
        const QJsonArray sheets = readWorkbook(path);
        // Sheets and tables are matched by position; the titles must then agree as well.
        const QList<ReportEngine::ReportTable *> tables = report.tables();
        QCOMPARE(sheets.size(), tables.size());
        // The rendered report as text, searched below for each printed total.
        const QString printed = report.render().text();
        for (int t = 0; t < tables.size(); ++t) {
            const ReportEngine::TableDefinition &table = tables[t]->definition();
            // Fetched with the report's current parameter values, so these rows are the ones the
            // viewer shows.
            const ReportEngine::TableRows rows = tables[t]->fetch(report.parameterValues());
            rowCount += rows.values.size();
            const QJsonObject sheet = sheets[t].toObject();
            QCOMPARE(sheet["title"].toString(), table.name);
            const QJsonArray cells = sheet["rows"].toArray();
            const QJsonArray formats = sheet["formats"].toArray();
            const bool totalled = !table.sums.isEmpty();
            // Expected layout: one header row, one row per data row, then a totals row only when
            // the table sums columns; three data rows with sums give five rows.
            QCOMPARE(cells.size(), 1 + rows.values.size() + (totalled ? 1 : 0));
            QStringList header;
            for (const QJsonValue &name : cells[0].toArray())
                header << name.toString();
            QCOMPARE(header, rows.columns);
            for (int column = 0; column < rows.columns.size(); ++column) {
                const ReportEngine::ColumnFormat format = table.format(rows.columns[column]);
                double sum = 0;
                // Rows 1 to n skip the header and leave out the totals row.
                for (int row = 1; row <= rows.values.size(); ++row) {
                    const QJsonValue cell = cells[row].toArray()[column];
                    // Empty cells are neither type-checked nor added to the sum.
                    if (cell.isNull())
                        continue;
                    if (format == ReportEngine::ColumnFormat::Money) {
                        QVERIFY2(cell.isDouble(), qPrintable(rows.columns[column]));
                        // A money cell must be a number and carry the grouped two-decimal format.
                        QCOMPARE(formats[row].toArray()[column].toString(), "#,##0.00");
                        sum += cell.toDouble();
                    } else if (format == ReportEngine::ColumnFormat::Date) {
                        QVERIFY2(cell.isObject(), qPrintable(rows.columns[column]));
                    }
                }
                if (!table.sums.contains(rows.columns[column]))
                    continue;
                // The last row is the totals row, since tables with sums get one appended.
                const double total = cells.last().toArray()[column].toDouble();
                // Compared as two-decimal text, so a sum carrying floating-point noise in later
                // digits still matches its total.
                QCOMPARE(moneyText(total), moneyText(sum));
                // English locale groups thousands: 1234.5 becomes "1,234.50", the form searched
                // for in the printed text.
                const QString shown = QLocale(QLocale::English).toString(total, 'f', 2);
                QVERIFY2(printed.contains(shown), qPrintable(shown + " not in: " + printed));
            }
        }
    }

    // Lists files only, so the folders made by the failed-export test don't count as exports.
    QStringList exportedFiles() const
    {
        return QDir(documents()).entryList(QDir::Files);
    }

private slots:
    // HOME is set before the frame is built, so anything reading it from then on sees the
    // temporary directory.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_homeVariable = std::make_unique<ScopedEnvironment>("HOME", m_home.path().toUtf8());
        m_frame = std::make_unique<frmMainCashier>();
        QVERIFY(FrameStart::start(*m_frame, "0201", "super1"));
        m_frame->show();
        logInAsOtherCollector();
        // Confirms the switch made the two names differ, so the "user" and "name" values can be
        // told apart.
        QVERIFY(gCurrentUser->EmployeeName() != gCashierName);
    }

    // Tears down in reverse order of setup: viewers, frame, connection, user, then HOME.
    void cleanupTestCase()
    {
        closeViewers();
        m_frame.reset();
        gConnection.close();
        gCurrentUser.reset();
        m_homeVariable.reset();
    }

    // removeRecursively clears the folder, and QFile::remove clears a plain file a test may have
    // left under that name; removing the error log means errorLog() sees only this test's entries.
    void init()
    {
        QDir(documents()).removeRecursively();
        QFile::remove(documents());
        QFile::remove(ErrorTrap::LogFilePath());
    }

    // A test that leaves an override cursor behind fails here.
    void cleanup()
    {
        closeViewers();
        QVERIFY(!QApplication::overrideCursor());
    }

    // The menu as the cashier sees it, each item under its heading; the right to the reports
    // enables the whole menu.
    void theMenuHoldsTheItemsUnderItsRight()
    {
        // Walks the top level and one nested level, indenting submenu entries by two spaces.
        QMenu *reports = m_frame->menuItem("mnuReports")->menu();
        QStringList shown;
        for (QAction *action : reports->actions()) {
            shown << action->text();
            if (action->menu())
                for (QAction *inner : action->menu()->actions())
                    shown << "  " + inner->text();
        }
        QCOMPARE(shown, QStringList({"Daily Reports", "  &Daily Collection Report", "  Daily Summary Report",
                                     "  Official Receipt (Printed)", "  Daily Cash Report Summary",
                                     "  List of Payments for VAT", "  Cashier's Daily Summary Report",
                                     "Monthly Reports", "  Official Receipt (Printed)", "  Doctor's Performance",
                                     "  Departmental Income Summary", "  Doctor's Income Summary",
                                     "  Cashier's Monthly Summary Report", "List Of Payments",
                                     "Credit Card Transaction Report", "  Summary", "  By Bank",
                                     "List of Assessments", "Doctor's Report", "  Per Doctor / Per Range",
                                     "  Per Doctor/ Per Type", "  Doctor's Copy", "  Sorted Per Official Receipt"}));

        // RowRestorer puts the user's rights row back when it goes out of scope.
        Database::Connection owner = TestDatabase::openAsOwner();
        const RowRestorer rights("billing.tbFinancialUserSettings", "UserID = '0201'");
        // False first, then true, so the menu ends enabled for the tests after this one.
        for (const bool allowed : {false, true}) {
            owner.execute("UPDATE billing.tbFinancialUserSettings SET Reports = ? WHERE UserID = '0201'", {allowed});
            // Makes the frame re-read the rights just written.
            m_frame->ApplySignedInUser();
            QCOMPARE(m_frame->menuItem("mnuReports")->isEnabled(), allowed);
        }
    }

    // Every item opens its template from the program folder with the values of its row, in
    // order, and shows it beside the other windows under its title, without the group tree but
    // for the per-type list; the per-doctor list gives each of its subreports eight values.
    void everyItemShowsItsReportWithItsValues_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("outPatients");
        for (const Item &each : items())
            QTest::newRow(qPrintable(each.control)) << each.control << false;
        // One extra row drives the per-type list with the out-patient option chosen.
        QTest::newRow("mnuDocPerType, out-patients") << "mnuDocPerType" << true;
    }

    void everyItemShowsItsReportWithItsValues()
    {
        QFETCH(QString, control);
        QFETCH(bool, outPatients);
        const Item &row = item(control);
        Messages messages;
        // No keeps the exporting items from writing, so every item just shows its viewer.
        messages.answer = vbNo;
        // Set from the cursor as the dialog opens: the hourglass must not be up while the dialog
        // waits for the cashier.
        bool pointerTouchedInDialog = true;
        frmReportViewer *viewer = choose(control, [&](QWidget *window) {
            pointerTouchedInDialog = QApplication::overrideCursor() != nullptr;
            viewReport(row.dialog, outPatients)(window);
        });
        QVERIFY(viewer);
        QVERIFY(!pointerTouchedInDialog);
        QVERIFY(!QApplication::overrideCursor());
        // Exporting items ask exactly once; every other item asks nothing.
        QCOMPARE(messages.prompts(),
                 exportingItems.contains(control) ? QStringList("Do you want to export the file?") : QStringList());

        QVERIFY(viewer->isVisible());
        QVERIFY(!viewer->isModal());
        QCOMPARE(viewer->windowTitle(), row.title);
        auto *tree = viewer->CRViewer1()->findChild<QTreeWidget *>("groupTree");
        QCOMPARE(tree->isVisible(), row.groupTree);
        QCOMPARE(tree->isEnabled(), row.groupTree);

        const std::shared_ptr<Report> report = viewer->CRViewer1()->reportSource();
        // The viewer shows the report held in gReport, not a copy.
        QCOMPARE(report, gReport);
        QCOMPARE(report->fileName(), QDir(App::Path()).filePath(row.templateName));
        const QVariantList values = expectedValues(row, outPatients);
        compareFields(*report, values);
        // The per-doctor values are six, so with two empty strings appended each subreport gets
        // the eight fields checked above.
        if (control == "mnuPerDoctor") {
            for (const QString &subreport : QStringList{"WithoutBankAccount", "WithBankAccount"}) {
                const auto opened = report->openSubreport(subreport);
                QCOMPARE(opened->parameterFields().size(), 8);
                compareFields(*opened, values + QVariantList{QString(), QString()});
            }
        }
    }

    // Viewers stay open side by side, each with its own report and title.
    void twoReportsStandSideBySide()
    {
        // Neither item exports, so the default answer is never needed.
        Messages messages;
        frmReportViewer *first = choose("mnuReportsDailyCollection", viewReport(Dialog::DayCollector));
        frmReportViewer *second = choose("mnuCreditCardBank", viewReport(Dialog::Range));
        QVERIFY(first && second);
        QCOMPARE(viewers().size(), 2);
        QVERIFY(first->isVisible() && second->isVisible());
        QCOMPARE(first->windowTitle(), "Daily Collection Report");
        QCOMPARE(second->windowTitle(), "Credit Card Report");
        // Each viewer holds its own Report object.
        QVERIFY(first->CRViewer1()->reportSource() != second->CRViewer1()->reportSource());
    }

    // A cancelled dialog opens nothing, asks nothing and leaves the pointer alone.
    void aCancelledDialogOpensNothing_data()
    {
        QTest::addColumn<QString>("itemName");
        for (const Item &each : items())
            QTest::newRow(qPrintable(each.control)) << each.control;
    }

    void aCancelledDialogOpensNothing()
    {
        QFETCH(QString, itemName);
        Messages messages;
        // gReport is set to a known object first, so the test can prove a cancelled dialog leaves
        // it untouched.
        const auto held = std::make_shared<Report>(ReportEngine::ReportDefinition());
        gReport = held;
        const QList<frmReportViewer *> before = viewers();
        ModalDriver driver;
        driver.then(cancelPeriod);
        m_frame->menuItem(itemName)->trigger();
        QCOMPARE(driver.stepsRun(), 1);
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QCOMPARE(viewers(), before);
        QCOMPARE(gReport, held);
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        // Cleared so the object doesn't carry into later tests.
        gReport.reset();
    }

    // No keeps the report from the documents folder; it is shown as any other.
    void answeringNoExportsNothing_data()
    {
        QTest::addColumn<QString>("control");
        for (const QString &control : exportingItems)
            QTest::newRow(qPrintable(control)) << control;
    }

    void answeringNoExportsNothing()
    {
        QFETCH(QString, control);
        Messages messages;
        messages.answer = vbNo;
        frmReportViewer *viewer = choose(control, viewReport(item(control).dialog));
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), item(control).title);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].request.prompt, "Do you want to export the file?");
        // Yes/No buttons with the information icon, under the program's title.
        QCOMPARE(messages.shown[0].request.buttons, vbYesNo | vbInformation);
        QCOMPARE(messages.shown[0].request.title, App::Title());
        // The question is asked while the hourglass is up.
        QVERIFY(messages.shown[0].underHourglass);
        QVERIFY(exportedFiles().isEmpty());
    }

    // Yes writes the report into the documents folder, made when missing, under the template's
    // name and the moment the dialog was confirmed (not the moment of the answer), then says so
    // with the file's full path.
    void answeringYesWritesTheSpreadsheet_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("withRows");
        QTest::newRow("mnuBreakdown") << "mnuBreakdown" << true;
        QTest::newRow("mnuBreakdownDateRange") << "mnuBreakdownDateRange" << true;
        // The demonstration data may hold no card payments: then the sheet has its header and zero totals.
        QTest::newRow("mnuCreditCardSummary") << "mnuCreditCardSummary" << false;
    }

    void answeringYesWritesTheSpreadsheet()
    {
        QFETCH(QString, control);
        QFETCH(bool, withRows);
        const Item &row = item(control);
        Messages messages;
        // Yes to every box, both the question and the success notice.
        messages.answer = vbYes;
        QDateTime confirmedFrom;
        QDateTime asked;
        bool answeredLater = false;
        // Acts only for the first box: records when it was asked, then waits up to three seconds
        // until the clock has passed into the next second.
        messages.beforeAnswer = [&] {
            if (!asked.isNull())
                return;
            asked = QDateTime::currentDateTime();
            // The answer comes in a later second than the confirmation, so that the name tells them apart.
            answeredLater = QTest::qWaitFor(
                [&] { return QDateTime::currentSecsSinceEpoch() > asked.toSecsSinceEpoch(); }, 3000);
        };
        frmReportViewer *viewer = choose(control, [&](QWidget *window) {
            // Taken before the step confirms, as the earliest second the file name may carry.
            confirmedFrom = QDateTime::currentDateTime();
            viewReport(row.dialog)(window);
        });
        QVERIFY(viewer);
        QVERIFY(answeredLater);
        QCOMPARE(viewer->windowTitle(), row.title);
        const QStringList files = exportedFiles();
        QCOMPARE(files.size(), 1);
        const QString written = QDir::toNativeSeparators(QDir(documents()).filePath(files.first()));
        QCOMPARE(messages.prompts(), QStringList({"Do you want to export the file?",
                                                  "Report was successfully exported to " + written + "."}));
        // The success notice has only the information icon and the title "Information".
        QCOMPARE(messages.shown[1].request.buttons, int(vbInformation));
        QCOMPARE(messages.shown[1].request.title, "Information");
        QVERIFY(messages.shown[0].underHourglass && messages.shown[1].underHourglass);

        const QString base = QFileInfo(row.templateName).completeBaseName();
        // Expects the template's base name, a dot-separated stamp of year, month, day, hour,
        // minute and second, then ".xlsx".
        const QRegularExpression pattern("^" + QRegularExpression::escape(base)
                                         + R"(\.(\d{4}\.\d\d\.\d\d\.\d\d\.\d\d\.\d\d)\.xlsx$)");
        const QRegularExpressionMatch name = pattern.match(files.first());
        QVERIFY2(name.hasMatch(), qPrintable(files.first()));
        const QDateTime named = QDateTime::fromString(name.captured(1), "yyyy.MM.dd.HH.mm.ss");
        QVERIFY(named.isValid());
        // The stamp must fall between the confirmation and the question; since the answer comes in
        // a later second, a stamp taken at the answer would exceed asked.
        QVERIFY(named.toSecsSinceEpoch() >= confirmedFrom.toSecsSinceEpoch());
        QVERIFY(named.toSecsSinceEpoch() <= asked.toSecsSinceEpoch());

        qsizetype rowCount = 0;
        checkWorkbook(QDir(documents()).filePath(files.first()), *viewer->CRViewer1()->reportSource(), rowCount);
        // checkWorkbook's failed checks return only from it, so stop here before the row count
        // check.
        if (QTest::currentTestFailed())
            return;
        if (withRows)
            QVERIFY(rowCount > 0);
    }

    // A report that cannot be opened is reported and logged; nothing is shown or claimed after it,
    // the pointer is back and the menu works again.
    void aFailureIsShownAndLoggedAndLeavesTheMenuUsable()
    {
        const QString control = "mnuReportsDailyCollection";
        const QString told = "DailyCollectionReport.rpt";
        const Item &row = item(control);
        {
            // The template is moved away for this block only and put back at its end, so the later
            // choose finds it again.
            const FileSetAside aside(QDir(App::Path()).filePath(row.templateName));
            Messages messages;
            messages.answer = vbYes;
            // Yes is the answer, yet the failure must come before any export question: only the
            // error box is expected.
            QVERIFY(!choose(control, viewReport(row.dialog)));
            QVERIFY(viewers().isEmpty());
            QVERIFY(!QApplication::overrideCursor());
            const Messages::Shown &error = messages.shown.last();
            QCOMPARE(error.request.icon(), int(vbCritical));
            QVERIFY2(error.request.prompt.contains(told), qPrintable(error.request.prompt));
            // The error box is shown after the hourglass is removed.
            QVERIFY(!error.underHourglass);
            QCOMPARE(messages.shown.size(), 1);
            const QString log = errorLog();
            QVERIFY2(log.contains(control + "_Click") && log.contains(told), qPrintable(log));
        }
        // The template is back, so the same item must now open a viewer.
        Messages messages;
        messages.answer = vbNo;
        QVERIFY(choose(control, viewReport(row.dialog)));
    }

    // An export that cannot be written names the documents folder and the system's reason in
    // words, claims no success, and the report is shown all the same.
    void aFailedExportIsToldAndTheReportStillShown_data()
    {
        QTest::addColumn<QString>("control");
        // True puts a plain file where Documents would be made; false blocks the workbook's own
        // name inside the folder.
        QTest::addColumn<bool>("folderIsAFile");
        QTest::newRow("a file where the folder would be made") << "mnuBreakdown" << true;
        QTest::newRow("a folder where the workbook would be written") << "mnuCreditCardSummary" << false;
    }

    void aFailedExportIsToldAndTheReportStillShown()
    {
        QFETCH(QString, control);
        QFETCH(bool, folderIsAFile);
        const Item &row = item(control);
        QString refused;
        // With a file at the Documents path, making the folder fails.
        if (folderIsAFile)
            QVERIFY(QFile(documents()).open(QIODevice::WriteOnly));
        Messages messages;
        messages.answer = vbYes;
        frmReportViewer *viewer = choose(control, [&](QWidget *window) {
            // Runs inside the dialog step, just before confirming, so the ten minutes of names
            // start no later than the export.
            if (!folderIsAFile) {
                // A folder under each name the export may take, from now until well after the
                // confirmation (ten minutes, for a loaded machine), so that the workbook's own
                // name is taken whenever it comes.
                const QDateTime now = QDateTime::currentDateTime();
                for (int second = 0; second < 600; ++second) {
                    const QString name = QFileInfo(row.templateName).completeBaseName() + "."
                        + now.addSecs(second).toString("yyyy.MM.dd.HH.mm.ss") + ".xlsx";
                    // mkpath also makes Documents, so the folder itself exists and only the name
                    // is taken.
                    QVERIFY(QDir().mkpath(QDir(documents()).filePath(name)));
                    // Keeps the last blocked name, used by the probe below.
                    refused = QDir(documents()).filePath(name);
                }
            }
            viewReport(row.dialog)(window);
        });
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), row.title);
        QVERIFY(exportedFiles().isEmpty());

        // Opens the same kind of path to get the system's error text the prompt must contain.
        QFile probe(folderIsAFile ? QDir(documents()).filePath("probe") : refused);
        QVERIFY(!probe.open(QIODevice::WriteOnly));
        // The system's own words: "Not a directory", "Is a directory".
        QCOMPARE(messages.prompts(),
                 QStringList({"Do you want to export the file?", "The report could not be exported to " + documents()
                                                                     + ": " + probe.errorString() + "."}));
        // The failure box uses only the exclamation icon, under the program's title.
        QCOMPARE(messages.shown[1].request.buttons, int(vbExclamation));
        QCOMPARE(messages.shown[1].request.title, App::Title());
        const QString log = errorLog();
        // The same message must also reach the error log.
        QVERIFY2(log.contains(messages.prompts().last()), qPrintable(log));
    }
};

CASHIER_TEST_MAIN(ReportMenuTest)
#include "tst_reportmenu.moc"
