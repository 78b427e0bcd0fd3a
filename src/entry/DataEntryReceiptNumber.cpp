#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "platform/Hourglass.h"
#include "platform/MsgBox.h"
#include "records/clsOfficialReceipt.h"
#include "shell/Module1.h"

#include <algorithm>

namespace {

const QString Prefix = QStringLiteral("OR");

// "OR", the counter with at least seven digits, and the collector's suffix.
QString orText(double counter)
{
    return Prefix + QString::number(counter, 'f', 0).rightJustified(7, QLatin1Char('0')) + Module1::gORSuffix;
}

// A sequence number is digits alone, no more than a double holds exactly.
bool isSequenceNumber(const QString &text)
{
    if (text.isEmpty() || text.size() > 15)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The sequence part of a typed number: what follows the first "OR" (or the whole text when it
// has none), without the collector's suffix at its end.
QString sequencePart(const QString &typed)
{
    const qsizetype prefixAt = typed.indexOf(Prefix, 0, Qt::CaseInsensitive);
    QString part = prefixAt < 0 ? typed : typed.mid(prefixAt + Prefix.size());
    const QString &suffix = Module1::gORSuffix;
    if (!suffix.isEmpty() && part.endsWith(suffix, Qt::CaseInsensitive))
        part.chop(suffix.size());
    return part;
}

} // namespace

// The search has no upper bound: the end of the collector's series is not consulted.
QString frmDataEntry::GetNextORNumber()
{
    const Hourglass hourglass;
    clsOfficialReceipt receipt;
    QString candidate = orText(Module1::gORNumber);
    receipt.RetrieveReceipt(candidate);
    while (receipt.ReceiptFound()) {
        Module1::gORNumber += 1;
        candidate = orText(Module1::gORNumber);
        receipt.RetrieveReceipt(candidate);
    }
    return candidate;
}

void frmDataEntry::txtRefNum_GotFocus()
{
    if (ui->txtRefNum->text().trimmed().isEmpty())
        ui->txtRefNum->setText(orText(Module1::gORNumber));
}

// The counter follows a typed number only once the number is accepted, so that a refused number
// cannot make the next proposal skip receipts of the booklet.
void frmDataEntry::txtRefNum_Validate(bool &cancel)
{
    const QString part = sequencePart(ui->txtRefNum->text().trimmed());
    const bool numbered = isSequenceNumber(part);
    ui->txtRefNum->setText(numbered ? orText(part.toDouble()) : part);
    const QString number = ui->txtRefNum->text();

    clsOfficialReceipt receipt;
    receipt.RetrieveReceipt(number);
    if (receipt.ReceiptFound()) {
        MsgBox(receipt.RefNum() + QStringLiteral(" was already used."), vbInformation);
        cancel = true;
    } else if (numbered) {
        Module1::gORNumber = part.toDouble();
    }
    if (!number.startsWith(Prefix)) {
        MsgBox(number + QStringLiteral(" is not a valid receipt. It should start with OR."), vbInformation);
        cancel = true;
    }
}
