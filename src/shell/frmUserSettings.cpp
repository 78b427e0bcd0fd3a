/*
 * Edits the stored rights of one program's users; that program is chosen by FormType before the
 * window is shown. The first show finds the program's tab through UserSettingsTab and disables the
 * other tabs. A search by ID or part of a name takes the first employee found, enables the tab's
 * boxes and loads that employee's row. OK runs the tab's save command over the boxes. m_employeeID
 * holds the searched ID, so any later edit of the ID disables the boxes and OK.
 */
#include "shell/frmUserSettings.h"
#include "ui_frmUserSettings.h"

#include "platform/FormEvents.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Recordset.h"
#include "platform/VBValue.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/UserSettingsTab.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

const QString FormName = QStringLiteral("frmUserSettings");

// Asked anew on each call, so queries run on the connection of whoever is the current user at that
// moment.
Database::Connection session()
{
    return Module1::gCurrentUser->SQLConnection();
}

// Odd option indices are treated as Cancel and even ones as OK: 1 and 3 cancel, 0 and 2 save.
bool isCancelButton(int index)
{
    return index % 2 == 1;
}

} // namespace

frmUserSettings::frmUserSettings(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmUserSettings>())
{
    ui->setupUi(this);
    // Looks the boxes up by name, from chkCashier_0 upward, to fill the fixed array; an index with
    // no such box gets a null pointer.
    for (int i = 0; i < int(m_chkCashier.size()); ++i)
        m_chkCashier[i] = findChild<QCheckBox *>(QStringLiteral("chkCashier_%1").arg(i));
    for (int i = 0; i < int(m_optOptions.size()); ++i) {
        m_optOptions[i] = findChild<QPushButton *>(QStringLiteral("optOptions_%1").arg(i));
        if (isCancelButton(i))
            FormEvents::setCausesValidation(m_optOptions[i], false);
        connect(m_optOptions[i], &QPushButton::clicked, this,
                ErrorTrap::Trapped(FormName, QStringLiteral("optOptions_Click"), [this, i] { optOptions_Click(i); }));
    }
    // Only these boxes get a click handler, and chkCashier_Click acts only when the box is the
    // current tab's Check All.
    for (int checkAll : {8, 9, 26})
        FormEvents::onClick(chkCashier(checkAll),
                            ErrorTrap::Trapped(FormName, QStringLiteral("chkCashier_Click"),
                                               [this, checkAll] { chkCashier_Click(checkAll); }));
    FormEvents::setCausesValidation(ui->cmdHeld, false);
    FormEvents::onKeyPress(ui->txtFileValue_0,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("txtFileValue_KeyPress"),
                                                      [this](int &keyAscii) { txtFileValue_KeyPress(keyAscii); }));
    // Fires on typing and also on the setText in SearchEmployee, which is why the search sets
    // m_employeeID only after writing the ID.
    connect(ui->txtFileValue_0, &QLineEdit::textChanged, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("txtFileValue_Change"), [this] { txtFileValue_Change(); }));
    connect(ui->cmdHeld, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdHeld_Click"), [this] { cmdHeld_Click(); }));
}

frmUserSettings::~frmUserSettings() = default;

QString frmUserSettings::FormType() const
{
    return m_formType;
}

void frmUserSettings::setFormType(const QString &formType)
{
    m_formType = formType;
}

QCheckBox *frmUserSettings::chkCashier(int index) const
{
    return m_chkCashier.at(index);
}

QPushButton *frmUserSettings::optOptions(int index) const
{
    return m_optOptions.at(index);
}

// The load waits for the showing, so that the FormType the caller set has arrived.
void frmUserSettings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing the window again does not reload it, so the tab and the boxes keep their state.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    ui->txtFileValue_0->setFocus();
}

// Only the program that FormType names can be edited; any other text leaves every tab disabled.
void frmUserSettings::Form_Load()
{
    for (int i = 0; i < ui->tabSettings->count(); ++i)
        ui->tabSettings->setTabEnabled(i, false);
    m_tab = UserSettingsTab::find(m_formType);
    if (!m_tab)
        return;
    ui->tabSettings->setTabEnabled(m_tab->index, true);
    ui->tabSettings->setCurrentIndex(m_tab->index);
    // The boxes and OK stay disabled until a search finds an employee.
    EnableOptions(false);
}

void frmUserSettings::txtFileValue_KeyPress(int &keyAscii)
{
    if (keyAscii != vbKeyReturn)
        return;
    keyAscii = 0;
    SearchEmployee();
}

void frmUserSettings::cmdHeld_Click()
{
    SearchEmployee();
}

