/*
 * Turns libpq text-format results into Recordsets. RecordsetOf keeps the columns whose type is not
 * void and builds one QSqlRecord of their names and Qt types. It copies that record for each row
 * and fills each non-null cell with valueOf's conversion of the cell text. A null cell keeps the
 * field's null value. Field positions in the record count only the kept columns, so every cell
 * read maps through the columns list back to libpq's column number. RowsAffected reads the count
 * from the command tag.
 */
#include "PgResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlField>
#include <limits>

namespace Database {

namespace {

// Type OIDs of the server's built-in types (fixed across releases).
constexpr Oid BoolOid = 16;
constexpr Oid ByteaOid = 17;
constexpr Oid Int8Oid = 20;
constexpr Oid Int2Oid = 21;
constexpr Oid Int4Oid = 23;
constexpr Oid Float4Oid = 700;
constexpr Oid Float8Oid = 701;
constexpr Oid DateOid = 1082;
constexpr Oid TimeOid = 1083;
constexpr Oid TimestampOid = 1114;
constexpr Oid TimestampTzOid = 1184;
constexpr Oid NumericOid = 1700;
constexpr Oid VoidOid = 2278;

// Numeric is typed double here while valueOf gives its text, so field type and value differ for
// numeric columns. An unknown type falls back to QString, matching valueOf's default of UTF-8
// text.
QMetaType columnType(Oid type)
{
    switch (type) {
    case BoolOid:
        return QMetaType::fromType<bool>();
    case ByteaOid:
        return QMetaType::fromType<QByteArray>();
    case Int2Oid:
    case Int4Oid:
        return QMetaType::fromType<int>();
    case Int8Oid:
        return QMetaType::fromType<qlonglong>();
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
        return QMetaType::fromType<double>();
    case DateOid:
        return QMetaType::fromType<QDate>();
    case TimeOid:
        return QMetaType::fromType<QTime>();
    case TimestampOid:
    case TimestampTzOid:
        return QMetaType::fromType<QDateTime>();
    default:
        return QMetaType::fromType<QString>();
    }
}

double floatOf(const QByteArray &text)
{
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    return text.toDouble();
}

QByteArray bytesOf(const char *text)
{
    size_t length = 0;
    // The cell holds bytea in its escaped text form. PQunescapeBytea allocates the decoded bytes,
    // which are copied into the QByteArray before PQfreemem releases them.
    unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &length);
    const QByteArray value(reinterpret_cast<const char *>(bytes), qsizetype(length));
    PQfreemem(bytes);
    return value;
}

// The text of a value in the server's output form (DateStyle ISO).
QVariant valueOf(Oid type, const char *text)
{
    const QByteArray bytes(text);
    switch (type) {
    case BoolOid:
        // The server writes a bool as "t" or "f"; anything but "t" reads as false.
        return bytes == "t";
    case ByteaOid:
        return bytesOf(text);
    case Int2Oid:
    case Int4Oid:
        return bytes.toInt();
    case Int8Oid:
        return bytes.toLongLong();
    case Float4Oid:
    case Float8Oid:
        return floatOf(bytes);
    case NumericOid:
        // Kept as text so that no decimal digit is lost to a double.
        return QString::fromLatin1(bytes);
    case DateOid:
        return QDate::fromString(QString::fromLatin1(bytes), Qt::ISODate);
    case TimeOid:
        return QTime::fromString(QString::fromLatin1(bytes), Qt::ISODateWithMs);
    case TimestampOid:
        return QDateTime::fromString(QString::fromLatin1(bytes), Qt::ISODateWithMs);
    case TimestampTzOid:
        // The timestamptz text carries its offset; toLocalTime shifts the instant to the local
        // wall clock.
        return QDateTime::fromString(QString::fromLatin1(bytes), Qt::ISODateWithMs).toLocalTime();
    default:
        return QString::fromUtf8(bytes);
    }
}

// Void columns come from calling a procedure that returns nothing. Dropping them leaves such a
// call with no columns, and RecordsetOf then returns an empty Recordset.
QList<int> shownColumns(const PGresult *result)
{
    QList<int> columns;
    for (int column = 0; column < PQnfields(result); ++column) {
        if (PQftype(result, column) != VoidOid)
            columns.append(column);
    }
    return columns;
}

QSqlRecord recordOf(const PGresult *result, const QList<int> &columns)
{
    QSqlRecord record;
    for (const int column : columns)
        record.append(QSqlField(QString::fromUtf8(PQfname(result, column)), columnType(PQftype(result, column))));
    return record;
}

} // namespace

Recordset RecordsetOf(const PGresult *result)
{
    // Command results and failed results alike give an empty Recordset.
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
        return Recordset();
    const QList<int> columns = shownColumns(result);
    if (columns.isEmpty())
        return Recordset();
    const QSqlRecord fields = recordOf(result, columns);
    QList<QSqlRecord> rows;
    rows.reserve(PQntuples(result));
    for (int row = 0; row < PQntuples(result); ++row) {
        // Each row starts as a copy of the typed, all-null field list, so setValue at position i
        // lines up with the kept columns. With columns {0, 2} (column 1 void), libpq column 2
        // fills field 1.
        QSqlRecord record = fields;
        for (int i = 0; i < columns.size(); ++i) {
            const int column = columns.at(i);
            if (!PQgetisnull(result, row, column))
                record.setValue(i, valueOf(PQftype(result, column), PQgetvalue(result, row, column)));
        }
        rows.append(record);
    }
    return Recordset(fields, rows);
}

int RowsAffected(const PGresult *result)
{
    if (PQresultStatus(result) != PGRES_COMMAND_OK)
        return 0;
    // PQcmdTuples gives the tag's count as text, empty when the tag carries none, which toInt
    // reads as 0. The const_cast suits its non-const parameter.
    return QByteArray(PQcmdTuples(const_cast<PGresult *>(result))).toInt();
}

} // namespace Database
