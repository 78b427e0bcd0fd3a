#pragma once

#include "ReportDefinition.h"

#include "platform/Currency.h"

#include <QString>
#include <QVariant>

namespace ReportEngine {

// A column value as the layout shows it: Money "#,##0.00", Number in the general form, Date
// "MM/dd/yyyy" (a date and time loses its time); Plain and Text show plainText, the value as the
// database layer gives it as text. Null shows "". A value that the format cannot read raises 13
// naming the table and column, never the value.
QString DisplayText(ColumnFormat format, const QVariant &value, const QString &plainText, const QString &table,
                    const QString &column);

// A number or numeric text as an exact amount; Null is 0. Raises 13 naming the table and column for
// anything else.
Currency AmountOf(const QVariant &value, const QString &table, const QString &column);

// A date, a date and time or date text as a date; an invalid date for anything else.
QDate DateOf(const QVariant &value);

} // namespace ReportEngine
