#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The items of the main frame's "&Reports" menu: each asks for its period in a period dialog,
// opens its template from the program folder with its values by position and shows the report
// in a viewer window beside the others. The items differ only in what their MenuReport row says.
namespace ReportMenu {

// The period dialog an item asks with.
enum class Dialog {
    Day,             // frmSelectDate
    DayCollector,    // frmSelectDateCollector
    Range,           // frmSelectDateRange
    RangeCollector,  // frmSelectDateRangeCollector
    RangePerPatient, // frmSelectDateRangePerPatient
    Month,           // frmSelectMonth
    MonthCollector,  // frmSelectMonthCollector
};

// One value of an item's list, in the order the template's parameter fields take them.
enum class Value {
    Date,            // the chosen day, "MM/dd/yyyy"
    Start,           // the range's first day
    End,             // the range's last day
    FirstDay,        // the chosen month's first day
    LastDay,         // the chosen month's last day
    Collector,       // the collector's employee ID as chosen in the dialog
    PatientType,     // "I" or "O" as chosen in the dialog
    HospitalName,
    HospitalAddress,
    UserName,        // the signed-in user's name, not the collector's
    Blank,           // ""
    Cash,            // "C"
    Other,           // "O"
    Zero,            // the integer 0
    ChosenMonth,     // the chosen month as its first day
    EmployeeCode,    // the signed-in user's employee code
    HospitalNameCapitals,
    HeadCashierName,     // the head cashier's full name, in capitals
    CollectorName,       // the full name of the collector whose receipts are issued, in capitals
    ChosenCollectorName, // the full name of the collector chosen in the dialog, in capitals
    OicCashierSection,   // "OIC, Cashier Section"
    CashierTitle,        // "Cashier"
};

// The pointer while the report is opened.
enum class Pointer { Hourglass, Arrow };

// A subreport given values of its own rather than the report's.
struct Subreport
{
    QString name;
    QList<Value> values;
};

struct MenuReport
{
    Dialog dialog;
    QList<Value> values;
    // The template's file name in the program folder.
    QString templateName;
    QString title;
    bool showGroupTree = false;
    // Whether the report is offered as a spreadsheet before it is shown.
    bool exportOffer = false;
    // Subreports of the template, each given the report's values and two empty texts.
    QStringList subreports = {};
    QList<Subreport> subreportsWithOwnValues = {};
    Pointer pointer = Pointer::Hourglass;
};

// Runs the item: nothing at all when the dialog is cancelled; otherwise the report, under the
// hourglass (or the arrow) until it is opened (and exported), then shown. Employees' names are
// read while the values are gathered; an unknown employee gives an empty name. Every failure
// reaches the caller with the pointer restored.
void Run(const MenuReport &report);

// What the user chose in a period dialog; the properties a dialog does not have stay empty.
struct Period
{
    QString date, start, end, firstDay, lastDay, collector, patientType;

    // A cancelled dialog gives every date as "": the day or the month's first day, or the range's
    // start.
    bool cancelled() const { return date.isEmpty() && start.isEmpty(); }
};

// Shows the period dialog modally and reads what the user chose.
Period ChosenPeriod(Dialog dialog);

// The value for the period chosen: text, but for the integer 0.
QVariant ValueOf(Value value, const Period &period);

} // namespace ReportMenu
