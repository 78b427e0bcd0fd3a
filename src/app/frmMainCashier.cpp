/*
 * Implements the cashier program's main MDI window. The constructor wires every toolbar button and
 * menu action to a handler. MDIForm_Load runs the start-up under a splash screen: user sign-in,
 * hospital and cash options read from the database, lookups, cashier options, the background
 * picture and the receipt entry window. Closing goes through MDIForm_Unload, which asks for
 * confirmation, signs out and stores the print preference. Start-up fills Module1's globals
 * (connection, current user, hospital fields, print mode, department code), and later handlers
 * read them. Most commands open a modal window inside ErrorTrap::HandleEvent, passing the
 * command's name for error reporting.
 */
#include "app/frmMainCashier.h"
#include "ui_frmMainCashier.h"

#include "platform/App.h"
#include "platform/ModalDialog.h"
#include "platform/MsgBox.h"
#include "platform/Recordset.h"
#include "platform/SettingsStore.h"
#include "platform/VBValue.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/frmHelp.h"
#include "shell/frmUserPassword.h"
#include "shell/frmCollectorEntry.h"
#include "shell/frmHeadCashier.h"
#include "shell/frmStandBy.h"
#include "suite/Corvane_User/SignIn.h"
#include "suite/Corvane_User/clsCurrentUser.h"
#include "suite/Lookmere/clsCodeSearch.h"
#include "entry/frmDataEntry.h"
#include "entry/frmTenderScreen.h"
#include "maintenance/frmReceiptInquiry.h"
#include "maintenance/frmReceiptEntry.h"
#include "maintenance/frmORDisplay.h"
#include "maintenance/ClearanceSlip.h"
#include "maintenance/frmReceiptUpdate.h"
#include "maintenance/frmCardCancel.h"
#include "maintenance/frmMiscellaneousCancellation.h"
#include "maintenance/frmReceiptAdjustment.h"
#include "reports/NamedParameterReports.h"
#include "reports/ReportMenu.h"
#include "reports/UnlistedReports.h"
#include "reports/frmCCReport.h"
#include "reports/frmCashPosition.h"
#include "reports/frmSelectDate.h"
#include "reports/frmTotalMonthlyCollection.h"
#include "suite/Paywick/clsPaywick.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSplashScreen>
#include <QStyle>
#include <QToolButton>
#include <optional>

namespace {

// Every setting this window reads or writes is kept under this one section name, so the "Printing"
// and "Autoshow menu" keys share it.
const QString settingsSection = QStringLiteral("Settings");

bool settingIsTrue(const QString &key)
{
    // A missing, empty or unparsable value reads as false because of value_or. The "True" and
    // "False" strings this file writes are what it expects to read back.
    return VB::ParseBool(SettingsStore::GetSetting(settingsSection, key)).value_or(false);
}

QString backgroundPicturePath()
{
    // The same file feeds both the splash screen and the workspace background. Only ShowBackground
    // raises FileNotFound when it cannot be loaded; the splash simply shows whatever QPixmap
    // managed to load.
    return QDir(App::Path()).filePath(QStringLiteral("CorvaneLogo.jpg"));
}

// Ends the splash window on every way out of the start-up, or earlier when reset.
struct SplashGuard
{
    // Holding the splash as a member ties its lifetime to the guard. Destroying the guard, by
    // reset or by leaving scope, ends the splash.
    QSplashScreen frmSplash;
    explicit SplashGuard(const QPixmap &picture) : frmSplash(picture) { frmSplash.show(); }
};

// The picture once, centred on a canvas of the workspace's size; whatever it leaves free shows
// the workspace colour, and a picture larger than the workspace is cut at its edges.
QPixmap centredOn(const QImage &picture, const QSize &area, const QColor &workspace)
{
    QPixmap canvas(area);
    canvas.fill(workspace);
    QPainter painter(&canvas);
    // Negative offsets cut the picture at its edges. For example, a 640x480 picture on an 800x600
    // workspace is drawn at (80, 60). A picture 1000 wide on an 800-wide workspace starts at x =
    // -100, so 100 pixels are lost on each side.
    painter.drawImage(QPoint((area.width() - picture.width()) / 2, (area.height() - picture.height()) / 2), picture);
    return canvas;
}

} // namespace

