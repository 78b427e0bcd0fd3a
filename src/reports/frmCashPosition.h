#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class frmCashPosition; }
class QLineEdit;

// "Cash Position Report": the cashier's cash position for one day (the balance brought forward,
// the day's receipts, the cheques disbursed, notes and the net cash), corrected by the user, saved
// and printed. The opener sets ReportDate before showing it; the window loads the day when it is
// first shown. No menu or button of the program opens it.
class frmCashPosition : public QDialog
{
    Q_OBJECT
public:
    explicit frmCashPosition(QWidget *parent = nullptr);
    ~frmCashPosition() override;

    // The day of the position, "MM/dd/yyyy".
    void setReportDate(const QString &reportDate);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void wireEvents();
    void Form_Load();
    void ComputeNetCash();
    void amount_Validate(QLineEdit *box, bool &cancel);
    void cmdSave_Click();
    void PrintCashPositionReport();

    std::unique_ptr<Ui::frmCashPosition> ui;
    QString m_reportDate;
    bool m_loaded = false;
};
