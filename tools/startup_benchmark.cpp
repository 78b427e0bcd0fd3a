// Times the program's start-up against a scratch copy of the demo database that
// CASHIER_TEMPLATE_DB names on the server of the libpq settings (scripts/with-test-db provides
// both), offscreen: the main frame's load from the sign-in dialog to the frame ready with its entry
// window, signed in as the demo cashier and the environment confirmed as proposed, as the tests'
// start-up drives it. The typing is QTest's, the same in every run.

#include "app/frmMainCashier.h"
#include "platform/CashierApplication.h"
#include "platform/ConnectionSettings.h"
#include "shell/Module1.h"

#include "FrameStart.h"
#include "ScratchDatabase.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int Starts = 20;

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One start-up from a new frame; the session ends with it, as the program's does when it closes.
double startOnce()
{
    auto frame = std::make_unique<frmMainCashier>();
    QElapsedTimer timer;
    timer.start();
    if (!FrameStart::start(*frame, QStringLiteral("0101"), QStringLiteral("cashier1")))
        throw RuntimeError(RuntimeError::InvalidProcedureCall, QStringLiteral("the start-up did not finish"));
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    frame.reset();
    Module1::gConnection.close();
    Module1::gCurrentUser.reset();
    return ms;
}

void run(const Database::Connection &session)
{
    // The program's sign-in connects through the libpq settings: to the scratch copy, as its role.
    qputenv("PGDATABASE", session.execute(QStringLiteral("SELECT current_database()")).value(0).toString().toUtf8());
    qputenv("PGUSER", qEnvironmentVariable("CASHIER_APP_ROLE", QStringLiteral("cashier_app")).toUtf8());
    QList<double> times;
    for (int i = 0; i <= Starts; ++i) {
        const double ms = startOnce();
        if (i > 0)
            times << ms;
    }
    std::printf("start-up (sign-in to the frame ready with its entry window): %.1f ms (median of %d), "
                "fastest %.1f ms\n",
                median(times), Starts, *std::min_element(times.begin(), times.end()));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CashierApplication app(argc, argv);
    return ScratchDatabase::run("startup_benchmark", run);
}