frmMainCashier::frmMainCashier(QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::frmMainCashier>())
{
    ui->setupUi(this);
    // The designer's colour is captured before CentreBackground replaces the brush with a pixmap,
    // so the margins around the picture keep it.
    m_workspaceColour = ui->mdiClient->background().color();

    const QStyle::StandardPixmap icons[] = {QStyle::SP_FileDialogNewFolder, QStyle::SP_FileDialogDetailedView,
                                            QStyle::SP_DialogCancelButton, QStyle::SP_FileDialogContentsView,
                                            QStyle::SP_DialogSaveButton, QStyle::SP_DialogDiscardButton,
                                            QStyle::SP_DialogCloseButton, QStyle::SP_DialogApplyButton};
    // Icons are assigned by position: the nth toolbar action takes the nth entry of the array.
    // Reordering actions in the form therefore changes which icon each one shows.
    const auto buttons = ui->tlbCashier->actions();
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setIcon(style()->standardIcon(icons[i]));
    // The lock is a widget rather than an action, so its clicks never reach actionTriggered. It is
    // wired separately in connectCollectorCommands.
    m_cmdBtnLock = new QToolButton(this);
    m_cmdBtnLock->setObjectName(QStringLiteral("cmdBtnLock"));
    m_cmdBtnLock->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    m_cmdBtnLock->setToolTip(tr("Lock"));
    ui->tlbCashier->addWidget(m_cmdBtnLock);

    // A QActionGroup is exclusive by default, so checking one print mode unchecks the other.
    auto *printing = new QActionGroup(this);
    printing->addAction(ui->mnuDirectPrint);
    printing->addAction(ui->mnuViewBeforePrinting);

    // Every toolbar action goes through the single dispatcher, which picks a handler from the
    // action's "key" property.
    connect(ui->tlbCashier, &QToolBar::actionTriggered, this, &frmMainCashier::tlbCashier_ButtonClick);
    connect(ui->mnuFileExit, &QAction::triggered, this, &QWidget::close);
    connect(ui->mnuDataEntry, &QAction::triggered, this, &frmMainCashier::mnuDataEntry_Click);
    connect(ui->mnuReceiptInquiry, &QAction::triggered, this, &frmMainCashier::mnuReceiptInquiry_Click);
    connect(ui->mnuDirectPrint, &QAction::triggered, this, &frmMainCashier::mnuDirectPrint_Click);
    connect(ui->mnuViewBeforePrinting, &QAction::triggered, this, &frmMainCashier::mnuViewBeforePrinting_Click);
    connect(ui->mnuShow, &QAction::triggered, this, &frmMainCashier::mnuShow_Click);
    connect(ui->mnuSaveSettings, &QAction::triggered, this, &frmMainCashier::mnuSaveSettings_Click);
    // Commands: cashier settings, help and About
    connect(ui->mnuFileSettings, &QAction::triggered, this, &frmMainCashier::mnuFileSettings_Click);
    connect(ui->mnuHelpContents, &QAction::triggered, this, &frmMainCashier::mnuHelpContents_Click);
    connect(ui->mnuHelpSearchForHelpOn, &QAction::triggered, this, &frmMainCashier::mnuHelpSearchForHelpOn_Click);
    connect(ui->mnuHelpAbout, &QAction::triggered, this, &frmMainCashier::mnuHelpAbout_Click);
    // User settings
    connect(ui->mnuUserSettings, &QAction::triggered, this, &frmMainCashier::mnuUserSettings_Click);
    // This must follow the creation of m_cmdBtnLock, because the lock button's clicked signal is
    // connected there.
    connectCollectorCommands();
    connect(ui->mnuReprint, &QAction::triggered, this, &frmMainCashier::mnuReprint_Click);
    connect(ui->mnuCancel, &QAction::triggered, this, &frmMainCashier::ShowORCancellation);
    connect(ui->mnuAdjust, &QAction::triggered, this, &frmMainCashier::mnuAdjust_Click);
    // Card transaction and miscellaneous cancellation
    connect(ui->mnuCardTrans, &QAction::triggered, this, &frmMainCashier::mnuCardTrans_Click);
    connect(ui->mnuMiscCancellation, &QAction::triggered, this, &frmMainCashier::mnuMiscCancellation_Click);
    connect(ui->mnuItem, &QAction::triggered, this, &frmMainCashier::mnuItem_Click);
    // Each report menu item is connected through the table in connectReportCommands rather than
    // here.
    connectReportCommands();
}

frmMainCashier::~frmMainCashier() = default;

QMdiArea *frmMainCashier::workspace() const
{
    return ui->mdiClient;
}

QAction *frmMainCashier::menuItem(const QString &name) const
{
    // mnuReports is a QMenu, not a QAction, so its menuAction stands for it. Any other name is
    // looked up by object name, and the lookup yields nullptr when nothing matches.
    if (name == QLatin1String("mnuReports"))
        return ui->mnuReports->menuAction();
    return findChild<QAction *>(name);
}

QAction *frmMainCashier::toolbarButton(const QString &key) const
{
    // Keys match case-insensitively, as in the dispatcher. The first action whose "key" property
    // matches wins, and nullptr is returned when none does.
    for (QAction *button : ui->tlbCashier->actions())
        if (button->property("key").toString().compare(key, Qt::CaseInsensitive) == 0)
            return button;
    return nullptr;
}

QToolButton *frmMainCashier::cmdBtnLock() const
{
    return m_cmdBtnLock;
}

bool frmMainCashier::MDIForm_Load()
{
    // m_loading stays true whenever loading fails or throws. MDIForm_Unload then lets the window
    // close without the exit prompt or sign-out.
    m_loading = true;
    try {
        if (!loadSteps())
            return false;
    } catch (...) {
        // Any exception from the start-up steps, such as the missing background picture, is logged
        // under "Form_Load" and turns into a false result.
        ErrorTrap::ShowAndLogError(QStringLiteral("frmMainCashier"), QStringLiteral("Form_Load"),
                                   RuntimeError::current());
        return false;
    }
    m_loading = false;
    return true;
}

