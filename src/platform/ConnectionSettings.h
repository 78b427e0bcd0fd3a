#pragma once

#include <QString>

namespace Database {

// Where the session connection goes. An empty member (port 0) is left to libpq's own settings
// (PGHOST, PGPORT, PGDATABASE, PGUSER); the password comes only from PGPASSWORD or the password
// file (~/.pgpass, PGPASSFILE), never from here.
struct ConnectionSettings
{
    QString host;
    int port = 0;
    QString name;
    QString user;

    // The "Database" section of the program's settings (keys Host, Port, Name, User). A port that
    // is not a port number raises DatabaseUnspecified rather than quietly reaching another server.
    static ConnectionSettings fromSettings();
};

} // namespace Database
