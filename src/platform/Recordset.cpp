/*
 * Walks an in-memory result one row at a time. m_position indexes m_rows, and eof holds once it
 * reaches the row count, so an empty Recordset starts at eof. Every value read goes through
 * current(), which raises NoCurrentRecord past the end. Name or index lookups raise ItemNotFound
 * for a missing column.
 */
#include "Recordset.h"

#include "DatabaseError.h"
#include "VBValue.h"

#include <QSqlField>

namespace Database {

namespace {

[[noreturn]] void raiseItemNotFound()
{
    throw RuntimeError(RuntimeError::ItemNotFound,
                       QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                      "name or ordinal."),
                       ErrorSource());
}

} // namespace

Recordset::Recordset(QSqlRecord columns, QList<QSqlRecord> rows)
    : m_columns(std::move(columns))
    , m_rows(std::move(rows))
{
}

bool Recordset::eof() const
{
    return m_position >= m_rows.size();
}

void Recordset::moveNext()
{
    // current() raises at eof before the increment, so m_position never passes the row count.
    current();
    ++m_position;
}

void Recordset::moveFirst()
{
    // No check for rows: on an empty Recordset eof stays true.
    m_position = 0;
}

int Recordset::recordCount() const
{
    return int(m_rows.size());
}

int Recordset::fieldCount() const
{
    return m_columns.count();
}

QString Recordset::fieldName(int index) const
{
    checkIndex(index);
    return m_columns.fieldName(index);
}

QVariant Recordset::value(int index) const
{
    checkIndex(index);
    return current().value(index);
}

QVariant Recordset::field(const QString &name) const
{
    // The name is looked up before current(), so a missing column is reported even when there is
    // no current row.
    const int index = indexOf(name);
    return current().value(index);
}

QString Recordset::text(const QString &name) const
{
    return text(indexOf(name));
}

QString Recordset::text(int index) const
{
    checkIndex(index);
    // Passes the QSqlField rather than the bare value, so TextOf sees the column's type along with
    // the value.
    return VB::TextOf(current().field(index));
}

bool Recordset::isNull(const QString &name) const
{
    return field(name).isNull();
}

const QSqlRecord &Recordset::current() const
{
    if (eof())
        throw RuntimeError(RuntimeError::NoCurrentRecord,
                           QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                          "Requested operation requires a current record."),
                           ErrorSource());
    return m_rows.at(m_position);
}

int Recordset::indexOf(const QString &name) const
{
    // QSqlRecord::indexOf compares names without regard to case and returns -1 when none matches.
    const int index = m_columns.indexOf(name);
    if (index < 0)
        raiseItemNotFound();
    return index;
}

void Recordset::checkIndex(int index) const
{
    if (index < 0 || index >= m_columns.count())
        raiseItemNotFound();
}

} // namespace Database
