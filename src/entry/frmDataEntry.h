#pragma once

#include "platform/Connection.h"
#include "platform/Currency.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui { class frmDataEntry; }
struct PrintDetail;
struct ReceiptDraft;
class clsAssess;
class clsReceiptPrinting;
class QLabel;
class QLineEdit;

// The receipt entry window, open inside the main frame for the whole day. One receipt at a time:
// a receipt type and a payor in the header, receipt lines in grdSlips (the items of the slips and
// assessments loaded into them in grdPentry, keyed by the line's Reference), line and overall
// discounts, and the tender. Both grids are the receipt's working copy until it is saved or reset;
// their columns are named in DataEntryColumns.h.
//
// Every typed character is upper-cased, the apostrophe is refused, and Enter moves on as Tab does.
class frmDataEntry : public QWidget
{
    Q_OBJECT
public:
    // Runs the load: lists, session header, empty grids and the next free OR number.
    explicit frmDataEntry(QWidget *parent = nullptr);
    ~frmDataEntry() override;

    // Lays both grids out afresh, empty, and makes row 1 the current receipt line.
    void InitTable();
    // The total payment from the card, cash and cheque amounts.
    void ComputeNetAmount();
    // The active cards, after an empty first entry, which is selected.
    void LoadCards();
    // The drawee banks, after an empty first entry, which is selected.
    void LoadDraweeBanks();
    // After a line's amount or discount changed: the line's net, and the receipt total over the
    // lines that have a reference.
    void ComputeTotals(int line);
    // The receipt total to the centavo over the lines that have a reference, with `amount` in the
    // amount cell of `line`. Raises 6 when a sum leaves the money range.
    Currency TotalWithLineAmount(int line, Currency amount) const;
    // After a change of collector: the new session header and the new collector's next OR number.
    void TakeNewEnvironment();

    // The amount cut to whole centavos toward zero; amount × 100 is first rounded to nine
    // decimals so that binary noise cannot cost a centavo (0.29 stays 0.29).
    static double TruncateToCents(double amount);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void wireEvents();
    void wireFocusColours();

    void Form_Load();
    void Form_Unload();
    void Form_KeyDown(int &keyCode, Qt::KeyboardModifiers shift);
    void Form_KeyPress(int &keyAscii);
    void optBatch1_Click();
    void optBatch2_Click();
    void cmdReset_Click();
    void txtRefNum_GotFocus();
    void txtRefNum_Validate(bool &cancel);
    void txtTotalAmount_Validate(bool &cancel);

    // Receipt lines: account and transaction codes, particulars, amounts, doctor, line commands.
    void wireLineEntry();
    void txtAccountCode_Change();
    void cmdAccountCode_Click();
    void txtAccountCode_KeyPress(int &keyAscii);
    void txtAccountCode_Validate(bool &cancel);
    void txtTransCode_Change();
    void txtTransCode_GotFocus();
    void txtTransCode_Validate(bool &cancel);
    void cmdTransactionCode_Click();
    void txtReferringDr_GotFocus();
    void txtReferringDr_Validate(bool &cancel);
    void cmdReferring_Click();
    void txtParticulars_Change();
    void txtParticulars_GotFocus();
    void txtParticulars_KeyPress(int &keyAscii);
    void txtParticulars_Validate(bool &cancel);
    void txtGrossAmount_Change();
    void txtGrossAmount_Validate(bool &cancel);
    void txtNetAmount_Change();
    void cmdEdit_Click();
    void cmdNext_Click();
    void cmdRemove_Click();
    // Puts the receipt total typed as the item amount of a deposit, lump-sum or miscellaneous
    // receipt in place; false when it was refused.
    bool AcceptReceiptTotal(bool formatted);
    // Puts a line's item amount in place and totals the receipt; false when it was refused.
    bool AcceptLineAmount();
    // The amount, as the line's amount cell would hold it, keeps the receipt total within what a
    // receipt takes.
    bool FitsReceiptTotal(Currency cellAmount) const;
    // The fields of the line entry filled from line mCurrentLine.
    void LoadLineEntry();
    // Selects the discount class whose entry is exactly the text; none matching leaves it.
    void SelectClassInCombo(const QString &classText);
    // The line's particulars read "BN " for the bill accounts, unless its source is "DI".
    void MarkBillParticulars();

