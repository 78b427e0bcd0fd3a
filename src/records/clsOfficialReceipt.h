#pragma once

#include "platform/Currency.h"

#include <QString>
#include <QVariant>

namespace Database { class Recordset; }

// One issued official receipt as the receipt master holds it, with the remittance date of its
// principal OR. RetrieveReceipt fills it; one instance may serve any number of retrievals, and
// after each one every field describes the receipt just asked for (or is empty when there is
// none). Writes nothing.
//
// Dates read as text in one fixed form: "MM/dd/yyyy" for a date column, "MM/dd/yyyy hh:mm:ss AM"
// (12-hour clock, AM or PM) for a date-and-time column, which reads as the date alone at midnight
// (VB::DateText, VB::GeneralDateText). A Null column reads as "" or 0.
class clsOfficialReceipt
{
public:
    QString RemitDate() const { return m_RemitDate; }
    void setRemitDate(const QString &value) { m_RemitDate = value; }
    bool ReceiptFound() const { return m_ReceiptFound; }
    void setReceiptFound(bool value) { m_ReceiptFound = value; }
    // A free slot for the caller; retrievals leave it alone.
    QVariant ReceiptSummary() const { return m_ReceiptSummary; }
    void setReceiptSummary(const QVariant &value) { m_ReceiptSummary = value; }

    // Reads the receipt whose OR number is receiptNum, exactly as given, on Module1::gConnection.
    // A missing receipt is no error: ReceiptFound is then false and every field empty. A failed
    // read raises RuntimeError and leaves the fields read so far with their new values.
    void RetrieveReceipt(const QString &receiptNum);

    QString Batch() const { return m_Batch; }
    void setBatch(const QString &value) { m_Batch = value; }
    QString PrincipalOR() const { return m_PrincipalOR; }
    void setPrincipalOR(const QString &value) { m_PrincipalOR = value; }
    QString Shift() const { return m_Shift; }
    void setShift(const QString &value) { m_Shift = value; }
    QString CancelDate() const { return m_CancelDate; }
    void setCancelDate(const QString &value) { m_CancelDate = value; }
    // "C" when the receipt is cancelled.
    QString Status() const { return m_Status; }
    void setStatus(const QString &value) { m_Status = value; }
    QString PaymentFor() const { return m_PaymentFor; }
    void setPaymentFor(const QString &value) { m_PaymentFor = value; }
    // The receipt type letter, kept in the column PrintType.
    QString PaymentCode() const { return m_PaymentCode; }
    void setPaymentCode(const QString &value) { m_PaymentCode = value; }
    QString PaymentType() const { return m_PaymentType; }
    void setPaymentType(const QString &value) { m_PaymentType = value; }
    QString PaymentFrom() const { return m_PaymentFrom; }
    void setPaymentFrom(const QString &value) { m_PaymentFrom = value; }
    QString HospNum() const { return m_HospNum; }
    void setHospNum(const QString &value) { m_HospNum = value; }
    QString IDNum() const { return m_IDNum; }
    void setIDNum(const QString &value) { m_IDNum = value; }
    // The collector the receipt was issued for.
    QString UserID() const { return m_UserID; }
    void setUserID(const QString &value) { m_UserID = value; }
    Currency PMOAmount() const { return m_PMOAmount; }
    void setPMOAmount(Currency value) { m_PMOAmount = value; }
    QString PMO() const { return m_PMO; }
    void setPMO(const QString &value) { m_PMO = value; }
    Currency CheckAmount() const { return m_CheckAmount; }
    void setCheckAmount(Currency value) { m_CheckAmount = value; }
    QString Bank() const { return m_Bank; }
    void setBank(const QString &value) { m_Bank = value; }
    QString CheckDate() const { return m_CheckDate; }
    void setCheckDate(const QString &value) { m_CheckDate = value; }
    QString CheckNum() const { return m_CheckNum; }
    void setCheckNum(const QString &value) { m_CheckNum = value; }
    Currency CashAmount() const { return m_CashAmount; }
    void setCashAmount(Currency value) { m_CashAmount = value; }
    Currency Amount() const { return m_Amount; }
    void setAmount(Currency value) { m_Amount = value; }
    QString CutOffDate() const { return m_CutOffDate; }
    void setCutOffDate(const QString &value) { m_CutOffDate = value; }
    QString TransDate() const { return m_TransDate; }
    void setTransDate(const QString &value) { m_TransDate = value; }
    QString RefNum() const { return m_RefNum; }
    void setRefNum(const QString &value) { m_RefNum = value; }
    Currency CardAmount() const { return m_CardAmount; }
    void setCardAmount(Currency value) { m_CardAmount = value; }

private:
    void copyRow(const Database::Recordset &row);
    void clear();
    QString remitDateOf(const QString &principalOR) const;

    QString m_RefNum;
    QString m_TransDate;
    QString m_CutOffDate;
    Currency m_Amount;
    Currency m_CashAmount;
    QString m_CheckNum;
    QString m_CheckDate;
    QString m_Bank;
    Currency m_CheckAmount;
    Currency m_CardAmount;
    QString m_PMO;
    Currency m_PMOAmount;
    QString m_UserID;
    QString m_IDNum;
    QString m_HospNum;
    QString m_PaymentFrom;
    QString m_PaymentType;
    QString m_PaymentCode;
    QString m_PaymentFor;
    QString m_Status;
    QString m_CancelDate;
    QString m_Shift;
    QString m_PrincipalOR;
    QString m_Batch;
    QVariant m_ReceiptSummary;
    bool m_ReceiptFound = false;
    QString m_RemitDate;
};
