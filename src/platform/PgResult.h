#pragma once

#include "Recordset.h"

#include <libpq-fe.h>
#include <memory>

namespace Database {

struct PgResultDeleter
{
    void operator()(PGresult *result) const { PQclear(result); }
};

// A libpq result, cleared when it goes.
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

// The rows of a result in text format, each value converted by its column's type: integers,
// numeric as its exact decimal text, float as double, bool, date, timestamp (local wall time),
// timestamptz (converted to local time), time, bytea as bytes, anything else as text; SQL NULL as
// a null value of the column's type. Columns of the type void (a procedure that returns nothing)
// are left out, and a result without other columns, or without rows at all, is empty.
Recordset RecordsetOf(const PGresult *result);

// The rows a command inserted, updated or deleted; 0 for a result that returns rows.
int RowsAffected(const PGresult *result);

} // namespace Database
