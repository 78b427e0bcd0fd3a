#include "reports/ReportExportOffer.h"

#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/report/Report.h"
#include "shell/Module1.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ReportExportOffer {

namespace {

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void makeFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw RuntimeError(RuntimeError::PathFileAccessError,
                           QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder)));
}

// The documents folder, then the template's base name, the moment and ".xlsx", joined by points.
QString exportPath(const QString &templateName, const QDateTime &moment)
{
    const QString name = QFileInfo(templateName).completeBaseName() + QLatin1Char('.')
        + moment.toString(QStringLiteral("yyyy.MM.dd.HH.mm.ss")) + QStringLiteral(".xlsx");
    return QDir(documentsFolder()).filePath(name);
}

} // namespace

void Offer(const QString &templateName, const QDateTime &confirmedAt)
{
    const QString path = exportPath(templateName, confirmedAt);
    if (MsgBox(QStringLiteral("Do you want to export the file?"), vbYesNo | vbInformation) != vbYes)
        return;
    makeFolder(QFileInfo(path).absolutePath());
    Module1::gReport->exportSpreadsheet(path);
    MsgBox(QStringLiteral("Report was successfully exported"), vbInformation, QStringLiteral("Information"));
}

} // namespace ReportExportOffer
