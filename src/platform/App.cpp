/*
 * Reports the running program's title, its version built from compile-time macros, and where and
 * under what name its executable sits.
 */
#include "App.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace App {

QString Title()
{
    return QStringLiteral("Cashier System");
}

int Major() { return CASHIER_VERSION_MAJOR; }
int Minor() { return CASHIER_VERSION_MINOR; }
int Revision() { return CASHIER_VERSION_REVISION; }

QString VersionText()
{
    return QStringLiteral("%1.%2.%3").arg(Major()).arg(Minor()).arg(Revision());
}

QString Path()
{
    return QCoreApplication::applicationDirPath();
}

QString EXEName()
{
    // completeBaseName drops only the last suffix, so "cashier.bin.exe" gives "cashier.bin".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace App
