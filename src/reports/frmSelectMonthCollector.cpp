/*
 * Month-and-collector picker on PeriodDialog. It opens on the server date and wires its collector
 * fields through setUpCollector. It keeps only the chosen month's first day as text, which
 * clearDates empties.
 */
#include "reports/frmSelectMonthCollector.h"
#include "ui_frmSelectMonthCollector.h"

frmSelectMonthCollector &frmSelectMonthCollector::Instance()
{
    return instanceOf<frmSelectMonthCollector>();
}

frmSelectMonthCollector::frmSelectMonthCollector()
    : ui(std::make_unique<Ui::frmSelectMonthCollector>())
{
    ui->setupUi(this);
    setUp(QStringLiteral("frmSelectMonthCollector"), {ui->dtpReportDate, ui->cmdView, ui->cmdCancel});
    setUpCollector({ui->txtCollectorID, ui->txtCollectorName, EmptyID::IsChecked});
}

frmSelectMonthCollector::~frmSelectMonthCollector() = default;

QString frmSelectMonthCollector::SelectedDate() const
{
    return m_selectedDate;
}

void frmSelectMonthCollector::Form_Load()
{
    ui->dtpReportDate->setDate(ServerDate());
}

void frmSelectMonthCollector::storeDates()
{
    // No end date is kept here, and the day picked within the month is dropped.
    m_selectedDate = FirstOfMonth(ui->dtpReportDate);
}

void frmSelectMonthCollector::clearDates()
{
    m_selectedDate.clear();
}
