#include "ReportError.h"

namespace ReportEngine {

QString ErrorSource()
{
    return QStringLiteral("Report Engine");
}

void RaiseReportError(const QString &description)
{
    throw RuntimeError(ReportErrorNumber, description, ErrorSource());
}

} // namespace ReportEngine
