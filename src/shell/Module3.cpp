#include "shell/Module3.h"

#include "platform/FormEvents.h"
#include "platform/RuntimeError.h"

namespace Module3 {

void SendKeys(const QString &keys, bool)
{
    if (keys.compare(QLatin1String("{Tab}"), Qt::CaseInsensitive) != 0)
        throw RuntimeError(RuntimeError::InvalidProcedureCall,
                           RuntimeError::standardMessage(RuntimeError::InvalidProcedureCall));
    FormEvents::sendTab();
}

} // namespace Module3
