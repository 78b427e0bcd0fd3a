/*
 * Supplies the source name every engine error carries, the file-write error that keeps the
 * system's reason, and the raising of the engine's own error number.
 */
#include "ReportError.h"

namespace ReportEngine {

QString ErrorSource()
{
    return QStringLiteral("Report Engine");
}

FileAccessError::FileAccessError(const QString &path, const QString &reason)
    : RuntimeError(PathFileAccessError, QStringLiteral("The file %1 cannot be written: %2").arg(path, reason),
                   ErrorSource()),
      m_reason(reason)
{
}

void RaiseReportError(const QString &description)
{
    throw RuntimeError(ReportErrorNumber, description, ErrorSource());
}

} // namespace ReportEngine
