/*
 * Tests how Module1 opens report templates, fills their parameters by position, points their
 * tables at a database, prints them directly and shows them in modal, free-standing or main-frame
 * viewers. Each test goes through the shared Module1::gReport, which init clears before every test
 * together with the direct print file. This keeps a report or print target from one test out of
 * the next. The helpers in the anonymous namespace render report text, list table locations, find
 * the page scroll bar and find the visible viewer window. Modal windows are inspected and closed
 * from steps registered on a ModalDriver, and ShownWindows records which windows appeared.
 */
#include "TestMain.h"
#include "ModalDriver.h"
#include "PendingEvents.h"
#include "RaisedErrors.h"
#include "ShownWindows.h"
#include "TestConnection.h"

#include "app/frmMainCashier.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/Module1.h"
#include "shell/ReportRunner.h"
#include "shell/frmReport.h"
#include "shell/frmReportViewer.h"
#include "shell/frmReportViewervbModal.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGraphicsView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>

using ReportEngine::Report;
using ReportEngine::ReportViewer;

namespace {

QString templatePath(const QString &name)
{
    // QFINDTESTDATA searches the test data folders for the path under templates/ and yields an
    // empty string when nothing is found.
    return QFINDTESTDATA(QStringLiteral("templates/") + name);
}

QString renderedText(Report &report)
{
    // Renders the whole report to text, so tests check its content by substring.
    return report.render().text();
}

QStringList locations(const Report &report)
{
    // Locations come in the order tables() returns them, so the QStringList comparisons also check
    // the template's table order.
    QStringList list;
    for (const ReportEngine::ReportTable *table : report.tables())
        list << table->location();
    return list;
}

// The scroll bar beside the pages of the window's viewer.
QScrollBar *pageScrollBar(const QWidget *window)
{
    // The chain expects the viewer named CRViewer1 to hold a print preview whose graphics view
    // scrolls the pages.
    const auto *viewer = window->findChild<ReportViewer *>(QStringLiteral("CRViewer1"));
    return viewer->findChild<QPrintPreviewWidget *>()->findChild<QGraphicsView *>()->verticalScrollBar();
}

frmReportViewer *openViewer()
{
    // Hidden viewers are skipped. The first visible frmReportViewer among the top-level widgets is
    // returned, or nullptr when none is open.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *viewer = qobject_cast<frmReportViewer *>(window); viewer && viewer->isVisible())
            return viewer;
    }
    return nullptr;
}

} // namespace

class ReportRunnerTest : public QObject
{
    Q_OBJECT

private:
    // Holds the copied templates and the PDFs written by the tests; it lives as long as the test
    // object, so it is shared by all tests.
    QTemporaryDir m_files;

private slots:
    void initTestCase()
    {
        // Runs once for the class. The hospital name set here is expected in the rendered report
        // text.
        Module1::gConnection = TestConnection::open();
        Module1::gHospitalName = QStringLiteral("St. Anne's General Hospital");
    }

    void init()
    {
        // Clears any report a previous test left open, and any print target it set, before each
        // test.
        Module1::gReport.reset();
        Report::setDirectPrintFile(QString());
    }

    void openReportFillsParameterFieldsByPosition_data()
    {
        // params go to the parameter fields by position, shown is the expected rendered text, and
        // fieldsSet is how many fields should end up with a current value.
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("fieldsSet");
        QTest::newRow("no values") << QVariantList() << "[first by default] [second by default] [third by default]"
                                   << 0;
        QTest::newRow("two of three") << QVariantList{"O'Neil", 2} << "[O'Neil] [2] [third by default]" << 2;
        QTest::newRow("all three") << QVariantList{"a", "b", "c"} << "[a] [b] [c]" << 3;
        // Four values for three fields: only three are set, and the extra value is dropped.
        QTest::newRow("one too many") << QVariantList{"a", "b", "c", "d"} << "[a] [b] [c]" << 3;
    }

    void openReportFillsParameterFieldsByPosition()
    {
        QFETCH(QVariantList, params);
        QFETCH(QString, shown);
        QFETCH(int, fieldsSet);
        Module1::OpenReport("BILLING", templatePath("runner.rpt"), params);
        QVERIFY(Module1::gReport);
        const auto fields = Module1::gReport->parameterFields();
        // Fields below fieldsSet must hold a value and the rest must not; e.g. "two of three" sets
        // fields 0 and 1, while field 2 keeps its default "[third by default]".
        for (int i = 0; i < fields.size(); ++i)
            QCOMPARE(fields[i]->hasCurrentValue(), i < fieldsSet);
        const QString text = renderedText(*Module1::gReport);
        QVERIFY2(text.contains(shown), qPrintable(text));
        QVERIFY(text.contains("St. Anne's General Hospital"));
        // This shift row comes from the database, so every data row expects it whatever the
        // parameters are.
        QVERIFY(text.contains("2 2:00 PM - 10:00 PM"));
    }

