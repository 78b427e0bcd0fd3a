#pragma once

#include "core/RefundPosting.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class frmReceiptAdjustment; }
class QLineEdit;
class clsOfficialReceipt;
class clsReceiptDetails;

// "Receipt Adjustment": refunds single paid items of a receipt that the collector issued on the
// current collection date. The cashier types the receipt number, picks its items into the grid with
// F1 or Enter in the floating editor, and "&Save Changes" posts the refund of the listed items in
// one transaction on the session connection and closes the window. The refund is posted only under
// the receipt last accepted: an edit of the number disables the save until the number is accepted
// again, and the grid is emptied when another receipt is accepted. The opener shows it with exec().
class frmReceiptAdjustment : public QDialog
{
    Q_OBJECT
public:
    // The columns of flexDetails; column 0 is the fixed column, row 0 holds the captions.
    enum Column : int {
        ColChargeSlip = 1,
        ColDescription = 2,
        ColAmount = 3,
        ColDiscount = 4,
        ColNetAmount = 5,
        ColAssessID = 6,
        ColRevenueID = 7,
        ColItemID = 8,
        ColDiscountType = 9,
        ColIDNum = 10,
        ColQuantity = 11,
        ColSourceID = 12,
        ColRequestDocID = 13,
        ColReferenceCode = 14,
        ColLocationID = 15,
        ColCount = 16,
    };

    explicit frmReceiptAdjustment(QWidget *parent = nullptr);
    ~frmReceiptAdjustment() override;

private:
    void wireEvents();
    void Form_Load();
    void txtRefNum_KeyPress(int &keyAscii);
    void txtRefNum_Validate(bool &cancel);
    void ShowReceipt();
    void ClearItems();
    void ShowCellEditor();
    void txtEntry_KeyDown(int &keyCode, Qt::KeyboardModifiers shift);
    void txtEntry_KeyPress(int &keyAscii);
    void txtEntry_Validate(bool &cancel);
    void FillRow(int row, const clsReceiptDetails &item);
    void ComputeRefundTotal();
    bool IsItemNotYetEntered(const QString &assessID, int row) const;
    void cmdRemove_Click();
    void cmdSave_Click();
    QList<RefundPosting::Item> ListedItems() const;
    void AcceptedReceiptChanged();

    std::unique_ptr<Ui::frmReceiptAdjustment> ui;
    QLineEdit *txtEntry;
    std::unique_ptr<clsOfficialReceipt> mReceipt;
    QString mPayMode;
    // The receipt under which the refund posts, "" while none is accepted; and the receipt whose
    // items the grid lists.
    QString mAcceptedReceipt;
    QString mListedReceipt;
};
