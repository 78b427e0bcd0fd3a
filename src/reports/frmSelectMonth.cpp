/*
 * Month picker built on PeriodDialog. It opens on the server date. Its storeDates override keeps
 * the chosen month as text: the first day twice and the last day. clearDates empties all three.
 */
#include "reports/frmSelectMonth.h"
#include "ui_frmSelectMonth.h"

#include "platform/VBValue.h"

#include <QDate>

frmSelectMonth &frmSelectMonth::Instance()
{
    return instanceOf<frmSelectMonth>();
}

frmSelectMonth::frmSelectMonth()
    : ui(std::make_unique<Ui::frmSelectMonth>())
{
    ui->setupUi(this);
    setUp(QStringLiteral("frmSelectMonth"), {ui->dtpReportDate, ui->cmdView, ui->cmdCancel});
}

frmSelectMonth::~frmSelectMonth() = default;

QString frmSelectMonth::SelectedDate() const
{
    return m_selectedDate;
}

QString frmSelectMonth::SelectedStartDate() const
{
    return m_selectedStartDate;
}

QString frmSelectMonth::SelectedEndDate() const
{
    return m_selectedEndDate;
}

void frmSelectMonth::Form_Load()
{
    ui->dtpReportDate->setDate(ServerDate());
}

void frmSelectMonth::storeDates()
{
    const QDate chosen = ui->dtpReportDate->date();
    m_selectedDate = FirstOfMonth(ui->dtpReportDate);
    m_selectedStartDate = m_selectedDate;
    // daysInMonth gives the month's last day, leap years included: a pick of 10 February 2024
    // stores the text of 29 February 2024.
    m_selectedEndDate = VB::DateText(QDate(chosen.year(), chosen.month(), chosen.daysInMonth()));
}

void frmSelectMonth::clearDates()
{
    // After this, all three getters return empty strings instead of an earlier pick.
    m_selectedDate.clear();
    m_selectedStartDate.clear();
    m_selectedEndDate.clear();
}
