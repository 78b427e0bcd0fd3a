#pragma once

#include "platform/Connection.h"
#include "platform/RuntimeError.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <functional>

// A benchmark's own copy of the database that CASHIER_TEMPLATE_DB names, on the server of the
// libpq settings, so that what it writes never reaches the template.
namespace ScratchDatabase {

inline Database::Connection connect(const QString &database)
{
    Database::ConnectionSettings settings;
    settings.name = database;
    Database::Connection connection;
    connection.open(settings);
    return connection;
}

// Creates the copy, runs `body` on a connection to it and drops it again, also after a failure;
// a failure is printed under the tool's name. Returns the tool's exit status.
inline int run(const char *tool, const std::function<void(const Database::Connection &)> &body)
{
    const QString scratch =
        QStringLiteral("%1_%2").arg(QLatin1String(tool)).arg(QCoreApplication::applicationPid());
    int status = 0;
    try {
        Database::Connection server = connect(QStringLiteral("postgres"));
        server.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                           .arg(scratch, qEnvironmentVariable("CASHIER_TEMPLATE_DB", QStringLiteral("template1"))));
        try {
            body(connect(scratch));
        } catch (const RuntimeError &e) {
            std::fprintf(stderr, "%s: %s\n", tool, qPrintable(e.description()));
            status = 1;
        }
        server.execute(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(scratch));
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "%s: %s\n", tool, qPrintable(e.description()));
        status = 1;
    }
    return status;
}

} // namespace ScratchDatabase
