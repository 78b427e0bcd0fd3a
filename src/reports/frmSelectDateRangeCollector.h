#pragma once

#include "reports/PeriodDialog.h"

#include <memory>

namespace Ui { class frmSelectDateRangeCollector; }

// "Select Date Range" for one collector: a first and a last day, both opening on the
// collection date, and the collector, opening on the current one.
class frmSelectDateRangeCollector : public PeriodDialog
{
    Q_OBJECT
public:
    static frmSelectDateRangeCollector &Instance();
    ~frmSelectDateRangeCollector() override;

    QString StartDate() const;
    QString EndDate() const;
    using PeriodDialog::SelectedCollector;

private:
    friend class PeriodDialog;
    frmSelectDateRangeCollector();

    void Form_Load() override;
    void storeDates() override;
    void clearDates() override;

    std::unique_ptr<Ui::frmSelectDateRangeCollector> ui;
    QString m_startDate;
    QString m_endDate;
};
