// What assistive technology reads of the sheet and its popup menu through
// Qt's accessibility interfaces: the sheet as a window named by its caption,
// the open menu as a menu of its shown items with their access letters, the
// current item following the arrows, an item chosen by its press action, and
// no item interface outliving the opening it was made for.
#include <QAccessible>

#include <string>
#include <vector>

#include "platform/menus/menu.h"
#include "stencil_gui.h"

namespace veilix::gui {
namespace {

struct ItemSeen {
    QAccessible::Role role;
    QString name;
    QString accelerator;
    friend bool operator==(const ItemSeen&, const ItemSeen&) = default;
};

void PrintTo(const ItemSeen& item, std::ostream* os) {
    *os << "{role " << item.role << ", " << item.name.toStdString() << ", " << item.accelerator.toStdString() << "}";
}

std::vector<ItemSeen> ItemsOf(QAccessibleInterface& menu) {
    std::vector<ItemSeen> items;
    for (int i = 0; i < menu.childCount(); ++i) {
        QAccessibleInterface* item = menu.child(i);
        if (!item) {
            ADD_FAILURE() << "no interface for child " << i;
            continue;
        }
        EXPECT_EQ(item->parent(), &menu);
        EXPECT_EQ(menu.indexOfChild(item), i);
        items.push_back({item->role(), item->text(QAccessible::Name), item->text(QAccessible::Accelerator)});
    }
    return items;
}

QAccessibleInterface* ChildNamed(QAccessibleInterface& menu, const QString& name) {
    for (int i = 0; i < menu.childCount(); ++i)
        if (menu.child(i) && menu.child(i)->text(QAccessible::Name) == name) return menu.child(i);
    return nullptr;
}

// The items that call themselves current, focused and selected, and the one
// the menu names as its focus child, if any.
struct Current {
    std::vector<QString> items;
    QString focusChild;
    friend bool operator==(const Current&, const Current&) = default;
};

void PrintTo(const Current& current, std::ostream* os) {
    *os << "{";
    for (const QString& item : current.items) *os << item.toStdString() << "; ";
    *os << "focus child " << current.focusChild.toStdString() << "}";
}

Current CurrentOf(QAccessibleInterface& menu) {
    Current current;
    for (int i = 0; i < menu.childCount(); ++i) {
        const QAccessible::State state = menu.child(i)->state();
        if (state.focused && state.selected) current.items.push_back(menu.child(i)->text(QAccessible::Name));
    }
    if (QAccessibleInterface* child = menu.focusChild()) current.focusChild = child->text(QAccessible::Name);
    return current;
}

// A key into the open menu, handled before this returns.
void TypeInto(QWidget& menu, const Key& key) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        qt_handleKeyEvent(menu.windowHandle(), type, key.code, Qt::NoModifier, key.text, false, 1);
    QCoreApplication::processEvents();
}

using MenuAccessibility = StencilGui;

TEST_F(MenuAccessibility, SheetIsAWindowNamedByItsCaption) {
    QAccessibleInterface* sheet = QAccessible::queryAccessibleInterface(Form1->NativeWidget());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->role(), QAccessible::Window);
    EXPECT_EQ(sheet->text(QAccessible::Name), "Hide");
}

// Names drop the "&" that marks the access letter; "Add Circle" has none.
TEST_F(MenuAccessibility, OpenMenuIsAMenuOfItsShownItemsWithTheirLetters) {
    QAccessible::Role role = QAccessible::NoRole;
    std::vector<ItemSeen> items;
    ASSERT_TRUE(OpenMenu({kEscape}, [&](QWidget& menu) {
        QAccessibleInterface* open = QAccessible::queryAccessibleInterface(&menu);
        ASSERT_NE(open, nullptr);
        role = open->role();
        items = ItemsOf(*open);
    }));
    EXPECT_EQ(role, QAccessible::PopupMenu);
    const std::vector<ItemSeen> expected{{QAccessible::MenuItem, "Add Rectangle", "R"},
                                         {QAccessible::MenuItem, "Add Circle", ""},
                                         {QAccessible::MenuItem, "Add Ellipse", "E"},
                                         {QAccessible::MenuItem, "Close", "C"}};
    EXPECT_EQ(items, expected);
}

