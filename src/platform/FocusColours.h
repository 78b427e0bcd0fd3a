#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The colours a field shows as it gains and loses the focus. Colour numbers are in the window
// system's blue-green-red order; a negative number names a system colour, of which the windows
// use the window background alone.
namespace FocusColours {

// The colour number of a focus state: 1 is focused, anything else the window background.
QString ColourNumber(int state);

// Paints the field's active and inactive background (and a fixed list's button) in the colour
// number, so that a disabled field still looks disabled.
void Paint(QWidget *field, qint32 number);

} // namespace FocusColours