    void tablesArePointedAtTheirDatabaseAndLoggedOn()
    {
        Module1::OpenReport("Billing", templatePath("runner.rpt"), {});
        // OpenReport uses the database name in the case it was given. The second table keeps its
        // location without an owner ("..").
        QCOMPARE(locations(*Module1::gReport), QStringList({"Billing.dbo.tbCashShift", "Billing..tbCashOptions"}));

        const auto own = Report::open(templatePath("runner.rpt"));
        for (ReportEngine::ReportTable *table : own->tables())
            Module1::SetReportTableLogOn(table);
        QCOMPARE(locations(*own), QStringList({"BILLING.dbo.tbCashShift", "BILLING..tbCashOptions"}));
        for (const ReportEngine::ReportTable *table : own->tables())
            QVERIFY(table->isLoggedOn());
        QVERIFY(renderedText(*own).contains("3 10:00 PM - 6:00 AM"));
    }

    void subreportIsPointedAtBillingAndFilledByPosition()
    {
        Module1::OpenReport("BILLING", templatePath("runnersub.rpt"), {"x"});
        // The lowercase name given here must still reach the subreport named Schedule, which the
        // next line opens for inspection.
        Module1::OpenSubreport("schedule", {"3"});
        const auto subreport = Module1::gReport->openSubreport("Schedule");
        QCOMPARE(locations(*subreport), QStringList("Billing.dbo.tbCashShift"));
        const QString text = renderedText(*Module1::gReport);
        // "3" fills the subreport's first parameter by position; the note parameter gets no value
        // and shows its default.
        QVERIFY2(text.contains("Shift 3: 10:00 PM - 6:00 AM (note by default)"), qPrintable(text));
    }

    void templateWithoutFolderIsFoundInTheCurrentFolder()
    {
        QVERIFY(QFile::copy(templatePath("runner.rpt"), m_files.filePath("bare.rpt")));
        const QString folder = QDir::currentPath();
        // The bare file name is resolved against the current folder, so the folder is switched and
        // then restored before QCOMPARE, which would otherwise return and leave it changed.
        QDir::setCurrent(m_files.path());
        Module1::OpenReport("BILLING", "bare.rpt", {"here"});
        QDir::setCurrent(folder);
        QCOMPARE(Module1::gReport->fileName(), m_files.filePath("bare.rpt"));
    }

    void failedOpenLeavesNoReport()
    {
        Module1::OpenReport("BILLING", templatePath("runner.rpt"), {});
        // The failed open of a missing file raises a nonzero error and also drops the report
        // opened just before.
        QVERIFY(raisedNumber([this] { Module1::OpenReport("BILLING", m_files.filePath("missing.rpt"), {}); }) != 0);
        QVERIFY(!Module1::gReport);
        // With no report open, both ShowReport and OpenSubreport raise ObjectNotSet.
        QCOMPARE(raisedNumber([] { Module1::ShowReport(false, "Nothing", true, false); }),
                 long(RuntimeError::ObjectNotSet));
        QCOMPARE(raisedNumber([] { Module1::OpenSubreport("Schedule", {}); }), long(RuntimeError::ObjectNotSet));
    }

    void directPrintPrintsWithoutShowingAnything()
    {
        const QString pdf = m_files.filePath("direct.pdf");
        // Printing is sent to this PDF file, so no printer is needed.
        Report::setDirectPrintFile(pdf);
        Module1::OpenReport("BILLING", templatePath("runner.rpt"), {"printed"});
        // The weak_ptr watches the report without keeping it alive; expired() then shows that
        // nothing kept it after printing.
        const std::weak_ptr<Report> printed = Module1::gReport;
        ShownWindows shown;
        Module1::ShowReport(true, "Daily Collection", true, true);
        QVERIFY2(shown.classes.isEmpty(), qPrintable(shown.classes.join(", ")));
        QVERIFY(!Module1::gReport);
        QVERIFY(printed.expired());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A written PDF starts with the "%PDF-" signature.
        QVERIFY(file.read(5) == "%PDF-");
    }

    void failedDirectPrintLeavesTheReportOpen()
    {
        // The folder does not exist, so writing the PDF fails.
        Report::setDirectPrintFile(m_files.filePath("no such folder/direct.pdf"));
        Module1::OpenReport("BILLING", templatePath("runner.rpt"), {"printed"});
        const std::shared_ptr<Report> opened = Module1::gReport;
        ShownWindows shown;
        // The failure raises error 482, shows no window and leaves the same report in gReport.
        QCOMPARE(raisedNumber([] { Module1::ShowReport(false, "Daily Collection", true, false); }), 482L);
        QVERIFY2(shown.classes.isEmpty(), qPrintable(shown.classes.join(", ")));
        QCOMPARE(Module1::gReport, opened);
    }

