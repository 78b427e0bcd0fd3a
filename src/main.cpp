/*
 * Starts the cashier application and shows the main frame maximised only when its load succeeds; a
 * failed load ends the program with exit code 0 before the event loop starts.
 */
#include "platform/App.h"
#include "platform/CashierApplication.h"
#include "shell/frmMainCashier.h"

int main(int argc, char **argv)
{
    CashierApplication app(argc, argv);
    QApplication::setApplicationName(App::Title());
    QApplication::setApplicationVersion(App::VersionText());

    frmMainCashier frame;
    if (!frame.MDIForm_Load())
        return 0;
    frame.showMaximized();
    return app.exec();
}
