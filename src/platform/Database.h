#pragma once

// The database layer: connections, their results and transactions, over Qt SQL and PostgreSQL.
#include "platform/Connection.h"
#include "platform/ConnectionSettings.h"
#include "platform/ObjectNames.h"
#include "platform/Recordset.h"
#include "platform/RuntimeError.h"
#include "platform/TransactionGuard.h"
