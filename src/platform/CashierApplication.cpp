#include "CashierApplication.h"

CashierApplication::CashierApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool CashierApplication::notify(QObject *receiver, QEvent *event)
{
    return QApplication::notify(receiver, event);
}
