#pragma once

#include <QString>

namespace Database {

// The hospital's databases are schemas of one PostgreSQL database: "BILLING..tbCashORMaster" and
// "BILLING.dbo.tbCashORMaster" name billing.tbCashORMaster. Identifiers are never quoted, so the
// server folds the object's case.

// The statement with every "DB..object" and "DB.dbo.object" of the six hospital databases
// rewritten as "db.object". Quoted literals, quoted identifiers and comments are left as they are.
QString MapObjectNames(const QString &statement);

// A table, view or procedure name ("object", "db.object", "DB..object", "DB.dbo.object") in its
// server form. Anything else raises DatabaseStatement, so that a name can never change what a
// statement does.
QString ObjectName(const QString &name);

} // namespace Database
