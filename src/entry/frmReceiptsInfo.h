#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class frmReceiptsInfo; }

// "Receipts Info": the ID of the senior citizen or person with disability whose discount the
// receipt grants. The caller sets DiscountType, calls exec() and, when Accept is true, reads
// PWDID; the properties stay readable after the window has closed. Cancel, Esc and the close
// box leave Accept false.
class frmReceiptsInfo : public QDialog
{
    Q_OBJECT
public:
    explicit frmReceiptsInfo(QWidget *parent = nullptr);
    ~frmReceiptsInfo() override;

    QString DiscountType() const;
    void setDiscountType(const QString &discountType);
    bool Accept() const;
    void setAccept(bool accept);
    QString PWDID() const;
    void setPWDID(const QString &pwdId);
    QString TIN() const;
    QString Business() const;
    void setBusiness(const QString &business);
    QString Address() const;
    void setAddress(const QString &address);
    QString HospNum() const;
    void setHospNum(const QString &hospNum);

    // Each showing starts with Accept false. The save shows this window under its hourglass;
    // the cashier gets the ordinary pointer while the window is up.
    int exec() override;

private:
    void Form_Load();
    void txtPWDID_KeyPress(int &keyAscii);
    void cmdAccept_Click();

    std::unique_ptr<Ui::frmReceiptsInfo> ui;
    QString m_discountType;
    bool m_accept = false;
    QString m_pwdId;
    QString m_business;
    QString m_address;
    QString m_hospNum;
};
