/*
 * Converts values given to report parameters to each parameter's type, raising a type mismatch
 * that names the field rather than the value. ParameterField holds a parameter's definition
 * together with an optional current value. setCurrentValue runs the value through ParameterValue
 * before storing anything, and value() returns the current value once one has been set, or the
 * definition's default until then.
 */
#include "ParameterField.h"

#include "ReportError.h"

#include "platform/NumberType.h"
#include "platform/VBValue.h"

#include <QDate>
#include <QDateTime>

namespace ReportEngine {

namespace {

[[noreturn]] void raiseMismatch(const QString &fieldName, const QString &expected)
{
    throw RuntimeError(RuntimeError::TypeMismatch,
                       QStringLiteral("The value given to the parameter field %1 is not %2.").arg(fieldName, expected),
                       ErrorSource());
}

QVariant numberOf(const QVariant &value, const QString &fieldName)
{
    // Any numeric type becomes a double, so the integer 5 is stored as 5.0.
    if (IsNumberType(value.typeId()))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString) {
        if (const auto number = VB::ParseNumber(value.toString()))
            return *number;
    }
    // Reached by text that does not parse and by every other type; raiseMismatch does not return.
    raiseMismatch(fieldName, QStringLiteral("a number"));
}

QVariant dateOf(const QVariant &value, const QString &fieldName)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        // An invalid QDate or QDateTime falls through to the mismatch instead of being stored.
        if (value.toDate().isValid())
            return value.toDate();
        break;
    case QMetaType::QDateTime:
        if (value.toDateTime().isValid())
            return value.toDateTime().date();
        break;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        // Text that trims to nothing, such as "   ", counts as no value and gives null rather than
        // raising.
        if (text.isEmpty())
            return QVariant();
        if (const auto dateTime = VB::ParseDateTime(text))
            return dateTime->date();
        break;
    }
    default:
        break;
    }
    raiseMismatch(fieldName, QStringLiteral("a date"));
}

QVariant booleanOf(const QVariant &value, const QString &fieldName)
{
    // CBool's own error is turned into a mismatch error that names this field.
    try {
        return VB::CBool(value);
    } catch (const RuntimeError &) {
        raiseMismatch(fieldName, QStringLiteral("True or False"));
    }
}

} // namespace

QVariant ParameterValue(ParameterType type, const QVariant &value, const QString &fieldName)
{
    if (value.isNull())
        return QVariant();
    switch (type) {
    case ParameterType::Text:
        return VB::TextOf(value);
    case ParameterType::Number:
        return numberOf(value, fieldName);
    case ParameterType::Date:
        return dateOf(value, fieldName);
    case ParameterType::Boolean:
        return booleanOf(value, fieldName);
    }
    // Reached only for a type value outside the enum's four cases.
    return QVariant();
}

ParameterField::ParameterField(ParameterDefinition definition)
    : m_definition(std::move(definition))
{
}

void ParameterField::setCurrentValue(const QVariant &value)
{
    // The conversion runs before either member is assigned, so when it throws, both the current
    // value and the flag stay as they were.
    m_currentValue = ParameterValue(m_definition.type, value, m_definition.name);
    m_hasCurrentValue = true;
}

QVariant ParameterField::value() const
{
    return m_hasCurrentValue ? m_currentValue : m_definition.defaultValue;
}

} // namespace ReportEngine
