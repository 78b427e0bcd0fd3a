/*
 * Provides the shared base of the period dialogs. setUp records the form name and first field and
 * wires View and Cancel. setUpCollector then adds the ID box's key and validation handlers, which
 * use the form name, so it must be called after setUp. Show runs the subclass's Form_Load, puts
 * the focus on the first field, fills the collector boxes and runs the dialog modally. View stores
 * the dates and the collector and accepts; every way of cancelling goes through reject, which
 * clears the dates.
 */
#include "reports/PeriodDialog.h"

#include "platform/FormEvents.h"
#include "platform/KeyCodes.h"
#include "platform/ModalDialog.h"
#include "platform/MsgBox.h"
#include "platform/Recordset.h"
#include "platform/VBValue.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/Module3.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

PeriodDialog::PeriodDialog()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
}

void PeriodDialog::setUp(const QString &formName, const Controls &controls)
{
    m_formName = formName;
    m_firstField = controls.firstField;
    // An error raised by View is caught and reported under the dialog's form name and
    // "cmdView_Click".
    connect(controls.cmdView, &QPushButton::clicked, this,
            ErrorTrap::Trapped(formName, QStringLiteral("cmdView_Click"), [this] { cmdView_Click(); }));
    // Cancel does not trigger validation, so an invalid collector ID never blocks the user from
    // closing the dialog.
    FormEvents::setCausesValidation(controls.cmdCancel, false);
    connect(controls.cmdCancel, &QPushButton::clicked, this, &PeriodDialog::reject);
}

void PeriodDialog::setUpCollector(const Collector &collector)
{
    m_collector = collector;
    FormEvents::onKeyPress(collector.txtCollectorID,
                           ErrorTrap::TrappedKeyPress(m_formName, QStringLiteral("txtCollectorID_KeyPress"),
                                                      [this](int &keyAscii) { txtCollectorID_KeyPress(keyAscii); }));
    FormEvents::onValidate(collector.txtCollectorID,
                           ErrorTrap::TrappedCheck(m_formName, QStringLiteral("txtCollectorID_Validate"),
                                                   [this](bool &cancel) { txtCollectorID_Validate(cancel); }));
}

void PeriodDialog::Show()
{
    Form_Load();
    // Each showing starts at the first field, as a window opened afresh does, not where the
    // last one was left.
    m_firstField->setFocus();
    // Only the collector dialogs set txtCollectorID. On each showing they reopen on the current
    // cashier's ID and name, replacing whatever was typed last time.
    if (m_collector.txtCollectorID) {
        m_collector.txtCollectorID->setText(Module1::gCashierID);
        m_collector.txtCollectorName->setText(Module1::gCashierName);
    }
    ModalDialog::Exec(*this);
}

QString PeriodDialog::SelectedCollector() const
{
    return m_selectedCollector;
}

QDate PeriodDialog::ServerDate()
{
    // Only the day part of the converted server date is kept.
    return VB::CDate(Module1::gServerDate).date();
}

QString PeriodDialog::DateOf(const QDateEdit *picker)
{
    return VB::DateText(picker->date());
}

QString PeriodDialog::FirstOfMonth(const QDateEdit *picker)
{
    const QDate date = picker->date();
    // A picker set on the 17th of a month gives that same month's 1st, in DateText's form.
    return VB::DateText(QDate(date.year(), date.month(), 1));
}

void PeriodDialog::TabOnEnter(QDateEdit *picker, int &keyCode)
{
    if (keyCode != Qt::Key_Return)
        return;
    // Moving the picker to its last section means a single Tab leaves the picker instead of
    // stepping to its next part.
    picker->setCurrentSectionIndex(picker->sectionCount() - 1);
    Module3::SendKeys(QStringLiteral("{Tab}"));
    keyCode = 0;
}

// Cancel, Esc and the close box all end here: the caller must not mistake the dates of an
// earlier use for a new choice.
void PeriodDialog::reject()
{
    clearDates();
    QDialog::reject();
}

void PeriodDialog::cmdView_Click()
{
    // The subclass stores its dates before accept, so they are ready to read as soon as Show
    // returns.
    storeDates();
    if (m_collector.txtCollectorID)
        m_selectedCollector = m_collector.txtCollectorID->text().trimmed();
    accept();
}

void PeriodDialog::txtCollectorID_KeyPress(int &keyAscii)
{
    if (keyAscii != vbKeyReturn)
        return;
    keyAscii = 0;
    // Enter is turned into a Tab, so leaving the box runs txtCollectorID_Validate.
    Module3::SendKeys(QStringLiteral("{Tab}"));
}

void PeriodDialog::txtCollectorID_Validate(bool &cancel)
{
    const QString id = m_collector.txtCollectorID->text();
    // An empty ID skips the look-up only when the dialog allows it; with IsChecked, the empty text
    // is passed to the procedure like any other ID.
    if (id.isEmpty() && m_collector.empty == EmptyID::Passes) {
        m_collector.txtCollectorName->clear();
        return;
    }
    // A call that returns no row means the ID is not a collector: the name box is cleared and
    // cancel keeps the focus in the ID box.
    if (Module1::gConnection.callProcedure(QStringLiteral("BILLING..spCash_CollectorValidate"), {id}).eof()) {
        m_collector.txtCollectorName->clear();
        MsgBox(QStringLiteral("Collector not found on file."));
        cancel = true;
        return;
    }
    m_collector.txtCollectorName->setText(Module1::GetEmployeeName(id));
}
