#pragma once

#include "reports/PeriodDialog.h"

#include <memory>

namespace Ui { class frmSelectMonthCollector; }

// "Select Month" for one collector: a month, opening on the server's date, given as its first
// day, and the collector, opening on the current one. An empty ID is looked up like any other.
class frmSelectMonthCollector : public PeriodDialog
{
    Q_OBJECT
public:
    static frmSelectMonthCollector &Instance();
    ~frmSelectMonthCollector() override;

    QString SelectedDate() const;
    using PeriodDialog::SelectedCollector;

private:
    friend class PeriodDialog;
    frmSelectMonthCollector();

    void Form_Load() override;
    void storeDates() override;
    void clearDates() override;

    std::unique_ptr<Ui::frmSelectMonthCollector> ui;
    QString m_selectedDate;
};
