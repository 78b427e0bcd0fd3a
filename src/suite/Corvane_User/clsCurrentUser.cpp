#include "suite/Corvane_User/clsCurrentUser.h"

#include "suite/Corvane_User/frmLogin.h"

#include "platform/ConnectionSettings.h"
#include "platform/Recordset.h"
#include "platform/RuntimeError.h"

#include <QPointer>
#include <QWidget>

namespace Corvane_User {

namespace {

// The host libpq goes to: the settings' own, else PGHOST, else the local server.
QString serverNameOf(const Database::ConnectionSettings &settings)
{
    if (!settings.host.isEmpty())
        return settings.host;
    const QString host = qEnvironmentVariable("PGHOST");
    return host.isEmpty() ? QStringLiteral("localhost") : host;
}

} // namespace

struct clsCurrentUser::Private
{
    QString deptCode;
    QPointer<QWidget> parent;
    bool connected = false;
    Database::Connection connection;
    SignedInUser user;
    QString serverName;
    QString userID;

    void openConnection();
};

// A fresh handle each time, so that a connection a caller took from an earlier sign-in stays open.
// The database user is the server's word for it: the settings, PGUSER or the login name of the
// workstation, whichever libpq went by. A failure goes to the caller, whose error handling shows
// and logs it; the handle is left closed.
void clsCurrentUser::Private::openConnection()
{
    connection = Database::Connection();
    try {
        const Database::ConnectionSettings settings = Database::ConnectionSettings::fromSettings();
        connection.open(settings);
        serverName = serverNameOf(settings);
        userID = connection.execute(QStringLiteral("SELECT session_user AS UserID")).text(QStringLiteral("UserID"));
    } catch (const RuntimeError &) {
        connection.close();
        throw;
    }
}

clsCurrentUser::clsCurrentUser()
    : d(std::make_unique<Private>())
{
}

// The connection is not closed here: the program keeps using it after it replaced the session.
clsCurrentUser::~clsCurrentUser() = default;

QString clsCurrentUser::PasswordDeptCode() const
{
    return d->deptCode;
}

void clsCurrentUser::setPasswordDeptCode(const QString &deptCode)
{
    d->deptCode = deptCode;
}

void clsCurrentUser::setHwndParentForm(QWidget *parent)
{
    d->parent = parent;
}

void clsCurrentUser::ShowMain()
{
    d->connected = false;
    d->openConnection();
    frmLogin dialog(d->connection, d->parent);
    if (dialog.exec() != QDialog::Accepted) {
        d->connection.close();
        return;
    }
    d->user = dialog.user();
    d->deptCode = d->user.deptCode;
    d->connected = true;
}

bool clsCurrentUser::Connected() const
{
    return d->connected;
}

Database::Connection clsCurrentUser::SQLConnection() const
{
    return d->connection;
}

QString clsCurrentUser::employeecode() const
{
    return d->user.employeeCode;
}

QString clsCurrentUser::EmployeeName() const
{
    return d->user.employeeName;
}

QString clsCurrentUser::UserRights() const
{
    return d->user.userRights;
}

bool clsCurrentUser::Have_Rights(const QString &right) const
{
    return !right.isEmpty() && d->user.userRights.contains(right, Qt::CaseInsensitive);
}

QString clsCurrentUser::ServerName() const
{
    return d->serverName;
}

QString clsCurrentUser::UserID() const
{
    return d->userID;
}

// Always empty: the password stays with libpq (PGPASSWORD or the password file) and the program
// never holds a copy, which could otherwise end up in a log, a setting or a message. Reports
// connect with the session's settings in memory, for which libpq finds the password itself.
QString clsCurrentUser::ServerPassword() const
{
    return QString();
}

} // namespace Corvane_User
