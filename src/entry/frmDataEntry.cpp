/*
 * Builds the receipt data-entry window and connects its controls to their handlers. The
 * constructor sets up the designer form, adds a status-bar panel and wires the focus colours,
 * discounts, tender fields, general events, charge-slip field and payor fields. It then runs
 * Form_Load and records the opening layout. Every handler is wrapped by ErrorTrap under the form's
 * name and the handler's name, so a failure is reported with where it happened. Closing releases
 * the window's own save connection and the assessment object.
 */
#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "platform/App.h"
#include "platform/FocusColours.h"
#include "platform/FormEvents.h"
#include "platform/Hourglass.h"
#include "platform/KeyCodes.h"
#include "platform/VBValue.h"
#include "records/clsAssess.h"
#include "records/clsReceiptPrinting.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/Module3.h"
#include "shell/ReportRunner.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

// The receipt types; the first letter of each is its type letter.
const QStringList ReceiptTypes = {
    QStringLiteral("CASH TRANS"),         QStringLiteral("DEPOSIT/PARTIAL PAYMENT"),
    QStringLiteral("INPATIENT-BILL"),     QStringLiteral("OPD-BILL"),
    QStringLiteral("LUMP SUM (COMPANY)"), QStringLiteral("MISCELLANEOUS/OTHERS"),
};


// Every ErrorTrap wrapper in this file reports under this name, together with the handler's own
// name.
const QString FormName = QStringLiteral("frmDataEntry");

} // namespace

frmDataEntry::frmDataEntry(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmDataEntry>())
{
    ui->setupUi(this);
    // The label is parented to the status bar and added with stretch factor 1, so it takes the
    // bar's free width.
    sbarMessagePanel1 = new QLabel(ui->sbarMessage);
    sbarMessagePanel1->setObjectName(QStringLiteral("sbarMessagePanel1"));
    sbarMessagePanel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    ui->sbarMessage->addWidget(sbarMessagePanel1, 1);
    // The slip mark column is narrower than a header section is by default.
    for (FlexGrid *grid : {ui->grdSlips, ui->grdPentry})
        grid->horizontalHeader()->setMinimumSectionSize(1);
    // A field whose GotFocus does more than colour it registers its own handler after these.
    wireFocusColours();
    wireDiscounts();
    wirePayment();
    wireEvents();
    wireChargeSlipField();
    wirePayorEvents();
    // Form_Load runs only after all wiring, so any handler that filling the lists or selecting the
    // receipt type triggers is already connected.
    ErrorTrap::HandleEvent(FormName, QStringLiteral("Form_Load"), [this] { Form_Load(); });
    // This is taken after Form_Load, so it records the window as loaded.
    RememberOpeningLayout();
}

frmDataEntry::~frmDataEntry() = default;

