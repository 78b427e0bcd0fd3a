#include "shell/frmOptions.h"
#include "ui_frmOptions.h"

#include "core/DatabaseCommand.h"
#include "core/ReceiptCommands.h"
#include "platform/Database.h"
#include "platform/FormEvents.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/VBValue.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/Module3.h"
#include "suite/Corvane_User/clsCurrentUser.h"

namespace {

// The environment values of the session state, so that a confirmation that fails half-way can
// put back what was in force before it.
struct SessionEnvironment
{
    double orFrom = Module1::gORFrom;
    double orTo = Module1::gORTo;
    double orNumber = Module1::gORNumber;
    QString orSuffix = Module1::gORSuffix;
    QString cashierName = Module1::gCashierName;
    QString principalOR = Module1::gPrincipalOR;
    QString batch = Module1::gBatch;
    QDate remitDate = Module1::gRemitDate;
    QDate cutOffDate = Module1::gCutOffDate;
    QString shift = Module1::gShift;
    QString shiftName = Module1::gShiftName;
    QString receiptType = Module1::gReceiptType;

    void restore() const
    {
        using namespace Module1;
        gORFrom = orFrom;
        gORTo = orTo;
        gORNumber = orNumber;
        gORSuffix = orSuffix;
        gCashierName = cashierName;
        gPrincipalOR = principalOR;
        gBatch = batch;
        gRemitDate = remitDate;
        gCutOffDate = cutOffDate;
        gShift = shift;
        gShiftName = shiftName;
        gReceiptType = receiptType;
    }
};

// The OR number is kept as a double, which holds 15 significant digits exactly: a longer
// number would be stored as another one.
constexpr qsizetype maxORDigits = 15;

// The digits the typed OR number starts with, after a leading "OR"; only they count.
QString typedORDigits(QString text)
{
    if (text.startsWith(QLatin1String("OR"), Qt::CaseInsensitive))
        text.remove(0, 2);
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits) >= QLatin1Char('0') && text.at(digits) <= QLatin1Char('9'))
        ++digits;
    return text.left(digits);
}

double typedORNumber(const QString &text)
{
    const QString digits = typedORDigits(text);
    return digits.isEmpty() ? 0 : digits.toDouble();
}

// Leading zeros do not count: they change nothing in the number stored.
bool orNumberFitsExactly(const QString &text)
{
    const QString digits = typedORDigits(text);
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return digits.size() - zeros <= maxORDigits;
}

} // namespace

frmOptions::frmOptions(const QString &storedShift, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmOptions>())
{
    ui->setupUi(this);
    FormEvents::setCausesValidation(ui->cmdOR_0, false);
    connect(ui->cmdOR_1, &QPushButton::clicked, this, [this] { cmdOR_Click(1); });
    connect(ui->cmdOR_0, &QPushButton::clicked, this, [this] { cmdOR_Click(0); });
    FormEvents::onClick(ui->chkManualOR, [this] { chkManualOR_Click(); });
    FormEvents::onKeyPress(ui->mskORNumber, [this](int &keyAscii) { mskORNumber_KeyPress(keyAscii); });
    FormEvents::onKeyPress(ui->cmbShift, [this](int &keyAscii) { cmbShift_KeyPress(keyAscii); });
    FormEvents::onKeyPress(ui->mskPrincipalOR, [this](int &keyAscii) { mskPrincipalOR_KeyPress(keyAscii); });
    FormEvents::onKeyPress(ui->mskSuffix, [this](int &keyAscii) { mskSuffix_KeyPress(keyAscii); });
    Form_Load(storedShift);
}

frmOptions::~frmOptions() = default;

bool frmOptions::UnloadAll() const
{
    return m_unloadAll;
}

void frmOptions::Form_Load(const QString &storedShift)
{
    m_orFrom = 0;
    m_orTo = 99999999;
    m_unloadAll = true;
    ui->cmbReceipt->addItems({QStringLiteral("Crosswise (Booklet)"), QStringLiteral("Lengthwise (Booklet)")});
    FormEvents::setListIndex(ui->cmbReceipt, 0);
    loadShifts();
    FormEvents::setListIndex(ui->cmbShift, ProposedShift(m_shifts, storedShift, serverHour()));
    ui->dtpCutOff->setEnabled(mayEditCollectionDate());
}

