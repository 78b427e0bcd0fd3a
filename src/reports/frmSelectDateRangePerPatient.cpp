/*
 * A single-instance PeriodDialog for a first and a last day and a patient type. Both pickers open
 * on Module1::gCutOffDate with in-patients selected. storeDates keeps the dates as text for
 * StartDate and EndDate, and keeps the type as "I" or "O" for PatientType.
 */
#include "reports/frmSelectDateRangePerPatient.h"
#include "ui_frmSelectDateRangePerPatient.h"

#include "shell/Module1.h"

frmSelectDateRangePerPatient &frmSelectDateRangePerPatient::Instance()
{
    return instanceOf<frmSelectDateRangePerPatient>();
}

frmSelectDateRangePerPatient::frmSelectDateRangePerPatient()
    : ui(std::make_unique<Ui::frmSelectDateRangePerPatient>())
{
    ui->setupUi(this);
    setUp(QStringLiteral("frmSelectDateRangePerPatient"), {ui->dtpStartDate, ui->cmdView, ui->cmdCancel});
}

frmSelectDateRangePerPatient::~frmSelectDateRangePerPatient() = default;

QString frmSelectDateRangePerPatient::StartDate() const
{
    return m_startDate;
}

QString frmSelectDateRangePerPatient::EndDate() const
{
    return m_endDate;
}

QString frmSelectDateRangePerPatient::PatientType() const
{
    return m_patientType;
}

void frmSelectDateRangePerPatient::Form_Load()
{
    ui->dtpStartDate->setDate(Module1::gCutOffDate);
    ui->dtpEndDate->setDate(Module1::gCutOffDate);
    // Each load selects in-patients again, whatever was chosen before.
    ui->optIN->setChecked(true);
}

void frmSelectDateRangePerPatient::storeDates()
{
    m_startDate = DateOf(ui->dtpStartDate);
    m_endDate = DateOf(ui->dtpEndDate);
    // Any state of the in-patient option other than checked gives "O".
    m_patientType = ui->optIN->isChecked() ? QStringLiteral("I") : QStringLiteral("O");
}

void frmSelectDateRangePerPatient::clearDates()
{
    // Only the dates are emptied; PatientType keeps the value it had last.
    m_startDate.clear();
    m_endDate.clear();
}
