#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class frmReceiptUpdate; }
class QKeyEvent;
class QLineEdit;
class clsOfficialReceipt;

// "Receipt Maintenance": moves one of the collector's own receipts to another principal OR and/or
// booklet batch. The receipt typed is shown with its present values, which stand as the proposal
// for the new ones; "&Save Changes" writes the proposal with one procedure call.
class frmReceiptUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit frmReceiptUpdate(QWidget *parent = nullptr);
    ~frmReceiptUpdate() override;

protected:
    // Esc is "&Close", question included.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void wireEvents();
    void Form_Load();
    void ClearReceiptForm();
    void ShowReceipt();
    void txtRefNum_KeyPress(int &keyAscii);
    void txtRefNum_Validate(bool &cancel);
    void txtNewPrincipalOR_Validate(bool &cancel);
    void txtNewBatch_Validate(bool &cancel);
    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdClose_Click();
    bool MayAbandon() const;

    std::unique_ptr<Ui::frmReceiptUpdate> ui;
    std::unique_ptr<clsOfficialReceipt> mReceipt;
    // The collector of the receipt last accepted; "" when none is.
    QString mReceiptCashier;
};
