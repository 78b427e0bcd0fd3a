#pragma once

#include "platform/Connection.h"
#include "platform/RuntimeError.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>

// A benchmark's own copies of the database that CASHIER_TEMPLATE_DB names (or of other template
// databases), on the server of the libpq settings, so that what it writes never reaches a template.
namespace ScratchDatabase {

inline Database::Connection connect(const QString &database)
{
    Database::ConnectionSettings settings;
    settings.name = database;
    Database::Connection connection;
    connection.open(settings);
    return connection;
}

// Creates a copy of each template database named, runs `body` on a connection to each and drops
// them again, also after a failure; a failure is printed under the tool's name. Returns the tool's
// exit status.
inline int run(const char *tool, const QStringList &templates,
               const std::function<void(const QList<Database::Connection> &)> &body)
{
    const QString prefix =
        QStringLiteral("%1_%2").arg(QLatin1String(tool)).arg(QCoreApplication::applicationPid());
    QStringList created;
    int status = 0;
    try {
        Database::Connection server = connect(QStringLiteral("postgres"));
        try {
            QList<Database::Connection> copies;
            for (int copy = 1; copy <= templates.size(); ++copy) {
                const QString scratch =
                    templates.size() == 1 ? prefix : QStringLiteral("%1_%2").arg(prefix).arg(copy);
                server.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(scratch, templates.at(copy - 1)));
                created << scratch;
                copies << connect(scratch);
            }
            body(copies);
        } catch (const RuntimeError &e) {
            std::fprintf(stderr, "%s: %s\n", tool, qPrintable(e.description()));
            status = 1;
        }
        for (const QString &scratch : std::as_const(created))
            server.execute(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(scratch));
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "%s: %s\n", tool, qPrintable(e.description()));
        status = 1;
    }
    return status;
}

// The database that CASHIER_TEMPLATE_DB names.
inline QString templateDatabase()
{
    return qEnvironmentVariable("CASHIER_TEMPLATE_DB", QStringLiteral("template1"));
}

// `count` copies of the template database.
inline int run(const char *tool, int count, const std::function<void(const QList<Database::Connection> &)> &body)
{
    QStringList templates;
    for (int copy = 0; copy < count; ++copy)
        templates << templateDatabase();
    return run(tool, templates, body);
}

inline int run(const char *tool, const std::function<void(const Database::Connection &)> &body)
{
    return run(tool, 1, [&body](const QList<Database::Connection> &copies) { body(copies.first()); });
}

// This version's template database and, when CASHIER_BEFORE_DB names one, the demo database as an
// earlier version loads it (scripts/benchmark-against).
inline QStringList versionTemplates()
{
    QStringList versions{templateDatabase()};
    if (qEnvironmentVariableIsSet("CASHIER_BEFORE_DB"))
        versions << qEnvironmentVariable("CASHIER_BEFORE_DB");
    return versions;
}

// A copy of each version's template for every round, laid out round by round.
inline QStringList rounds(const QStringList &versions, int count)
{
    QStringList templates;
    for (int round = 0; round < count; ++round)
        templates << versions;
    return templates;
}

// `body` on every copy that rounds() laid out, with its version and round; the versions take turns
// to go first, so that the machine's other work weighs on each alike.
inline void inTurns(const QList<Database::Connection> &copies, int versions,
                    const std::function<void(const Database::Connection &, int version, int round)> &body)
{
    for (int round = 0; round < copies.size() / versions; ++round) {
        for (int turn = 0; turn < versions; ++turn) {
            const int version = (round + turn) % versions;
            body(copies.at(round * versions + version), version, round);
        }
    }
}

} // namespace ScratchDatabase
