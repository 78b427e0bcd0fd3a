#pragma once

#include "shell/MainFrame.h"

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <memory>

namespace Ui { class frmMainCashier; }
class QAction;
class QMdiSubWindow;
class frmHelp;
class QToolButton;
namespace ReportMenu { struct MenuReport; }

// The main frame: its load is the whole start-up (sign-in, environment, rights), its close the
// shutdown. It holds the receipt entry window and the report viewers, and opens the windows of
// every subsystem.
class frmMainCashier : public QMainWindow, public MainFrame
{
    Q_OBJECT
public:
    explicit frmMainCashier(QWidget *parent = nullptr);
    ~frmMainCashier() override;

    // Runs the start-up; false when the program is to end (sign-in given up, environment
    // cancelled, or an error that was shown and logged).
    bool MDIForm_Load();

    QMdiArea *workspace() const override;
    QAction *menuItem(const QString &name) const override;
    QAction *toolbarButton(const QString &key) const override;
    QToolButton *cmdBtnLock() const;

    // Collector, head cashier and lock
    // The department, supervisor items and rights of the user gCurrentUser has signed in.
    void ApplySignedInUser();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MDIForm_Unload(int &cancel);
    bool loadSteps();
    void LoadCashOptions();
    void tlbCashier_ButtonClick(QAction *button);
    void ShowDataEntry();
    void mnuDataEntry_Click();
    void mnuReceiptInquiry_Click();
    void mnuDirectPrint_Click();
    void mnuViewBeforePrinting_Click();
    void mnuShow_Click();
    void mnuSaveSettings_Click();
    void ShowPrintPreference();
    void ReadHospitalInfo();
    void InitializeLookups();
    void ShowBackground();
    void CentreBackground();

    // Commands: cashier settings, help and About
    void mnuFileSettings_Click();
    void CloseDataEntry();
    void mnuHelpContents_Click();
    void mnuHelpSearchForHelpOn_Click();
    void ShowHelp(void (frmHelp::*open)(const QString &helpFile));
    void mnuHelpAbout_Click();

    // User settings
    void mnuUserSettings_Click();

    // Collector, head cashier and lock
    void connectCollectorCommands();
    void ShowSupervisorItems();
    void mnuCollector_Click();
    void mnuHeadCashier_Click();
    void mnuLock_Click();

    // Receipt reprint
    void mnuReprint_Click();

    // Receipt cancellation
    void ShowORCancellation();
    // Receipt information update and the clearance slip
    void mnuAdjust_Click();
    void PrintClearanceSlip();
    // Card transaction and miscellaneous cancellation
    void mnuCardTrans_Click();
    void mnuMiscCancellation_Click();

    // Refund of paid items
    void mnuItem_Click();

    // Reports: each item runs one report of the menu's family with its own row.
    void connectReportCommands();
    void runReport(const QString &procedureName, const ReportMenu::MenuReport &report);
    void mnuReportsDailyCollection_Click();
    void mnuReportsDailySummary_Click();
    void mnuBreakdown_Click();
    void mnuDailyCashReportSummary_Click();
    void mnuListOfPaymentsForVAT_Click();
    void mnuCashierDailySummary_Click();
    void mnuBreakdownDateRange_Click();
    void mnuDoctorsPerformance_Click();
    void mnuDepartmentalIncomeSummary_Click();
    void mnuDoctorsIncomeSummary_Click();
    void mnuCashierMonthlySummary_Click();
    void mnuListOfPayments_Click();
    void mnuCreditCardSummary_Click();
    void mnuCreditCardBank_Click();
    void mnuListOfAssessments_Click();
    void mnuPerDoctor_Click();
    void mnuDocPerType_Click();
    void mnuDoctorsCopy_Click();
    void mnuSortedPerOfficialReceipt_Click();

    // Reports of the same family that no menu item or button runs.
    void ShowDailyCashierReport();
    void ShowCheckPaymentReport();
    void ShowInPatientDailyCollection();
    void ShowMabRentalCollection();
    void ShowReportOfCollection();
    void ShowObCollection();
    void ShowObCollectionPerCollector();
    void ShowOutPatientDailyCollection();
    void ShowDailyProfessionalFeeCollection();
    void ShowMonthlyDiscount();
    void ShowProfessionalFeeSummary();
    void ShowMonthlyCollectionByCollector();
    void ShowListOfDeposits();
    void ShowListOfPayments();
    void ShowTotalCollectionOfTheDay();
    void ShowTreadmillCollectionPerCollector();
    void ShowTreadmillCollection();
    void ShowWithholdingAtSourceCollection();

    std::unique_ptr<Ui::frmMainCashier> ui;
    QToolButton *m_cmdBtnLock = nullptr;
    QImage m_background;
    // The workspace's own colour, around the picture.
    QColor m_workspaceColour;
    QPointer<QMdiSubWindow> m_dataEntry;
    // Set while the start-up runs: closing the frame then asks nothing.
    bool m_loading = false;
    // Commands: the help window, once opened, lives as long as the frame.
    QPointer<frmHelp> m_help;

    // Cash position and total monthly collection: windows that no menu or button opens.
    void ShowCashPosition();
    void ShowTotalMonthlyCollection();
    // The credit-card report window, which no menu or button opens either.
    void ShowCreditCardReport();

    // Reports filled by parameter name, shown in the modal viewer; no menu or button runs them.
    void ShowAccountCurrentCollector();
    void ShowAccountCurrentHead();
    void ShowMonthlyCollection();
    void ShowBalletTicketSummary();
    void ShowPrincipalORList();
    void ShowMonthlyQFS();
};