void frmDataEntry::wireEvents()
{
    // One wrapped handler is built here and shared by the form and by each button.
    const FormEvents::KeyDownHandler formKeyDown = ErrorTrap::TrappedKeyDown(
        FormName, QStringLiteral("Form_KeyDown"),
        [this](int &keyCode, Qt::KeyboardModifiers shift) { Form_KeyDown(keyCode, shift); });
    FormEvents::onKeyDown(this, formKeyDown);
    // The key preview stands aside while a button has the focus, so that Enter clicks the button;
    // the buttons hand their keys to Form_KeyDown themselves, so that F10 works there too.
    for (QPushButton *button : findChildren<QPushButton *>())
        FormEvents::onKeyDown(button, formKeyDown);
    FormEvents::onKeyPress(this, ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("Form_KeyPress"),
                                                            [this](int &keyAscii) { Form_KeyPress(keyAscii); }));
    FormEvents::onClick(ui->optBatch1, ErrorTrap::Trapped(FormName, QStringLiteral("optBatch1_Click"),
                                                          [this] { optBatch1_Click(); }));
    FormEvents::onClick(ui->optBatch2, ErrorTrap::Trapped(FormName, QStringLiteral("optBatch2_Click"),
                                                          [this] { optBatch2_Click(); }));
    connect(ui->cmdSave, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdSave_Click"), [this] { cmdSave_Click(); }));
    connect(ui->cmdReset, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdReset_Click"), [this] { cmdReset_Click(); }));
    FormEvents::onGotFocus(ui->txtRefNum, ErrorTrap::Trapped(FormName, QStringLiteral("txtRefNum_GotFocus"),
                                                             [this] { txtRefNum_GotFocus(); }));
    FormEvents::onValidate(ui->txtRefNum,
                           ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtRefNum_Validate"),
                                                   [this](bool &cancel) { txtRefNum_Validate(cancel); }));
    FormEvents::onValidate(ui->txtTotalAmount,
                           ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtTotalAmount_Validate"),
                                                   [this](bool &cancel) { txtTotalAmount_Validate(cancel); }));
    wireLineEntry();
    // These controls do not run the focused field's Validate check when they are used. The three
    // look-up buttons run their own field's check by focusing it and sending Tab.
    const QList<QWidget *> withoutCheck = {ui->cmdReset, ui->cmdChargeSlip, ui->cmdAccountCode,
                                           ui->cmdTransactionCode, ui->cmdReferring};
    for (QWidget *control : withoutCheck)
        FormEvents::setCausesValidation(control, false);
}

void frmDataEntry::wireLineEntry()
{
    // Each helper binds a member handler through a pointer-to-member inside an ErrorTrap wrapper.
    // textChanged fires on setText as well as on typing, so code that fills a field also runs its
    // Change handler.
    const auto change = [this](QLineEdit *field, const QString &name, void (frmDataEntry::*handler)()) {
        connect(field, &QLineEdit::textChanged, this,
                ErrorTrap::Trapped(FormName, name, [this, handler] { (this->*handler)(); }));
    };
    const auto click = [this](QPushButton *button, const QString &name, void (frmDataEntry::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                ErrorTrap::Trapped(FormName, name, [this, handler] { (this->*handler)(); }));
    };
    // These helpers take ready-made handlers and move them into the wrapper, so they capture
    // nothing themselves.
    const auto gotFocus = [](QWidget *field, const QString &name, FormEvents::Handler handler) {
        FormEvents::onGotFocus(field, ErrorTrap::Trapped(FormName, name, std::move(handler)));
    };
    const auto validate = [](QWidget *field, const QString &name, FormEvents::CheckHandler check) {
        FormEvents::onValidate(field, ErrorTrap::TrappedCheck(FormName, name, std::move(check)));
    };
    const auto keyPress = [](QWidget *field, const QString &name, FormEvents::KeyPressHandler handler) {
        FormEvents::onKeyPress(field, ErrorTrap::TrappedKeyPress(FormName, name, std::move(handler)));
    };

    change(ui->txtAccountCode, QStringLiteral("txtAccountCode_Change"), &frmDataEntry::txtAccountCode_Change);
    click(ui->cmdAccountCode, QStringLiteral("cmdAccountCode_Click"), &frmDataEntry::cmdAccountCode_Click);
    keyPress(ui->txtAccountCode, QStringLiteral("txtAccountCode_KeyPress"),
             [this](int &keyAscii) { txtAccountCode_KeyPress(keyAscii); });
    validate(ui->txtAccountCode, QStringLiteral("txtAccountCode_Validate"),
             [this](bool &cancel) { txtAccountCode_Validate(cancel); });

    // txtTransCode_Change writes each edit into the current line's code cell. The Validate check
    // then runs the revenue look-up and rewrites that cell with the revenue found.
    change(ui->txtTransCode, QStringLiteral("txtTransCode_Change"), &frmDataEntry::txtTransCode_Change);
    gotFocus(ui->txtTransCode, QStringLiteral("txtTransCode_GotFocus"), [this] { txtTransCode_GotFocus(); });
    validate(ui->txtTransCode, QStringLiteral("txtTransCode_Validate"),
             [this](bool &cancel) { txtTransCode_Validate(cancel); });
    click(ui->cmdTransactionCode, QStringLiteral("cmdTransactionCode_Click"), &frmDataEntry::cmdTransactionCode_Click);

    // The referring doctor has no Change handler: its cell is written only when
    // txtReferringDr_Validate accepts it.
    gotFocus(ui->txtReferringDr, QStringLiteral("txtReferringDr_GotFocus"), [this] { txtReferringDr_GotFocus(); });
    validate(ui->txtReferringDr, QStringLiteral("txtReferringDr_Validate"),
             [this](bool &cancel) { txtReferringDr_Validate(cancel); });
    click(ui->cmdReferring, QStringLiteral("cmdReferring_Click"), &frmDataEntry::cmdReferring_Click);

    change(ui->txtParticulars, QStringLiteral("txtParticulars_Change"), &frmDataEntry::txtParticulars_Change);
    gotFocus(ui->txtParticulars, QStringLiteral("txtParticulars_GotFocus"), [this] { txtParticulars_GotFocus(); });
    keyPress(ui->txtParticulars, QStringLiteral("txtParticulars_KeyPress"),
             [this](int &keyAscii) { txtParticulars_KeyPress(keyAscii); });
    validate(ui->txtParticulars, QStringLiteral("txtParticulars_Validate"),
             [this](bool &cancel) { txtParticulars_Validate(cancel); });

    change(ui->txtGrossAmount, QStringLiteral("txtGrossAmount_Change"), &frmDataEntry::txtGrossAmount_Change);
    validate(ui->txtGrossAmount, QStringLiteral("txtGrossAmount_Validate"),
             [this](bool &cancel) { txtGrossAmount_Validate(cancel); });
    // The net amount has only a Change handler. ComputeTotals sets this field, and that setText
    // fires txtNetAmount_Change.
    change(ui->txtNetAmount, QStringLiteral("txtNetAmount_Change"), &frmDataEntry::txtNetAmount_Change);

    // The line buttons click straight through to their handlers.
    click(ui->cmdEdit, QStringLiteral("cmdEdit_Click"), &frmDataEntry::cmdEdit_Click);
    click(ui->cmdNext, QStringLiteral("cmdNext_Click"), &frmDataEntry::cmdNext_Click);
    click(ui->cmdRemove, QStringLiteral("cmdRemove_Click"), &frmDataEntry::cmdRemove_Click);
}

