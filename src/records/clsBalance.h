#pragma once

#include "platform/Connection.h"

#include <QString>

namespace Database { class Recordset; }

// The account balance of one admission, worked out from the admission's transactions: debits,
// credits, the payments and deposits among the credits, and the doctor-related entries (medical
// fees), each total with and without the medical fees. A caller gives it a connection, computes
// for an admission and reads the totals. The totals are doubles summed in row order, unrounded.
class clsBalance
{
public:
    // Every computation reads on this connection; it must be set before the first one.
    void setSQLConnection(const Database::Connection &DBCon) { m_connection = DBCon; }

    double CreditWithoutPaymentAndDeposit() const { return m_CreditWithoutPaymentAndDeposit; }
    void setCreditWithoutPaymentAndDeposit(double vData) { m_CreditWithoutPaymentAndDeposit = vData; }
    double DebitWithoutPaymentAndDeposit() const { return m_DebitWithoutPaymentAndDeposit; }
    void setDebitWithoutPaymentAndDeposit(double vData) { m_DebitWithoutPaymentAndDeposit = vData; }
    double Deposit() const { return m_Deposit; }
    void setDeposit(double vData) { m_Deposit = vData; }
    double Payment() const { return m_Payment; }
    void setPayment(double vData) { m_Payment = vData; }

    // Reads the admission's transactions, from the in-patients' ledger or the out-patients'. When
    // there is at least one row, every total is replaced and the result is true; with none, every
    // total keeps its value and the result is false. A failed read raises RuntimeError and leaves
    // the totals as they were.
    bool ComputeDebitCreditAndBalance(const QString &AdmissionNumber, bool Inpatient);
    // The same computation over transaction rows already read (columns DrCr, RevenueID, Amount, by
    // name). DrCr and RevenueID count trimmed and in capitals; an empty or non-numeric Amount
    // counts as 0; a row whose DrCr is none of C, D and P counts nowhere.
    bool ComputeFromRows(Database::Recordset rows);

    double BalanceWithoutMedicalFees() const { return m_BalanceWithoutMedicalFees; }
    void setBalanceWithoutMedicalFees(double vData) { m_BalanceWithoutMedicalFees = vData; }
    double MedicalFeeTotal() const { return m_MedicalFeeTotal; }
    void setMedicalFeeTotal(double vData) { m_MedicalFeeTotal = vData; }
    double MedicalFeeCredit() const { return m_MedicalFeeCredit; }
    void setMedicalFeeCredit(double vData) { m_MedicalFeeCredit = vData; }
    double MedicalFeeDebit() const { return m_MedicalFeeDebit; }
    void setMedicalFeeDebit(double vData) { m_MedicalFeeDebit = vData; }
    double BalanceWithMedicalFees() const { return m_BalanceWithMedicalFees; }
    void setBalanceWithMedicalFees(double vData) { m_BalanceWithMedicalFees = vData; }
    double DebitWithoutMedicalFees() const { return m_DebitWithoutMedicalFees; }
    void setDebitWithoutMedicalFees(double vData) { m_DebitWithoutMedicalFees = vData; }
    double DebitWithMedicalFees() const { return m_DebitWithMedicalFees; }
    void setDebitWithMedicalFees(double vData) { m_DebitWithMedicalFees = vData; }
    double CreditWithoutMedicalFees() const { return m_CreditWithoutMedicalFees; }
    void setCreditWithoutMedicalFees(double vData) { m_CreditWithoutMedicalFees = vData; }
    double CreditWithMedicalFees() const { return m_CreditWithMedicalFees; }
    void setCreditWithMedicalFees(double vData) { m_CreditWithMedicalFees = vData; }
    // A free slot for the caller; computations leave it alone.
    QString IDNum() const { return m_IDNum; }
    void setIDNum(const QString &vData) { m_IDNum = vData; }

private:
    Database::Connection m_connection;
    double m_CreditWithoutPaymentAndDeposit = 0;
    double m_DebitWithoutPaymentAndDeposit = 0;
    double m_Deposit = 0;
    double m_Payment = 0;
    double m_BalanceWithoutMedicalFees = 0;
    double m_MedicalFeeTotal = 0;
    double m_MedicalFeeCredit = 0;
    double m_MedicalFeeDebit = 0;
    double m_BalanceWithMedicalFees = 0;
    double m_DebitWithoutMedicalFees = 0;
    double m_DebitWithMedicalFees = 0;
    double m_CreditWithoutMedicalFees = 0;
    double m_CreditWithMedicalFees = 0;
    QString m_IDNum;
};