bool frmMainCashier::loadSteps()
{
    std::optional<SplashGuard> splash;
    // The splash is scaled to 640 pixels wide. Holding it in an optional means it closes both when
    // reset explicitly and on every early return or exception.
    splash.emplace(QPixmap(backgroundPicturePath()).scaledToWidth(640, Qt::SmoothTransformation));

    using namespace Module1;
    // Each load replaces the user and code-search objects, so any later reader sees the ones
    // created here.
    gCurrentUser = std::make_shared<Corvane_User::clsCurrentUser>();
    gCodeSearch = std::make_shared<Lookmere::clsCodeSearch>();
    gCurrentUser->setPasswordDeptCode(QStringLiteral("47"));
    gCurrentUser->setHwndParentForm(this);
    gCurrentUser->ShowMain();
    // A user who does not finish signing in ends the load with false. The splash closes as the
    // optional goes out of scope.
    if (!gCurrentUser->Connected())
        return false;

    gConnection = gCurrentUser->SQLConnection();
    // The print mode must be read before ShowPrintPreference so the two menu checks reflect the
    // stored choice.
    gDirectPrint = settingIsTrue(QStringLiteral("Printing"));
    gDeptCode = gCurrentUser->PasswordDeptCode();
    ShowPrintPreference();
    ShowSupervisorItems();

    // ReadHospitalInfo must come before InitializeLookups, which passes on the hospital name and
    // server name it reads.
    ReadHospitalInfo();
    InitializeLookups();
    // Cancelling the cashier options dialog abandons the load with false, before the background or
    // entry window appear.
    if (!ShowCashierOptions())
        return false;
    LoadCashOptions();
    ShowBackground();
    setWindowTitle(QStringLiteral("Tessaline: ") + gHospitalName);
    ShowDataEntry();
    ApplyUserRights(*this, gCurrentUser->employeecode(), QStringLiteral("1"));
    // The splash is closed before the tender screen can be shown, so it never covers that screen.
    splash.reset();
    // The menu check is restored from the stored "Autoshow menu" setting, which mnuShow_Click
    // writes each time it is toggled.
    ui->mnuShow->setChecked(settingIsTrue(QStringLiteral("Autoshow menu")));
    if (ui->mnuShow->isChecked())
        frmTenderScreen::instance()->show();
    return true;
}

// Read once after the environment is confirmed; a missing row leaves the defaults.
void frmMainCashier::LoadCashOptions()
{
    using namespace Module1;
    // Defaults are set first so that an empty tbCashOptions leaves a known state: no head cashier,
    // discount allowed, no receipt view.
    gHeadCashierID.clear();
    gDiscount = true;
    gViewReceipt = false;
    Database::Recordset options =
        gConnection.execute(QStringLiteral("SELECT HeadCashierID, Discount, ViewReceipt FROM billing..tbCashOptions LIMIT 1"));
    if (options.eof())
        return;
    gHeadCashierID = options.text(QStringLiteral("HeadCashierID"));
    gDiscount = VB::CBool(options.field(QStringLiteral("Discount")));
    gViewReceipt = VB::CBool(options.field(QStringLiteral("ViewReceipt")));
}

void frmMainCashier::ReadHospitalInfo()
{
    using namespace Module1;
    Database::Recordset info = gConnection.execute(
        QStringLiteral("SELECT Company, Address1, MTSServerName FROM patient_data..tbHospitalInfo LIMIT 1"));
    // The fields are cleared rather than left with old values. A missing row therefore yields an
    // empty window title suffix and empty lookup settings.
    if (info.eof()) {
        gHospitalName.clear();
        gHospitalAddress.clear();
        gMTSServerName.clear();
    } else {
        gHospitalName = info.text(QStringLiteral("Company"));
        gHospitalAddress = info.text(QStringLiteral("Address1"));
        gMTSServerName = info.text(QStringLiteral("MTSServerName"));
    }
    // Without the hospital's row the collector is still the one who signed in.
    gCashierID = gCurrentUser->employeecode();
}

void frmMainCashier::InitializeLookups()
{
    using namespace Module1;
    // Relies on ReadHospitalInfo having filled gMTSServerName and gHospitalName. Empty strings are
    // passed on when that row was missing.
    gCodeSearch->setMTS_Server(gMTSServerName);
    gCodeSearch->setCompanyName(gHospitalName);
    gCodeSearch->setSearchMode(true);
    gCodeSearch->Initialize_Classes();
    gCodeSearch->setConnection(gCurrentUser->SQLConnection());
    GetServerDate();
    gCashierLookup = std::make_shared<Paywick::clsPaywick>();
    gCashierLookup->setHospital(gHospitalName);
    gCashierLookup->Initialize_Classes();
    gCashierLookup->setInitConnection(gConnection);
}

void frmMainCashier::ShowBackground()
{
    m_background = QImage(backgroundPicturePath());
    // Raised as a RuntimeError so that, during start-up, MDIForm_Load logs it and the load fails.
    if (m_background.isNull())
        throw RuntimeError(RuntimeError::FileNotFound, RuntimeError::standardMessage(RuntimeError::FileNotFound));
    // Watching the viewport lets every resize redraw the centred picture through eventFilter.
    ui->mdiClient->viewport()->installEventFilter(this);
    CentreBackground();
}

// The picture stands in the middle of the workspace, whatever the frame's size.
void frmMainCashier::CentreBackground()
{
    const QSize area = ui->mdiClient->viewport()->size();
    // A zero-sized viewport, as before the window is first laid out, would give an empty pixmap,
    // so drawing waits for a real resize.
    if (area.isEmpty())
        return;
    ui->mdiClient->setBackground(centredOn(m_background, area, m_workspaceColour));
}

