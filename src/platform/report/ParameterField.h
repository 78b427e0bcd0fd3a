#pragma once

#include "ReportDefinition.h"

#include <QString>
#include <QVariant>

namespace ReportEngine {

// The value converted to the parameter type: text as VB converts a value to text; a number from a
// number or numeric text (as a double); a date from a date, a date and time (its date) or text in
// "MM/dd/yyyy" or the database's form; a Boolean as VB's CBool reads it. A null value, and empty
// text given to a date, is a null value (SQL NULL, shown as ""). Anything else raises 13 naming
// the field, never the value.
QVariant ParameterValue(ParameterType type, const QVariant &value, const QString &fieldName);

// One parameter field of an opened report. A field without a current value uses its default.
class ParameterField
{
public:
    explicit ParameterField(ParameterDefinition definition);

    QString name() const { return m_definition.name; }
    ParameterType type() const { return m_definition.type; }
    QVariant defaultValue() const { return m_definition.defaultValue; }

    bool hasCurrentValue() const { return m_hasCurrentValue; }
    QVariant currentValue() const { return m_currentValue; }
    // Converted by ParameterValue; raises 13 when the value is not of the field's type, and the
    // field then keeps the value it had.
    void setCurrentValue(const QVariant &value);

    // The value that reports bind and show: the current value, or the default when none was set.
    QVariant value() const;

private:
    ParameterDefinition m_definition;
    QVariant m_currentValue;
    bool m_hasCurrentValue = false;
};

} // namespace ReportEngine
