/*
 * Small conversions shared by the shell: text to a number, a receipt-type index to its letter, and
 * a test of an ID's form.
 */
#include "shell/Module1.h"

#include "platform/VBValue.h"

namespace Module1 {

double ToDouble(const QString &text)
{
    return VB::ToDoubleOrZero(text);
}

QString ReceiptTypeCode(int index)
{
    switch (index) {
    case 0: return QStringLiteral("A");
    case 1: return QStringLiteral("B");
    default: return QString();
    }
}

bool IsOutpatientID(const QString &id)
{
    if (id.isEmpty())
        return false;
    // For example, "12B" passes this test and "T045" the next.
    if (VB::IsNumeric(id.left(1)) && id.back() == QLatin1Char('B'))
        return true;
    return id.front() == QLatin1Char('T') && VB::IsNumeric(id.mid(1));
}

} // namespace Module1
