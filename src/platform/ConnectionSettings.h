#pragma once

#include <QString>

namespace Database {

// Where the session connection goes. An empty member (port 0) is left to libpq's own settings
// (PGHOST, PGPORT, PGDATABASE, PGUSER); the password comes only from PGPASSWORD or the password
// file (~/.pgpass, PGPASSFILE), never from here.
//
// The timeouts are in seconds, 0 meaning none. A lock wait counts towards the statement timeout;
// the lock timeout, when shorter, ends a wait for a record that another terminal holds first.
struct ConnectionSettings
{
    QString host;
    int port = 0;
    QString name;
    QString user;
    int connectTimeout = 10;
    int statementTimeout = 30;
    int lockTimeout = 10;

    // The "Database" section of the program's settings:
    //   Host, Port, Name, User     where the database is; empty keys go to libpq's settings
    //   ConnectTimeout             seconds to wait for the server to answer a log-on (default 10)
    //   StatementTimeout           seconds a statement may take, lock waits included (default 30)
    //   LockTimeout                seconds to wait for a record in use elsewhere (default 10)
    // A timeout is a whole number from 0 (no limit) to 86400; an empty key keeps its default. A
    // port or timeout that cannot be read raises DatabaseUnspecified rather than quietly reaching
    // another server or waiting for ever.
    static ConnectionSettings fromSettings();
};

} // namespace Database
