#include "BoundValue.h"

#include "DatabaseError.h"
#include "RuntimeError.h"

#include <QDateTime>
#include <QMetaType>

namespace Database {

namespace {

[[noreturn]] void raiseTypeMismatch(const QString &reason)
{
    throw RuntimeError(RuntimeError::TypeMismatch, reason, ErrorSource());
}

QVariant boundValue(const QVariant &value)
{
    if (value.isNull())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isNull() ? QVariant(QStringLiteral("")) : value;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QByteArray:
        return value;
    case QMetaType::QDate:
        if (!value.toDate().isValid())
            raiseTypeMismatch(QStringLiteral("An invalid date cannot be sent to the database."));
        return value;
    case QMetaType::QTime:
        if (!value.toTime().isValid())
            raiseTypeMismatch(QStringLiteral("An invalid time cannot be sent to the database."));
        return value;
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        if (!dateTime.isValid())
            raiseTypeMismatch(QStringLiteral("An invalid date and time cannot be sent to the database."));
        return dateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    }
    default:
        raiseTypeMismatch(QStringLiteral("A value of type %1 cannot be sent to the database.")
                              .arg(QString::fromLatin1(value.metaType().name())));
    }
}

} // namespace

QVariantList BoundValues(const QVariantList &values)
{
    QVariantList bound;
    bound.reserve(values.size());
    for (const QVariant &value : values)
        bound.append(boundValue(value));
    return bound;
}

} // namespace Database
