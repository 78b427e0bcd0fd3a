#pragma once

#include "ReportDefinition.h"

#include <QString>

namespace ReportEngine {

// Reads and checks a report template (the format is described in templates/README.md). A "\" in
// the path separates folders, as the program writes "folder\file". A missing file, malformed XML,
// an element or attribute the format does not have, a name used twice, a reference to a parameter
// the template does not declare, a default that is not of its parameter's type or a layout that
// is not valid Mustache raises an error whose description names the file and the line.
ReportDefinition ReadTemplate(const QString &path);

} // namespace ReportEngine
