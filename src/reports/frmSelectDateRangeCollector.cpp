/*
 * A single-instance PeriodDialog for a first and a last day and one collector. Both pickers open
 * on Module1::gCutOffDate, and storeDates keeps them as text for StartDate and EndDate. The
 * collector boxes are handled by the base class through setUpCollector and read back through
 * SelectedCollector.
 */
#include "reports/frmSelectDateRangeCollector.h"
#include "ui_frmSelectDateRangeCollector.h"

#include "shell/Module1.h"

frmSelectDateRangeCollector &frmSelectDateRangeCollector::Instance()
{
    return instanceOf<frmSelectDateRangeCollector>();
}

frmSelectDateRangeCollector::frmSelectDateRangeCollector()
    : ui(std::make_unique<Ui::frmSelectDateRangeCollector>())
{
    ui->setupUi(this);
    setUp(QStringLiteral("frmSelectDateRangeCollector"), {ui->dtpStartDate, ui->cmdView, ui->cmdCancel});
    // The collector's ID and name boxes are handed to the base class, which keeps the choice.
    setUpCollector({ui->txtCollectorID, ui->txtCollectorName, EmptyID::Passes});
}

frmSelectDateRangeCollector::~frmSelectDateRangeCollector() = default;

QString frmSelectDateRangeCollector::StartDate() const
{
    return m_startDate;
}

QString frmSelectDateRangeCollector::EndDate() const
{
    return m_endDate;
}

void frmSelectDateRangeCollector::Form_Load()
{
    ui->dtpStartDate->setDate(Module1::gCutOffDate);
    ui->dtpEndDate->setDate(Module1::gCutOffDate);
}

void frmSelectDateRangeCollector::storeDates()
{
    m_startDate = DateOf(ui->dtpStartDate);
    m_endDate = DateOf(ui->dtpEndDate);
}

void frmSelectDateRangeCollector::clearDates()
{
    m_startDate.clear();
    m_endDate.clear();
}
