#include "shell/Module1.h"

namespace Module1 {

Database::Connection gConnection;
QString gServerDate;

} // namespace Module1
