#include "FormKeys.h"

#include "FocusGate.h"
#include "FormHooks.h"
#include "KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <initializer_list>

namespace {

bool hasKeyDown(const FormHooks &hooks)
{
    return bool(hooks.keyDown);
}

bool hasKeyPress(const FormHooks &hooks)
{
    return bool(hooks.keyPress);
}

// The character KeyPress reports for a key: what it types, or Enter, Backspace and Esc; 0 for
// keys that type nothing and for keys held with Ctrl, Alt or Meta (commands, not typing).
char32_t typedCharacter(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Escape:
        return vbKeyEscape;
    default:
        break;
    }
    const QList<uint> text = event->text().toUcs4();
    return text.size() == 1 && text.front() >= 0x20 && text.front() != 0x7f ? char32_t(text.front()) : 0;
}

int keyOf(char32_t character)
{
    switch (character) {
    case vbKeyReturn:
        return Qt::Key_Return;
    case vbKeyBack:
        return Qt::Key_Backspace;
    case vbKeyEscape:
        return Qt::Key_Escape;
    default:
        return int(QChar::toUpper(character));
    }
}

} // namespace

namespace FormKeys {

bool keyPress(QWidget *widget, QKeyEvent *event, std::unique_ptr<QKeyEvent> &replacement)
{
    // Keys that a widget passes on to a part of itself arrive here again; only the key on its way
    // to the focused control raises the events.
    if (FocusGate::isTabKey(event) || widget != QApplication::focusWidget())
        return true;
    const QPointer<QWidget> target = widget;
    auto *button = qobject_cast<QPushButton *>(widget);
    // The form's key preview stands aside while a button has the focus, so that Enter clicks it.
    const QPointer<FormHooks> downPreview = button ? nullptr : FormHooks::findAbove(widget, hasKeyDown);
    const QPointer<FormHooks> pressPreview = button ? nullptr : FormHooks::findAbove(widget, hasKeyPress);
    const QPointer<FormHooks> own = FormHooks::find(widget);

    int keyCode = event->key() == Qt::Key_Enter ? int(Qt::Key_Return) : event->key();
    for (const QPointer<FormHooks> &hooks : {downPreview, own}) {
        if (hooks && hooks->keyDown) {
            const auto handler = hooks->keyDown;
            handler(keyCode, event->modifiers());
            if (keyCode == 0 || !target)
                return false;
        }
    }

    const char32_t typed = typedCharacter(event);
    int keyAscii = int(typed);
    if (typed) {
        for (const QPointer<FormHooks> &hooks : {pressPreview, own}) {
            if (hooks && hooks->keyPress) {
                const auto handler = hooks->keyPress;
                handler(keyAscii);
                if (keyAscii == 0 || !target)
                    return false;
            }
        }
    }

    if (button && keyCode == Qt::Key_Return) {
        button->click();
        return false;
    }
    if (char32_t(keyAscii) != typed) {
        const char32_t character = char32_t(keyAscii);
        replacement = std::make_unique<QKeyEvent>(QEvent::KeyPress, keyOf(character), event->modifiers(),
                                                  QString::fromUcs4(&character, 1), event->isAutoRepeat(),
                                                  event->count());
    }
    return true;
}

} // namespace FormKeys