// The line and overall discounts. Their fields keep the plain focus colours.
void frmDataEntry::wireDiscounts()
{
    // Same wrapper as in wireLineEntry, kept local to this method.
    const auto validate = [](QWidget *field, const QString &name, FormEvents::CheckHandler check) {
        FormEvents::onValidate(field, ErrorTrap::TrappedCheck(FormName, name, std::move(check)));
    };
    FormEvents::onClick(ui->cboClass,
                        ErrorTrap::Trapped(FormName, QStringLiteral("cboClass_Click"), [this] { cboClass_Click(); }));
    FormEvents::onKeyPress(ui->cboClass,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("cboClass_KeyPress"),
                                                      [this](int &keyAscii) { cboClass_KeyPress(keyAscii); }));
    // The percent field is connected directly on textChanged, so a programmatic change of the
    // percent also runs txtPercent_Change.
    connect(ui->txtPercent, &QLineEdit::textChanged, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("txtPercent_Change"), [this] { txtPercent_Change(); }));
    validate(ui->txtPercent, QStringLiteral("txtPercent_Validate"),
             [this](bool &cancel) { txtPercent_Validate(cancel); });
    validate(ui->txtTotalDiscount, QStringLiteral("txtTotalDiscount_Validate"),
             [this](bool &cancel) { txtTotalDiscount_Validate(cancel); });
    FormEvents::onClick(ui->cboDiscount, ErrorTrap::Trapped(FormName, QStringLiteral("cboDiscount_Click"),
                                                            [this] { cboDiscount_Click(); }));
    validate(ui->txtDiscount, QStringLiteral("txtDiscount_Validate"),
             [this](bool &cancel) { txtDiscount_Validate(cancel); });
    validate(ui->txtPercentDiscount, QStringLiteral("txtPercentDiscount_Validate"),
             [this](bool &cancel) { txtPercentDiscount_Validate(cancel); });
}

