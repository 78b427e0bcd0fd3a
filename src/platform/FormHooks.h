#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// What the form-event layer keeps for one widget: the handlers a window registered on a control,
// and, on a form (a window or an MDI sub-window), the focus state of its controls. It is a child
// of its widget so that it goes away with it; widgets without any stay without one, which keeps
// the look-up done for every input event cheap.
class FormHooks : public QObject
{
public:
    // The hooks of a widget, made on first use.
    static FormHooks *of(QWidget *widget);
    // The hooks of a widget, or nullptr when it has none.
    static FormHooks *find(const QWidget *widget);
    // The nearest widget above `widget` (up to its window) whose hooks satisfy `has`.
    static FormHooks *findAbove(const QWidget *widget, bool (*has)(const FormHooks &));

    ~FormHooks() override;

    // Handlers of a control (or, on a window, its key preview).
    std::function<void(bool &cancel)> validate;
    bool causesValidation = true;
    std::function<void()> gotFocus;
    std::function<void()> lostFocus;
    std::function<void()> click;
    std::function<void(int &keyCode, Qt::KeyboardModifiers shift)> keyDown;
    std::function<void(int &keyAscii)> keyPress;

    // State of a form: the field whose check is due before a validating control takes the focus,
    // and the control that has had GotFocus without LostFocus yet.
    QPointer<QWidget> validatedFrom;
    QPointer<QWidget> focused;

private:
    explicit FormHooks(QWidget *widget);

    const QWidget *m_widget;
};

// The form a widget belongs to: its window, or the MDI sub-window it sits in.
QWidget *formOf(QWidget *widget);
