/*
 * Turns a column's database value into the text the layout shows, or into an exact amount or a
 * date, and raises a type mismatch naming the table and column when the value cannot be read that
 * way. DisplayText picks a converter by the column's format: Money goes through AmountOf, Number
 * through numberText, and Date through dateText, which uses DateOf.
 */
#include "ColumnValue.h"

#include "ReportError.h"

#include "platform/NumberType.h"
#include "platform/VBValue.h"

#include <QDateTime>

namespace ReportEngine {

namespace {

[[noreturn]] void raiseMismatch(const QString &table, const QString &column, const QString &expected)
{
    throw RuntimeError(RuntimeError::TypeMismatch,
                       QStringLiteral("The column %1 of the table %2 holds a value that is not %3.")
                           .arg(column, table, expected),
                       ErrorSource());
}

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

// A value that is not text, such as a number or a date, goes to VB::TextOf without any check. Text
// must parse as a number, so "1e3" comes back in the general form rather than as it was typed.
QString numberText(const QVariant &value, const QString &table, const QString &column)
{
    if (!isText(value))
        return VB::TextOf(value);
    const auto number = VB::ParseNumber(value.toString());
    if (!number)
        raiseMismatch(table, column, QStringLiteral("a number"));
    return VB::GeneralForm(*number);
}

QString dateText(const QVariant &value, const QString &table, const QString &column)
{
    // DateOf gives an invalid date for any type it does not read, so an unreadable value raises
    // here rather than printing an empty date.
    const QDate date = DateOf(value);
    if (!date.isValid())
        raiseMismatch(table, column, QStringLiteral("a date"));
    return VB::DateText(date);
}

} // namespace

QString DisplayText(ColumnFormat format, const QVariant &value, const QString &plainText, const QString &table,
                    const QString &column)
{
    // Null is tested before the format, so a null value shows "" even in Plain and Text columns,
    // whatever plainText holds.
    if (value.isNull())
        return QString();
    switch (format) {
    case ColumnFormat::Money:
        // Going through Currency first means the text "1234.5" and the number 1234.5 are both
        // checked as amounts before being formatted with two decimals.
        return VB::FormatNumber2(AmountOf(value, table, column).toDouble());
    case ColumnFormat::Number:
        return numberText(value, table, column);
    case ColumnFormat::Date:
        return dateText(value, table, column);
    case ColumnFormat::Plain:
    case ColumnFormat::Text:
        break;
    }
    // Plain and Text break out of the switch to reach this line, and so does a format value
    // outside the enum.
    return plainText;
}

Currency AmountOf(const QVariant &value, const QString &table, const QString &column)
{
    if (value.isNull())
        return Currency();
    const int type = value.typeId();
    // Only text and number types get past this check; a date, for example, raises here before any
    // conversion is tried.
    if (type != QMetaType::QString && !IsNumberType(type))
        raiseMismatch(table, column, QStringLiteral("an amount"));
    // A RuntimeError from either Currency factory is replaced by the mismatch error, so the
    // message names the table and column instead of the failing value.
    try {
        return type == QMetaType::QString ? Currency::fromText(value.toString()) : Currency::fromDouble(value.toDouble());
    } catch (const RuntimeError &) {
        raiseMismatch(table, column, QStringLiteral("an amount"));
    }
}

QDate DateOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        // A date and time keeps only its date, so 23:59 on a day still counts as that day.
        return value.toDateTime().date();
    case QMetaType::QString:
        if (const auto dateTime = VB::ParseDateTime(value.toString()))
            return dateTime->date();
        return QDate();
    default:
        return QDate();
    }
}

} // namespace ReportEngine
