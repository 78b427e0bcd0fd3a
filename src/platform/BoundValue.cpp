/*
 * Turns QVariant values into the text parameters sent with a statement, one optional byte string
 * per value, in the same order. Each value is sorted by its metatype, numbers first, then the
 * remaining types each get their own server input form. Null variants become nullopt, which the
 * statement sends as NULL. A value that cannot be expressed raises a type-mismatch RuntimeError,
 * and that ends the whole list.
 */
#include "BoundValue.h"

#include "DatabaseError.h"
#include "NumberType.h"
#include "RuntimeError.h"

#include <QDateTime>
#include <QMetaType>
#include <array>
#include <charconv>
#include <cmath>

namespace Database {

namespace {

[[noreturn]] void raiseTypeMismatch(const QString &reason)
{
    throw RuntimeError(RuntimeError::TypeMismatch, reason, ErrorSource());
}

QByteArray textParameter(const QString &text)
{
    if (text.contains(QChar(u'\0')))
        raiseTypeMismatch(QStringLiteral("Text with a NUL character cannot be sent to the database."));
    return text.toUtf8();
}

// Fixed notation, because procedures that take amounts as text read them without an exponent.
QByteArray doubleParameter(double value)
{
    if (!std::isfinite(value))
        raiseTypeMismatch(QStringLiteral("A number that is not finite cannot be sent to the database."));
    // 400 characters hold any finite double in fixed notation: the largest has 309 integer digits,
    // and the smallest subnormal needs about 326 characters.
    std::array<char, 400> digits;
    // Without a precision, to_chars writes the shortest text that reads back to the same double,
    // so 0.1 gives "0.1" and 1e21 gives "1000000000000000000000".
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed).ptr;
    return QByteArray(digits.data(), end - digits.data());
}

QByteArray dateParameter(const QDate &date)
{
    if (!date.isValid())
        raiseTypeMismatch(QStringLiteral("An invalid date cannot be sent to the database."));
    return date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

QByteArray timeParameter(const QTime &time)
{
    if (!time.isValid())
        raiseTypeMismatch(QStringLiteral("An invalid time cannot be sent to the database."));
    return time.toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
}

QByteArray dateTimeParameter(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        raiseTypeMismatch(QStringLiteral("An invalid date and time cannot be sent to the database."));
    // A value held in UTC or with an offset is first moved to the workstation's zone, so the text
    // carries local wall time.
    return dateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
}

std::optional<QByteArray> parameterText(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    // Number types are settled before the type switch, so each signed, unsigned or floating
    // metatype is covered without listing it.
    switch (NumberTypeOf(value.typeId())) {
    case NumberType::Signed:
        return QByteArray::number(value.toLongLong());
    case NumberType::Unsigned:
        return QByteArray::number(value.toULongLong());
    case NumberType::Floating:
        return doubleParameter(value.toDouble());
    case NumberType::None:
        break;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        return textParameter(value.toString());
    case QMetaType::Bool:
        return value.toBool() ? QByteArray("true") : QByteArray("false");
    case QMetaType::QByteArray:
        // toHex gives lowercase digits, so the bytes 0x01 0xAB are sent as "\x01ab".
        return "\\x" + value.toByteArray().toHex();
    case QMetaType::QDate:
        return dateParameter(value.toDate());
    case QMetaType::QTime:
        return timeParameter(value.toTime());
    case QMetaType::QDateTime:
        return dateTimeParameter(value.toDateTime());
    default:
        raiseTypeMismatch(QStringLiteral("A value of type %1 cannot be sent to the database.")
                              .arg(QString::fromLatin1(value.metaType().name())));
    }
}

} // namespace

QList<std::optional<QByteArray>> ParameterTexts(const QVariantList &values)
{
    QList<std::optional<QByteArray>> texts;
    texts.reserve(values.size());
    for (const QVariant &value : values)
        texts.append(parameterText(value));
    return texts;
}

} // namespace Database