    // Discounts: line classes, percentages and amounts; the overall type, amount and percentage.
    void wireDiscounts();
    void cboClass_Click();
    void cboClass_KeyPress(int &keyAscii);
    void txtPercent_Change();
    void txtPercent_Validate(bool &cancel);
    void txtTotalDiscount_Validate(bool &cancel);
    void cboDiscount_Click();
    void txtDiscount_Validate(bool &cancel);
    void txtPercentDiscount_Validate(bool &cancel);
    // The class's discount of line mCurrentLine, or its percentage's when no class is chosen.
    void ComputeLineClass();
    // The line's discount for a discount code from its percentage, item by item for a loaded slip.
    Currency ComputeLineDiscount(const QString &discountCode, int line);
    // The line's discount from the rates of a social-service class, item by item for a loaded slip.
    Currency ComputeMSSDiscount(const QString &classText, int line);
    // Sets the current line's whole percentage and the discount it gives.
    void ApplyLinePercent(double percent);
    // Puts the typed line discount amount in place and totals; false when it was refused.
    bool ValidateLineDiscountAmount();
    // The discount, or the line's amount when the discount would exceed it.
    Currency LimitToLineAmount(int line, Currency discount) const;
    // Cuts the line's stored discount down to its amount; the discount it keeps.
    Currency LimitLineDiscount(int line);
    // Takes the VAT off the pharmacy and supply items for the senior and PWD types, or puts back
    // what was loaded; true when the receipt holds such items.
    bool ApplyVatExemption(const QString &discountCode);
    // The amounts of the lines holding pharmacy or supply items follow their items.
    void ReAddSlipLines();
    // The overall percentage's discount, taken from the total before any overall discount.
    void ApplyOverallPercent(double percent);

public:
    // Applies a line percentage to the current line as the percentage field does.
    void AutoDiscount(QString &strPercent);

private:
    // Receipt types and payor.
    void wirePayorEvents();
    void cboPaymentCode_Click();
    void cboPaymentCode_GotFocus();
    void cboPaymentCode_KeyPress(int &keyAscii);
    void cboPaymentCode_LostFocus();
    void cboPaymentCode_Validate(bool &cancel);
    void SetUpCashReceipt();
    void SetUpDepositReceipt();
    void SetUpPatientBillReceipt();
    void SetUpLumpSumReceipt();
    void SetUpMiscellaneousReceipt();
    void DisableDiscounts();
    void txtIDNum_Validate(bool &cancel);
    // The payor look-up of the receipt type; true when the payor was found or needs none.
    bool LoadPayor(const QString &type);
    bool LoadDepositPatient();
    bool LoadInpatient();
    bool LoadOutpatient();
    bool LoadCompany();
    void ShowHospitalBill();
    void txtPatientName_GotFocus();
    void txtPatientName_KeyDown(int &keyCode, Qt::KeyboardModifiers shift);
    void txtPatientName_Validate(bool &cancel);
    void PickPayorAssessment();

    // Save: the receipt's checks, its save in one transaction on mSaveConnection, and the window
    // cleared for the next receipt. The saves return 0 saved, 1 cancelled at the senior/PWD ID,
    // -1 failed before the transaction, -2 failed inside it (rolled back); they show their errors.
    void cmdSave_Click();
    // The checks before a save, each with its message; false when the receipt was refused.
    bool CheckReceiptBeforeSave();
    // False, with a message naming the line, when a line's discount exceeds its amount.
    bool CheckLineNets();
    // After the card message: the first card detail still empty.
    void FocusMissingCardDetail();
    // True when a receipt master already holds the number; the message names its issuer.
    bool ShowReceiptNumberUsed(const QString &orNumber);
    // True, with a message, when the number is OR number 0, which no booklet has.
    bool ShowReceiptNumberUnset(const QString &orNumber);
    void PrepareNextReceipt();
    // The receipt as the window holds it now, for the save.
    ReceiptDraft ReadDraft() const;
    short SaveReceipt();
    short SaveOthers();
    // The senior citizen's or PWD's ID when the discount code asks for one; false when cancelled.
    bool AskSeniorID(const QString &discountCode);
    void PrintSavedReceipt(const ReceiptDraft &draft, const QList<PrintDetail> &details);
    // The error being handled ends the save, whose transaction its guard has rolled back: logged
    // and shown. Returns the save's result.
    short SaveFailed(const QString &procedureName, bool inTransaction, const QString &orNumber);

    void OpenSaveConnection();
    // The collector's name, principal OR, dates, shift and batch from the session.
    void ShowSessionHeader();
    // The cheque and card dates at the day's date.
    void ShowTodayInPaymentDates();
    void LoadDiscountLists();
    void ReadVatDivisor();
    void InitSlipsGrid();
    void ClearForm();
    void ClearLineEntry();
    void RememberOpeningLayout();
    void RestoreOpeningLayout();
    void ResetTenderScreen();
    void ShowStatementOfAccount();
    QString GetNextORNumber();
    // The receipt type letter: the first letter of the type box's text.
    QString ReceiptType() const;

