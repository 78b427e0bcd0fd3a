#include "platform/CashierApplication.h"
#include "platform/App.h"

#include <QMainWindow>

int main(int argc, char **argv)
{
    CashierApplication app(argc, argv);
    QApplication::setApplicationName(App::Title());
    QMainWindow frame;
    frame.setWindowTitle(App::Title());
    frame.resize(1024, 700);
    frame.show();
    return app.exec();
}