// The receipt type and the payor; their focus handlers replace the plain focus colours.
void frmDataEntry::wirePayorEvents()
{
    // The receipt-type combo gets its own GotFocus and LostFocus handlers in addition to those
    // wired for it in wireFocusColours.
    QComboBox *type = ui->cboPaymentCode;
    FormEvents::onClick(type, ErrorTrap::Trapped(FormName, QStringLiteral("cboPaymentCode_Click"),
                                                 [this] { cboPaymentCode_Click(); }));
    FormEvents::onGotFocus(type, ErrorTrap::Trapped(FormName, QStringLiteral("cboPaymentCode_GotFocus"),
                                                    [this] { cboPaymentCode_GotFocus(); }));
    FormEvents::onKeyPress(type,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("cboPaymentCode_KeyPress"),
                                                      [this](int &keyAscii) { cboPaymentCode_KeyPress(keyAscii); }));
    FormEvents::onLostFocus(type, ErrorTrap::Trapped(FormName, QStringLiteral("cboPaymentCode_LostFocus"),
                                                     [this] { cboPaymentCode_LostFocus(); }));
    FormEvents::onValidate(type, ErrorTrap::TrappedCheck(FormName, QStringLiteral("cboPaymentCode_Validate"),
                                                         [this](bool &cancel) { cboPaymentCode_Validate(cancel); }));
    FormEvents::onValidate(ui->txtIDNum,
                           ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtIDNum_Validate"),
                                                   [this](bool &cancel) { txtIDNum_Validate(cancel); }));
    QLineEdit *payor = ui->txtPatientName;
    FormEvents::onGotFocus(payor, ErrorTrap::Trapped(FormName, QStringLiteral("txtPatientName_GotFocus"),
                                                     [this] { txtPatientName_GotFocus(); }));
    // txtPatientName has a KeyDown handler of its own, apart from the form-level Form_KeyDown.
    FormEvents::onKeyDown(payor, ErrorTrap::TrappedKeyDown(FormName, QStringLiteral("txtPatientName_KeyDown"),
                                                           [this](int &keyCode, Qt::KeyboardModifiers shift) {
                                                               txtPatientName_KeyDown(keyCode, shift);
                                                           }));
    FormEvents::onValidate(payor, ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtPatientName_Validate"),
                                                          [this](bool &cancel) { txtPatientName_Validate(cancel); }));
}

// Fields the cashier works in turn cyan while they have the focus; the receipt number, the
// account code, the read-only totals and the card holder and remarks keep their colour.
void frmDataEntry::wireFocusColours()
{
    // txtRefNum and txtAccountCode are left out of this list, so they never change colour. Fields
    // that register their own GotFocus later are in the list too.
    const QList<QWidget *> fields = {
        ui->txtPatientName,  ui->txtIDNum,           ui->cboPaymentCode, ui->txtCollectionDate, ui->txtCollector,
        ui->txtShift,        ui->txtChargeSlip,      ui->txtTransCode,   ui->txtParticulars,    ui->txtReferringDr,
        ui->txtGrossAmount,  ui->txtTotalDiscount,   ui->txtNetAmount,   ui->cboClass,          ui->txtPercent,
        ui->cboDiscount,     ui->txtPercentDiscount, ui->txtDiscount,    ui->txtTotalAmount,    ui->txtCashAmount,
        ui->txtCashTendered, ui->txtChange,          ui->txtCheckAmount, ui->txtCheckNum,       ui->dtpCheckDate,
        ui->txtDraweeBank,   ui->cboCard,            ui->txtCardAmount,  ui->txtApproval,       ui->dtpCardDate,
    };
    for (QWidget *field : fields) {
        // Each field is painted in its plain colour before it first has the focus.
        ShowFocusColour(field, 0);
        const QString name = field->objectName();
        // The handler name is built from objectName, so a field without one would be reported as
        // just "_GotFocus".
        FormEvents::onGotFocus(field, ErrorTrap::Trapped(FormName, name + QStringLiteral("_GotFocus"),
                                                         [this, field] { ShowFocusColour(field, 1); }));
        FormEvents::onLostFocus(field, ErrorTrap::Trapped(FormName, name + QStringLiteral("_LostFocus"),
                                                          [this, field] { ShowFocusColour(field, 0); }));
    }
}

