#pragma once

#include "reports/ReportMenu.h"

#include <QList>
#include <QString>

class QWidget;

// The main window's reports that open their template themselves and fill its parameters by name:
// a period dialog, the template from the program folder with its tables logged on, every parameter
// whose name (in capitals) the report's row lists given that row's value, and the report in the
// modal viewer frmReport. The reports differ only in what their NamedReport row says.
namespace NamedParameterReports {

// The period dialog a report asks with: Day, Range, Month or MonthCollector.
using Dialog = ReportMenu::Dialog;


struct Parameter
{
    // In capitals, as a template parameter's name in capitals must read to receive the value.
    QString name;
    // Given as text.
    ReportMenu::Value value;
};

struct NamedReport
{
    // The main window's procedure that shows the report, as the error log names it.
    QString procedure;
    Dialog dialog;
    // The template's file name in the program folder.
    QString templateName;
    QList<Parameter> parameters;
    // The viewer's caption; "" leaves the viewer's own.
    QString caption;
    // Shows the report without the viewer's group tree, which cannot be switched on either.
    bool withoutGroupTree = false;
};

extern const NamedReport AccountCurrentCollector;
extern const NamedReport AccountCurrentHead;
extern const NamedReport MonthlyCollection;
extern const NamedReport BalletTicketSummary;
extern const NamedReport PrincipalORList;
extern const NamedReport MonthlyQFS;

// Runs the report: nothing at all when the dialog is cancelled; otherwise the report shown in the
// modal viewer over `parent`, released once the viewer is closed. A failure (a missing template, a
// database error) is logged and shown under the row's procedure, and nothing else changes.
void Show(const NamedReport &report, QWidget *parent);

} // namespace NamedParameterReports
