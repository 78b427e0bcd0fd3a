#pragma once

#include "reports/PeriodDialog.h"

#include <memory>

namespace Ui { class frmSelectDateRangePerPatient; }

// "Select Date Range" for one patient type: a first and a last day, both opening on the
// collection date, and in-patients or out-patients, opening on in-patients.
class frmSelectDateRangePerPatient : public PeriodDialog
{
    Q_OBJECT
public:
    static frmSelectDateRangePerPatient &Instance();
    ~frmSelectDateRangePerPatient() override;

    QString StartDate() const;
    QString EndDate() const;
    // "I" or "O", as chosen at the last "&View Report".
    QString PatientType() const;

private:
    friend class PeriodDialog;
    frmSelectDateRangePerPatient();

    void Form_Load() override;
    void storeDates() override;
    void clearDates() override;

    std::unique_ptr<Ui::frmSelectDateRangePerPatient> ui;
    QString m_startDate;
    QString m_endDate;
    QString m_patientType;
};