// Any edit of the ID leaves the employee the boxes showed: they are cleared and OK waits for a
// new search, so that no employee's rights are saved under another one's ID.
void frmUserSettings::txtFileValue_Change()
{
    // The boxes stay only when the ID is non-blank and still equals the searched one; a blank ID
    // always clears them, even when m_employeeID is blank too.
    if (!ui->txtFileValue_0->text().trimmed().isEmpty() && ui->txtFileValue_0->text() == m_employeeID)
        return;
    m_employeeID.clear();
    ui->txtFileValue_1->clear();
    EnableOptions(false);
}

void frmUserSettings::SearchEmployee()
{
    if (ui->txtFileValue_0->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please enter Employee ID or First Few Letters of Last Name to Search."), vbInformation,
               QStringLiteral("Information"));
        ui->txtFileValue_0->setFocus();
        return;
    }
    const QString dept = m_tab ? m_tab->searchDept : UserSettingsTab::otherSearchDept();
    Database::Recordset found = session().callProcedure(QStringLiteral("BILLING..spBilling_SearchFinancialUsers"),
                                                        {dept, ui->txtFileValue_0->text()});
    if (found.eof()) {
        MsgBox(QStringLiteral("Employee(s) not found."), vbCritical, QStringLiteral("Message"));
        ui->txtFileValue_0->clear();
        ui->txtFileValue_0->setFocus();
        return;
    }
    // Only the first employee found is taken. Writing the ID fires txtFileValue_Change, which
    // clears m_employeeID, the name and the boxes, so these are set only after it.
    ui->txtFileValue_0->setText(found.text(QStringLiteral("EmployeeID")));
    m_employeeID = ui->txtFileValue_0->text();
    ui->txtFileValue_1->setText(found.text(QStringLiteral("EmployeeName")));
    EnableOptions(true);
    // EnableOptions has just cleared every box, so an employee with no stored row is left with
    // every box unchecked.
    LoadSettings();
}

void frmUserSettings::LoadSettings()
{
    if (!m_tab)
        return;
    Database::Recordset row = session().execute(
        QStringLiteral("SELECT * FROM BILLING..tbFinancialUserSettings WHERE UserID = ? AND FormType = ?"),
        {ui->txtFileValue_0->text(), m_tab->formTypeCode});
    if (row.eof())
        return;
    // A box is checked only when its column is non-null and true.
    for (const UserSettingsTab::Right &right : m_tab->rights)
        chkCashier(right.box)->setChecked(!row.isNull(right.column) && VB::CBool(row.field(right.column)));
}

// Every box of the tab, Check All among them, is cleared between employees.
void frmUserSettings::EnableOptions(bool enable)
{
    if (!m_tab)
        return;
    chkCashier(m_tab->checkAllBox)->setChecked(false);
    for (int box : m_tab->boxes()) {
        chkCashier(box)->setEnabled(enable);
        chkCashier(box)->setChecked(false);
    }
    optOptions(m_tab->okButton)->setEnabled(enable);
}

void frmUserSettings::chkCashier_Click(int index)
{
    if (!m_tab || m_tab->checkAllBox != index)
        return;
    const bool checked = chkCashier(index)->isChecked();
    // Check All sets or clears every box in the tab's range to match its own state.
    for (int box : m_tab->checkAllRange)
        chkCashier(box)->setChecked(checked);
}

void frmUserSettings::optOptions_Click(int index)
{
    // Cancel closes without saving; OK saves and keeps the dialog open for the next employee.
    if (isCancelButton(index)) {
        reject();
        return;
    }
    SaveSettings();
}

// A refused save leaves everything as it was, so that OK can be pressed again.
void frmUserSettings::SaveSettings()
{
    // OK is enabled only after a search, and any edit since then disables it, so this text is the
    // employee the boxes were loaded for.
    const QString employeeID = ui->txtFileValue_0->text();
    try {
        // The tab builds its command from the state of the boxes, read through the lambda.
        m_tab->saveCommand(employeeID, [this](int box) { return chkCashier(box)->isChecked(); }).run(session());
    } catch (...) {
        MsgBox(RuntimeError::current().description(), vbCritical, QStringLiteral("Warning!"));
        return;
    }
    MsgBox(m_tab->savedMessage, vbInformation, QStringLiteral("Message"));
    const QString signedIn = Module1::gCurrentUser->employeecode();
    // Saving one's own rights applies them to the running session at once.
    if (employeeID == signedIn)
        Module1::ApplyUserRights(signedIn, m_tab->formTypeCode);
    // Clearing the ID also fires the change handler, and the form goes back to waiting for a
    // search.
    ui->txtFileValue_0->clear();
    ui->txtFileValue_1->clear();
    EnableOptions(false);
    ui->txtFileValue_0->setFocus();
}
