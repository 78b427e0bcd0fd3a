#pragma once

#include "platform/Currency.h"

#include <QDialog>
#include <memory>

namespace Ui { class frmReceiptInquiry; }

// The receipt inquiry: the receipts of the current collection date, with the earlier ones when
// "Include past issuances." is ticked, that the search text matches, and the lines of the receipt
// picked from them. The window only reads; the opener shows it modally with exec().
class frmReceiptInquiry : public QDialog
{
    Q_OBJECT
public:
    explicit frmReceiptInquiry(QWidget *parent = nullptr);
    ~frmReceiptInquiry() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void wireEvents();

    void cmdSearch_Click();
    void txtSearch_KeyPress(int &keyAscii);
    void txtSearch_GotFocus();
    void txtSearch_LostFocus();
    void lvwIssued_KeyPress(int &keyAscii);
    void ShowReceiptDetails();
    void addTotalRow(const Currency &held);

    std::unique_ptr<Ui::frmReceiptInquiry> ui;
};
