/*
 * Registers a Qt accessibility factory that presents each FormWidget as a widget with the window
 * role; for any other object it returns null, so Qt looks elsewhere.
 */
#include "platform/forms/form_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/forms/form_widget.h"

namespace veilix {

namespace {
QAccessibleInterface* FormFactory(const QString&, QObject* object) {
    auto* widget = dynamic_cast<FormWidget*>(object);
    return widget ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}
}  // namespace

void InstallFormAccessibility() {
    // The static's initializer runs once, so repeated calls register the factory only once.
    static const bool installed = (QAccessible::installFactory(&FormFactory), true);
    (void)installed;
}

}  // namespace veilix
