#pragma once

#include "platform/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

// One receipt as the entry window holds it when it is saved: the texts of its fields as typed and
// the cells of its two grids. It knows nothing of widgets, so that a receipt can be posted on any
// connection, from any thread, and checked value by value without a window.
//
// Rows are numbered as in the grids: line 1 is the first receipt line of grdSlips, item 1 the
// first item row of grdPentry (the caption rows are not held). A cell outside the rows or columns
// held reads "".

// One receipt line as the save reads it, each cell converted once: amounts as the grid's text read
// with Currency::fromTextOrZero, the percentage with VB::ToDoubleOrZero, the other cells as text.
struct ReceiptLine
{
    bool loaded = false;       // marked "*": filled from a loaded slip or assessment
    QString reference;         // slip or assessment number; the key of the line's items
    QString code;              // transaction code
    QString description;
    Currency net;              // gross less line discount
    Currency amount;           // gross amount
    bool hasAmount = false;    // the amount reads as a number other than 0: only then is it posted
    QString discountCode;
    double percent = 0;        // line discount percentage
    Currency discountAmount;
    QString accountCode;
    QString itemID;
    QString drCr;
    QString group;             // "F" doctor's fee
    QString fromCharge;        // "Y" when the slip was charged to the patient's account
    QString idNum;             // the slip's payor ID
    QString sourceID;
    QString discountClass;     // whole text of the discount class entry
    QString packageCode;
    QString referringDr;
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
    QString slipDescription; // the description of the slip or assessment loaded last
    QString slipIDNum;       // the IDNum of the slip or assessment loaded last

    QList<QStringList> lines; // grdSlips rows 1.., each cell by its column (core/DataEntryColumns.h)
    QList<QStringList> items; // grdPentry rows 1.., each cell by its column

    // The receipt type letter: the first character of paymentCode ("" when it is empty).
    QString receiptType() const { return paymentCode.left(1); }
    int lineCount() const { return int(lines.size()); }
    int itemCount() const { return int(items.size()); }
    QString line(int row, int column) const { return cell(lines, row, column); }
    QString item(int row, int column) const { return cell(items, row, column); }
    // Line `row`, read from its cells.
    ReceiptLine lineAt(int row) const;

private:
    static QString cell(const QList<QStringList> &rows, int row, int column)
    {
        if (row < 1 || row > rows.size())
            return {};
        const QStringList &cells = rows.at(row - 1);
        return column >= 0 && column < cells.size() ? cells.at(column) : QString();
    }
};
