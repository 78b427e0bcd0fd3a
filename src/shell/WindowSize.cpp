#include "shell/Module1.h"

#include "platform/RuntimeError.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "platform/VBValue.h"

#include <QWidget>
#include <cmath>
#include <functional>

namespace Module1 {

namespace {

const QString section = QStringLiteral("WindowSize");

constexpr int Normal = 0, Minimized = 1, Maximized = 2;

// Sizes are stored in twips as the original stored them.
int toTwips(const QWidget *window, int pixels)
{
    return Twips::FromPixels(pixels, window->logicalDpiX());
}

// A stored size or place no window can take is refused as too large.
int toPixels(const QWidget *window, double twips)
{
    const double pixels = twips * window->logicalDpiX() / Twips::PerInch;
    if (!(std::abs(pixels) <= QWIDGETSIZE_MAX))
        throw RuntimeError(RuntimeError::Overflow, RuntimeError::standardMessage(RuntimeError::Overflow));
    return Twips::ToPixels(twips, window->logicalDpiX());
}

double storedValue(const QWidget *window, const char *suffix)
{
    return VB::Val(SettingsStore::GetSetting(section, window->windowTitle() + QLatin1String(suffix)));
}

// A stored value that cannot be read or applied leaves the window as it was for that value; the
// next one is still restored.
void restoreStep(const std::function<void()> &step)
{
    try {
        step();
    } catch (const RuntimeError &) {
    }
}

void saveValue(const QWidget *window, const char *suffix, int value)
{
    SettingsStore::SaveSetting(section, window->windowTitle() + QLatin1String(suffix), QString::number(value));
}

int stateOf(const QWidget *window)
{
    if (window->isMinimized())
        return Minimized;
    return window->isMaximized() ? Maximized : Normal;
}

// A window whose size cannot be changed by its user keeps its designed size.
bool isFixedSize(const QWidget *window)
{
    return window->minimumSize() == window->maximumSize();
}

} // namespace

void SaveWindowSize(QWidget *window)
{
    const QRect frame = window->frameGeometry();
    saveValue(window, " Width", toTwips(window, window->width()));
    saveValue(window, " Height", toTwips(window, window->height()));
    saveValue(window, " Left", toTwips(window, frame.left()));
    saveValue(window, " Top", toTwips(window, frame.top()));
    const int state = stateOf(window);
    if (state != Minimized)
        saveValue(window, " WinState", state);
}

void RestoreWindowSize(QWidget *window)
{
    if (!isFixedSize(window)) {
        restoreStep([window] {
            const double width = storedValue(window, " Width");
            if (width > 0)
                window->resize(toPixels(window, width), window->height());
        });
        restoreStep([window] {
            const double height = storedValue(window, " Height");
            if (height > 0)
                window->resize(window->width(), toPixels(window, height));
        });
    }
    restoreStep([window] {
        const double left = storedValue(window, " Left");
        if (left != 0)
            window->move(toPixels(window, left), window->pos().y());
    });
    restoreStep([window] {
        const double top = storedValue(window, " Top");
        if (top != 0)
            window->move(window->pos().x(), toPixels(window, top));
    });
    // A window stored minimised comes back maximised rather than hidden in the task bar; a state
    // the window does not know is skipped.
    restoreStep([window] {
        const double state = storedValue(window, " WinState");
        if (state == Minimized || state == Maximized)
            window->setWindowState(window->windowState() | Qt::WindowMaximized);
    });
}

} // namespace Module1
