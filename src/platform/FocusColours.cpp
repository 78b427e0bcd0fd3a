/*
 * Turns focus states into background colours: ColourNumber gives a state's colour number as text,
 * and Paint resolves a number through colourOf and writes it into the field's Base colour (and a
 * fixed list's Button colour) for the active and inactive groups only.
 */
#include "platform/FocusColours.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QWidget>

namespace FocusColours {

namespace {

const qint32 Focused = 0xFFFF00;
// The high bit makes this negative as a qint32, so colourOf resolves it from the palette.
const qint32 WindowBackground = qint32(0x80000005u);

QColor colourOf(qint32 number, const QWidget *field)
{
    if (number < 0)
        return QApplication::palette(field).color(QPalette::Base);
    // Low byte is red, then green, then blue; for example 0x0000FF gives red 255, green 0, blue 0.
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

} // namespace

QString ColourNumber(int state)
{
    return QString::number(state == 1 ? Focused : WindowBackground);
}

void Paint(QWidget *field, qint32 number)
{
    const QColor colour = colourOf(number, field);
    QPalette palette = field->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, colour);
        if (auto *list = qobject_cast<QComboBox *>(field); list && !list->isEditable())
            palette.setColor(group, QPalette::Button, colour);
    }
    field->setPalette(palette);
}

} // namespace FocusColours
