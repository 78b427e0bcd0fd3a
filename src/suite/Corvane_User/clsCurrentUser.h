#pragma once

#include "platform/Connection.h"

#include <QString>

class QWidget;

namespace Corvane_User {

// The suite's user session: the sign-in dialog, the open connection and the signed-in user's
// identity and rights.
class clsCurrentUser
{
public:
    clsCurrentUser();
    ~clsCurrentUser();

    // After the sign-in: the user's own department; before it, what the program set. Who may sign
    // in is the database's to decide, whatever the program sets.
    QString PasswordDeptCode() const;
    void setPasswordDeptCode(const QString &deptCode);

    // Owner window of the sign-in dialog.
    void setHwndParentForm(QWidget *parent);

    // Shows the sign-in dialog; returns when the user has signed in or given up. A database that
    // cannot be reached (or settings that cannot be read) raise before the dialog shows.
    void ShowMain();

    bool Connected() const;
    // The session's open connection (closed until the sign-in succeeded).
    Database::Connection SQLConnection() const;

    QString employeecode() const;
    QString EmployeeName() const;
    // The user's right letters; "S" (either case) marks a supervisor.
    QString UserRights() const;
    bool Have_Rights(const QString &right) const;

    // The report log-on: server and user of the session connection. No password is held here;
    // reports connect with the session's settings in memory.
    QString ServerName() const;
    QString UserID() const;
    QString ServerPassword() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Corvane_User