void frmOptions::loadShifts()
{
    Database::Recordset shifts = Module1::gConnection.execute(
        QStringLiteral("SELECT ShiftNum, BeginHour, ShiftSched FROM billing..tbCashShift ORDER BY ShiftNum"));
    for (; !shifts.eof(); shifts.moveNext()) {
        ui->cmbShift->addItem(shifts.text(QStringLiteral("ShiftSched")));
        m_shifts.append({shifts.text(QStringLiteral("ShiftNum")), shifts.field(QStringLiteral("BeginHour")).toInt()});
    }
}

int frmOptions::serverHour() const
{
    return Module1::gCurrentUser->SQLConnection()
        .execute(QStringLiteral("SELECT EXTRACT(HOUR FROM LOCALTIMESTAMP)::int AS ServerHour"))
        .field(QStringLiteral("ServerHour"))
        .toInt();
}

int frmOptions::ProposedShift(const QList<Shift> &shifts, const QString &storedShift, int serverHour)
{
    const QString stored = storedShift.trimmed();
    if (!stored.isEmpty()) {
        for (qsizetype i = 0; i < shifts.size(); ++i)
            if (shifts[i].shiftNum.trimmed() == stored)
                return int(i);
    }
    int chosen = int(shifts.size()) - 1;
    for (qsizetype i = 0; i < shifts.size(); ++i)
        if (shifts[i].beginHour <= serverHour)
            chosen = int(i);
    return chosen;
}

// A missing rights row, or one that leaves the right empty, does not grant it.
bool frmOptions::mayEditCollectionDate() const
{
    Database::Recordset rights = Module1::gConnection.execute(
        QStringLiteral("SELECT EditCollectionDate FROM BILLING..tbFinancialUserSettings "
                       "WHERE UserID = ? AND FormType = ?"),
        {Module1::gCurrentUser->employeecode(), QStringLiteral("1")});
    const QString column = QStringLiteral("EditCollectionDate");
    return !rights.eof() && !rights.isNull(column) && VB::CBool(rights.field(column));
}

void frmOptions::fill(const Fields &fields)
{
    ui->lblCashierName->clear();
    ui->mskORNumber->setText(fields.orNumber);
    ui->mskSuffix->setText(fields.suffix);
    ui->txtCashier->setText(fields.cashierName);
    (fields.batch == QLatin1String("1") ? ui->optBatch1 : ui->optBatch2)->setChecked(true);
    if (fields.receiptType == QLatin1String("A"))
        FormEvents::setListIndex(ui->cmbReceipt, 0);
    else if (fields.receiptType == QLatin1String("B"))
        FormEvents::setListIndex(ui->cmbReceipt, 1);
    ui->mskPrincipalOR->setText(fields.principalOR);
    ui->dtpCutOff->setDate(fields.collectionDate);
    ui->dtpRemittance->setDate(fields.remitDate);
}

bool frmOptions::InputsValid()
{
    m_validationMessage.clear();
    m_invalidField = nullptr;
    if (!orNumberFitsExactly(ui->mskORNumber->text())) {
        m_validationMessage = QStringLiteral("OR Number must not have more than %1 digits.").arg(maxORDigits);
        m_invalidField = ui->mskORNumber;
        return false;
    }
    const QString suffix = ui->mskSuffix->text();
    const bool letter = suffix.size() == 1 && suffix.at(0) >= QLatin1Char('A') && suffix.at(0) <= QLatin1Char('Z');
    if (suffix.isEmpty() || letter)
        return true;
    m_validationMessage = QStringLiteral("Suffix must be a letter or blank.");
    m_invalidField = ui->mskSuffix;
    return false;
}

void frmOptions::cmdOR_Click(int index)
{
    if (index == 0) {
        m_unloadAll = true;
        QDialog::reject();
        return;
    }
    ErrorTrap::HandleEvent(QStringLiteral("frmOptions"), QStringLiteral("cmdOR_Click"), [this] { proceed(); });
}

void frmOptions::proceed()
{
    // The suffix follows "Manual OR" alone, whatever was typed.
    if (!InputsValid() || !environmentSaved(ui->chkManualOR->isChecked() ? QStringLiteral("M") : QString())) {
        refuseInput();
        return;
    }
    m_unloadAll = false;
    accept();
}

// The dialog stays, with the cursor in the field to correct.
void frmOptions::refuseInput()
{
    MsgBox(m_validationMessage, vbExclamation, QStringLiteral("Input Error!"));
    FormEvents::setFocus(m_invalidField);
}

