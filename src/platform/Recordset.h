#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace Database {

// The rows of a result, read into memory when the statement ran, with a current row. Columns are
// found by name without regard to case. A numeric column arrives as its exact decimal text
// ("1250.5000"), never as a double; Null is a null QVariant.
class Recordset
{
public:
    // No columns and no rows: the result of a statement that returns none.
    Recordset() = default;
    // The columns, named and typed as Qt SQL types them (a numeric column as a double field whose
    // values are their exact decimal text), and the rows, each the columns with their values.
    Recordset(QSqlRecord columns, QList<QSqlRecord> rows);

    bool eof() const;
    // Raises 3021 when already past the last row.
    void moveNext();
    void moveFirst();
    int recordCount() const;

    int fieldCount() const;
    // Index from 0; an index out of range raises 3265.
    QString fieldName(int index) const;
    QVariant value(int index) const;

    // The current row's value; a missing column raises 3265, no current row 3021.
    QVariant field(const QString &name) const;
    // The value as text, "" for Null, numbers without trailing decimal zeros (VB::TextOf).
    QString text(const QString &name) const;
    QString text(int index) const;
    bool isNull(const QString &name) const;

private:
    const QSqlRecord &current() const;
    int indexOf(const QString &name) const;
    void checkIndex(int index) const;

    QSqlRecord m_columns;
    QList<QSqlRecord> m_rows;
    int m_position = 0;
};

} // namespace Database
