/*
 * Standalone report dialog. Construction wires the handlers, sets the picker to the server date
 * and puts the head cashier's name in the collector field. Leaving the picker calls two stored
 * procedures: the first prepares the month's receipts text and the second reads it into
 * txtReceipt. View opens the report template with five positional parameters, accepts the dialog,
 * then shows the report. Cancel clears the stored month.
 */
#include "reports/frmTotalMonthlyCollection.h"
#include "ui_frmTotalMonthlyCollection.h"

#include "platform/App.h"
#include "platform/FormEvents.h"
#include "platform/Hourglass.h"
#include "platform/Recordset.h"
#include "platform/VBValue.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/Module3.h"
#include "shell/ReportRunner.h"

#include <QDir>
#include <QPushButton>

namespace {

const QString FormName = QStringLiteral("frmTotalMonthlyCollection");
const QString ReportTemplate = QStringLiteral("ReportTotalMonthlyCollection.rpt");
// The longest receipts text the report's parameter takes.
constexpr int ReceiptsLength = 254;

} // namespace

frmTotalMonthlyCollection::frmTotalMonthlyCollection(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmTotalMonthlyCollection>())
{
    ui->setupUi(this);
    wireEvents();
    // Form_Load runs inside the constructor, so the picker and the name are already filled when
    // the caller shows the dialog.
    Form_Load();
}

frmTotalMonthlyCollection::~frmTotalMonthlyCollection() = default;

void frmTotalMonthlyCollection::wireEvents()
{
    FormEvents::onKeyDown(ui->dtpReportDate,
                          ErrorTrap::TrappedKeyDown(FormName, QStringLiteral("dtpReportDate_KeyDown"),
                                                    [this](int &keyCode, Qt::KeyboardModifiers) {
                                                        dtpReportDate_KeyDown(keyCode);
                                                    }));
    // Because this goes through TrappedCheck, an error in the server calls refuses the leave and
    // keeps the focus in the picker.
    FormEvents::onValidate(ui->dtpReportDate, ErrorTrap::TrappedCheck(FormName, QStringLiteral("dtpReportDate_Validate"),
                                                                      [this](bool &) { dtpReportDate_Validate(); }));
    // Enter in the receipts box is swallowed and moves on as Tab does.
    FormEvents::onKeyPress(ui->txtReceipt, [](int &keyAscii) { Module3::EnterAsTab(keyAscii); });
    connect(ui->cmdView, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdView_Click"), [this] { cmdView_Click(); }));
    // Leaving the picker for Cancel therefore skips the picker's check and its two server calls.
    FormEvents::setCausesValidation(ui->cmdCancel, false);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmTotalMonthlyCollection::reject);
}

void frmTotalMonthlyCollection::Form_Load()
{
    // gServerDate is text; CDate turns it into a date-time, and only its date part starts the
    // picker.
    ui->dtpReportDate->setDate(VB::CDate(Module1::gServerDate).date());
    // GetEmployeeName returns "" when no employee row matches, so an unknown head cashier leaves
    // the name empty.
    ui->txtCollectorName->setText(Module1::GetEmployeeName(Module1::gHeadCashierID));
}

QString frmTotalMonthlyCollection::SelectedDate() const
{
    return m_selectedDate;
}

QString frmTotalMonthlyCollection::FirstOfPickedMonth() const
{
    const QDate picked = ui->dtpReportDate->date();
    // The day is forced to 1: a pick of 15 March 2024 yields the text of 1 March 2024.
    return VB::DateText(QDate(picked.year(), picked.month(), 1));
}

// A Tab walks the picker's parts before it leaves it, so Enter puts the picker on its last part
// first and the Tab then moves on to the next field.
void frmTotalMonthlyCollection::dtpReportDate_KeyDown(int &keyCode)
{
    if (keyCode != Qt::Key_Return)
        return;
    ui->dtpReportDate->setCurrentSectionIndex(ui->dtpReportDate->sectionCount() - 1);
    Module3::SendKeys(QStringLiteral("{Tab}"));
    // Zeroing the key stops the picker from handling Enter itself, while the Tab queued by
    // SendKeys still runs once this handler returns.
    keyCode = 0;
}

// Never refuses: it replaces the receipts text with the month's, when the server gives one.
void frmTotalMonthlyCollection::dtpReportDate_Validate()
{
    const Hourglass hourglass;
    // The month is stored here as well, so SelectedDate holds the picked month even before View is
    // clicked.
    m_selectedDate = FirstOfPickedMonth();
    // The result of the first call is not read; the second call reads back what the first
    // prepared, so their order matters.
    Module1::gConnection.callProcedure(QStringLiteral("BILLING..spCash_ReportTotalMonthlyCollection_Receipts"),
                                       {m_selectedDate});
    const Database::Recordset receipts = Module1::gConnection.callProcedure(QStringLiteral("BILLING..spCash_GetReceipts"), {});
    // When no row comes back, whatever the user already typed stays.
    if (!receipts.eof())
        ui->txtReceipt->setText(receipts.text(QStringLiteral("Receipts")));
}

void frmTotalMonthlyCollection::cmdView_Click()
{
    // The five parameters fill the report's parameter fields by position, so their order must
    // follow the template's.
    m_selectedDate = FirstOfPickedMonth();
    {
        // The hourglass lasts only while the report is opened and ends before the dialog closes.
        const Hourglass hourglass;
        Module1::OpenReport(QStringLiteral("Billing"), QDir(App::Path()).filePath(ReportTemplate),
                            {Module1::gHospitalName.toUpper(), Module1::gHospitalAddress, m_selectedDate,
                             ui->txtCollectorName->text(), ui->txtReceipt->text().left(ReceiptsLength)});
    }
    // The dialog closes first; the report then opens non-modal in the main frame's workspace, or
    // on its own when no MainFrame exists.
    accept();
    Module1::ShowReport(false, QStringLiteral("Total Monthly Collection"), false, false);
}

// The caller must not take the month of an earlier use for a choice.
void frmTotalMonthlyCollection::reject()
{
    m_selectedDate.clear();
    QDialog::reject();
}