// The server refuses a principal OR that another collector holds; the cashier is told so in words,
// the principal OR in the one form the server compares it in, and corrects the field. Any other
// failure goes on to the window's error handling.
bool frmOptions::environmentSaved(const QString &suffix)
{
    try {
        saveEnvironment(suffix);
        return true;
    } catch (const RuntimeError &error) {
        if (error.number() != RuntimeError::DatabaseStatement)
            throw;
        const QString holder = otherCollectorOfPrincipalOR();
        if (holder.isEmpty())
            throw;
        const QString principalOR = ui->mskPrincipalOR->text().trimmed().toUpper();
        m_validationMessage = QStringLiteral("Principal OR %1 belongs to another collector, %2. Please enter a "
                                             "Principal OR of your own.")
                                  .arg(principalOR, Module1::GetEmployeeName(holder));
        m_invalidField = ui->mskPrincipalOR;
        return false;
    }
}

// Both rows are written in one transaction, and the session state keeps the new environment
// only when that transaction committed: a failure leaves the rows, the session state and the
// dialog as they were, so that the cashier can correct the fields and confirm again. The principal
// OR's row goes first: its report date is the collection date that the OR series then names.
void frmOptions::saveEnvironment(const QString &suffix)
{
    const SessionEnvironment previous;
    try {
        const Database::Connection session = Module1::gCurrentUser->SQLConnection();
        Database::TransactionGuard transaction(session);
        storeEnvironment(suffix);
        savePrincipalOR(session);
        using namespace Module1;
        BuildUpdateReceiptSQL(CurrentSaveSession(), gORNumber).run(session);
        transaction.commit();
    } catch (...) {
        previous.restore();
        throw;
    }
}

// The OR-series command reads the principal OR, batch, name and style from the session state,
// so they are in place before it is built.
void frmOptions::storeEnvironment(const QString &suffix)
{
    using namespace Module1;
    gORFrom = m_orFrom;
    gORTo = m_orTo;
    gORSuffix = suffix;
    gORNumber = typedORNumber(ui->mskORNumber->text());
    gCashierName = ui->txtCashier->text();
    gPrincipalOR = ui->mskPrincipalOR->text();
    gRemitDate = ui->dtpRemittance->date();
    gReceiptType = ReceiptTypeCode(ui->cmbReceipt->currentIndex());
    gBatch = ui->optBatch1->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    gCutOffDate = ui->dtpCutOff->date();
    const int shift = ui->cmbShift->currentIndex();
    gShift = shift < 0 ? QString() : m_shifts[shift].shiftNum;
    gShiftName = ui->cmbShift->currentText();
}

// The row is added or rewritten by a procedure, which refuses a principal OR of another collector.
void frmOptions::savePrincipalOR(const Database::Connection &session)
{
    using namespace Module1;
    DatabaseCommand(QStringLiteral("BILLING..spCash_SavePrincipalOR"),
                    {ui->mskPrincipalOR->text(), gCutOffDate, gCashierID, gRemitDate, gShift})
        .run(session);
}

// A collector other than the one whose environment this is that holds the typed principal OR, as
// the server reckons it; "" when there is none.
QString frmOptions::otherCollectorOfPrincipalOR() const
{
    for (Database::Recordset holders = Module1::gConnection.callProcedure(
             QStringLiteral("BILLING..spCash_PrincipalORCollectors"), {ui->mskPrincipalOR->text()});
         !holders.eof(); holders.moveNext()) {
        const QString holder = holders.text(QStringLiteral("UserID"));
        if (holder != Module1::gCashierID)
            return holder;
    }
    return QString();
}

void frmOptions::chkManualOR_Click()
{
    ui->mskSuffix->setText(ui->chkManualOR->isChecked() ? QStringLiteral("M") : QString());
}

void frmOptions::mskORNumber_KeyPress(int &keyAscii)
{
    if (keyAscii != vbKeyReturn)
        return;
    keyAscii = 0;
    FormEvents::setFocus(ui->cmbShift);
}

void frmOptions::cmbShift_KeyPress(int &keyAscii)
{
    if (keyAscii != vbKeyReturn)
        return;
    keyAscii = 0;
    Module3::SendKeys(QStringLiteral("{Tab}"));
}

void frmOptions::mskPrincipalOR_KeyPress(int &keyAscii)
{
    if (keyAscii != vbKeyReturn)
        return;
    keyAscii = 0;
    Module3::SendKeys(QStringLiteral("{Tab}"));
}

void frmOptions::mskSuffix_KeyPress(int &keyAscii)
{
    keyAscii = int(QChar::toUpper(char32_t(keyAscii)));
}
