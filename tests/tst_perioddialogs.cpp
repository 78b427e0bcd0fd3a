/*
 * Qt Test checks of the report period dialogs: the day, range and month pickers, some with a
 * collector and one with a patient type. A table maps each dialog name to accessors for its single
 * window, the date properties it reports, the property Cancel leaves alone, its picker names, the
 * date it opens on, and whether it has collector fields. Each test shows a dialog through a
 * ModalDriver step that acts inside the window, then reads the properties after Show() returns.
 * The dialogs keep their state between shows, so the tests depend on running in declaration order
 * after initTestCase has fixed the session, server date and cut-off.
 */
#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "ModalDriver.h"
#include "TestSession.h"

#include "platform/App.h"
#include "platform/MsgBox.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDateCollector.h"
#include "reports/frmSelectDateRange.h"
#include "reports/frmSelectDateRangeCollector.h"
#include "reports/frmSelectDateRangePerPatient.h"
#include "reports/frmSelectMonth.h"
#include "reports/frmSelectMonthCollector.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

using namespace Module1;

namespace {

// Same day as the gServerDate string set in initTestCase; the day and month dialogs open on it.
const QDate serverDate(2024, 2, 15);
// Also set as gCutOffDate in initTestCase; the range dialogs open on it.
const QDate collectionDate(2024, 3, 8);
// init() makes this the signed-in cashier, so every collector dialog opens with this ID and name
// filled in.
const QString currentCollector = "0101";
const QString currentCollectorName = "Juan S. Dela Cruz";

// What a test needs of one dialog: its one window, its date properties in order, and the
// property that Cancel leaves alone (the collector or the patient type; none for the others).
struct Dialog
{
    // Each call fetches the window through Instance() instead of holding a reference.
    std::function<PeriodDialog &()> window;
    // Result strings in a fixed order; frmSelectMonth gives three (selected, start and end date)
    // and the others give one or two.
    std::function<QStringList()> dates;
    // An empty string for dialogs that keep neither a collector nor a patient type.
    std::function<QString()> kept;
    // Object names of the QDateEdit controls; a test applies its i-th chosen date to the i-th
    // name.
    QStringList pickers;
    QDate opensOn;
    // True only for the three dialogs with txtCollectorID and txtCollectorName boxes.
    bool collector;
};

const QStringList day = {"dtpReportDate"};
const QStringList range = {"dtpStartDate", "dtpEndDate"};

const QMap<QString, Dialog> &dialogs()
{
    // Built once on the first call; QMap iterates by key, so data rows built from it come out in
    // alphabetical dialog order.
    static const QMap<QString, Dialog> all = {
        {"frmSelectDate",
         {[]() -> PeriodDialog & { return frmSelectDate::Instance(); },
          [] { return QStringList{frmSelectDate::Instance().SelectedDate()}; }, [] { return QString(); }, day,
          serverDate, false}},
        {"frmSelectDateCollector",
         {[]() -> PeriodDialog & { return frmSelectDateCollector::Instance(); },
          [] { return QStringList{frmSelectDateCollector::Instance().SelectedDate()}; },
          [] { return frmSelectDateCollector::Instance().SelectedCollector(); }, day, serverDate, true}},
        {"frmSelectDateRange",
         {[]() -> PeriodDialog & { return frmSelectDateRange::Instance(); },
          [] {
              const frmSelectDateRange &d = frmSelectDateRange::Instance();
              return QStringList{d.StartDate(), d.EndDate()};
          },
          [] { return QString(); }, range, collectionDate, false}},
        {"frmSelectDateRangeCollector",
         {[]() -> PeriodDialog & { return frmSelectDateRangeCollector::Instance(); },
          [] {
              const frmSelectDateRangeCollector &d = frmSelectDateRangeCollector::Instance();
              return QStringList{d.StartDate(), d.EndDate()};
          },
          [] { return frmSelectDateRangeCollector::Instance().SelectedCollector(); }, range, collectionDate,
          true}},
        {"frmSelectDateRangePerPatient",
         {[]() -> PeriodDialog & { return frmSelectDateRangePerPatient::Instance(); },
          [] {
              const frmSelectDateRangePerPatient &d = frmSelectDateRangePerPatient::Instance();
              return QStringList{d.StartDate(), d.EndDate()};
          },
          [] { return frmSelectDateRangePerPatient::Instance().PatientType(); }, range, collectionDate, false}},
        {"frmSelectMonth",
         {[]() -> PeriodDialog & { return frmSelectMonth::Instance(); },
          [] {
              const frmSelectMonth &d = frmSelectMonth::Instance();
              return QStringList{d.SelectedDate(), d.SelectedStartDate(), d.SelectedEndDate()};
          },
          [] { return QString(); }, day, serverDate, false}},
        {"frmSelectMonthCollector",
         {[]() -> PeriodDialog & { return frmSelectMonthCollector::Instance(); },
          [] { return QStringList{frmSelectMonthCollector::Instance().SelectedDate()}; },
          [] { return frmSelectMonthCollector::Instance().SelectedCollector(); }, day, serverDate, true}},
    };
    return all;
}

// The names whose `collector` flag is true, used to build the collector lookup rows.
const QStringList collectorDialogs = {"frmSelectDateCollector", "frmSelectDateRangeCollector", "frmSelectMonthCollector"};

QDateEdit *picker(QWidget *window, const QString &name)
{
    return control<QDateEdit>(window, name);
}

QLineEdit *idField(QWidget *window)
{
    return control<QLineEdit>(window, "txtCollectorID");
}

QLineEdit *nameField(QWidget *window)
{
    return control<QLineEdit>(window, "txtCollectorName");
}

void click(QWidget *window, const char *button)
{
    // QTest::mouseClick presses at the button's centre, so the button's clicked handler runs as
    // for a real click.
    QTest::mouseClick(control<QPushButton>(window, QLatin1String(button)), Qt::LeftButton);
}

// Replaces the collector's ID by typing and leaves the box with Enter, as a cashier does.
void typeCollector(QWidget *window, const QString &typed)
{
    QLineEdit *field = idField(window);
    field->setFocus();
    field->selectAll();
    // Select-all then Delete empties the box, so the typed text replaces the old ID; with an empty
    // `typed` the box is left empty. Callers send Return themselves.
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, typed);
}

