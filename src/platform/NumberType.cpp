/*
 * Maps a Qt metatype id to a kind of number. The short through long long integers are Signed,
 * their unsigned forms Unsigned, and float and double Floating. Every other id, bool included,
 * gives None.
 */
#include "NumberType.h"

#include <QMetaType>

NumberType NumberTypeOf(int typeId)
{
    switch (typeId) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return NumberType::Signed;
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return NumberType::Unsigned;
    case QMetaType::Float:
    case QMetaType::Double:
        return NumberType::Floating;
    default:
        return NumberType::None;
    }
}

bool IsNumberType(int typeId)
{
    return NumberTypeOf(typeId) != NumberType::None;
}
