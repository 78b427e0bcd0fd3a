#pragma once

#include "reports/PeriodDialog.h"

#include <memory>

namespace Ui { class frmSelectDate; }

// "Select Date": one day, opening on the server's date; Enter views the report.
class frmSelectDate : public PeriodDialog
{
    Q_OBJECT
public:
    static frmSelectDate &Instance();
    ~frmSelectDate() override;

    QString SelectedDate() const;

private:
    friend class PeriodDialog;
    frmSelectDate();

    void Form_Load() override;
    void storeDates() override;
    void clearDates() override;

    std::unique_ptr<Ui::frmSelectDate> ui;
    QString m_selectedDate;
};
