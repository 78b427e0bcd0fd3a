#pragma once

#include "reports/PeriodDialog.h"

#include <memory>

namespace Ui { class frmSelectDateCollector; }

// "Select Date" for one collector: one day, opening on the server's date, and the collector,
// opening on the current one. The window sees the keys of its fields first.
class frmSelectDateCollector : public PeriodDialog
{
    Q_OBJECT
public:
    static frmSelectDateCollector &Instance();
    ~frmSelectDateCollector() override;

    QString SelectedDate() const;
    using PeriodDialog::SelectedCollector;

private:
    friend class PeriodDialog;
    frmSelectDateCollector();

    void Form_KeyPress(int &keyAscii);
    void dtpReportDate_KeyDown(int &keyCode);

    void Form_Load() override;
    void storeDates() override;
    void clearDates() override;

    std::unique_ptr<Ui::frmSelectDateCollector> ui;
    QString m_selectedDate;
};
