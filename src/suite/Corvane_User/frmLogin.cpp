#include "suite/Corvane_User/frmLogin.h"
#include "ui_frmLogin.h"

#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"

#include <QKeyEvent>

namespace Corvane_User {

frmLogin::frmLogin(const Database::Connection &connection, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmLogin>())
    , m_connection(connection)
{
    ui->setupUi(this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmLogin::~frmLogin() = default;

const SignedInUser &frmLogin::user() const
{
    return m_user;
}

// Enter in the code field goes on to the password; everywhere else it is the default button's.
void frmLogin::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && ui->txtEmployeeCode->hasFocus()) {
        ui->txtPassword->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The password leaves the field before anything else happens, so that no way out of an attempt
// keeps it on screen.
void frmLogin::cmdOK_Click()
{
    const QString password = ui->txtPassword->text();
    ui->txtPassword->clear();
    try {
        checkPassword(ui->txtEmployeeCode->text(), password);
    } catch (const RuntimeError &e) {
        MsgBox(e.description(), vbCritical);
        ui->txtPassword->setFocus();
    }
}

// One message for a wrong code and a wrong password, so that codes cannot be probed.
void frmLogin::checkPassword(const QString &employeeCode, const QString &password)
{
    const PasswordCheck check = CheckPassword(m_connection, employeeCode, password);
    if (!check.matched) {
        MsgBox(QStringLiteral("Invalid employee code or password."), vbExclamation);
        ui->txtPassword->setFocus();
        return;
    }
    if (!check.allowed) {
        MsgBox(QStringLiteral("You are not allowed to use the Cashier System."), vbExclamation);
        retryEmployeeCode();
        return;
    }
    m_user = check.user;
    accept();
}

void frmLogin::retryEmployeeCode()
{
    ui->txtEmployeeCode->selectAll();
    ui->txtEmployeeCode->setFocus();
}

} // namespace Corvane_User
