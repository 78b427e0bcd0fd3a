// Times the receipt entry window, offscreen, against a scratch copy of the demo database that
// CASHIER_TEMPLATE_DB names on the server of the libpq settings (scripts/with-test-db provides
// both): loading the pharmacy's 50-item ward slip PH-26-01650 into the grids, from the Tab that
// leaves the charge-slip field to the filled line, and the handling of each of 200 characters typed
// into the particulars. Message boxes are answered at once (the payee stays).

#include "entry/frmDataEntry.h"
#include "platform/CashierApplication.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "shell/Module1.h"

#include "ScratchDatabase.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Loads = 20;
constexpr int Keystrokes = 200;
constexpr double LoadGoalMs = 50;
constexpr double KeystrokeGoalMs = 16;
const QString WardSlip = QStringLiteral("PH-26-01650");

void setSession(const Database::Connection &session)
{
    Module1::gConnection = session;
    Module1::gCashierID = QStringLiteral("0101");
    Module1::gCashierName = QStringLiteral("JUAN S. DELA CRUZ");
    Module1::gORNumber = 1001;
    Module1::gORSuffix = QStringLiteral("A");
    Module1::gBatch = QStringLiteral("1");
    Module1::gTransactionType = QStringLiteral("C");
}

double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The goal is for the slowest time.
void report(const char *what, const QList<double> &times, double goal)
{
    const double slowest = *std::max_element(times.begin(), times.end());
    std::printf("%s: slowest %.2f ms, median %.2f ms over %lld; goal under %.0f ms: %s\n", what, slowest,
                median(times), qlonglong(times.size()), goal, slowest < goal ? "met" : "NOT MET");
}

// Each load leaves the field by Tab, as the cashier does, after the first load of the same slip:
// its 50 items are taken out and listed again.
QList<double> timeLoads(frmDataEntry &window)
{
    auto *field = window.findChild<QLineEdit *>(QStringLiteral("txtChargeSlip"));
    auto *items = window.findChild<FlexGrid *>(QStringLiteral("grdPentry"));
    QList<double> times;
    for (int i = 0; i < Loads; ++i) {
        field->setFocus();
        QCoreApplication::processEvents();
        field->setText(WardSlip);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(field, Qt::Key_Tab);
        times << milliseconds(timer);
        QCoreApplication::processEvents();
        if (items->Rows() != 51)
            throw RuntimeError(RuntimeError::InvalidProcedureCall,
                               QStringLiteral("the ward slip loaded %1 items").arg(items->Rows() - 1));
    }
    return times;
}

QList<double> timeKeystrokes(frmDataEntry &window)
{
    auto *particulars = window.findChild<QLineEdit *>(QStringLiteral("txtParticulars"));
    particulars->setEnabled(true);
    particulars->setFocus();
    particulars->clear();
    QCoreApplication::processEvents();
    const QString typed = QStringLiteral("pharmacy ward medicines, second floor ");
    QList<double> times;
    for (int i = 0; i < Keystrokes; ++i) {
        const char key = char(typed.at(i % typed.size()).unicode());
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(particulars, key);
        times << milliseconds(timer);
    }
    const QString shown = particulars->text();
    if (shown.size() != Keystrokes || shown != shown.toUpper())
        throw RuntimeError(RuntimeError::InvalidProcedureCall, QStringLiteral("the particulars read %1").arg(shown));
    return times;
}

void run(const Database::Connection &session)
{
    setSession(session);
    MessageService::setHandler([](const MessageBoxRequest &) { return vbNo; });
    frmDataEntry window;
    window.resize(1280, 800);
    window.show();
    (void)QTest::qWaitForWindowActive(&window);
    report("loading the 50-item charge slip into the grids", timeLoads(window), LoadGoalMs);
    report("handling one typed character", timeKeystrokes(window), KeystrokeGoalMs);
    MessageService::setHandler({});
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CashierApplication app(argc, argv);
    return ScratchDatabase::run("entry_benchmark", [](const Database::Connection &session) {
        // The window's session goes with the scratch copy.
        const auto release = qScopeGuard([] { Module1::gConnection = Database::Connection(); });
        run(session);
    });
}
