#include "shell/frmUserPassword.h"
#include "ui_frmUserPassword.h"

#include "platform/FormEvents.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/frmUserSettings.h"
#include "suite/Corvane_User/SignIn.h"
#include "suite/Corvane_User/clsCurrentUser.h"

frmUserPassword::frmUserPassword(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmUserPassword>())
{
    ui->setupUi(this);
    FormEvents::onKeyPress(ui->txtPassword,
                           ErrorTrap::TrappedKeyPress(QStringLiteral("frmUserPassword"),
                                                      QStringLiteral("txtPassword_KeyPress"),
                                                      [this](int &keyAscii) { txtPassword_KeyPress(keyAscii); }));
}

frmUserPassword::~frmUserPassword() = default;

// The editor opens once this window's own modal loop has ended, so that the two are never modal
// at the same time.
int frmUserPassword::exec()
{
    const int result = QDialog::exec();
    if (result == Accepted) {
        frmUserSettings editor(parentWidget());
        editor.setFormType(QStringLiteral("CASHIER"));
        editor.exec();
    }
    return result;
}

void frmUserPassword::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->txtPassword->setFocus();
}

// The password leaves the box before it is checked, so that no way out of an attempt keeps it on
// screen.
void frmUserPassword::txtPassword_KeyPress(int &keyAscii)
{
    if (keyAscii != vbKeyReturn)
        return;
    keyAscii = 0;
    const QString typed = ui->txtPassword->text();
    ui->txtPassword->clear();
    if (!Corvane_User::CheckSettingsPassword(Module1::gCurrentUser->SQLConnection(), typed)) {
        MsgBox(QStringLiteral("Invalid Password!"), vbCritical, QStringLiteral("Warning!"));
        ui->txtPassword->setFocus();
        return;
    }
    accept();
}
