// The popup menu as assistive technology sees it (see the header). Items are
// no objects of Qt's, so their interfaces are registered with Qt's cache by
// hand: made when first asked for, and dropped whenever the window hides or
// goes, before the list they point into can change.
#include "platform/menus/popup_menu_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

#include <unordered_map>
#include <vector>

#include "platform/menus/menu.h"
#include "platform/menus/plain_menu_look.h"
#include "platform/menus/popup_menu_window.h"

namespace veilix {

namespace {

class MenuAccessible;

class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ItemAccessible(MenuAccessible& menu, PopupMenuWindow& window, int index);

    bool isValid() const override { return index_ < int(window_.ShownItems().size()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_.windowHandle(); }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    // None beyond the access letter, which the bridges read as the accelerator.
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const TMenuItem& Item() const { return *window_.ShownItems()[std::size_t(index_)]; }

    MenuAccessible& menu_;
    PopupMenuWindow& window_;
    const int index_;
};

class MenuAccessible : public QAccessibleWidget {
public:
    explicit MenuAccessible(PopupMenuWindow& window);
    ~MenuAccessible() override;

    int childCount() const override { return int(children_.size()); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // One child for each item the window shows now.
    void Shown();
    void Drop(bool announce);
    void Gone();
    void SelectionMoved(int from, int to);

private:
    PopupMenuWindow* window_;  // null once the window is going
    // Made on demand; owned by Qt's cache once registered.
    mutable std::vector<ItemAccessible*> children_;
};

// The menu interfaces that exist, so that the window's news reach them
// without making one that nobody asked for.
std::unordered_map<const PopupMenuWindow*, MenuAccessible*>& Made() {
    static std::unordered_map<const PopupMenuWindow*, MenuAccessible*> made;
    return made;
}

MenuAccessible* Existing(const PopupMenuWindow& window) {
    const auto found = Made().find(&window);
    return found == Made().end() ? nullptr : found->second;
}

void Announce(QAccessibleInterface* about, QAccessible::Event type) {
    QAccessibleEvent event(about, type);
    QAccessible::updateAccessibility(&event);
}

ItemAccessible::ItemAccessible(MenuAccessible& menu, PopupMenuWindow& window, int index)
    : menu_(menu), window_(window), index_(index) {}

QAccessibleInterface* ItemAccessible::parent() const { return &menu_; }

QString ItemAccessible::text(QAccessible::Text type) const {
    if (!isValid() || Item().IsLine()) return {};
    if (type == QAccessible::Name) return ShownCaption(Item().Caption);
    if (type == QAccessible::Accelerator && Item().AccessLetter())
        return QString(QChar::fromLatin1(Item().AccessLetter()));
    return {};
}

QRect ItemAccessible::rect() const {
    if (!isValid()) return {};
    const QRect r = window_.ItemRects()[std::size_t(index_)];
    return QRect(window_.mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role ItemAccessible::role() const {
    return isValid() && Item().IsLine() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State ItemAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const bool selectable = !Item().IsLine();
    state.focusable = state.selectable = selectable;
    state.focused = state.selected = selectable && index_ == window_.Selected();
    state.disabled = selectable && !Item().Enabled;
    state.checkable = Item().Checked || Item().RadioItem;
    state.checked = Item().Checked;
    state.hasPopup = window_.HasSubMenu(index_);
    return state;
}

void* ItemAccessible::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList ItemAccessible::actionNames() const {
    if (!isValid() || !window_.Choosable(index_)) return {};
    if (window_.HasSubMenu(index_)) return {showMenuAction(), pressAction()};
    return {pressAction()};
}

// Chosen from the queue, as a key press would be: the caller (a bridge
// answering over D-Bus) gets its answer first, and this interface is not
// dropped by the closing menu while it still runs.
void ItemAccessible::doAction(const QString& action) {
    if (!actionNames().contains(action)) return;
    PopupMenuWindow* window = &window_;
    const int index = index_;
    const TMenuItem* item = &Item();
    QTimer::singleShot(0, window, [window, index, item] {
        const auto& shown = window->ShownItems();
        // The menu may have closed, or opened again with other items.
        if (window->isVisible() && index < int(shown.size()) && shown[std::size_t(index)] == item)
            window->Choose(index);
    });
}

MenuAccessible::MenuAccessible(PopupMenuWindow& window)
    : QAccessibleWidget(&window, QAccessible::PopupMenu), window_(&window) {
    Made()[&window] = this;
    if (window.isVisible()) Shown();
}

MenuAccessible::~MenuAccessible() {
    Drop(false);
    if (window_) Made().erase(window_);
}

QAccessibleInterface* MenuAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    ItemAccessible*& made = children_[std::size_t(index)];
    if (!made) {
        made = new ItemAccessible(const_cast<MenuAccessible&>(*this), *window_, index);
        QAccessible::registerAccessibleInterface(made);
    }
    return made;
}

int MenuAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i] && children_[i] == child) return int(i);
    return -1;
}

QAccessibleInterface* MenuAccessible::childAt(int x, int y) const {
    if (!window_) return nullptr;
    const QPoint at = window_->mapFromGlobal(QPoint(x, y));
    const auto& rects = window_->ItemRects();
    for (int i = 0; i < childCount() && i < int(rects.size()); ++i)
        if (rects[std::size_t(i)].contains(at)) return child(i);
    return nullptr;
}

QAccessibleInterface* MenuAccessible::focusChild() const { return window_ ? child(window_->Selected()) : nullptr; }

void MenuAccessible::Shown() {
    Drop(false);
    children_.assign(window_->ShownItems().size(), nullptr);
}

void MenuAccessible::Drop(bool announce) {
    for (ItemAccessible* made : children_) {
        if (!made) continue;
        // Listeners that keep what they read forget it: its id may be reused.
        if (announce) Announce(made, QAccessible::ObjectDestroyed);
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    children_.clear();
}

void MenuAccessible::Gone() {
    Drop(false);
    Made().erase(window_);
    window_ = nullptr;
}

void MenuAccessible::SelectionMoved(int from, int to) {
    if (QAccessibleInterface* left = child(from)) Announce(left, QAccessible::SelectionRemove);
    if (QAccessibleInterface* now = child(to)) {
        Announce(now, QAccessible::Focus);
        Announce(now, QAccessible::Selection);
    }
}

QAccessibleInterface* MenuFactory(const QString&, QObject* object) {
    auto* window = dynamic_cast<PopupMenuWindow*>(object);
    return window ? new MenuAccessible(*window) : nullptr;
}

}  // namespace

void InstallMenuAccessibility() {
    static const bool installed = (QAccessible::installFactory(&MenuFactory), true);
    (void)installed;
}

void AccessibleMenuShown(PopupMenuWindow& window) {
    if (MenuAccessible* menu = Existing(window)) menu->Shown();
}

void AccessibleMenuHidden(PopupMenuWindow& window) {
    if (MenuAccessible* menu = Existing(window)) menu->Drop(true);
}

void AccessibleMenuGone(PopupMenuWindow& window) {
    if (MenuAccessible* menu = Existing(window)) menu->Gone();
}

void AccessibleSelectionMoved(PopupMenuWindow& window, int from, int to) {
    MenuAccessible* menu = Existing(window);
    // Where an assistive technology listens, the menu's interface is made now.
    if (!menu && QAccessible::isActive())
        menu = dynamic_cast<MenuAccessible*>(QAccessible::queryAccessibleInterface(&window));
    if (menu) menu->SelectionMoved(from, to);
}

}  // namespace veilix
