#pragma once

#include "platform/Currency.h"

#include <QString>

// One paid item of an issued receipt, picked by the cashier from the receipt's item list
// ("Receipt Items") and then read in full. Every field is empty or 0 until a Validate succeeds and
// keeps its value when a later one does not. Reads on Module1::gConnection; writes nothing.
class clsReceiptDetails
{
public:
    // Shows the list of the receipt's items, also when it holds one, and reads the item chosen.
    // False, after "Receipt ... has no item left to refund.", when the receipt has no item that is
    // not refunded yet; false without a message when the list is closed without a choice. A failed
    // read raises RuntimeError.
    bool Validate(const QString &strCode);

    QString LocationID() const { return m_LocationID; }
    void setLocationID(const QString &value) { m_LocationID = value; }
    QString ReferenceCode() const { return m_ReferenceCode; }
    void setReferenceCode(const QString &value) { m_ReferenceCode = value; }
    QString RequestDocID() const { return m_RequestDocID; }
    void setRequestDocID(const QString &value) { m_RequestDocID = value; }
    QString AssessID() const { return m_AssessID; }
    void setAssessID(const QString &value) { m_AssessID = value; }
    QString ChargeSlip() const { return m_ChargeSlip; }
    void setChargeSlip(const QString &value) { m_ChargeSlip = value; }
    QString RevenueID() const { return m_RevenueID; }
    void setRevenueID(const QString &value) { m_RevenueID = value; }
    QString ItemID() const { return m_ItemID; }
    void setItemID(const QString &value) { m_ItemID = value; }
    // The item's description.
    QString ExamName() const { return m_ExamName; }
    void setExamName(const QString &value) { m_ExamName = value; }
    Currency Amount() const { return m_Amount; }
    void setAmount(Currency value) { m_Amount = value; }
    QString DiscountType() const { return m_DiscountType; }
    void setDiscountType(const QString &value) { m_DiscountType = value; }
    Currency DiscountAmount() const { return m_DiscountAmount; }
    void setDiscountAmount(Currency value) { m_DiscountAmount = value; }
    Currency NetAmount() const { return m_NetAmount; }
    void setNetAmount(Currency value) { m_NetAmount = value; }
    // The payor's ID, "CASH" for a walk-in payor.
    QString IDNum() const { return m_IDNum; }
    void setIDNum(const QString &value) { m_IDNum = value; }
    float Quantity() const { return m_Quantity; }
    void setQuantity(float value) { m_Quantity = value; }
    QString SourceID() const { return m_SourceID; }
    void setSourceID(const QString &value) { m_SourceID = value; }

private:
    QString m_LocationID;
    QString m_ReferenceCode;
    QString m_RequestDocID;
    QString m_AssessID;
    QString m_ChargeSlip;
    QString m_RevenueID;
    QString m_ItemID;
    QString m_ExamName;
    Currency m_Amount;
    QString m_DiscountType;
    Currency m_DiscountAmount;
    Currency m_NetAmount;
    QString m_IDNum;
    float m_Quantity = 0;
    QString m_SourceID;
};