bool frmMainCashier::eventFilter(QObject *watched, QEvent *event)
{
    // Only viewport resizes are acted on. The event still goes on to the base filter, so the
    // viewport handles its own resize as usual.
    if (watched == ui->mdiClient->viewport() && event->type() == QEvent::Resize)
        CentreBackground();
    return QMainWindow::eventFilter(watched, event);
}

void frmMainCashier::ShowPrintPreference()
{
    // Both actions are set explicitly, so the menu matches gDirectPrint whether the change came
    // from the settings or from a click.
    ui->mnuDirectPrint->setChecked(Module1::gDirectPrint);
    ui->mnuViewBeforePrinting->setChecked(!Module1::gDirectPrint);
}

void frmMainCashier::mnuDirectPrint_Click()
{
    Module1::gDirectPrint = true;
    ShowPrintPreference();
}

void frmMainCashier::mnuViewBeforePrinting_Click()
{
    Module1::gDirectPrint = false;
    ShowPrintPreference();
}

void frmMainCashier::mnuShow_Click()
{
    // The stored text is what settingIsTrue reads at the next start. Unchecking only saves the
    // setting; it does not hide an open tender screen.
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("mnuShow_Click"), [this] {
        SettingsStore::SaveSetting(settingsSection, QStringLiteral("Autoshow menu"),
                                   ui->mnuShow->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
        if (ui->mnuShow->isChecked())
            frmTenderScreen::instance()->show();
    });
}

void frmMainCashier::mnuSaveSettings_Click()
{
    // Saves the size of the tender screen singleton, not of this window.
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("mnuSaveSettings_Click"),
                           [] { Module1::SaveWindowSize(frmTenderScreen::instance()); });
}

// Brings the receipt entry window to the front, opening it afresh when it is not open.
void frmMainCashier::ShowDataEntry()
{
    if (!m_dataEntry) {
        // The subwindow takes ownership of the new frmDataEntry. With WA_DeleteOnClose, closing it
        // destroys both.
        m_dataEntry = ui->mdiClient->addSubWindow(new frmDataEntry);
        m_dataEntry->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_dataEntry->show();
    ui->mdiClient->setActiveSubWindow(m_dataEntry);
}

void frmMainCashier::mnuDataEntry_Click()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("mnuDataEntry_Click"), [this] { ShowDataEntry(); });
}

void frmMainCashier::mnuReceiptInquiry_Click()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("mnuReceiptInquiry_Click"), [this] {
        // The dialog lives on the stack and exec blocks until it closes, so each use starts a
        // fresh inquiry.
        frmReceiptInquiry inquiry(this);
        inquiry.exec();
    });
}

// Commands: cashier settings, help and About

// The entry window is loaded afresh around the environment dialog, so that it takes up the new
// OR series, shift and dates; a cancelled dialog leaves it closed until it is asked for again.
void frmMainCashier::mnuFileSettings_Click()
{
    // Closing comes first so the entry window is not left open on the old settings while the
    // options dialog runs.
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("mnuFileSettings_Click"), [this] {
        CloseDataEntry();
        if (Module1::ShowCashierOptions())
            ShowDataEntry();
    });
}

// Forgets the window before closing it: its deletion waits for the event loop, and the dialog
// that follows must not bring the closed window back.
void frmMainCashier::CloseDataEntry()
{
    // Taking a local copy lets the member be cleared before close runs.
    QMdiSubWindow *window = m_dataEntry;
    m_dataEntry.clear();
    if (window)
        window->close();
}

void frmMainCashier::mnuHelpContents_Click()
{
    // Both help commands share ShowHelp and differ only in which frmHelp member opens the file.
    ShowHelp(&frmHelp::ShowContents);
}

void frmMainCashier::mnuHelpSearchForHelpOn_Click()
{
    ShowHelp(&frmHelp::ShowSearch);
}

// The help lives in the program folder; one that cannot be read is reported and nothing else
// happens.
void frmMainCashier::ShowHelp(void (frmHelp::*open)(const QString &helpFile))
{
    try {
        // The help window is created once, parented to this window, and reused by every later
        // request.
        if (!m_help)
            m_help = new frmHelp(this);
        (m_help->*open)(QDir(App::Path()).filePath(QStringLiteral("Cashier.html")));
    } catch (const RuntimeError &error) {
        // Only RuntimeError is caught here. Other exceptions leave ShowHelp, since it is not
        // wrapped in ErrorTrap::HandleEvent.
        MsgBox(error.description());
    }
}

void frmMainCashier::mnuHelpAbout_Click()
{
    // The text is "Version " followed by App::VersionText().
    MsgBox(QStringLiteral("Version ") + App::VersionText(), vbOKOnly);
}

void frmMainCashier::tlbCashier_ButtonClick(QAction *button)
{
    // Upper-casing makes the key comparison case-insensitive; for example, "Entry" and "ENTRY"
    // both open data entry. An unknown key does nothing.
    const QString key = button->property("key").toString().toUpper();
    if (key == QLatin1String("ENTRY"))
        mnuDataEntry_Click();
    else if (key == QLatin1String("INQUIRY"))
        mnuReceiptInquiry_Click();
    else if (key == QLatin1String("REPRINT"))
        mnuReprint_Click();
    else if (key == QLatin1String("CANCEL"))
        ShowORCancellation();
    else if (key == QLatin1String("MISCCANCELLATION"))
        mnuMiscCancellation_Click();
    else if (key == QLatin1String("EXIT"))
        close();
    else if (key == QLatin1String("KEYCLEARANCESLIP"))
        PrintClearanceSlip();
}

