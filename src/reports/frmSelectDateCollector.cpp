/*
 * A single-instance PeriodDialog for one day and one collector. The base class takes the collector
 * ID and name boxes through setUpCollector, while this class keeps the chosen day, which opens on
 * the server date. Keys are filtered at window level: Enter acts as Tab, apostrophes are dropped
 * and other keys go through Module3::UpperCase. Enter on the date picker also moves on.
 */
#include "reports/frmSelectDateCollector.h"
#include "ui_frmSelectDateCollector.h"

#include "platform/FormEvents.h"
#include "shell/ErrorTrap.h"
#include "shell/Module3.h"

frmSelectDateCollector &frmSelectDateCollector::Instance()
{
    return instanceOf<frmSelectDateCollector>();
}

frmSelectDateCollector::frmSelectDateCollector()
    : ui(std::make_unique<Ui::frmSelectDateCollector>())
{
    ui->setupUi(this);
    const QString name = QStringLiteral("frmSelectDateCollector");
    setUp(name, {ui->dtpReportDate, ui->cmdView, ui->cmdCancel});
    // The collector boxes go to the base class, whose choice is read through SelectedCollector.
    setUpCollector({ui->txtCollectorID, ui->txtCollectorName, EmptyID::Passes});
    FormEvents::onKeyPress(this, ErrorTrap::TrappedKeyPress(name, QStringLiteral("Form_KeyPress"),
                                                            [this](int &keyAscii) { Form_KeyPress(keyAscii); }));
    FormEvents::onKeyDown(ui->dtpReportDate,
                          ErrorTrap::TrappedKeyDown(name, QStringLiteral("dtpReportDate_KeyDown"),
                                                    [this](int &keyCode, Qt::KeyboardModifiers) {
                                                        dtpReportDate_KeyDown(keyCode);
                                                    }));
}

frmSelectDateCollector::~frmSelectDateCollector() = default;

QString frmSelectDateCollector::SelectedDate() const
{
    return m_selectedDate;
}

// The window sees the keys of its fields first (not those of its buttons).
void frmSelectDateCollector::Form_KeyPress(int &keyAscii)
{
    // Enter is handled as Tab and goes no further.
    if (Module3::EnterAsTab(keyAscii))
        return;
    // Setting 0 drops the apostrophe before any field sees it; every other key goes through
    // Module3::UpperCase.
    keyAscii = keyAscii == '\'' ? 0 : Module3::UpperCase(keyAscii);
}

void frmSelectDateCollector::dtpReportDate_KeyDown(int &keyCode)
{
    // The picker gets Enter as a key-down, not a key press, so it needs its own handler.
    TabOnEnter(ui->dtpReportDate, keyCode);
}

void frmSelectDateCollector::Form_Load()
{
    ui->dtpReportDate->setDate(ServerDate());
}

void frmSelectDateCollector::storeDates()
{
    m_selectedDate = DateOf(ui->dtpReportDate);
}

void frmSelectDateCollector::clearDates()
{
    m_selectedDate.clear();
}
