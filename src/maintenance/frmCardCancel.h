#pragma once

#include "core/CardReversal.h"
#include "platform/Recordset.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class frmCardCancel; }
class QPushButton;

// The cancellation and adjustment of a card transaction. A typed number is completed to "CC" and
// six digits and checked when the focus leaves the box; only the number last accepted is
// cancelled or adjusted, in one transaction, after which the window closes. The opener shows it
// modally with exec() and sets nothing on it.
class frmCardCancel : public QDialog
{
    Q_OBJECT
public:
    explicit frmCardCancel(QWidget *parent = nullptr);
    ~frmCardCancel() override;

private:
    void wireEvents();
    void txtSearch_KeyPress(int &keyAscii);
    void txtSearch_Validate(bool &cancel);
    void cmdSearch_Click();
    bool Refused(const Database::Recordset &header);
    void ShowTransaction(const Database::Recordset &header);
    void LoadReceiptDetails(const QString &number);
    void EnableActions(bool enabled);
    void cmdCancel_Click(int index);
    void CancelCardTransaction(CardReversal::Mode mode);
    QString OwedNote() const;
    QPushButton *cmdCancel(int index) const;

    std::unique_ptr<Ui::frmCardCancel> ui;
    // The number whose transaction the window shows; the actions post under it alone.
    QString m_acceptedNumber;
};
