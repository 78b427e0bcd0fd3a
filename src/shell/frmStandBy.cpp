#include "shell/frmStandBy.h"
#include "ui_frmStandBy.h"

#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "suite/Corvane_User/SignIn.h"
#include "suite/Corvane_User/clsCurrentUser.h"

namespace {

const QString FormName = QStringLiteral("frmStandBy");

// The secret of the sign-in that the connection is bound to: the value its binding's call sends.
QString signInSecret(const Database::Connection &connection)
{
    const auto binding = connection.sessionBinding();
    return binding ? binding->call().values.value(0).toString() : QString();
}

// The one who unlocks goes on as the collector in force. The new sign-in shows the server the
// secret of the sign-in it replaces, which still stands, and the server lets it work as that
// collector as far as the sign-in it replaces could.
void TakeOverCollector(const Database::Connection &signedIn, const Database::Connection &previous)
{
    const QString secret = signInSecret(previous);
    if (secret.isEmpty())
        return;
    signedIn.callProcedure(QStringLiteral("billing..spCash_TakeOverCollector"), {secret, Module1::gCashierID});
}

} // namespace

// A border without a title bar, over the frame's whole area, so that nothing the cashier left on
// screen shows while the lock is up.
frmStandBy::frmStandBy(QWidget *frame)
    : QDialog(frame, Qt::Dialog | Qt::CustomizeWindowHint), ui(std::make_unique<Ui::frmStandBy>())
{
    ui->setupUi(this);
    if (frame)
        setGeometry(frame->window()->geometry());
    connect(ui->cmdOK, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdOK_Click"), [this] { cmdOK_Click(); }));
}

frmStandBy::~frmStandBy() = default;

void frmStandBy::reject()
{
}

// The session in use stays until another one has signed in, so that an abandoned sign-in
// changes nothing. Then the new sign-in takes over the collector, the previous sign-in ends, and
// the program's connections go on for the one who unlocked, on the server as in the windows. An
// error (the database out of reach) is shown and the lock stays up.
void frmStandBy::cmdOK_Click()
{
    auto user = std::make_shared<Corvane_User::clsCurrentUser>();
    user->setPasswordDeptCode(QStringLiteral("47"));
    user->setHwndParentForm(this);
    user->ShowMain();
    if (!user->Connected()) {
        done(QDialog::Rejected);
        return;
    }
    TakeOverCollector(user->SQLConnection(), Module1::gConnection);
    Corvane_User::SignOut(Module1::gConnection);
    Corvane_User::TakeSignIn(Module1::gConnection, user->SQLConnection());
    Module1::gCurrentUser = user;
    // A failure of the frame's handling reaches this window's trap: shown, and the lock stays up.
    emit Unlocked();
    accept();
}
