/*
 * A single-instance PeriodDialog for one day. The picker opens on the server date, storeDates
 * keeps it as text for SelectedDate, and clearDates empties it.
 */
#include "reports/frmSelectDate.h"
#include "ui_frmSelectDate.h"

frmSelectDate &frmSelectDate::Instance()
{
    return instanceOf<frmSelectDate>();
}

frmSelectDate::frmSelectDate()
    : ui(std::make_unique<Ui::frmSelectDate>())
{
    ui->setupUi(this);
    setUp(QStringLiteral("frmSelectDate"), {ui->dtpReportDate, ui->cmdView, ui->cmdCancel});
}

frmSelectDate::~frmSelectDate() = default;

QString frmSelectDate::SelectedDate() const
{
    return m_selectedDate;
}

void frmSelectDate::Form_Load()
{
    ui->dtpReportDate->setDate(ServerDate());
}

void frmSelectDate::storeDates()
{
    m_selectedDate = DateOf(ui->dtpReportDate);
}

void frmSelectDate::clearDates()
{
    m_selectedDate.clear();
}
