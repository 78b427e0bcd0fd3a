#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui { class frmTenderScreen; }
class QLabel;

// The customer-facing display beside the counter: the amount to pay, the cash tendered and the
// change in large type. It has no input; the receipt entry window writes the three value labels
// and the main frame shows it. Closing it only hides it, so the labels keep their last values.
class frmTenderScreen : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString AmountType READ AmountType WRITE setAmountType)
    Q_PROPERTY(QString ChangeType READ ChangeType WRITE setChangeType)
    Q_PROPERTY(QString PaidType READ PaidType WRITE setPaidType)
public:
    // Loads the window (its saved size, place and state) without showing it.
    explicit frmTenderScreen(QWidget *parent = nullptr);
    ~frmTenderScreen() override;

    // The one tender screen of the run, loaded on first use and never shown by this call.
    static frmTenderScreen *instance();

    // The value labels; their texts are written by the caller in display form.
    QLabel *lblAmount() const;
    QLabel *lblPaid() const;
    QLabel *lblChange() const;

    // Three texts the window keeps for whoever sets them; it shows none of them.
    QString AmountType() const { return m_amountType; }
    void setAmountType(const QString &amountType) { m_amountType = amountType; }
    QString ChangeType() const { return m_changeType; }
    void setChangeType(const QString &changeType) { m_changeType = changeType; }
    QString PaidType() const { return m_paidType; }
    void setPaidType(const QString &paidType) { m_paidType = paidType; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Resize();
    void applyFonts();
    void loadPictures();

    std::unique_ptr<Ui::frmTenderScreen> ui;
    QString m_amountType;
    QString m_changeType;
    QString m_paidType;
};
