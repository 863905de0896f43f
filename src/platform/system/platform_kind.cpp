/*
 * Asks Qt once which platform plugin runs and derives what window shapes can do there.
 */
#include "platform/system/platform_kind.h"

#include <QGuiApplication>

namespace veilix {

namespace {
PlatformKind AskQt() {
    const QString name = QGuiApplication::platformName();
    if (name == QLatin1String("xcb")) return PlatformKind::X11;
    // The prefix covers each of Qt's Wayland plugin names.
    if (name.startsWith(QLatin1String("wayland"))) return PlatformKind::Wayland;
    if (name == QLatin1String("offscreen") || name == QLatin1String("minimal")) return PlatformKind::Headless;
    return PlatformKind::Other;
}
}  // namespace

// Decided once and cached by a static initialiser.
PlatformKind CurrentPlatform() {
    // Qt's platform is fixed once its application object exists.
    static const PlatformKind kind = AskQt();
    return kind;
}

bool WindowShapesSupported() { return CurrentPlatform() != PlatformKind::Headless; }

bool WindowShapesHidePixels() { return CurrentPlatform() != PlatformKind::Wayland; }

}  // namespace veilix
