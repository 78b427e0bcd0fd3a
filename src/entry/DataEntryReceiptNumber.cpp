#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "platform/Hourglass.h"
#include "platform/MsgBox.h"
#include "records/clsOfficialReceipt.h"
#include "shell/Module1.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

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

// The sequence number of a typed OR number: digits, after "OR" when the text begins with it, and
// before the collector's suffix when the text ends with it. Nothing for any other text, so that
// "OR" inside the text ("XOR1004", "12OR1004") is never taken for the start of a number.
std::optional<double> sequenceNumber(const QString &typed)
{
    QString part = typed.startsWith(Prefix) ? typed.mid(Prefix.size()) : typed;
    const QString &suffix = Module1::gORSuffix;
    if (!suffix.isEmpty() && part.endsWith(suffix, Qt::CaseInsensitive))
        part.chop(suffix.size());
    if (!isSequenceNumber(part))
        return std::nullopt;
    return part.toDouble();
}

// "OR", zeros only, and at most a suffix letter.
bool isNumberZero(const QString &orNumber)
{
    static const QRegularExpression zero(QStringLiteral("^OR0+[A-Z]?$"), QRegularExpression::CaseInsensitiveOption);
    return zero.match(orNumber).hasMatch();
}

} // namespace

// The sequence number 0 is what the environment holds while the collector's OR number has not
// been set; the cashier is sent to the environment to set it.
bool frmDataEntry::ShowReceiptNumberUnset(const QString &orNumber)
{
    if (!isNumberZero(orNumber))
        return false;
    MsgBox(orNumber + QStringLiteral(" is not a receipt number. Please set the OR number in \"Update Cashier "
                                     "Settings\"."),
           vbInformation);
    return true;
}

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
// cannot make the next proposal skip receipts of the booklet. A text that is no OR number stays in
// the field as typed, for the cashier to correct.
void frmDataEntry::txtRefNum_Validate(bool &cancel)
{
    const QString typed = ui->txtRefNum->text().trimmed();
    const std::optional<double> sequence = sequenceNumber(typed);
    const QString number = sequence ? orText(*sequence) : typed;
    if (sequence)
        ui->txtRefNum->setText(number);

    clsOfficialReceipt receipt;
    receipt.RetrieveReceipt(number);
    if (receipt.ReceiptFound()) {
        MsgBox(receipt.RefNum() + QStringLiteral(" was already used."), vbInformation);
        cancel = true;
    } else if (sequence) {
        Module1::gORNumber = *sequence;
    }
    if (!sequence) {
        MsgBox(number + QStringLiteral(" is not a valid receipt. It should start with OR."), vbInformation);
        cancel = true;
    }
}
