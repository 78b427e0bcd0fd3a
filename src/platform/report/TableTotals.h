#pragma once

#include "ReportDefinition.h"
#include "ReportTable.h"

#include <QHash>
#include <QList>
#include <QString>

namespace ReportEngine {

// The rows of a table that share the shown text of one column.
struct RowGroup
{
    QString key;
    QList<int> rows;
};

// Every row of the table, by number.
QList<int> AllRows(const TableRows &rows);

// The table's rows gathered by the shown text of the column, in the order the texts first occur.
QList<RowGroup> GroupRows(const TableRows &rows, const QString &column);

// The total of each summed column of the table over the member rows, as the layout shows it
// (money "1,250.50"). Summed exactly, however many rows it adds.
QHash<QString, QString> ColumnTotals(const TableDefinition &table, const TableRows &rows, const QList<int> &members);

} // namespace ReportEngine
