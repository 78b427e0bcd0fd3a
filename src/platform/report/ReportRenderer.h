#pragma once

#include "RenderedReport.h"

namespace ReportEngine {

class Report;

// Fills the report's layout and lays it out on pages of the report's paper. The layout sees, by
// name: each parameter field (its value as text, a date "MM/dd/yyyy"), each text property, each
// table as the list of its rows (columns by lower-case name, shown in their formats), each
// table's totals as <table>_total (count and the summed columns), each group as the list of its
// groups (the first row's columns, key, rows, total and anchor) and each subreport as its own
// rendered HTML. Fetches every table, subreports' included; a table that fails raises.
RenderedReport RenderReport(Report &report);

} // namespace ReportEngine
