/*
 * Pushes the wait cursor onto Qt's override stack; destruction pops it.
 */
#include "Hourglass.h"

#include <QApplication>

Hourglass::Hourglass()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Hourglass::~Hourglass()
{
    QApplication::restoreOverrideCursor();
}
