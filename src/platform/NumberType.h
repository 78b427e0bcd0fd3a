#pragma once

// The kind of number a QVariant of a type holds, so that every place that takes numbers from
// variants (value conversions, statement values, report parameters and columns) takes the same
// types. Bool and the character types are not numbers.
enum class NumberType { None, Signed, Unsigned, Floating };

NumberType NumberTypeOf(int typeId);
bool IsNumberType(int typeId);
