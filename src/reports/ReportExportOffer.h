#pragma once

#include <QDateTime>
#include <QString>

// The offer to keep the report just opened (Module1::gReport) as a spreadsheet in the user's
// documents folder before it is shown.
namespace ReportExportOffer {

// Asks "Do you want to export the file?"; on Yes writes the report into the documents folder,
// created when missing, as the template's base name, the moment the period was confirmed
// ("yyyy.MM.dd.hh.mm.ss") and ".xlsx", joined by points, and says so with the file's full path.
// A folder or file that cannot be written is told and logged, naming the folder and the system's
// reason, and nothing claims success; the report is still shown, since the export is only a copy
// of it.
void Offer(const QString &templateName, const QDateTime &confirmedAt);

} // namespace ReportExportOffer