void frmMainCashier::closeEvent(QCloseEvent *event)
{
    // MDIForm_Unload sets cancel to nonzero to veto the close; zero lets the window close.
    int cancel = 0;
    MDIForm_Unload(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void frmMainCashier::MDIForm_Unload(int &cancel)
{
    // During start-up the close is neither confirmed nor followed by sign-out, because the
    // connection and settings may not be ready yet.
    if (m_loading)
        return;
    // Any answer other than OK, including closing the message box, keeps the program open.
    if (MsgBox(QStringLiteral("Exit Cashier System??"), vbOKCancel | vbQuestion, QStringLiteral("Cashier System")) != vbOK) {
        cancel = 1;
        return;
    }
    using namespace Module1;
    // Sign-out uses the connection, so it must happen before the connection is closed. A
    // connection that was never opened is skipped.
    if (gConnection.isOpen()) {
        Corvane_User::SignOut(gConnection);
        gConnection.close();
    }
    try {
        SettingsStore::SaveSetting(settingsSection, QStringLiteral("Printing"),
                                   gDirectPrint ? QStringLiteral("True") : QStringLiteral("False"));
    } catch (const RuntimeError &) {
        // The print preference is a convenience; failing to store it must not keep the program open.
    }
    // The cashier lookup is released before exit(0) ends the application's event loop.
    gCashierLookup.reset();
    QCoreApplication::exit(0);
}

// User settings

// Only the IT department ("00") may edit user rights; the password window leads to the editor.
void frmMainCashier::mnuUserSettings_Click()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("mnuUserSettings_Click"), [this] {
        // gDeptCode comes from the current user object at start-up and again after each lock.
        if (Module1::gDeptCode != QLatin1String("00")) {
            MsgBox(QStringLiteral("You are not authorized to edit USER SETTINGS."), vbInformation,
                   QStringLiteral("Message"));
            return;
        }
        frmUserPassword password(this);
        password.exec();
    });
}

// Collector, head cashier and lock

void frmMainCashier::connectCollectorCommands()
{
    connect(ui->mnuCollector, &QAction::triggered, this, &frmMainCashier::mnuCollector_Click);
    connect(ui->mnuHeadCashier, &QAction::triggered, this, &frmMainCashier::mnuHeadCashier_Click);
    connect(ui->mnuLock, &QAction::triggered, this, &frmMainCashier::mnuLock_Click);
    connect(m_cmdBtnLock, &QToolButton::clicked, this, &frmMainCashier::mnuLock_Click);
}

// Only supervisors (right "S", in either case) see the collector, head-cashier and deposit items.
void frmMainCashier::ShowSupervisorItems()
{
    // Example: rights "as" or "AS" show the three items, while an empty rights string hides them.
    const bool supervisor = Module1::gCurrentUser->UserRights().contains(QLatin1Char('S'), Qt::CaseInsensitive);
    for (QAction *item : {ui->mnuCollector, ui->mnuHeadCashier, ui->mnuRemit})
        item->setVisible(supervisor);
}

void frmMainCashier::ApplySignedInUser()
{
    using namespace Module1;
    // Refreshes from the current user the same state that loadSteps set at start-up: department
    // code, supervisor items and rights.
    gDeptCode = gCurrentUser->PasswordDeptCode();
    ShowSupervisorItems();
    ApplyUserRights(*this, gCurrentUser->employeecode(), QStringLiteral("1"));
}

// The receipt entry window stays open across the change and takes the new environment.
void frmMainCashier::mnuCollector_Click()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("mnuCollector_Click"), [this] {
        frmCollectorEntry window(this);
        window.exec();
        // Nothing is refreshed if the collector did not change or the entry window is not open.
        // qobject_cast yields null when the subwindow holds something other than a frmDataEntry.
        if (!window.CollectorChanged() || !m_dataEntry)
            return;
        if (auto *entry = qobject_cast<frmDataEntry *>(m_dataEntry->widget()))
            entry->TakeNewEnvironment();
    });
}

void frmMainCashier::mnuHeadCashier_Click()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("mnuHeadCashier_Click"), [this] {
        frmHeadCashier window(this);
        window.exec();
    });
}

void frmMainCashier::mnuLock_Click()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("mnuLock_Click"), [this] {
        // ApplySignedInUser is handed to frmStandBy::Lock, so the menus and rights can follow the
        // user held in gCurrentUser.
        frmStandBy::Lock(this, &frmMainCashier::ApplySignedInUser);
    });
}

// Receipt reprint

void frmMainCashier::mnuReprint_Click()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("mnuReprint_Click"), [this] {
        frmReceiptEntry window(this);
        ModalDialog::Exec(window);
    });
}

// Receipt cancellation

// The mode is set before the window first shows, since its load decides the mode from it.
void frmMainCashier::ShowORCancellation()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowORCancellation"), [this] {
        frmORDisplay window(this);
        window.setCancelMode(true);
        window.setCaller(objectName());
        window.setWindowTitle(QStringLiteral("OR Cancellation"));
        // OpenForCancellation runs after the caller, mode and title are set, and before the modal
        // loop starts.
        window.OpenForCancellation();
        ModalDialog::Exec(window);
    });
}

