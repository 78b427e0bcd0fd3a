// Times concurrent password checks of one employee code against a scratch copy of the demo
// database that CASHIER_TEMPLATE_DB names on the server of the libpq settings (scripts/with-test-db
// provides both), on connections of the program's role that no one signed in on, as a workstation
// sends them. Three wrong passwords for one code are sent at once, each on a connection of its own,
// for an employee's code (0102) and for a code no employee has (9999), first with no failure of
// that code on record and then with as many as the policy lets go without a wait. Each round
// prints how long each of the three waited for its answer: checks of one code are answered one
// after the other, and a code that exists and one that does not should show the same waits.

#include "ScratchDatabase.h"

#include "suite/Corvane_User/SignIn.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <barrier>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int AtOnce = 3;
constexpr int Rounds = 3;

// A connection of the program's role to the scratch copy, bound to no one.
Database::Connection workstation(const QString &database)
{
    Database::ConnectionSettings settings;
    settings.name = database;
    settings.user = qEnvironmentVariable("CASHIER_APP_ROLE", QStringLiteral("cashier_app"));
    Database::Connection connection;
    connection.open(settings);
    return connection;
}

// The seconds each of AtOnce wrong passwords for the code waited for its answer, sent together
// once every connection is open; shortest first.
QList<double> checksAtOnce(const QString &database, const QString &code)
{
    QList<double> waits(AtOnce);
    std::barrier ready(AtOnce);
    std::vector<std::thread> senders;
    for (int i = 0; i < AtOnce; ++i)
        senders.emplace_back([&, i] {
            try {
                Database::Connection connection = workstation(database);
                ready.arrive_and_wait();
                QElapsedTimer timer;
                timer.start();
                Corvane_User::CheckPassword(connection, code, QStringLiteral("wrong"));
                waits[i] = double(timer.nsecsElapsed()) / 1e9;
            } catch (const RuntimeError &e) {
                std::fprintf(stderr, "signin_benchmark: %s\n", qPrintable(e.description()));
                waits[i] = -1;
            }
        });
    for (std::thread &sender : senders)
        sender.join();
    std::sort(waits.begin(), waits.end());
    return waits;
}

void run(const Database::Connection &owner)
{
    const QString database = owner.execute(QStringLiteral("SELECT current_database()")).value(0).toString();
    const int freeFailures =
        owner.execute(QStringLiteral("SELECT FreeFailures FROM password.tbSignInPolicy")).value(0).toInt();
    std::printf("%d wrong passwords for one code at once, %d rounds each; seconds each check waited\n", AtOnce,
                Rounds);
    for (const int failuresBefore : {0, freeFailures}) {
        for (const QString &code : {QStringLiteral("0102"), QStringLiteral("9999")}) {
            for (int round = 1; round <= Rounds; ++round) {
                owner.execute(QStringLiteral("DELETE FROM password.tbSignInFailure"));
                owner.execute(QStringLiteral("INSERT INTO password.tbSignInFailure (EmployeeID, FailedAt) "
                                             "SELECT ?, password.fnCheckMoment() FROM generate_series(1, ?)"),
                              {code, failuresBefore});
                QStringList waits;
                for (const double wait : checksAtOnce(database, code))
                    waits << QString::number(wait, 'f', 3);
                std::printf("code %s (%s), %d failures before: %s\n", qPrintable(code),
                            code == u"0102" ? "an employee's" : "no one's", failuresBefore,
                            qPrintable(waits.join(QStringLiteral(" "))));
            }
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return ScratchDatabase::run("signin_benchmark", run);
}