// The tender fields. The cash fields' focus handlers take over their focus colours; Enter in the
// approval number and in the date pickers moves on as the cashier expects.
void frmDataEntry::wirePayment()
{
    const auto gotFocus = [](QWidget *field, const QString &name, FormEvents::Handler handler) {
        FormEvents::onGotFocus(field, ErrorTrap::Trapped(FormName, name, std::move(handler)));
    };
    const auto lostFocus = [](QWidget *field, const QString &name, FormEvents::Handler handler) {
        FormEvents::onLostFocus(field, ErrorTrap::Trapped(FormName, name, std::move(handler)));
    };
    const auto validate = [](QWidget *field, const QString &name, FormEvents::CheckHandler check) {
        FormEvents::onValidate(field, ErrorTrap::TrappedCheck(FormName, name, std::move(check)));
    };
    const auto change = [this](QLineEdit *field, const QString &name, FormEvents::Handler handler) {
        connect(field, &QLineEdit::textChanged, this, ErrorTrap::Trapped(FormName, name, std::move(handler)));
    };
    const auto keyDown = [](QWidget *field, const QString &name, FormEvents::KeyDownHandler handler) {
        FormEvents::onKeyDown(field, ErrorTrap::TrappedKeyDown(FormName, name, std::move(handler)));
    };

    // The cash amount has its own GotFocus and LostFocus handlers besides the ones from
    // wireFocusColours.
    gotFocus(ui->txtCashAmount, QStringLiteral("txtCashAmount_GotFocus"), [this] { txtCashAmount_GotFocus(); });
    validate(ui->txtCashAmount, QStringLiteral("txtCashAmount_Validate"),
             [this](bool &cancel) { txtCashAmount_Validate(cancel); });
    lostFocus(ui->txtCashAmount, QStringLiteral("txtCashAmount_LostFocus"), [this] { txtCashAmount_LostFocus(); });

    gotFocus(ui->txtCashTendered, QStringLiteral("txtCashTendered_GotFocus"), [this] { txtCashTendered_GotFocus(); });
    validate(ui->txtCashTendered, QStringLiteral("txtCashTendered_Validate"),
             [this](bool &cancel) { txtCashTendered_Validate(cancel); });
    lostFocus(ui->txtCashTendered, QStringLiteral("txtCashTendered_LostFocus"),
              [this] { txtCashTendered_LostFocus(); });

    // Check and card amounts react on every text change, including changes that code makes.
    change(ui->txtCheckAmount, QStringLiteral("txtCheckAmount_Change"), [this] { txtCheckAmount_Change(); });
    validate(ui->txtCheckAmount, QStringLiteral("txtCheckAmount_Validate"),
             [this](bool &cancel) { txtCheckAmount_Validate(cancel); });
    change(ui->txtCardAmount, QStringLiteral("txtCardAmount_Change"), [this] { txtCardAmount_Change(); });
    validate(ui->txtCardAmount, QStringLiteral("txtCardAmount_Validate"),
             [this](bool &cancel) { txtCardAmount_Validate(cancel); });

    // Key handling for Enter in the approval number, per the method comment above.
    FormEvents::onKeyPress(ui->txtApproval,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("txtApproval_KeyPress"),
                                                      [this](int &keyAscii) { txtApproval_KeyPress(keyAscii); }));
    // The date pickers use KeyDown rather than KeyPress for their Enter handling.
    keyDown(ui->dtpCheckDate, QStringLiteral("dtpCheckDate_KeyDown"),
            [this](int &keyCode, Qt::KeyboardModifiers shift) { dtpCheckDate_KeyDown(keyCode, shift); });
    keyDown(ui->dtpCardDate, QStringLiteral("dtpCardDate_KeyDown"),
            [this](int &keyCode, Qt::KeyboardModifiers shift) { dtpCardDate_KeyDown(keyCode, shift); });
}

