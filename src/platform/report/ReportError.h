#pragma once

#include "platform/RuntimeError.h"

#include <QString>

namespace ReportEngine {

// The number of the engine's own failures (a template that cannot be read, a table that cannot be
// located or is not logged on, an unknown subreport): a component's error number, which has no
// standard text, so that the description naming the file, line or table is what the user reads.
// Failures of the database, of the printer (482) and of files (75) keep their own numbers.
constexpr long ReportErrorNumber = -2147221504 + 512;

QString ErrorSource();

// A file the engine cannot write (75), with the system's reason in words, so that a caller can
// tell the user why.
class FileAccessError : public RuntimeError
{
public:
    FileAccessError(const QString &path, const QString &reason);

    const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};

[[noreturn]] void RaiseReportError(const QString &description);

} // namespace ReportEngine
