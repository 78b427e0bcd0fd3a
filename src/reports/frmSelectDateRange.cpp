/*
 * A single-instance PeriodDialog for a first and a last day. Both pickers open on
 * Module1::gCutOffDate, storeDates keeps them as text for StartDate and EndDate, and clearDates
 * empties both.
 */
#include "reports/frmSelectDateRange.h"
#include "ui_frmSelectDateRange.h"

#include "shell/Module1.h"

frmSelectDateRange &frmSelectDateRange::Instance()
{
    return instanceOf<frmSelectDateRange>();
}

frmSelectDateRange::frmSelectDateRange()
    : ui(std::make_unique<Ui::frmSelectDateRange>())
{
    ui->setupUi(this);
    // Only the start picker goes to setUp, beside the two buttons.
    setUp(QStringLiteral("frmSelectDateRange"), {ui->dtpStartDate, ui->cmdView, ui->cmdCancel});
}

frmSelectDateRange::~frmSelectDateRange() = default;

QString frmSelectDateRange::StartDate() const
{
    return m_startDate;
}

QString frmSelectDateRange::EndDate() const
{
    return m_endDate;
}

void frmSelectDateRange::Form_Load()
{
    ui->dtpStartDate->setDate(Module1::gCutOffDate);
    ui->dtpEndDate->setDate(Module1::gCutOffDate);
}

void frmSelectDateRange::storeDates()
{
    m_startDate = DateOf(ui->dtpStartDate);
    m_endDate = DateOf(ui->dtpEndDate);
}

void frmSelectDateRange::clearDates()
{
    m_startDate.clear();
    m_endDate.clear();
}
