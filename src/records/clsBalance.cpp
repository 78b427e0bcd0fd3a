/*
 * Turns an admission's transaction rows into the balance totals. SumRows walks the rows once and
 * hands each one to RunningTotals by its DrCr letter. Store then copies the sums into clsBalance
 * and works out the three differences there. ComputeDebitCreditAndBalance only fetches the rows
 * and passes them to ComputeFromRows, which rejects an empty set before anything is stored, so the
 * totals change together or not at all.
 */
#include "records/clsBalance.h"

#include "platform/Recordset.h"
#include "platform/VBValue.h"

namespace {

QString TrimUpper(const QString &text)
{
    return text.trimmed().toUpper();
}

// Billing may leave an amount empty or unreadable; such a row adds nothing rather than stopping
// the whole balance.
double NumericValue(const QString &text)
{
    return VB::ToDoubleOrZero(text);
}

// The totals as they grow row by row; the three differences are taken only when they are stored.
struct RunningTotals
{
    double creditWithoutPaymentAndDeposit = 0;
    double debitWithoutPaymentAndDeposit = 0;
    double deposit = 0;
    double payment = 0;
    double creditWithMedicalFees = 0;
    double creditWithoutMedicalFees = 0;
    double debitWithMedicalFees = 0;
    double debitWithoutMedicalFees = 0;
    double medicalFeeDebit = 0;
    double medicalFeeCredit = 0;

    void addCredit(const QString &revenueID, double amount);
    void addDebit(double amount);
    void addDoctorRelated(const QString &revenueID, double amount);
};

// Every credit, payments and deposits included, adds to both credit totals; only credits other
// than "PY" and "PP" add to the without-payment-and-deposit total. For example, C with RevenueID
// PY for 100 and C with any other RevenueID for 50 give payment 100,
// creditWithoutPaymentAndDeposit 50 and creditWithMedicalFees 150.
void RunningTotals::addCredit(const QString &revenueID, double amount)
{
    if (revenueID == QLatin1String("PY"))
        payment += amount;
    else if (revenueID == QLatin1String("PP"))
        deposit += amount;
    else
        creditWithoutPaymentAndDeposit += amount;
    creditWithMedicalFees += amount;
    creditWithoutMedicalFees += amount;
}

// A plain debit counts in all three debit totals, whatever its RevenueID.
void RunningTotals::addDebit(double amount)
{
    debitWithMedicalFees += amount;
    debitWithoutMedicalFees += amount;
    debitWithoutPaymentAndDeposit += amount;
}

// A doctor's fee charged ("MD") is a debit that only the totals with medical fees see; any other
// doctor-related entry is a credit against those fees.
void RunningTotals::addDoctorRelated(const QString &revenueID, double amount)
{
    if (revenueID == QLatin1String("MD")) {
        debitWithMedicalFees += amount;
        medicalFeeDebit += amount;
        // Doctor-related rows also count in the without-payment-and-deposit totals, so those two
        // totals include the medical fees.
        debitWithoutPaymentAndDeposit += amount;
    } else {
        creditWithMedicalFees += amount;
        medicalFeeCredit += amount;
        creditWithoutPaymentAndDeposit += amount;
    }
}

RunningTotals SumRows(Database::Recordset &rows)
{
    RunningTotals totals;
    // moveFirst rewinds the set, so the whole set is summed even if the caller has already moved
    // through it.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString drCr = TrimUpper(rows.text(QStringLiteral("DrCr")));
        const QString revenueID = TrimUpper(rows.text(QStringLiteral("RevenueID")));
        const double amount = NumericValue(rows.text(QStringLiteral("Amount")));
        if (drCr == QLatin1String("C"))
            totals.addCredit(revenueID, amount);
        else if (drCr == QLatin1String("D"))
            totals.addDebit(amount);
        else if (drCr == QLatin1String("P"))
            totals.addDoctorRelated(revenueID, amount);
    }
    return totals;
}

void Store(clsBalance &balance, const RunningTotals &totals)
{
    balance.setCreditWithMedicalFees(totals.creditWithMedicalFees);
    balance.setCreditWithoutMedicalFees(totals.creditWithoutMedicalFees);
    balance.setDebitWithMedicalFees(totals.debitWithMedicalFees);
    balance.setDebitWithoutMedicalFees(totals.debitWithoutMedicalFees);
    balance.setMedicalFeeDebit(totals.medicalFeeDebit);
    balance.setMedicalFeeCredit(totals.medicalFeeCredit);
    // For example, debits of 500 plus an MD fee of 200 against credits of 300 give
    // BalanceWithMedicalFees 700 - 300 = 400 and BalanceWithoutMedicalFees 500 - 300 = 200.
    balance.setBalanceWithMedicalFees(totals.debitWithMedicalFees - totals.creditWithMedicalFees);
    balance.setBalanceWithoutMedicalFees(totals.debitWithoutMedicalFees - totals.creditWithoutMedicalFees);
    balance.setMedicalFeeTotal(totals.medicalFeeDebit - totals.medicalFeeCredit);
    balance.setDeposit(totals.deposit);
    balance.setPayment(totals.payment);
    balance.setDebitWithoutPaymentAndDeposit(totals.debitWithoutPaymentAndDeposit);
    balance.setCreditWithoutPaymentAndDeposit(totals.creditWithoutPaymentAndDeposit);
}

} // namespace

bool clsBalance::ComputeDebitCreditAndBalance(const QString &AdmissionNumber, bool Inpatient)
{
    // The procedure's second argument picks the ledger: "1" for in-patients, "2" for out-patients.
    const QString patientType = Inpatient ? QStringLiteral("1") : QStringLiteral("2");
    return ComputeFromRows(m_connection.callProcedure(
        QStringLiteral("billing..sp_transactions_with_doctor_related_entries"), {AdmissionNumber, patientType}));
}

bool clsBalance::ComputeFromRows(Database::Recordset rows)
{
    // The count is checked before summing, so every stored total keeps its value when no rows come
    // back.
    if (rows.recordCount() == 0)
        return false;
    Store(*this, SumRows(rows));
    return true;
}
