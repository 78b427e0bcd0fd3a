/*
 * Turns a table definition from a report template into rows for the layout. The constructor and
 * setLocation check a location before it is kept. logOn ties the table to a connection only when
 * the location's database part matches the caller's database, and fetch raises unless logOn came
 * first. fetch then either calls a procedure or runs a SELECT built from the definition's
 * conditions and sort keys, binding parameter values in the same order as the placeholders or
 * arguments. Each row comes back twice, as raw values and as display text.
 */
#include "ReportTable.h"

#include "ColumnValue.h"
#include "ReportError.h"

#include "platform/ObjectNames.h"
#include "platform/Recordset.h"

namespace ReportEngine {

namespace {

// Returns everything before the first "."; for "Clinic.dbo.Visits" that is "Clinic". Without a "."
// indexOf gives -1, and left(-1) returns the whole string, but CheckLocation keeps such locations
// out of a ReportTable.
QString databasePart(const QString &location)
{
    return location.left(location.indexOf(QLatin1Char('.')));
}

// Maps each Comparison to the SQL operator placed before a "?" placeholder. The empty string after
// the switch is reached only by a value outside the enum's named members.
QString comparisonOperator(Comparison comparison)
{
    switch (comparison) {
    case Comparison::Equal:
        return QStringLiteral("=");
    case Comparison::NotEqual:
        return QStringLiteral("<>");
    case Comparison::Less:
        return QStringLiteral("<");
    case Comparison::LessOrEqual:
        return QStringLiteral("<=");
    case Comparison::Greater:
        return QStringLiteral(">");
    case Comparison::GreaterOrEqual:
        return QStringLiteral(">=");
    }
    return QString();
}

} // namespace

void CheckLocation(const QString &location, const QString &table)
{
    if (!location.contains(QLatin1Char('.')))
        RaiseReportError(QStringLiteral("The location \"%1\" of the table %2 names no database; a location is "
                                        "written DATABASE.dbo.object.")
                             .arg(location, table));
    // The first test only asks for a "."; Database::ObjectName decides whether the whole location
    // is an accepted object name. Its result is discarded here, and a RuntimeError it raises
    // becomes a report error naming the table.
    try {
        Database::ObjectName(location);
    } catch (const RuntimeError &) {
        RaiseReportError(QStringLiteral("The location \"%1\" of the table %2 is not a table, view or procedure "
                                        "name of the form DATABASE.dbo.object.")
                             .arg(location, table));
    }
}

ReportTable::ReportTable(TableDefinition definition, QString reportName,
                         std::shared_ptr<PrintConnection> printConnection)
    : m_definition(std::move(definition))
    , m_reportName(std::move(reportName))
    , m_printConnection(std::move(printConnection))
{
    // A definition with a bad location never becomes a ReportTable, so statement() and logOn can
    // rely on a checked location.
    CheckLocation(m_definition.location, m_definition.name);
}

void ReportTable::setLocation(const QString &location)
{
    // The check runs before the assignment, so a location that raises leaves the old one in place.
    CheckLocation(location, m_definition.name);
    m_definition.location = location;
}

void ReportTable::logOn(const Database::Connection &session, const QString &databaseName)
{
    const QString database = databasePart(m_definition.location);
    // The comparison ignores case: a location "clinic.dbo.Visits" may be logged on to "Clinic".
    if (database.compare(databaseName, Qt::CaseInsensitive) != 0)
        RaiseReportError(QStringLiteral("The table %1 is located in the database %2 and cannot be logged on to "
                                        "the database %3.")
                             .arg(m_definition.name, database, databaseName));
    // The connection comes from the shared print connection for this session, and it replaces any
    // connection from an earlier logOn.
    m_connection = m_printConnection->of(session);
}

bool ReportTable::isLoggedOn() const
{
    return m_connection.isOpen();
}

TableRows ReportTable::fetch(const QHash<QString, QVariant> &parameterValues) const
{
    if (!isLoggedOn())
        RaiseReportError(QStringLiteral("The table %1 of the report %2 is not logged on to the database.")
                             .arg(m_definition.name, m_reportName));
    // Values are bound in the order of the placeholders or procedure arguments (see boundValues).
    const QVariantList values = boundValues(parameterValues);
    // A procedure source calls the location itself with the argument values; a table source runs
    // the statement built by statement().
    Database::Recordset rows = m_definition.procedure ? m_connection.callProcedure(m_definition.location, values)
                                                      : m_connection.execute(statement(), values);
    TableRows result;
    // Names are lower-cased so that they match the formats, sums and groups, which the template
    // reader stores in lower case, whatever casing the database returns.
    for (int i = 0; i < rows.fieldCount(); ++i)
        result.columns.append(rows.fieldName(i).toLower());
    // Raises before any row is read when the template names a column that the result lacks.
    checkColumns(result.columns);
    const int count = int(result.columns.size());
    QList<ColumnFormat> formats;
    // Each column's format is looked up once here rather than once per value.
    for (const QString &column : std::as_const(result.columns))
        formats.append(m_definition.format(column));
    result.values.reserve(rows.recordCount());
    result.texts.reserve(rows.recordCount());
    // Each row yields two parallel lists, in which values[i] and texts[i] both belong to
    // columns[i].
    for (; !rows.eof(); rows.moveNext()) {
        QVariantList values;
        QStringList texts;
        values.reserve(count);
        texts.reserve(count);
        for (int i = 0; i < count; ++i) {
            const QVariant value = rows.value(i);
            values.append(value);
            // Only a plain column shows the database layer's own text; a formatted one never reads it.
            const bool plain = formats.at(i) == ColumnFormat::Plain || formats.at(i) == ColumnFormat::Text;
            texts.append(DisplayText(formats.at(i), value, plain ? rows.text(i) : QString(), m_definition.name,
                                     result.columns.at(i)));
        }
        result.values.append(values);
        result.texts.append(texts);
    }
    return result;
}

// Only names from the template reach the text, and the template's reader lets only plain
// identifiers through; every value goes as a bound parameter.
QString ReportTable::statement() const
{
    // With one eq condition on patient and a descending sort on visited, the text is "SELECT *
    // FROM <object name> WHERE patient = ? ORDER BY visited DESC".
    QString sql = QStringLiteral("SELECT * FROM ") + Database::ObjectName(m_definition.location);
    QStringList conditions;
    // Each condition gets one placeholder, in definition order, and conditions are joined with AND
    // only.
    for (const Condition &condition : m_definition.conditions)
        conditions.append(condition.column + QLatin1Char(' ') + comparisonOperator(condition.comparison)
                          + QStringLiteral(" ?"));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    QStringList keys;
    for (const SortKey &key : m_definition.order)
        keys.append(key.column + (key.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    if (!keys.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
    return sql;
}

// A table's source decides which list is used: procedures bind their arguments and tables bind
// their conditions. Each parameter is looked up by its lower-cased name. A name missing from the
// hash binds an invalid QVariant, and a parameter referenced twice is bound twice.
QVariantList ReportTable::boundValues(const QHash<QString, QVariant> &parameterValues) const
{
    QVariantList values;
    if (m_definition.procedure) {
        for (const QString &parameter : m_definition.arguments)
            values.append(parameterValues.value(parameter.toLower()));
    } else {
        for (const Condition &condition : m_definition.conditions)
            values.append(parameterValues.value(condition.parameter.toLower()));
    }
    return values;
}

// Every column named by a format, a sum or a group must be among the result's columns. Columns
// named only by a where or an order are not in this list.
void ReportTable::checkColumns(const QStringList &columns) const
{
    QStringList named = m_definition.formats.keys();
    named += m_definition.sums;
    for (const GroupDefinition &group : m_definition.groups)
        named.append(group.column);
    for (const QString &column : std::as_const(named)) {
        if (!columns.contains(column))
            RaiseReportError(QStringLiteral("The table %1 of the report %2 has no column %3.")
                                 .arg(m_definition.name, m_reportName, column));
    }
}

} // namespace ReportEngine