// Shows the dialog with `step` acting in it. True when the step ran and closed it.
bool showWith(const Dialog &dialog, ModalDriver::Step step)
{
    // The step is queued before Show() so the driver can run it inside the window once it appears.
    ModalDriver driver;
    driver.then(std::move(step));
    dialog.window().Show();
    // A step that leaves the dialog showing, or a window still open afterwards, makes this false.
    return driver.stepsRun() == 1 && driver.windowsLeftOpen() == 0;
}

} // namespace

// Slots run in declaration order and share the dialog singletons and the message recorder, so a
// test sees whatever an earlier test left in a dialog.
class PeriodDialogsTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;

private slots:
    void initTestCase()
    {
        // Every later test needs this session; the suite stops here if sign-in fails.
        QVERIFY(TestSession::signIn("0201", "super1"));
        // Parsed by the dialogs as 15 Feb 2024, matching serverDate.
        gServerDate = "02/15/2024 09:30:00 AM";
        gCutOffDate = collectionDate;
    }

    void init()
    {
        // Each test then counts only its own message boxes, e.g. exactly 1 after a refused ID and
        // 2 after a second attempt.
        messages.clear();
        // Restored before every test so the collector boxes always open on 0101 and its name.
        gCashierID = currentCollector;
        gCashierName = currentCollectorName;
    }

    // Nothing has been chosen before the first "&View Report" of the run.
    void everyPropertyStartsEmpty()
    {
        // Runs first, before any "&View Report", so every date property and the kept collector or
        // patient type must still be empty.
        for (const Dialog &dialog : dialogs()) {
            for (const QString &date : dialog.dates())
                QVERIFY(date.isEmpty());
            QVERIFY(dialog.kept().isEmpty());
        }
    }

    // Each dialog opens on its defaults; "&View Report" gives the dates as "MM/dd/yyyy" (a month
    // as its first and last day), the collector and the patient type, readable after it closed.
    void viewReportGivesTheChoice_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // One date per picker name, in the same order.
        QTest::addColumn<QList<QDate>>("chosen");
        // When true the step clicks optOUT before viewing.
        QTest::addColumn<bool>("outPatients");
        // The text the first picker displays after the dates are set.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("kept");
        const QDate march5(2024, 3, 5);
        QTest::newRow("day") << "frmSelectDate" << "Select Date" << QList<QDate>{march5} << false << "03/05/2024"
                             << QStringList{"03/05/2024"} << "";
        QTest::newRow("day of a collector") << "frmSelectDateCollector" << "Select Date" << QList<QDate>{march5}
                                            << false << "03/05/2024" << QStringList{"03/05/2024"} << currentCollector;
        QTest::newRow("range") << "frmSelectDateRange" << "Select Date Range"
                               << QList<QDate>{{2024, 3, 1}, {2024, 3, 31}} << false << "03/01/2024"
                               << QStringList{"03/01/2024", "03/31/2024"} << "";
        // A range whose end precedes its start is accepted as set: no swap and no message box.
        QTest::newRow("range ending before it starts")
            << "frmSelectDateRange" << "Select Date Range" << QList<QDate>{{2024, 3, 10}, {2024, 3, 1}} << false
            << "03/10/2024" << QStringList{"03/10/2024", "03/01/2024"} << "";
        QTest::newRow("range of a collector")
            << "frmSelectDateRangeCollector" << "Select Date Range" << QList<QDate>{{2023, 12, 28}, {2024, 1, 4}}
            << false << "12/28/2023" << QStringList{"12/28/2023", "01/04/2024"} << currentCollector;
        // optIN is checked on opening, so leaving it gives patient type "I".
        QTest::newRow("range, patient type as it opens")
            << "frmSelectDateRangePerPatient" << "Select Date Range" << QList<QDate>{{2024, 3, 1}, {2024, 3, 2}}
            << false << "03/01/2024" << QStringList{"03/01/2024", "03/02/2024"} << "I";
        QTest::newRow("range, out-patients")
            << "frmSelectDateRangePerPatient" << "Select Date Range" << QList<QDate>{{2024, 3, 1}, {2024, 3, 2}}
            << true << "03/01/2024" << QStringList{"03/01/2024", "03/02/2024"} << "O";
        // Choosing 15 Feb 2024 shows "February 2024" and reports the first of the month twice,
        // then the last day, 29 Feb in a leap year.
        QTest::newRow("month of a leap February")
            << "frmSelectMonth" << "Select Month" << QList<QDate>{{2024, 2, 15}} << false << "February 2024"
            << QStringList{"02/01/2024", "02/01/2024", "02/29/2024"} << "";
        QTest::newRow("month, last day of the year")
            << "frmSelectMonth" << "Select Month" << QList<QDate>{{2023, 12, 31}} << false << "December 2023"
            << QStringList{"12/01/2023", "12/01/2023", "12/31/2023"} << "";
        QTest::newRow("month of 30 days") << "frmSelectMonth" << "Select Month" << QList<QDate>{{2024, 4, 10}}
                                          << false << "April 2024"
                                          << QStringList{"04/01/2024", "04/01/2024", "04/30/2024"} << "";
        // This dialog reports only the selected date, already moved back to the first of the
        // month, 02/01/2024 for 29 Feb.
        QTest::newRow("month of a collector")
            << "frmSelectMonthCollector" << "Select Month" << QList<QDate>{{2024, 2, 29}} << false << "February 2024"
            << QStringList{"02/01/2024"} << currentCollector;
    }

    void viewReportGivesTheChoice()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QList<QDate>, chosen);
        QFETCH(bool, outPatients);
        QFETCH(QString, shown);
        QFETCH(QStringList, dates);
        QFETCH(QString, kept);
        const Dialog &dialog = dialogs()[name];
        QVERIFY(showWith(dialog, [&](QWidget *window) {
            QCOMPARE(window->windowTitle(), caption);
            for (qsizetype i = 0; i < dialog.pickers.size(); ++i) {
                // Before any change each picker must show the dialog's default date.
                QCOMPARE(picker(window, dialog.pickers[i])->date(), dialog.opensOn);
                picker(window, dialog.pickers[i])->setDate(chosen[i]);
            }
            // Only the first picker's text is checked, which for month dialogs is the "Month yyyy"
            // display.
            QCOMPARE(picker(window, dialog.pickers[0])->text(), shown);
            if (dialog.collector) {
                QCOMPARE(idField(window)->text(), currentCollector);
                QCOMPARE(nameField(window)->text(), currentCollectorName);
                QVERIFY(nameField(window)->isReadOnly());
            }
            if (name == "frmSelectDateRangePerPatient") {
                QVERIFY(control<QRadioButton>(window, "optIN")->isChecked());
                if (outPatients)
                    QTest::mouseClick(control<QRadioButton>(window, "optOUT"), Qt::LeftButton);
            }
            click(window, "cmdView");
            // The window must be hidden as soon as the click returns, while the step still runs
            // inside it.
            QVERIFY(!window->isVisible());
        }));
        // A valid choice raises no message box.
        QVERIFY(messages.shown.isEmpty());
        // Read after Show() has returned, so these properties outlive the closed window.
        QCOMPARE(dialog.dates(), dates);
        QCOMPARE(dialog.kept(), kept);
    }

    // "&Cancel", Esc and the close box, after an earlier "&View Report", leave every date empty and
    // the collector and patient type of that earlier use; the ID typed meanwhile is not checked.
    // The window opens on its defaults again, not on the earlier choice.
    void cancelEmptiesTheDates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("way");
        // Seven dialogs times three ways gives 21 rows, alphabetical by dialog name.
        for (const QString &name : dialogs().keys()) {
            for (const QString &way : QStringList{"Cancel", "Esc", "close box"})
                QTest::newRow(qPrintable(name + ", " + way)) << name << way;
        }
    }

    void cancelEmptiesTheDates()
    {
        QFETCH(QString, name);
        QFETCH(QString, way);
        const Dialog &dialog = dialogs()[name];
        const bool perPatient = name == "frmSelectDateRangePerPatient";
        const QDate earlier(2024, 1, 20);
        // A first show with a real choice, so the cancelled show must visibly empty the dates and
        // the kept value must be told apart from its default.
        QVERIFY(showWith(dialog, [&](QWidget *window) {
            picker(window, dialog.pickers[0])->setDate(earlier);
            if (perPatient)
                QTest::mouseClick(control<QRadioButton>(window, "optOUT"), Qt::LeftButton);
            if (dialog.collector) {
                typeCollector(window, "0102");
                QTest::keyClick(idField(window), Qt::Key_Return);
                // QTRY_COMPARE keeps processing events until the lookup fills the name box or the
                // timeout passes.
                QTRY_COMPARE(nameField(window)->text(), "Maria L. Reyes");
            }
            click(window, "cmdView");
        }));
        QVERIFY(!dialog.dates().first().isEmpty());
        // Holds "0102" for collector dialogs, "O" for the per-patient dialog and empty for the
        // rest.
        const QString earlierKept = dialog.kept();

        QVERIFY(showWith(dialog, [&](QWidget *window) {
            // The window reopens on its default date, not on the earlier January 20 choice.
            QCOMPARE(picker(window, dialog.pickers[0])->date(), dialog.opensOn);
            if (perPatient)
                QVERIFY(control<QRadioButton>(window, "optIN")->isChecked());
            if (dialog.collector) {
                QCOMPARE(idField(window)->text(), currentCollector);
                // The focus stays in the box, so no lookup runs before the window is dismissed.
                typeCollector(window, "9999");
            }
            if (way == "Cancel")
                click(window, "cmdCancel");
            else if (way == "Esc")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                window->close();
            QVERIFY(!window->isVisible());
        }));
        QVERIFY(messages.shown.isEmpty());
        // Every date is empty, including the earlier ones from the first show.
        for (const QString &date : dialog.dates())
            QVERIFY(date.isEmpty());
        // The cancelled show keeps neither 9999 nor the default; the value from the first show
        // stays.
        QCOMPARE(dialog.kept(), earlierKept);
    }

    // Enter in the date views the report of the day dialog, and moves the day dialog of a
    // collector on by one field, to the collector's ID.
    void enterInTheDate()
    {
        // With no date changed, Return in the picker acts as "&View Report" and reports the server
        // date, 02/15/2024.
        QVERIFY(showWith(dialogs()["frmSelectDate"], [](QWidget *window) {
            QTest::keyClick(picker(window, "dtpReportDate"), Qt::Key_Return);
            QVERIFY(!window->isVisible());
        }));
        QCOMPARE(frmSelectDate::Instance().SelectedDate(), "02/15/2024");
        QVERIFY(showWith(dialogs()["frmSelectDateCollector"], [](QWidget *window) {
            QTest::keyClick(picker(window, "dtpReportDate"), Qt::Key_Return);
            // Here Return only moves the focus to the ID box; the window stays open, so the step
            // cancels it.
            QTRY_COMPARE(QApplication::focusWidget(), idField(window));
            click(window, "cmdCancel");
        }));
        QVERIFY(messages.shown.isEmpty());
    }

    // The collector's ID is looked up when the focus leaves the box. An ID not on file is refused,
    // the box keeps the focus and "&View Report" does not close the window. The day and range
    // dialogs let an empty box through; the month dialog looks it up like any other. The day
    // dialog discards apostrophes and upper-cases what is typed.
    void theCollectorIsChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("inBox");
        QTest::addColumn<bool>("onFile");
        QTest::addColumn<QString>("shownName");
        // Three rows per collector dialog: a known ID, an unknown one, and "0001".
        for (const QString &name : collectorDialogs) {
            QTest::newRow(qPrintable(name + ", on file")) << name << "0102" << "0102" << true << "Maria L. Reyes";
            QTest::newRow(qPrintable(name + ", not on file")) << name << "9999" << "9999" << false << "";
            QTest::newRow(qPrintable(name + ", outside the cashiers")) << name << "0001" << "0001" << false << "";
        }
        // Only the day dialog filters keystrokes: "01'02" arrives as 0102 and is found.
        QTest::newRow("day, apostrophe discarded")
            << "frmSelectDateCollector" << "01'02" << "0102" << true << "Maria L. Reyes";
        QTest::newRow("day, upper-cased") << "frmSelectDateCollector" << "ab1" << "AB1" << false << "";
        // The range and month dialogs keep the apostrophe, so the ID is not found.
        QTest::newRow("range, apostrophe") << "frmSelectDateRangeCollector" << "01'02" << "01'02" << false << "";
        QTest::newRow("month, apostrophe") << "frmSelectMonthCollector" << "x'" << "x'" << false << "";
        // An empty box passes in the day and range dialogs with an empty name; the month dialog
        // refuses it.
        QTest::newRow("day, empty") << "frmSelectDateCollector" << "" << "" << true << "";
        QTest::newRow("range, empty") << "frmSelectDateRangeCollector" << "" << "" << true << "";
        QTest::newRow("month, empty") << "frmSelectMonthCollector" << "" << "" << false << "";
    }

    void theCollectorIsChecked()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, inBox);
        QFETCH(bool, onFile);
        QFETCH(QString, shownName);
        const Dialog &dialog = dialogs()[name];
        // Captured so a refused ID can be shown to leave the kept collector unchanged.
        const QString before = dialog.kept();
        QVERIFY(showWith(dialog, [&](QWidget *window) {
            typeCollector(window, typed);
            // The box text after the dialog's own keystroke handling, compared before the lookup
            // runs.
            QCOMPARE(idField(window)->text(), inBox);
            // Return leaves the box, which starts the lookup.
            QTest::keyClick(idField(window), Qt::Key_Return);
            if (onFile) {
                QTRY_COMPARE(nameField(window)->text(), shownName);
                click(window, "cmdView");
                QVERIFY(!window->isVisible());
                return;
            }
            // The refusal is one OK-only message box with the application title and icon value 0.
            QTRY_COMPARE(messages.shown.size(), 1);
            QCOMPARE(messages.shown[0].prompt, "Collector not found on file.");
            QCOMPARE(messages.shown[0].title, App::Title());
            QCOMPARE(messages.shown[0].buttonSet(), int(vbOKOnly));
            QCOMPARE(messages.shown[0].icon(), 0);
            QVERIFY(nameField(window)->text().isEmpty());
            // After the refusal the focus is back in the ID box.
            QCOMPARE(QApplication::focusWidget(), idField(window));
            // "&View Report" with the refused ID raises the same message again and the window
            // stays open.
            click(window, "cmdView");
            QCOMPARE(messages.shown.size(), 2);
            QVERIFY(window->isVisible());
            QCOMPARE(QApplication::focusWidget(), idField(window));
            click(window, "cmdCancel");
        }));
        // An accepted lookup stores the ID as it appears in the box, with dates filled.
        if (onFile) {
            QVERIFY(!dialog.dates().first().isEmpty());
            QCOMPARE(dialog.kept(), inBox);
        } else {
            QVERIFY(dialog.dates().first().isEmpty());
            QCOMPARE(dialog.kept(), before);
        }
    }
};

CASHIER_TEST_MAIN(PeriodDialogsTest)
#include "tst_perioddialogs.moc"
