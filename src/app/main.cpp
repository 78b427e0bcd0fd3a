/*
 * Starts the program: names it, registers a handler that logs an ending caused by a lost display,
 * runs the main frame's start-up, and only then shows the frame and enters the event loop.
 */
#include "app/frmMainCashier.h"
#include "platform/App.h"
#include "platform/CashierApplication.h"
#include "shell/ErrorTrap.h"

int main(int argc, char **argv)
{
    CashierApplication app(argc, argv);
    QApplication::setApplicationName(App::Title());
    QApplication::setApplicationVersion(App::VersionText());
    CashierApplication::setEndingHandler([](const QString &reason) {
        ErrorTrap::LogError(App::EXEName(), QStringLiteral("Main"), QStringLiteral("0"),
                            QStringLiteral("The program ended because its display went away (%1). A "
                                           "transaction still open was rolled back: what was not saved "
                                           "before is not saved.")
                                .arg(reason));
    });

    frmMainCashier frame;
    // A refused start-up ends with exit code 0, and the frame is never shown.
    if (!frame.MDIForm_Load())
        return 0;
    frame.showMaximized();
    return app.exec();
}
