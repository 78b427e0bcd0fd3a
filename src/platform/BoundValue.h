#pragma once

#include <QByteArray>
#include <QList>
#include <QVariantList>
#include <optional>

namespace Database {

// The values as text parameters of a statement, in the server's input forms whatever the
// workstation's locale: nothing (NULL) for a null QVariant; text as UTF-8, a null QString as "";
// whole numbers plain, doubles and floats in their shortest exact form with "." and no exponent;
// "true"/"false"; dates "yyyy-MM-dd", times "hh:mm:ss.zzz", a QDateTime as its local date and
// time "yyyy-MM-dd hh:mm:ss.zzz" (a timestamp column stores the wall time); bytes in the bytea
// hex form. Any other type, an invalid date or time, a number that is not finite, or text holding a
// NUL character (which cannot travel as a parameter) raises 13.
QList<std::optional<QByteArray>> ParameterTexts(const QVariantList &values);

} // namespace Database