    // The back colour of a field as the colour number's text: cyan for state 1 (focused), the
    // window colour for anything else.
    static QString FocusBackColor(int state);
    void ShowFocusColour(QWidget *field, int state);

    // Payment and tender: cash with tendered and change, cheque, card, the total payment and the
    // tender screen's amounts.
    void wirePayment();
    void txtCashAmount_GotFocus();
    void txtCashAmount_Validate(bool &cancel);
    void txtCashAmount_LostFocus();
    void txtCashTendered_GotFocus();
    void txtCashTendered_Validate(bool &cancel);
    void txtCashTendered_LostFocus();
    void txtCheckAmount_Change();
    void txtCheckAmount_Validate(bool &cancel);
    void txtCardAmount_Change();
    void txtCardAmount_Validate(bool &cancel);
    void txtApproval_KeyPress(int &keyAscii);
    void dtpCheckDate_KeyDown(int &keyCode, Qt::KeyboardModifiers shift);
    void dtpCardDate_KeyDown(int &keyCode, Qt::KeyboardModifiers shift);
    // The check of a cheque or card amount, which may be left empty; false when it was refused.
    bool CheckOptionalAmount(QLineEdit *field);

    // Charge slips and assessments: the charge-slip field, the status check, the loading of items.
    void wireChargeSlipField();
    void txtChargeSlip_GotFocus();
    void txtChargeSlip_Change();
    void txtChargeSlip_KeyDown(int &keyCode, Qt::KeyboardModifiers shift);
    void txtChargeSlip_Validate(bool &cancel);
    void txtChargeSlip_LostFocus();
    void cmdChargeSlip_Click();
    void PickPendingAssessment();
    bool AddSlipLine();
    bool EndLineEntry();
    bool AddBillLine(const QString &type);
    void AddHospitalBillLine(const QString &type);
    void AddDoctorLine();
    bool AddSlipNumberLine(const QString &slip);
    bool CheckAndLoadSlip(const QString &number, const QString &origin);
    void RefuseUnknownStatus();
    bool FillLineFromSlip();
    bool ConfirmManualChargeSlip();
    bool LoadChargeSlip(const QString &number);
    bool LoadAssessment(const QString &number);
    void ClearSlipHeader();
    void ReadSlipHeader(const Database::Recordset &rows, const QString &number);
    // The row where the items of the slip being loaded begin, after the items of the current
    // line's previous slip and an earlier load of the same slip were taken out.
    int FirstItemRowFor(const QString &slipNumber);
    void RemoveSlipItems(const QString &slipNumber);
    // A focus move asked for inside a field check or a focus event, made once the move under way is done.
    void MoveFocusAfterCheck(QWidget *target);

    std::unique_ptr<Ui::frmDataEntry> ui;
    // The first panel of sbarMessage: hints.
    QLabel *sbarMessagePanel1 = nullptr;

    // The row of grdSlips that holds the receipt line being entered.
    int mCurrentLine = 1;
    // Set while the window is filled or cleared: the receipt-type switch then does nothing.
    bool mBusy = false;
    // A control's own enabled state and a text box's read-only state as the window opened.
    struct OpeningState
    {
        QWidget *control;
        bool enabled;
        bool readOnly;
    };
    // The layout of the window as it opened, which a reset and a save bring back, so that the
    // first receipt type they show stands with the layout it has in a new window.
    QList<OpeningState> mOpeningLayout;
    QString mOpeningIDCaption;
    // The window's own connection, for the saves and their transactions; look-ups use gConnection.
    Database::Connection mSaveConnection;
    std::unique_ptr<clsAssess> mAssess;
    // The receipt printer of the last save.
    std::unique_ptr<clsReceiptPrinting> mPrinter;
    double mVatDivisor = 0;
    // The receipt total after line discounts, as ComputeTotals last kept it.
    double mReceiptTotal = 0;
    // The payor field's text as last checked as a slip number.
    QString mPayorSlipText;
    // The class of a lump-sum payor company.
    QString mCompanyClass;
    // The senior-citizen or PWD ID of the last save.
    QString mSeniorID;
    double mVatExempt = 0;
    double mVat = 0;

    // The header of the slip or assessment last loaded, copied into the current line.
    QString mSlipNumber;
    QString mSlipPayee;
    QString mSlipDescription;
    QString mSlipAccountCode;
    Currency mSlipAmount;
    QString mSlipFromCharge;
    QString mSlipIDNum;
    QString mSlipSourceID;
    QString mSlipCreditTrans = QStringLiteral("N");
    QString mSlipOriginalSlip;
    QString mSlipPackageCode;
};
