#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class frmTotalMonthlyCollection; }

// "Total Monthly Collection": the user picks a month; leaving the picker has the server prepare
// the month's receipts used and shows them for editing; "&View Report" prints the month's
// collection with the head cashier's name in the report viewer beside the main window. No menu
// or button of the program opens it.
class frmTotalMonthlyCollection : public QDialog
{
    Q_OBJECT
public:
    explicit frmTotalMonthlyCollection(QWidget *parent = nullptr);
    ~frmTotalMonthlyCollection() override;

    // The first day of the month picked, "MM/dd/yyyy"; "" after "&Cancel".
    QString SelectedDate() const;

    // "&Cancel", Esc and the close box.
    void reject() override;

private:
    void wireEvents();
    void Form_Load();
    QString FirstOfPickedMonth() const;
    void dtpReportDate_KeyDown(int &keyCode);
    void dtpReportDate_Validate();
    void cmdView_Click();

    std::unique_ptr<Ui::frmTotalMonthlyCollection> ui;
    QString m_selectedDate;
};
