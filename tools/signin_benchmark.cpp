// Times concurrent password checks of one employee code against a scratch copy of the demo
// database that CASHIER_TEMPLATE_DB names on the server of the libpq settings (scripts/with-test-db
// provides both), on connections of the program's role that no one signed in on, as a workstation
// sends them. Three wrong passwords for one code are sent at once, each on a connection of its own,
// for an employee's code (0102) and for a code no employee has (9999), first with no failure of
// that code on record and then with as many as the policy lets go without a wait. Each round
// prints how long each of the three waited for its answer: each waits the code's delay, then for
// the checks of the code before it, and a code that exists and one that does not should show the
// same waits.
// Last, three loops send wrong passwords for the supervisor's code 0201 without end while the right
// one is typed a few times, each once the loops have driven the code's delay to the longest: the
// right password waits that delay and the checks in progress, not the delays of the others. The
// policy's delays are made short for it (100 ms, doubling to 800 ms).

#include "ScratchDatabase.h"

#include "suite/Corvane_User/SignIn.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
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

constexpr int RightPasswords = 5;

double delaySeconds(const Database::Connection &owner, const QString &code)
{
    return owner.execute(QStringLiteral("SELECT password.fnSignInDelay(?)"), {code}).value(0).toDouble();
}

// The seconds the right password of 0201 waited, each typed once wrong ones sent without end on
// AtOnce other connections have made the code's delay the longest.
void rightPasswordWhileOthersGuess(const Database::Connection &owner, const QString &database)
{
    const QString code = QStringLiteral("0201");
    owner.execute(QStringLiteral("UPDATE password.tbSignInPolicy SET FreeFailures = 4, FirstDelayMs = 100, "
                                 "LongestDelayMs = 800"));
    owner.execute(QStringLiteral("DELETE FROM password.tbSignInFailure"));
    std::atomic<bool> done = false;
    std::vector<std::thread> guessers;
    for (int i = 0; i < AtOnce; ++i)
        guessers.emplace_back([&] {
            try {
                Database::Connection connection = workstation(database);
                while (!done)
                    Corvane_User::CheckPassword(connection, code, QStringLiteral("wrong"));
            } catch (const RuntimeError &e) {
                std::fprintf(stderr, "signin_benchmark: %s\n", qPrintable(e.description()));
            }
        });
    std::printf("the right password of %s while %d loops send wrong ones (delay 100 ms doubling to 800 ms):\n",
                qPrintable(code), AtOnce);
    for (int i = 1; i <= RightPasswords; ++i) {
        while (delaySeconds(owner, code) < 0.8)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Database::Connection connection = workstation(database);
        QElapsedTimer timer;
        timer.start();
        const bool matched = Corvane_User::CheckPassword(connection, code, QStringLiteral("super1")).matched;
        std::printf("  right password %d: %s after %.3f s (the code's delay 0.800 s)\n", i,
                    matched ? "signed in" : "refused", double(timer.nsecsElapsed()) / 1e9);
    }
    done = true;
    for (std::thread &guesser : guessers)
        guesser.join();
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
    rightPasswordWhileOthersGuess(owner, database);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return ScratchDatabase::run("signin_benchmark", run);
}