// The charge-slip field and its button. Its focus handlers take over the field's focus colours.
void frmDataEntry::wireChargeSlipField()
{
    QLineEdit *field = ui->txtChargeSlip;
    FormEvents::onGotFocus(field, ErrorTrap::Trapped(FormName, QStringLiteral("txtChargeSlip_GotFocus"),
                                                     [this] { txtChargeSlip_GotFocus(); }));
    connect(field, &QLineEdit::textChanged, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("txtChargeSlip_Change"), [this] { txtChargeSlip_Change(); }));
    FormEvents::onKeyDown(field, ErrorTrap::TrappedKeyDown(FormName, QStringLiteral("txtChargeSlip_KeyDown"),
                                                           [this](int &keyCode, Qt::KeyboardModifiers shift) {
                                                               txtChargeSlip_KeyDown(keyCode, shift);
                                                           }));
    FormEvents::onValidate(field, ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtChargeSlip_Validate"),
                                                          [this](bool &cancel) { txtChargeSlip_Validate(cancel); }));
    FormEvents::onLostFocus(field, ErrorTrap::Trapped(FormName, QStringLiteral("txtChargeSlip_LostFocus"),
                                                      [this] { txtChargeSlip_LostFocus(); }));
    // cmdChargeSlip is among the controls that do not trigger Validate, so clicking it leaves the
    // focused field unchecked.
    connect(ui->cmdChargeSlip, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdChargeSlip_Click"), [this] { cmdChargeSlip_Click(); }));
}

// State 1 is used while a field has the focus and 0 otherwise, as wired above. The colour comes
// back as text, and ShowFocusColour turns it into a number.
QString frmDataEntry::FocusBackColor(int state)
{
    return FocusColours::ColourNumber(state);
}

void frmDataEntry::ShowFocusColour(QWidget *field, int state)
{
    // QString::toInt yields 0 when the text is not a number.
    FocusColours::Paint(field, FocusBackColor(state).toInt());
}

void frmDataEntry::Form_Load()
{
    // Opened before the busy scope. A failure is shown and logged, and loading goes on.
    OpenSaveConnection();
    {
        // mBusy is true for the rest of this block and goes back to its earlier value when the
        // block ends, even on an exception.
        const QScopedValueRollback<bool> busy(mBusy, true);
        LoadCards();
        LoadDraweeBanks();
        LoadDiscountLists();
        ReadVatDivisor();
        // The list is cleared first, so it holds exactly the six receipt types.
        ui->cboPaymentCode->clear();
        ui->cboPaymentCode->addItems(ReceiptTypes);
        // Index 0 selects CASH TRANS, whose type letter is C.
        FormEvents::setListIndex(ui->cboPaymentCode, 0);
        ShowSessionHeader();
        ShowTodayInPaymentDates();
        InitTable();
    }
    // A number already in the field is kept; a blank or whitespace-only field gets the next
    // receipt number.
    if (ui->txtRefNum->text().trimmed().isEmpty())
        ui->txtRefNum->setText(GetNextORNumber());
}

// The window stays open across a change of collector. The receipt on screen is saved under the
// collector in force when it is saved, so it takes the new collector's header and next number
// now; what was typed for it stays.
void frmDataEntry::TakeNewEnvironment()
{
    ShowSessionHeader();
    // Unlike Form_Load, this replaces any number already in the field.
    ui->txtRefNum->setText(GetNextORNumber());
}

// Without its own connection the window still serves look-ups; the failure is shown so that the
// cashier knows that receipts cannot be saved.
void frmDataEntry::OpenSaveConnection()
{
    try {
        // If clone throws, mSaveConnection is not assigned.
        mSaveConnection = Module1::gConnection.clone();
    } catch (const RuntimeError &error) {
        ErrorTrap::ShowAndLogError(FormName, QStringLiteral("Form_Load"), error);
    }
}