    void modalViewerShowsTheReportAndReleasesItWhenClosed_data()
    {
        QTest::addColumn<bool>("showGroupTree");
        QTest::newRow("with group tree") << true;
        QTest::newRow("without group tree") << false;
    }

    void modalViewerShowsTheReportAndReleasesItWhenClosed()
    {
        QFETCH(bool, showGroupTree);
        Module1::OpenReport("BILLING", templatePath("runner.rpt"), {"modal"});
        const std::shared_ptr<Report> opened = Module1::gReport;
        QString windowClass;
        QString title;
        bool showsReport = false;
        // Both flags start opposite to the expected result, so the comparisons fail if the step
        // never runs.
        bool treeShown = !showGroupTree;
        bool treeEnabled = !showGroupTree;
        ModalDriver driver;
        driver.then([&](QWidget *window) {
            windowClass = QLatin1String(window->metaObject()->className());
            title = window->windowTitle();
            auto *viewer = window->findChild<ReportViewer *>("CRViewer1");
            // Showing the report means the viewer holds the same shared Report and has rendered
            // its one page.
            showsReport = viewer && viewer->reportSource() == opened && viewer->pageCount() == 1;
            auto *tree = viewer->findChild<QTreeWidget *>("groupTree");
            treeShown = tree->isVisible();
            treeEnabled = tree->isEnabled();
            // Escape closes the modal window, and only then does ShowReport return.
            QTest::keyClick(window, Qt::Key_Escape);
        });
        Module1::ShowReport(showGroupTree, "Daily Summary", false, true);
        QCOMPARE(driver.stepsRun(), 1);
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QCOMPARE(windowClass, "frmReportViewervbModal");
        QCOMPARE(title, "Daily Summary");
        QVERIFY(showsReport);
        QCOMPARE(treeShown, showGroupTree);
        QCOMPARE(treeEnabled, showGroupTree);
        // Closing the modal viewer releases the shared report.
        QVERIFY(!Module1::gReport);
    }

    void viewerKeepsItsOwnReportAndClosingReleasesTheCurrentOne()
    {
        Module1::OpenReport("BILLING", templatePath("runner.rpt"), {"first"});
        const std::shared_ptr<Report> first = Module1::gReport;
        // The non-modal ShowReport returns at once and leaves the viewer open.
        Module1::ShowReport(false, "First Report", false, false);
        QPointer<frmReportViewer> viewer = openViewer();
        QVERIFY(viewer);
        QVERIFY(!viewer->isModal());
        QCOMPARE(viewer->windowTitle(), "First Report");
        viewer->resize(640, 480);
        // Lets the resize be processed, so the report viewer can be checked to fill the window's
        // whole client area.
        runPendingEvents();
        QCOMPARE(viewer->CRViewer1()->geometry(), viewer->rect());

        Module1::OpenReport("BILLING", templatePath("runner.rpt"), {"second"});
        // Opening a second report replaces gReport, while the open viewer keeps showing the first
        // one.
        QVERIFY(Module1::gReport != first);
        QCOMPARE(viewer->CRViewer1()->reportSource(), first);

        // Closing releases gReport even though it now holds the second report. The window itself
        // goes away later, which QTRY_VERIFY waits for through the QPointer.
        viewer->close();
        QVERIFY(!Module1::gReport);
        QTRY_VERIFY(!viewer);
    }

    void viewerStandsInsideTheMainFrame()
    {
        // With the main frame shown, the viewer opens as a sub-window of its mdiClient area
        // instead of as a top-level window.
        frmMainCashier frame;
        frame.show();
        auto *mdiClient = frame.findChild<QMdiArea *>("mdiClient");
        Module1::OpenReport("BILLING", templatePath("runner.rpt"), {"framed"});
        Module1::ShowReport(false, "Framed", false, false);
        QCOMPARE(mdiClient->subWindowList().size(), 1);
        QMdiSubWindow *subWindow = mdiClient->subWindowList().first();
        QVERIFY(qobject_cast<frmReportViewer *>(subWindow->widget()));
        QVERIFY(subWindow->isVisible());
        QVERIFY(Module1::gReport);

        subWindow->close();
        QVERIFY(!Module1::gReport);
        // gReport is released as soon as the sub-window closes, but the sub-window leaves the list
        // only after pending events run.
        QTRY_COMPARE(mdiClient->subWindowList().size(), 0);
    }

    // Both viewers open maximised with the page fitted to the width, at the top of the first page,
    // where the report's title stands.
    void viewersOpenAtTheTopOfTheFirstPage_data()
    {
        QTest::addColumn<QString>("viewer");
        QTest::newRow("modal") << "modal";
        QTest::newRow("beside, on its own") << "beside";
        QTest::newRow("beside, in the main frame") << "framed";
    }

