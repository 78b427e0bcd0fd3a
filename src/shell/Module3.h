#pragma once

#include <QString>

namespace Module3 {

// "{Tab}" (any case) moves the focus on after the current handler returns, through the field
// checks as a typed Tab does; the program never sends keystrokes to the operating system, so any
// other key text is refused with error 5.
void SendKeys(const QString &keys, bool wait = false);

// A key press handler's Enter moves on to the next field as a Tab does and reaches the field no
// more; any other key is left as it is. True when the key was Enter.
bool EnterAsTab(int &keyAscii);
// A typed character in upper case; control keys (Enter, Backspace) as they are.
int UpperCase(int keyAscii);

} // namespace Module3