void frmDataEntry::ShowSessionHeader()
{
    ui->txtCollector->setText(Module1::gCashierName);
    ui->txtPrincipalOR->setText(Module1::gPrincipalOR);
    ui->txtCollectionDate->setText(VB::DateText(Module1::gCutOffDate));
    ui->txtShift->setText(Module1::gShiftName);
    ui->txtRemitDate->setText(VB::DateText(Module1::gRemitDate));
    (Module1::gBatch == QLatin1String("1") ? ui->optBatch1 : ui->optBatch2)->setChecked(true);
}

// The day's date, the server's as read at start-up; the workstation's when there is none, as for
// the start-up itself.
void frmDataEntry::ShowTodayInPaymentDates()
{
    // An empty or unreadable server date falls back to the workstation's date.
    const std::optional<QDateTime> serverDate = VB::ParseDateTime(Module1::gServerDate);
    const QDate today = serverDate ? serverDate->date() : QDate::currentDate();
    ui->dtpCheckDate->setDate(today);
    ui->dtpCardDate->setDate(today);
}

void frmDataEntry::closeEvent(QCloseEvent *event)
{
    // The window always closes; nothing here can refuse the close.
    Form_Unload();
    event->accept();
}

void frmDataEntry::Form_Unload()
{
    // After it is closed, the connection is replaced by a default-constructed one, so no closed
    // handle stays in the member.
    mSaveConnection.close();
    mSaveConnection = Database::Connection();
    // Releases the assessment object this window holds.
    mAssess.reset();
}

void frmDataEntry::optBatch1_Click()
{
    // Only the option that is checked writes gBatch, so clicking does not overwrite the batch of
    // the other option.
    if (ui->optBatch1->isChecked())
        Module1::gBatch = QStringLiteral("1");
}

void frmDataEntry::optBatch2_Click()
{
    if (ui->optBatch2->isChecked())
        Module1::gBatch = QStringLiteral("2");
}

// The Enter key still reaches the field after the Tab is queued: some fields act on it.
void frmDataEntry::Form_KeyPress(int &keyAscii)
{
    // keyAscii is left as Enter, so the field still receives it.
    if (keyAscii == vbKeyReturn) {
        Module3::SendKeys(QStringLiteral("{Tab}"));
        return;
    }
    // An apostrophe is replaced by 0 and not upper-cased or passed on as typed.
    if (keyAscii == '\'') {
        keyAscii = 0;
        return;
    }
    // Every other character is upper-cased. Example: 'a' (97) becomes 'A' (65), and a digit is
    // unchanged.
    keyAscii = int(QChar::toUpper(char32_t(keyAscii)));
}

void frmDataEntry::Form_KeyDown(int &keyCode, Qt::KeyboardModifiers)
{
    // Only F10 is handled; all other keys pass through untouched.
    if (keyCode != Qt::Key_F10)
        return;
    const QString type = ReceiptType();
    if (type == QLatin1String("I") || type == QLatin1String("O"))
        ShowStatementOfAccount();
}

void frmDataEntry::ShowStatementOfAccount()
{
    {
        // The hourglass lasts only while the report is opened and is gone before ShowReport.
        const Hourglass hourglass;
        // The report receives the payor's ID number, the flag "N" and the current user's employee
        // name, in that order.
        Module1::OpenReport(QStringLiteral("Billing"), QDir(App::Path()).filePath(QStringLiteral("SOA_Summarized.rpt")),
                            {ui->txtIDNum->text(), QStringLiteral("N"), Module1::gCurrentUser->EmployeeName()});
    }
    // The report is shown with this window's top-level window as its parent.
    Module1::ShowReport(false, QStringLiteral("Patient's Statement of Account"), false, true, window());
}

QString frmDataEntry::ReceiptType() const
{
    // The type letter is the first character of the selected text. Example: "OPD-BILL" gives "O",
    // and an empty combo gives an empty string.
    return ui->cboPaymentCode->currentText().left(1);
}
