#pragma once

#include <QString>

namespace Module3 {

// "{Tab}" (any case) moves the focus on after the current handler returns, through the field
// checks as a typed Tab does; the program never sends keystrokes to the operating system, so any
// other key text is refused with error 5.
void SendKeys(const QString &keys, bool wait = false);

} // namespace Module3
