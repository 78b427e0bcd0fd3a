#pragma once

#include "platform/Currency.h"

#include <QList>
#include <QString>

// One receipt as the entry window holds it when it is saved: the texts of its fields as typed, and
// its lines and their items as the window read them from its two grids, each cell once. It knows
// nothing of widgets, so that a receipt can be posted on any connection, from any thread, and
// checked value by value without a window.
//
// Rows are numbered as in the grids: line 1 is the first receipt line of grdSlips, item 1 the
// first item row of grdPentry (the caption rows are not held).

// One receipt line: amounts as the grid's text read with Currency::fromTextOrZero, the percentage
// with VB::ToDoubleOrZero, the other cells as text.
struct ReceiptLine
{
    bool loaded = false;       // marked "*": filled from a loaded slip or assessment
    QString reference{};       // slip or assessment number; the key of the line's items
    QString code{};            // transaction code
    QString description{};
    Currency net{};            // gross less line discount
    Currency amount{};         // gross amount
    bool hasAmount = false;    // the amount reads as a number other than 0: only then is it posted
    QString discountCode{};
    double percent = 0;        // line discount percentage
    Currency discountAmount{};
    QString accountCode{};
    QString itemID{};
    QString drCr{};
    QString group{};           // "F" doctor's fee
    QString fromCharge{};      // "Y" when the slip was charged to the patient's account
    QString idNum{};           // the slip's payor ID
    QString sourceID{};
    QString discountClass{};   // whole text of the discount class entry
    QString packageCode{};
    QString referringDr{};
};

// One item of a slip or assessment loaded into a line. The amounts are the grid's text read as VB
// reads a Double (VB::ToDoubleOrZero), taken to the nearest ten-thousandth.
struct ReceiptItem
{
    QString line{};            // the reference of the line the item belongs to
    QString assessID{};        // "" for charge-slip items
    QString revenueCode{};
    QString itemCode{};
    QString description{};     // as loaded
    double quantity = 0;       // as loaded: 0 when empty or no number
    Currency gross{};
    Currency lineDiscount{};   // the item's share of the line discount
    QString group{};           // "F" on a doctor's fee
    QString departmentID{};
    QString requestDoc{};
    bool stockItem = false;    // the item has a stock location
    QString location{};
    QString hospNum{};
    QString idNum{};           // assessment items
    QString assessUserID{};    // assessment items
    // As loaded ("True"/"False"): read as a Boolean only by the postings that store it, which
    // refuse any other text.
    QString vatExempt{};
};

struct ReceiptDraft
{
    QString refNum;          // txtRefNum: the OR number
    QString paymentCode;     // cboPaymentCode's text; its first letter is the receipt type
    QString idNum;           // txtIDNum
    QString payor;           // txtPatientName
    QString transCode;       // txtTransCode
    QString particulars;     // txtParticulars
    QString grossAmount;     // txtGrossAmount
    QString referringDr;     // txtReferringDr
    QString lineClass;       // cboClass's text (the line discount class shown)
    QString discountType;    // cboDiscount's text (the overall discount type)
    QString discount;        // txtDiscount: the overall discount amount
    QString cashAmount;      // txtCashAmount
    QString checkAmount;     // txtCheckAmount
    QString checkNum;        // txtCheckNum
    QString checkDate;       // dtpCheckDate's value as "MM/dd/yyyy"
    QString draweeBank;      // txtDraweeBank's text
    QString card;            // cboCard's text
    QString cardAmount;      // txtCardAmount
    QString approval;        // txtApproval
    QString cardDate;        // dtpCardDate's value as "MM/dd/yyyy"
    QString cardHolder;      // txtCardHolder
    QString remarks;         // txtRemarks

    QString seniorID;        // the senior citizen's or PWD's ID given for this receipt
    double vatExempt = 0;    // the VAT-exempt sales and the VAT of the receipt
    double vat = 0;
    QString slipIDNum;       // the IDNum of the slip or assessment loaded last

    QList<ReceiptLine> lines;
    QList<ReceiptItem> items;

    // The receipt type letter: the first character of paymentCode ("" when it is empty).
    QString receiptType() const { return paymentCode.left(1); }
    int lineCount() const { return int(lines.size()); }
    int itemCount() const { return int(items.size()); }
    // Line `row`, counted from 1.
    const ReceiptLine &lineAt(int row) const { return lines.at(row - 1); }
};
