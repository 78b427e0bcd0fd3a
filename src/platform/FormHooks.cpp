/*
 * Keeps a process-wide map from widget to its FormHooks, filled by the constructor and emptied by
 * the destructor, so find is one hash look-up and of makes hooks only on demand; findAbove and
 * formOf climb the parent chain.
 */
#include "FormHooks.h"

#include <QHash>

namespace {

QHash<const QWidget *, FormHooks *> &registry()
{
    static QHash<const QWidget *, FormHooks *> hooks;
    return hooks;
}

} // namespace

FormHooks::FormHooks(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
    registry().insert(widget, this);
}

FormHooks::~FormHooks()
{
    registry().remove(m_widget);
}

FormHooks *FormHooks::of(QWidget *widget)
{
    if (FormHooks *hooks = find(widget))
        return hooks;
    return new FormHooks(widget);
}

FormHooks *FormHooks::find(const QWidget *widget)
{
    return registry().value(widget);
}

FormHooks *FormHooks::findAbove(const QWidget *widget, bool (*has)(const FormHooks &))
{
    // Starts at the parent, not the widget itself, and stops once the window has been checked.
    for (const QWidget *w = widget; !w->isWindow() && (w = w->parentWidget());) {
        if (FormHooks *hooks = find(w); hooks && has(*hooks))
            return hooks;
    }
    return nullptr;
}

QWidget *formOf(QWidget *widget)
{
    while (!widget->isWindow() && widget->windowType() != Qt::SubWindow && widget->parentWidget())
        widget = widget->parentWidget();
    return widget;
}
