/*
 * Chooses sets of row numbers in a table's rows and totals its summed columns over such a set.
 * AllRows and GroupRows produce lists of row numbers, which ColumnTotals takes as its members. The
 * same number indexes both the shown texts and the values.
 */
#include "TableTotals.h"

#include "ColumnValue.h"

#include "platform/Currency.h"
#include "platform/VBValue.h"

#include <numeric>

namespace ReportEngine {

QList<int> AllRows(const TableRows &rows)
{
    QList<int> every(rows.texts.size());
    // For example, 3 rows give {0, 1, 2}.
    std::iota(every.begin(), every.end(), 0);
    return every;
}

QList<RowGroup> GroupRows(const TableRows &rows, const QString &column)
{
    const int keyColumn = int(rows.columns.indexOf(column));
    QList<RowGroup> groups;
    // Maps each key to its position in groups, so keys A, B, A make A {0, 2} then B {1}.
    QHash<QString, qsizetype> indexOfKey;
    for (int row = 0; row < rows.texts.size(); ++row) {
        const QString &key = rows.texts.at(row).at(keyColumn);
        auto found = indexOfKey.constFind(key);
        if (found == indexOfKey.cend()) {
            found = indexOfKey.insert(key, groups.size());
            groups.append({key, {}});
        }
        groups[*found].rows.append(row);
    }
    return groups;
}

QHash<QString, QString> ColumnTotals(const TableDefinition &table, const TableRows &rows, const QList<int> &members)
{
    QHash<QString, QString> totals;
    for (const QString &column : table.sums) {
        const int index = int(rows.columns.indexOf(column));
        // Currency accumulates without floating-point rounding.
        Currency total;
        for (const int row : members)
            total += AmountOf(rows.values.at(row).at(index), table.name, column);
        // Money columns are formatted with FormatNumber2; other columns keep Currency's own text.
        totals.insert(column, table.format(column) == ColumnFormat::Money ? VB::FormatNumber2(total.toDouble())
                                                                         : total.toText());
    }
    return totals;
}

} // namespace ReportEngine
