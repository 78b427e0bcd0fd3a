#pragma once

#include "platform/Currency.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class frmReceiptEntry; }
class clsOfficialReceipt;

// "Select Receipt": reprints issued receipts that are not cancelled, one "&View" per accepted
// receipt number, as many as the cashier asks for before "&Close". Each reprint is rebuilt from
// the receipt's stored lines and shown in the receipt viewer before it is printed.
class frmReceiptEntry : public QDialog
{
    Q_OBJECT
public:
    explicit frmReceiptEntry(QWidget *parent = nullptr);
    ~frmReceiptEntry() override;

private:
    void Form_Load();
    QString FocusColor(short state) const;
    void ShowFocusColor(short state);
    void txtReceipt_KeyPress(int &keyAscii);
    void txtReceipt_Validate(bool &cancel);
    void KeepReceipt(const clsOfficialReceipt &receipt);
    void cmdView_Click();

    std::unique_ptr<Ui::frmReceiptEntry> ui;
    QString mPayor;
    QString mCheckNum;
    QString mCheckDate;
    Currency mCheckAmount;
    Currency mCashAmount;
    QString mIssuer;
};
