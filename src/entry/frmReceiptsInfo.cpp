/*
 * A modal dialog that asks for the senior-citizen or PWD ID before a discounted receipt is saved.
 * exec() runs Form_Load to clear Accept and the box, then shows the dialog with the arrow pointer.
 * Accept checks the box against DiscountType, copies the typed ID into PWDID, sets Accept and
 * closes; Cancel only rejects. Business, Address and HospNum are just stored and returned here.
 */
#include "entry/frmReceiptsInfo.h"
#include "ui_frmReceiptsInfo.h"

#include "platform/FormEvents.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "shell/ErrorTrap.h"
#include "shell/Module3.h"

#include <QApplication>
#include <QIcon>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>

namespace {

const QString FormName = QStringLiteral("frmReceiptsInfo");
constexpr int PictureSize = 48;

} // namespace

frmReceiptsInfo::frmReceiptsInfo(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmReceiptsInfo>())
{
    ui->setupUi(this);
    ui->Image2->setPixmap(QIcon::fromTheme(QStringLiteral("contact-new"),
                                           style()->standardIcon(QStyle::SP_FileDialogInfoView))
                              .pixmap(PictureSize));
    FormEvents::setCausesValidation(ui->cmdCancel, false);
    // Handlers are wrapped by ErrorTrap under the form's name and each procedure's name.
    FormEvents::onKeyPress(ui->txtPWDID,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("txtPWDID_KeyPress"),
                                                      [this](int &keyAscii) { txtPWDID_KeyPress(keyAscii); }));
    connect(ui->cmdAccept, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdAccept_Click"), [this] { cmdAccept_Click(); }));
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmReceiptsInfo::~frmReceiptsInfo() = default;

QString frmReceiptsInfo::DiscountType() const
{
    return m_discountType;
}

void frmReceiptsInfo::setDiscountType(const QString &discountType)
{
    m_discountType = discountType;
}

bool frmReceiptsInfo::Accept() const
{
    return m_accept;
}

void frmReceiptsInfo::setAccept(bool accept)
{
    m_accept = accept;
}

QString frmReceiptsInfo::PWDID() const
{
    return m_pwdId;
}

void frmReceiptsInfo::setPWDID(const QString &pwdId)
{
    m_pwdId = pwdId;
}

// TIN has no backing field and returns an empty string in every case.
QString frmReceiptsInfo::TIN() const
{
    return {};
}

QString frmReceiptsInfo::Business() const
{
    return m_business;
}

void frmReceiptsInfo::setBusiness(const QString &business)
{
    m_business = business;
}

QString frmReceiptsInfo::Address() const
{
    return m_address;
}

void frmReceiptsInfo::setAddress(const QString &address)
{
    m_address = address;
}

QString frmReceiptsInfo::HospNum() const
{
    return m_hospNum;
}

void frmReceiptsInfo::setHospNum(const QString &hospNum)
{
    m_hospNum = hospNum;
}

int frmReceiptsInfo::exec()
{
    Form_Load();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // The guard restores the pointer when exec returns, whether the dialog was accepted or
    // rejected, or an exception unwound it.
    const auto restorePointer = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    return QDialog::exec();
}

// Each showing starts from an empty box: the previous customer's ID must not pass for this one's.
void frmReceiptsInfo::Form_Load()
{
    m_accept = false;
    ui->txtPWDID->clear();
    ui->txtPWDID->setFocus();
}

void frmReceiptsInfo::txtPWDID_KeyPress(int &keyAscii)
{
    if (keyAscii != vbKeyReturn)
        return;
    // Zeroing the key swallows the Enter, and the Tab keystroke sent in its place moves focus on
    // as Tab would.
    keyAscii = 0;
    Module3::SendKeys(QStringLiteral("{Tab}"));
}

// Only the senior discount needs the ID; any other discount code lets an empty box through.
void frmReceiptsInfo::cmdAccept_Click()
{
    const QString typed = ui->txtPWDID->text();
    if (typed.isEmpty() && m_discountType == QStringLiteral("CF")) {
        MsgBox(QStringLiteral("Please enter Senior Disc. ID."), vbExclamation);
        return;
    }
    m_accept = true;
    // Form_Load clears the box but not m_pwdId, so after a cancel PWDID still returns the last
    // accepted ID; read it only when Accept is true.
    m_pwdId = typed;
    accept();
}
