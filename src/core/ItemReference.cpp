/*
 * Replaces each "OR" in a copy, leaving the argument unchanged.
 */
#include "core/ItemReference.h"

QString ItemReference(const QString &orNumber)
{
    return QString(orNumber).replace(QStringLiteral("OR"), QStringLiteral("AS"));
}