// Receipt information update and the clearance slip

void frmMainCashier::mnuAdjust_Click()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("mnuAdjust_Click"), [this] {
        frmReceiptUpdate window(this);
        ModalDialog::Exec(window);
    });
}

void frmMainCashier::PrintClearanceSlip()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("PrintClearanceSlip"),
                           [this] { ClearanceSlip::PrintClearanceSlip(this); });
}

// Card transaction and miscellaneous cancellation

void frmMainCashier::mnuCardTrans_Click()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("mnuCardTrans_Click"), [this] {
        frmCardCancel window(this);
        ModalDialog::Exec(window);
    });
}

void frmMainCashier::mnuMiscCancellation_Click()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("mnuMiscCancellation_Click"), [this] {
        frmMiscellaneousCancellation window(this);
        ModalDialog::Exec(window);
    });
}

// Refund of paid items

void frmMainCashier::mnuItem_Click()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("mnuItem_Click"), [this] {
        frmReceiptAdjustment window(this);
        ModalDialog::Exec(window);
    });
}

// Cash position and total monthly collection

void frmMainCashier::ShowCashPosition()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowCashPosition"), [this] {
        // The date window is one shared instance, so the date last chosen stays in it between
        // uses.
        frmSelectDate &dates = frmSelectDate::Instance();
        dates.Show();
        // An empty selected date ends the command without opening the cash position report.
        if (dates.SelectedDate().isEmpty())
            return;
        frmCashPosition window(this);
        window.setReportDate(dates.SelectedDate());
        ModalDialog::Exec(window);
    });
}

void frmMainCashier::ShowTotalMonthlyCollection()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowTotalMonthlyCollection"), [this] {
        frmTotalMonthlyCollection window(this);
        ModalDialog::Exec(window);
    });
}

void frmMainCashier::ShowCreditCardReport()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowCreditCardReport"), [this] {
        frmCCReport window(this);
        ModalDialog::Exec(window);
    });
}

// Reports

void frmMainCashier::connectReportCommands()
{
    // Pairs each report action with its handler. A new menu report needs both a row here and a
    // handler.
    const std::pair<QAction *, void (frmMainCashier::*)()> items[] = {
        {ui->mnuReportsDailyCollection, &frmMainCashier::mnuReportsDailyCollection_Click},
        {ui->mnuReportsDailySummary, &frmMainCashier::mnuReportsDailySummary_Click},
        {ui->mnuBreakdown, &frmMainCashier::mnuBreakdown_Click},
        {ui->mnuDailyCashReportSummary, &frmMainCashier::mnuDailyCashReportSummary_Click},
        {ui->mnuListOfPaymentsForVAT, &frmMainCashier::mnuListOfPaymentsForVAT_Click},
        {ui->mnuCashierDailySummary, &frmMainCashier::mnuCashierDailySummary_Click},
        {ui->mnuBreakdownDateRange, &frmMainCashier::mnuBreakdownDateRange_Click},
        {ui->mnuDoctorsPerformance, &frmMainCashier::mnuDoctorsPerformance_Click},
        {ui->mnuDepartmentalIncomeSummary, &frmMainCashier::mnuDepartmentalIncomeSummary_Click},
        {ui->mnuDoctorsIncomeSummary, &frmMainCashier::mnuDoctorsIncomeSummary_Click},
        {ui->mnuCashierMonthlySummary, &frmMainCashier::mnuCashierMonthlySummary_Click},
        {ui->mnuListOfPayments, &frmMainCashier::mnuListOfPayments_Click},
        {ui->mnuCreditCardSummary, &frmMainCashier::mnuCreditCardSummary_Click},
        {ui->mnuCreditCardBank, &frmMainCashier::mnuCreditCardBank_Click},
        {ui->mnuListOfAssessments, &frmMainCashier::mnuListOfAssessments_Click},
        {ui->mnuPerDoctor, &frmMainCashier::mnuPerDoctor_Click},
        {ui->mnuDocPerType, &frmMainCashier::mnuDocPerType_Click},
        {ui->mnuDoctorsCopy, &frmMainCashier::mnuDoctorsCopy_Click},
        {ui->mnuSortedPerOfficialReceipt, &frmMainCashier::mnuSortedPerOfficialReceipt_Click},
    };
    // Every pair is connected the same way, so the order of the rows does not matter.
    for (const auto &[item, handler] : items)
        connect(item, &QAction::triggered, this, handler);
}

void frmMainCashier::runReport(const QString &procedureName, const ReportMenu::MenuReport &report)
{
    // procedureName is what HandleEvent receives to identify the command in error reports.
    ErrorTrap::HandleEvent(objectName(), procedureName, [&report] { ReportMenu::Run(report); });
}

namespace {

// Each row reads: the dialog, the values in the order of the template's parameter fields, the
// template, the viewer's title, then the group tree, the spreadsheet offer and the subreports
// where an item has them.
using enum ReportMenu::Dialog;
using enum ReportMenu::Value;

} // namespace

void frmMainCashier::mnuReportsDailyCollection_Click()
{
    // Read by the row layout above: a day-and-collector dialog supplies the date, the collector
    // and the hospital address for three parameter fields of DailyCollectionReport.rpt.
    runReport(QStringLiteral("mnuReportsDailyCollection_Click"),
              {DayCollector, {Date, Collector, HospitalAddress}, QStringLiteral("DailyCollectionReport.rpt"),
               QStringLiteral("Daily Collection Report")});
}

