#pragma once

#include "reports/PeriodDialog.h"

#include <memory>

namespace Ui { class frmSelectDateRange; }

// "Select Date Range": a first and a last day, both opening on the collection date. Neither
// is checked against the other: the report gets them as chosen.
class frmSelectDateRange : public PeriodDialog
{
    Q_OBJECT
public:
    static frmSelectDateRange &Instance();
    ~frmSelectDateRange() override;

    QString StartDate() const;
    QString EndDate() const;

private:
    friend class PeriodDialog;
    frmSelectDateRange();

    void Form_Load() override;
    void storeDates() override;
    void clearDates() override;

    std::unique_ptr<Ui::frmSelectDateRange> ui;
    QString m_startDate;
    QString m_endDate;
};
