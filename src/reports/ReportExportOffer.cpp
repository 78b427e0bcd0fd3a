#include "reports/ReportExportOffer.h"

#include "platform/MsgBox.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

namespace ReportExportOffer {

namespace {

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The documents folder, then the template's base name, the moment and ".xlsx", joined by points.
QString exportPath(const QString &templateName, const QDateTime &moment)
{
    const QString name = QFileInfo(templateName).completeBaseName() + QLatin1Char('.')
        + moment.toString(QStringLiteral("yyyy.MM.dd.HH.mm.ss")) + QStringLiteral(".xlsx");
    return QDir(documentsFolder()).filePath(name);
}

// Writes the report to the path, making its folder when missing; the system's reason in words
// when the folder or the file cannot be written, "" once the file is written. Any other failure
// (the database's, say) is raised.
QString writeReport(const QString &path)
{
    std::error_code folderError;
    std::filesystem::create_directories(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString(), folderError);
    if (folderError)
        return QString::fromLocal8Bit(folderError.message());
    try {
        Module1::gReport->exportSpreadsheet(path);
    } catch (const ReportEngine::FileAccessError &error) {
        return error.reason();
    }
    return QString();
}

QString sentence(const QString &text)
{
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

} // namespace

void Offer(const QString &templateName, const QDateTime &confirmedAt)
{
    const QString path = exportPath(templateName, confirmedAt);
    if (MsgBox(QStringLiteral("Do you want to export the file?"), vbYesNo | vbInformation) != vbYes)
        return;
    const QString failure = writeReport(path);
    if (failure.isEmpty()) {
        MsgBox(QStringLiteral("Report was successfully exported to %1.").arg(QDir::toNativeSeparators(path)),
               vbInformation, QStringLiteral("Information"));
        return;
    }
    const QString told = QStringLiteral("The report could not be exported to %1: %2")
                             .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()), sentence(failure));
    // The log keeps the failure for whoever looks after the workstation, as it kept the raw error.
    ErrorTrap::LogError(QStringLiteral("ReportExportOffer"), QStringLiteral("Offer"),
                        QString::number(RuntimeError::PathFileAccessError), told);
    MsgBox(told, vbExclamation);
}

} // namespace ReportExportOffer