void frmMainCashier::mnuReportsDailySummary_Click()
{
    runReport(QStringLiteral("mnuReportsDailySummary_Click"),
              {DayCollector, {Date, Collector, HospitalAddress}, QStringLiteral("DailySummaryReport.rpt"),
               QStringLiteral("Daily Summary Report")});
}

void frmMainCashier::mnuBreakdown_Click()
{
    // The trailing false and true mean no group tree and a spreadsheet offer.
    runReport(QStringLiteral("mnuBreakdown_Click"),
              {DayCollector, {Date, Collector, HospitalAddress}, QStringLiteral("DailyBreakdownReport.rpt"),
               QStringLiteral("Daily Breakdown Report"), false, true});
}

void frmMainCashier::mnuDailyCashReportSummary_Click()
{
    // The date is supplied twice because the template has two date parameter fields ahead of the
    // collector.
    runReport(QStringLiteral("mnuDailyCashReportSummary_Click"),
              {DayCollector, {Date, Date, Collector, Zero, HospitalName, HospitalAddress},
               QStringLiteral("DailyReportSummary.rpt"), QStringLiteral("Daily Cash Summary Report")});
}

void frmMainCashier::mnuListOfPaymentsForVAT_Click()
{
    runReport(QStringLiteral("mnuListOfPaymentsForVAT_Click"),
              {Day, {Date, HospitalAddress}, QStringLiteral("ListOfPaymentsForVAT.rpt"),
               QStringLiteral("List of Payments for VAT")});
}

void frmMainCashier::mnuCashierDailySummary_Click()
{
    runReport(QStringLiteral("mnuCashierDailySummary_Click"),
              {Day, {Date, Date, HospitalAddress, UserName},
               QStringLiteral("CashiersDailySummaryReport.rpt"), QStringLiteral("Cashier's Daily Summary Report")});
}

void frmMainCashier::mnuBreakdownDateRange_Click()
{
    runReport(QStringLiteral("mnuBreakdownDateRange_Click"),
              {Range, {Start, End, Blank, HospitalAddress}, QStringLiteral("DailyBreakdownReportDateRange.rpt"),
               QStringLiteral("Daily Breakdown Report"), false, true});
}

void frmMainCashier::mnuDoctorsPerformance_Click()
{
    runReport(QStringLiteral("mnuDoctorsPerformance_Click"),
              {Range, {Start, End, Other, HospitalName}, QStringLiteral("DoctorsPerformanceReport.rpt"),
               QStringLiteral("Monthly Doctor's Income Report")});
}

void frmMainCashier::mnuDepartmentalIncomeSummary_Click()
{
    runReport(QStringLiteral("mnuDepartmentalIncomeSummary_Click"),
              {Range, {Start, End, Cash, HospitalAddress}, QStringLiteral("MonthlyIncomeSummary.rpt"),
               QStringLiteral("Monthly Departmental Income Report")});
}

void frmMainCashier::mnuDoctorsIncomeSummary_Click()
{
    runReport(QStringLiteral("mnuDoctorsIncomeSummary_Click"),
              {Range, {Start, End, Cash, HospitalAddress}, QStringLiteral("MonthlyDoctorSummary.rpt"),
               QStringLiteral("Monthly Doctor's Income Report")});
}

void frmMainCashier::mnuCashierMonthlySummary_Click()
{
    runReport(QStringLiteral("mnuCashierMonthlySummary_Click"),
              {Month, {FirstDay, LastDay, HospitalAddress, UserName},
               QStringLiteral("CashiersMonthlySummaryReport.rpt"), QStringLiteral("Cashier's Monthly Summary Report")});
}

void frmMainCashier::mnuListOfPayments_Click()
{
    runReport(QStringLiteral("mnuListOfPayments_Click"),
              {RangeCollector, {Start, End, Collector, HospitalName, HospitalAddress},
               QStringLiteral("Issued_ORAll.rpt"), QStringLiteral("List of Payments")});
}

void frmMainCashier::mnuCreditCardSummary_Click()
{
    runReport(QStringLiteral("mnuCreditCardSummary_Click"),
              {Range, {Start, End}, QStringLiteral("CreditCardReport.rpt"), QStringLiteral("Credit Card Report"), false,
               true});
}

void frmMainCashier::mnuCreditCardBank_Click()
{
    runReport(QStringLiteral("mnuCreditCardBank_Click"),
              {Range, {Start, End}, QStringLiteral("CreditCardReportByCard.rpt"),
               QStringLiteral("Credit Card Report")});
}

void frmMainCashier::mnuListOfAssessments_Click()
{
    runReport(QStringLiteral("mnuListOfAssessments_Click"),
              {RangeCollector, {Start, End, Collector, HospitalName, HospitalAddress},
               QStringLiteral("CashAssessmentReport.rpt"), QStringLiteral("List of Assessments")});
}

void frmMainCashier::mnuPerDoctor_Click()
{
    // The two names are the subreports this template carries. The false, false before them turn
    // off both the group tree and the spreadsheet offer.
    runReport(QStringLiteral("mnuPerDoctor_Click"),
              {RangeCollector, {Start, End, Collector, HospitalName, HospitalAddress, UserName},
               QStringLiteral("PerDoctorsReport.rpt"), QStringLiteral("List of Payments - Per Doctor"), false, false,
               {QStringLiteral("WithoutBankAccount"), QStringLiteral("WithBankAccount")}});
}

