/*
 * Key helpers for handlers. SendKeys accepts only {Tab} and passes it to FormEvents::sendTab.
 * EnterAsTab and UpperCase rewrite a key code in place.
 */
#include "shell/Module3.h"

#include "platform/FormEvents.h"
#include "platform/KeyCodes.h"
#include "platform/RuntimeError.h"

namespace Module3 {

void SendKeys(const QString &keys, bool)
{
    // The wait flag is ignored, and "{Tab}" is compared without regard to case.
    if (keys.compare(QLatin1String("{Tab}"), Qt::CaseInsensitive) != 0)
        throw RuntimeError(RuntimeError::InvalidProcedureCall,
                           RuntimeError::standardMessage(RuntimeError::InvalidProcedureCall));
    FormEvents::sendTab();
}

bool EnterAsTab(int &keyAscii)
{
    if (keyAscii != vbKeyReturn)
        return false;
    keyAscii = 0;
    SendKeys(QStringLiteral("{Tab}"));
    return true;
}

int UpperCase(int keyAscii)
{
    // Codes 32 and below (space and control keys) pass unchanged; 97 ("a") becomes 65 ("A").
    return keyAscii > 32 ? QChar(keyAscii).toUpper().unicode() : keyAscii;
}

} // namespace Module3
