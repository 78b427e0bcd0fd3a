#pragma once

#include <QVariantList>

namespace Database {

// The values as the driver is to send them: a null QVariant stays NULL, a null QString becomes ""
// (the driver would send it as NULL), a QDateTime becomes its local date and time as text (the
// driver would send it in UTC, which a timestamp column stores as a different time). A value of
// any other type than text, numbers, bools, dates and times, or an invalid date or time, raises 13.
QVariantList BoundValues(const QVariantList &values);

} // namespace Database
