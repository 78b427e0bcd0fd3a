#pragma once

#include "suite/Corvane_User/SignIn.h"

#include <QDialog>
#include <QString>
#include <memory>

class QKeyEvent;
namespace Ui { class frmLogin; }

namespace Corvane_User {

// The sign-in dialog: an employee code and a password, checked by the database on the session
// connection, which the sign-in binds to the user. Refusals leave it open for another try; it is
// accepted once a user whom the database allows to use the program has signed in, and rejected
// when the user gives up.
class frmLogin : public QDialog
{
    Q_OBJECT
public:
    explicit frmLogin(const Database::Connection &connection, QWidget *parent = nullptr);
    ~frmLogin() override;

    // The signed-in user, once the dialog has been accepted.
    const SignedInUser &user() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void cmdOK_Click();
    void checkPassword(const QString &employeeCode, const QString &password);
    void retryEmployeeCode();

    std::unique_ptr<Ui::frmLogin> ui;
    Database::Connection m_connection;
    SignedInUser m_user;
};

} // namespace Corvane_User
