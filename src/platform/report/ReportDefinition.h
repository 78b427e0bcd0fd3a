#pragma once

#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <string>
#include <vector>

namespace ReportEngine {

// A report template as read from its file (ReportTemplate.h): what it asks for, where its rows
// come from and how they are laid out.

enum class ParameterType { Text, Number, Date, Boolean };

struct ParameterDefinition
{
    QString name;
    ParameterType type = ParameterType::Text;
    // Of the parameter's type; a null value when the template gives none.
    QVariant defaultValue;
};

// How a column's values are shown in the layout and written to a spreadsheet.
enum class ColumnFormat { Plain, Text, Number, Money, Date };

enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// "column <comparison> the parameter's value", the value always bound.
struct Condition
{
    QString column;
    Comparison comparison = Comparison::Equal;
    QString parameter;
};

struct SortKey
{
    QString column;
    bool descending = false;
};

// The rows of a table gathered by the values of one column, in the order the values first occur.
struct GroupDefinition
{
    QString name;
    QString column;
};

struct TableDefinition
{
    QString name;
    // "DATABASE.dbo.object" as the template gives it.
    QString location;
    // The rows a procedure returns when it is called with the arguments' values, rather than the
    // rows of a table or view that meet the conditions.
    bool procedure = false;
    QList<Condition> conditions;
    QList<SortKey> order;
    // Parameter names, in the order of the procedure's arguments.
    QStringList arguments;
    // Lower-case column name to its format; columns not named here are Plain.
    QHash<QString, ColumnFormat> formats;
    // Lower-case names of the columns totalled for the table and for each of its groups.
    QStringList sums;
    QList<GroupDefinition> groups;

    ColumnFormat format(const QString &column) const { return formats.value(column, ColumnFormat::Plain); }
};

struct TextDefinition
{
    QString name;
    QString defaultText;
};

// One column of a grid: its heading and the table column it shows.
struct GridCell
{
    QString title;
    QString column;
    bool alignRight = false;
};

// The rows of a table printed as one long table that the engine lays out and breaks into pages
// itself, its headings repeated on every page: a heading row for each group of the named group
// (when one is named), each group's totals under its summed columns, then the table's totals.
// A report with thousands of rows prints this way in a time that grows with its rows.
struct GridDefinition
{
    QString name;
    QString table;
    // A group of the table; empty for none.
    QString group;
    // The label of each group's totals row ("Total for" + the group's value) and of the table's;
    // an empty label prints no such row.
    QString groupTotalLabel;
    QString grandTotalLabel;
    QList<GridCell> cells;
};

struct ReportDefinition
{
    // The file the template was read from; a subreport's is its main report's.
    QString fileName;
    // The subreport's name; empty for a main report.
    QString name;
    QPageLayout pageLayout;
    QList<ParameterDefinition> parameters;
    QList<TableDefinition> tables;
    std::vector<ReportDefinition> subreports;
    QList<TextDefinition> texts;
    QList<GridDefinition> grids;
    // Mustache HTML, UTF-8, and the line of the file on which it starts.
    std::string layout;
    int layoutLine = 0;
};

} // namespace ReportEngine