// Each step of the arrows makes the item it lands on the current one and the
// one it leaves no longer so. Offscreen, Qt has no bridge to carry the events
// that announce it; the end-to-end test hears them over AT-SPI.
TEST_F(MenuAccessibility, ArrowsMoveTheCurrentItem) {
    std::vector<Current> seen;
    ASSERT_TRUE(OpenMenu({kEscape}, [&](QWidget& menu) {
        QAccessibleInterface* open = QAccessible::queryAccessibleInterface(&menu);
        ASSERT_NE(open, nullptr);
        seen.push_back(CurrentOf(*open));
        for (const Key& key : {kDown, kDown, kUp, kUp}) {
            TypeInto(menu, key);
            seen.push_back(CurrentOf(*open));
        }
    }));
    // Up from the first item wraps to the last.
    const std::vector<Current> expected{{{}, ""},
                                        {{"Add Rectangle"}, "Add Rectangle"},
                                        {{"Add Circle"}, "Add Circle"},
                                        {{"Add Rectangle"}, "Add Rectangle"},
                                        {{"Close"}, "Close"}};
    EXPECT_EQ(seen, expected);
}

// The press action goes the way Enter goes: the menu closes and the command
// adds the circle's hole (lime in its middle, black in its corner).
TEST_F(MenuAccessibility, PressActionChoosesTheItem) {
    const std::size_t before = Form1->Controls().size();
    QStringList actions;
    ASSERT_TRUE(OpenMenu({}, [&](QWidget& menu) {
        QAccessibleInterface* open = QAccessible::queryAccessibleInterface(&menu);
        ASSERT_NE(open, nullptr);
        QAccessibleInterface* circle = ChildNamed(*open, "Add Circle");
        ASSERT_NE(circle, nullptr);
        ASSERT_NE(circle->actionInterface(), nullptr);
        actions = circle->actionInterface()->actionNames();
        circle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The choice comes from the queue, as a key's would.
        ProcessEvents();
        if (!QApplication::activePopupWidget()) return;
        ADD_FAILURE() << "the press action left the menu open";
        menu.hide();
    }));
    EXPECT_EQ(actions, QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(Form1->Controls().size(), before + 1);
    EXPECT_EQ(Form1->Controls().back()->Width(), 100);
    Form1->UpdateFrame();
    EXPECT_TRUE(Form1->IsKeyedAt({50, 100}));
    EXPECT_FALSE(Form1->IsKeyedAt({2, 52}));
}

// The window is kept between openings with its items renewed: the items of
// one opening are gone once it closes, and the next opening lists what it
// shows then.
TEST_F(MenuAccessibility, ItemsOfAnOpeningAreGoneOnceItCloses) {
    QAccessibleInterface* menuSeen = nullptr;
    QAccessible::Id firstItem = 0;
    ASSERT_TRUE(OpenMenu({kEscape}, [&](QWidget& menu) {
        menuSeen = QAccessible::queryAccessibleInterface(&menu);
        ASSERT_NE(menuSeen, nullptr);
        ASSERT_NE(menuSeen->child(0), nullptr);
        firstItem = QAccessible::uniqueId(menuSeen->child(0));
    }));
    EXPECT_EQ(menuSeen->childCount(), 0);
    EXPECT_EQ(QAccessible::accessibleInterface(firstItem), nullptr);

    Form1->AddCircle1->Visible = false;
    std::vector<ItemSeen> items;
    ASSERT_TRUE(OpenMenu({kEscape}, [&](QWidget& menu) {
        QAccessibleInterface* open = QAccessible::queryAccessibleInterface(&menu);
        EXPECT_EQ(open, menuSeen);
        items = ItemsOf(*open);
    }));
    const std::vector<ItemSeen> expected{{QAccessible::MenuItem, "Add Rectangle", "R"},
                                         {QAccessible::MenuItem, "Add Ellipse", "E"},
                                         {QAccessible::MenuItem, "Close", "C"}};
    EXPECT_EQ(items, expected);
}

}  // namespace
}  // namespace veilix::gui
