#pragma once

#include "reports/PeriodDialog.h"

#include <memory>

namespace Ui { class frmSelectMonth; }

// "Select Month": a month, opening on the server's date, given as its first day (twice, as
// SelectedDate and SelectedStartDate) and its last day.
class frmSelectMonth : public PeriodDialog
{
    Q_OBJECT
public:
    static frmSelectMonth &Instance();
    ~frmSelectMonth() override;

    QString SelectedDate() const;
    QString SelectedStartDate() const;
    QString SelectedEndDate() const;

private:
    friend class PeriodDialog;
    frmSelectMonth();

    void Form_Load() override;
    void storeDates() override;
    void clearDates() override;

    std::unique_ptr<Ui::frmSelectMonth> ui;
    QString m_selectedDate;
    QString m_selectedStartDate;
    QString m_selectedEndDate;
};
