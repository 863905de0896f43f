#pragma once
// What assistive technology sees of our popup menus: the window as a menu
// and each shown item as a menu item with its caption, its access letter and
// a press action that chooses it as Enter would. Qt asks for these through a
// factory; the window tells when it shows, hides or goes, and when its
// selection moves, so that no item is reached through a list that changed.

namespace veilix {

class PopupMenuWindow;

// Idempotent; before the first window can be asked for.
void InstallMenuAccessibility();

void AccessibleMenuShown(PopupMenuWindow& window);
void AccessibleMenuHidden(PopupMenuWindow& window);
// From the window's destructor, while its members still stand.
void AccessibleMenuGone(PopupMenuWindow& window);
// Announces the newly selected item (none: -1) where anyone listens.
void AccessibleSelectionMoved(PopupMenuWindow& window, int from, int to);

}  // namespace veilix