    void viewersOpenAtTheTopOfTheFirstPage()
    {
        QFETCH(QString, viewer);
        Module1::OpenReport("BILLING", templatePath("runner.rpt"), {"top"});
        bool atTop = false;
        // QTRY macros wait for maximising and scrolling to settle. On failure they return from the
        // lambda before atTop is set, which the final QVERIFY then catches.
        const auto checkTop = [&](QWidget *window) {
            QTRY_VERIFY(window->isMaximized());
            QScrollBar *scrollBar = pageScrollBar(window);
            // The page is taller than the view, so that it could stand scrolled.
            QTRY_VERIFY(scrollBar->maximum() > scrollBar->minimum());
            QTRY_COMPARE(scrollBar->value(), scrollBar->minimum());
            atTop = true;
        };
        if (viewer == "modal") {
            ModalDriver driver;
            driver.then([&](QWidget *window) {
                checkTop(window);
                window->close();
            });
            Module1::ShowReport(false, "Top", false, true);
            QCOMPARE(driver.stepsRun(), 1);
        } else {
            std::unique_ptr<frmMainCashier> frame;
            if (viewer == "framed") {
                // The frame must exist before ShowReport, so that the viewer opens inside it;
                // unique_ptr destroys it at the end of the test.
                frame = std::make_unique<frmMainCashier>();
                frame->show();
            }
            Module1::ShowReport(false, "Top", false, false);
            // In the frame, the window checked is the MDI sub-window; otherwise it is the
            // top-level viewer.
            QPointer<QWidget> window = frame ? frame->findChild<QMdiArea *>("mdiClient")->subWindowList().first()
                                             : static_cast<QWidget *>(openViewer());
            QVERIFY(window);
            checkTop(window);
            window->close();
        }
        QVERIFY(atTop);
    }

    void viewerWindowPrintsOrViews_data()
    {
        QTest::addColumn<bool>("directPrint");
        QTest::newRow("DirectPrint: printed, not viewed") << true;
        QTest::newRow("no DirectPrint: viewed, not printed") << false;
    }

    void viewerWindowPrintsOrViews()
    {
        QFETCH(bool, directPrint);
        const QString pdf = m_files.filePath("viewer.pdf");
        // Removing a PDF left by an earlier row makes the exists check reflect only this run.
        QFile::remove(pdf);
        Module1::OpenReport("BILLING", templatePath("runner.rpt"), {});
        // The window is built directly instead of through ShowReport, and Form_Load runs its
        // loading step on the shared report.
        frmReportViewervbModal window;
        window.setDirectPrint(directPrint);
        QStringList dialogs;
        ModalDriver driver;
        driver.then([&](QWidget *dialog) {
            dialogs << QLatin1String(dialog->metaObject()->className());
            // Only the print dialog is answered: its output goes to the PDF and it is accepted, so
            // printing can finish.
            if (auto *printDialog = qobject_cast<QPrintDialog *>(dialog)) {
                printDialog->printer()->setOutputFileName(pdf);
                printDialog->done(QDialog::Accepted);
            }
        });
        window.Form_Load();
        QCOMPARE(dialogs, directPrint ? QStringList("QPrintDialog") : QStringList());
        QCOMPARE(QFile::exists(pdf), directPrint);
        // With direct printing the report is printed but not shown (0 pages in the viewer);
        // without it, the report is shown (1 page) and nothing is printed.
        QCOMPARE(window.CRViewer1()->pageCount(), directPrint ? 0 : 1);
    }

    void reportWindowIsFilledByItsCaller()
    {
        // frmReport does not load a report itself, so the test opens it, logs its tables on, then
        // sets the source and views it as a caller would.
        const auto report = Report::open(templatePath("runner.rpt"));
        for (ReportEngine::ReportTable *table : report->tables())
            Module1::SetReportTableLogOn(table);
        Module1::gReport = report;
        frmReport window;
        QCOMPARE(window.windowTitle(), "Report");
        window.crvReport()->setReportSource(report);
        window.crvReport()->viewReport();
        window.show();
        window.resize(700, 500);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The report view takes the full width and reaches the window's bottom edge.
        const QRect inner = window.crvReport()->geometry();
        QCOMPARE(inner.width(), window.width());
        QCOMPARE(inner.bottom(), window.rect().bottom());

        auto *menu = window.findChild<QMenuBar *>()->actions().first();
        QCOMPARE(menu->text(), "&Options");
        QAction *exit = menu->menu()->actions().first();
        QCOMPARE(exit->text(), "E&xit");
        // Exit only hides the window and, unlike the viewers, leaves gReport holding the same
        // report.
        exit->trigger();
        QVERIFY(!window.isVisible());
        QCOMPARE(Module1::gReport, report);
    }
};

CASHIER_TEST_MAIN(ReportRunnerTest)
#include "tst_reportrunner.moc"