void frmMainCashier::mnuDocPerType_Click()
{
    // The trailing true turns on the group tree for this report only.
    runReport(QStringLiteral("mnuDocPerType_Click"),
              {RangePerPatient, {Start, End, Blank, PatientType}, QStringLiteral("DocListofPaymentsDetailed.rpt"),
               QStringLiteral("Doctors Payment List"), true});
}

void frmMainCashier::mnuDoctorsCopy_Click()
{
    runReport(QStringLiteral("mnuDoctorsCopy_Click"),
              {RangeCollector, {Start, End, Collector, HospitalName, HospitalAddress},
               QStringLiteral("DoctorsCopyReport.rpt"), QStringLiteral("Doctor's Copy Report")});
}

void frmMainCashier::mnuSortedPerOfficialReceipt_Click()
{
    runReport(QStringLiteral("mnuSortedPerOfficialReceipt_Click"),
              {RangeCollector, {Start, End, Collector, HospitalName, HospitalAddress},
               QStringLiteral("PerORDoctorsReport.rpt"), QStringLiteral("Doctors Report Per OR")});
}

// Reports without a menu item

void frmMainCashier::ShowDailyCashierReport()
{
    // Each unlisted report runs inside HandleEvent under its own name, so an error is reported
    // against that report.
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowDailyCashierReport"), UnlistedReports::DailyCashierReport);
}

void frmMainCashier::ShowCheckPaymentReport()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowCheckPaymentReport"), UnlistedReports::CheckPaymentReport);
}

void frmMainCashier::ShowInPatientDailyCollection()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowInPatientDailyCollection"),
                           UnlistedReports::InPatientDailyCollection);
}

void frmMainCashier::ShowMabRentalCollection()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowMabRentalCollection"),
                           UnlistedReports::MabRentalCollection);
}

void frmMainCashier::ShowReportOfCollection()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowReportOfCollection"), UnlistedReports::ReportOfCollection);
}

void frmMainCashier::ShowObCollection()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowObCollection"), UnlistedReports::ObCollection);
}

void frmMainCashier::ShowObCollectionPerCollector()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowObCollectionPerCollector"),
                           UnlistedReports::ObCollectionPerCollector);
}

void frmMainCashier::ShowOutPatientDailyCollection()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowOutPatientDailyCollection"),
                           UnlistedReports::OutPatientDailyCollection);
}

void frmMainCashier::ShowDailyProfessionalFeeCollection()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowDailyProfessionalFeeCollection"),
                           UnlistedReports::DailyProfessionalFeeCollection);
}

void frmMainCashier::ShowMonthlyDiscount()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowMonthlyDiscount"), UnlistedReports::MonthlyDiscount);
}

void frmMainCashier::ShowProfessionalFeeSummary()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowProfessionalFeeSummary"),
                           UnlistedReports::ProfessionalFeeSummary);
}

void frmMainCashier::ShowMonthlyCollectionByCollector()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowMonthlyCollectionByCollector"),
                           UnlistedReports::MonthlyCollectionByCollector);
}

void frmMainCashier::ShowListOfDeposits()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowListOfDeposits"), UnlistedReports::ListOfDeposits);
}

void frmMainCashier::ShowListOfPayments()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowListOfPayments"), UnlistedReports::ListOfPayments);
}

void frmMainCashier::ShowTotalCollectionOfTheDay()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowTotalCollectionOfTheDay"),
                           UnlistedReports::TotalCollectionOfTheDay);
}

void frmMainCashier::ShowTreadmillCollectionPerCollector()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowTreadmillCollectionPerCollector"),
                           UnlistedReports::TreadmillCollectionPerCollector);
}

void frmMainCashier::ShowTreadmillCollection()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowTreadmillCollection"),
                           UnlistedReports::TreadmillCollection);
}

void frmMainCashier::ShowWithholdingAtSourceCollection()
{
    ErrorTrap::HandleEvent(objectName(), QStringLiteral("ShowWithholdingAtSourceCollection"),
                           UnlistedReports::WithholdingAtSourceCollection);
}

// Reports filled by parameter name

void frmMainCashier::ShowAccountCurrentCollector()
{
    // Unlike the reports above, these calls are not wrapped in ErrorTrap::HandleEvent, so an
    // exception leaves this method for its caller.
    NamedParameterReports::Show(NamedParameterReports::AccountCurrentCollector, this);
}

void frmMainCashier::ShowAccountCurrentHead()
{
    NamedParameterReports::Show(NamedParameterReports::AccountCurrentHead, this);
}

void frmMainCashier::ShowMonthlyCollection()
{
    NamedParameterReports::Show(NamedParameterReports::MonthlyCollection, this);
}

void frmMainCashier::ShowBalletTicketSummary()
{
    NamedParameterReports::Show(NamedParameterReports::BalletTicketSummary, this);
}

void frmMainCashier::ShowPrincipalORList()
{
    NamedParameterReports::Show(NamedParameterReports::PrincipalORList, this);
}

void frmMainCashier::ShowMonthlyQFS()
{
    NamedParameterReports::Show(NamedParameterReports::MonthlyQFS, this);
}
