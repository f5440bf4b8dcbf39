// The "More actions" menu and the catalogue of pinnable actions on their
// own: which places show, in what groups, under which names in the four
// languages, and how the open menu looks and answers the pointer.

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <string>
#include <vector>

#include "cashier/features/pos/presentation/panels/app_bar_action.h"
#include "cashier/features/pos/presentation/panels/terminal_overflow_menu.h"
#include "cashier/l10n/app_localizations.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {
namespace {

// Returned by reference because the options built below keep its address.
const AppLocalizations& en() {
  return lookupAppLocalizations({"en", std::nullopt});
}

// The order matters: the translation tables below are indexed by position in this list.
const AppLocale kLocales[] = {
    {"en", std::nullopt}, {"ru", std::nullopt}, {"uz", std::nullopt}, {"uz", "Cyrl"}};

// The places as "label" rows, a divider as "|".
std::vector<std::string> drawn(const TerminalOverflowMenu::Options& options) {
  // A place carries the divider that stands before it, so the mark is written ahead of its label.
  std::vector<std::string> out;
  for (const auto& place : TerminalOverflowMenu::visiblePlaces(options)) {
    if (place.dividerBefore) out.emplace_back("|");
    out.push_back(place.label.toStdString());
  }
  return out;
}

using Slot = std::function<void()> TerminalOverflowMenuOptions::*;
using O = TerminalOverflowMenuOptions;

// Every place given, in the table's order.
const std::vector<Slot> kAllSlots{
    &O::onBills,        &O::onComment,    &O::onTakeaway, &O::onMoveTable,  &O::onWaiter,
    &O::onCustomer,     &O::onSplit,      &O::onDiscount, &O::onGuestCount, &O::onPrint,
    &O::onDetails,      &O::onCancel,     &O::onClear,    &O::onScan,       &O::onShift,
    &O::onMenuSettings, &O::onCloseShift, &O::onLogOut};

// The localizations are stored by address, so the object passed in must outlive the options and
// whatever is built from them.
O optionsWith(const std::vector<Slot>& given, bool compact = false,
              const AppLocalizations& l10n = en()) {
  O options;
  options.l10n = &l10n;
  options.billsLabel = QStringLiteral("Bills");
  options.compact = compact;
  // Setting a callback is what makes a place visible; one left empty hides it. The callbacks do
  // nothing, as these tests never choose a place.
  for (Slot slot : given) options.*slot = [] {};
  return options;
}

TEST(OverflowMenuPlaces, HiddenPlacesHandTheirGroupsDividerOnAndNoneStandsFirstOrTwice) {
  // The callbacks of an order that can be looked at but not changed: nothing that edits, cancels
  // or clears it.
  const std::vector<Slot> readOnly{&O::onBills, &O::onPrint,        &O::onDetails,    &O::onScan,
                                   &O::onShift, &O::onMenuSettings, &O::onCloseShift, &O::onLogOut};
  struct Case {
    const char* name;
    std::vector<Slot> given;
    bool compact;
    std::vector<std::string> rows;
  };
  // Cancel opens the second group and Shift the last. When Cancel is hidden, its divider passes to
  // the next visible place of the group: to Clear after Comment, or to Scan in the read-only
  // order. With nothing before the group the divider is dropped. The compact form leaves out the
  // last group together with its divider, so a menu of Shift and Log out becomes empty.
  const std::vector<Case> cases{
      {"a read-only order at a table, pre-receipts on, not a waiter",
       readOnly,
       false,
       {"Bills", "Print", "Details", "|", "Scan", "|", "Shift", "Menu settings", "Close shift",
        "Log out"}},
      {"the same in compact form", readOnly, true, {"Bills", "Print", "Details", "|", "Scan"}},
      {"nothing before Cancel",
       {&O::onCancel, &O::onClear, &O::onScan},
       false,
       {"Cancel", "Clear", "Scan"}},
      {"a hidden group start before Clear",
       {&O::onComment, &O::onClear},
       false,
       {"Comment", "|", "Clear"}},
      {"only the last group", {&O::onShift, &O::onLogOut}, false, {"Shift", "Log out"}},
      {"only the last group, compact", {&O::onShift, &O::onLogOut}, true, {}},
      {"nothing", {}, false, {}},
      {"everything",
       kAllSlots,
       false,
       {"Bills",       "Comment",       "Takeaway",    "Move table",
        "Waiter",      "Customer",      "Split",       "Discount / Markup",
        "Guest count", "Print",         "Details",     "|",
        "Cancel",      "Clear",         "Scan",        "|",
        "Shift",       "Menu settings", "Close shift", "Log out"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = drawn(optionsWith(c.given, c.compact));
    EXPECT_EQ(rows, c.rows);
    // These rules are checked apart from the expected rows, so a new case with a mistake in its
    // table would still be caught.
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i] != "|") continue;
      EXPECT_GT(i, 0U) << "a divider first";
      EXPECT_NE(rows[i - 1], "|") << "two dividers in a row";
      EXPECT_LT(i + 1, rows.size()) << "a divider last";
    }
  }
  // Danger is drawn on the two order-ending places and on closing the shift.
  std::vector<std::string> danger;
  for (const auto& place : TerminalOverflowMenu::visiblePlaces(optionsWith(kAllSlots))) {
    if (place.danger) danger.push_back(place.label.toStdString());
  }
  EXPECT_EQ(danger, (std::vector<std::string>{"Cancel", "Clear", "Close shift"}));
}

TEST(OverflowMenuPlaces, EveryPlaceIsNamedInTheFourLanguages) {
  // The bills place takes the terminal's label; the rest, in the table's order.
  const std::vector<std::vector<const char*>> table{
      {"Comment", "Комментарий", "Izoh", "Изоҳ"},
      {"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"},
      {"Move table", "Перенести стол", "Stolni ko'chirish", "Столни кўчириш"},
      {"Waiter", "Официант", "Ofitsant", "Официант"},
      {"Customer", "Клиент", "Mijoz", "Мижоз"},
      {"Split", "Разделить", "Bo'lish", "Бўлиш"},
      {"Discount / Markup", "Скидка / Наценка", "Chegirma / Ustama", "Чегирма / Устама"},
      {"Guest count", "Количество гостей", "Mehmonlar soni", "Меҳмонлар сони"},
      {"Print", "Печать", "Chop etish", "Чоп этиш"},
      {"Details", "Детали", "Tafsilot", "Тафсилот"},
      {"Cancel", "Отмена", "Bekor qilish", "Бекор қилиш"},
      {"Clear", "Очистить", "Tozalash", "Тозалаш"},
      {"Scan", "Сканировать", "Skan", "Скан"},
      {"Shift", "Смена", "Smena", "Смена"},
      {"Menu settings", "Настройки меню", "Menyu sozlamalari", "Меню созламалари"},
      {"Close shift", "Закрыть смену", "Smenani yopish", "Сменани ёпиш"},
      {"Log out", "Выйти", "Chiqish", "Чиқиш"},
  };
  const char* moreActions[] = {"More actions", "Другие действия", "Boshqa amallar",
                               "Бошқа амаллар"};
  for (size_t language = 0; language < std::size(kLocales); ++language) {
    SCOPED_TRACE(kLocales[language].languageCode +
                 kLocales[language].scriptCode.value_or(std::string()));
    const AppLocalizations& l10n = lookupAppLocalizations(kLocales[language]);
    O options = optionsWith(kAllSlots, false, l10n);
    // The same label is passed in each language, which shows that the menu takes it as given and
    // does not translate it.
    options.billsLabel = QStringLiteral("given");
    const auto places = TerminalOverflowMenu::visiblePlaces(options);
    // The extra one is the bills place, which comes first and has no row in the table. Hence also
    // the shift by one below: table row 0, Comment, is compared with place 1.
    ASSERT_EQ(places.size(), table.size() + 1);
    EXPECT_EQ(places.front().label, QStringLiteral("given"));
    for (size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(places[i + 1].label, QString::fromUtf8(table[i][language]));
    }
    // The button is never shown; building it is enough to set its tooltip.
    TerminalOverflowMenu button(options);
    EXPECT_EQ(button.toolTip(), QString::fromUtf8(moreActions[language]));
  }
}

TEST(AppBarActions, TheCatalogueIsNamedInTheFourLanguagesAndAnUnknownIdByItself) {
  // The first column is the id, so the names start at column 1 and the language index is shifted
  // by one.
  const std::vector<std::vector<const char*>> table{
      {"discount", "Discount", "Скидка", "Chegirma", "Чегирма"},
      {"split", "Split", "Разделить", "Bo'lish", "Бўлиш"},
      {"note", "Note", "Примечание", "Eslatma", "Эслатма"},
      {"details", "Details", "Детали", "Tafsilot", "Тафсилот"},
      {"move_table", "Move table", "Перенести стол", "Stolni ko'chirish", "Столни кўчириш"},
      {"change_waiter", "Waiter", "Официант", "Ofitsant", "Официант"},
      {"attach_customer", "Customer", "Клиент", "Mijoz", "Мижоз"},
      {"print", "Print", "Печать", "Chop etish", "Чоп этиш"},
      {"cancel_order", "Cancel", "Отмена", "Bekor qilish", "Бекор қилиш"},
  };
  const auto& catalogue = AppBarAction::all();
  // An ASSERT, because the loop below indexes the catalogue by the table's length.
  ASSERT_EQ(catalogue.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    const QString id = QString::fromUtf8(table[i][0]);
    SCOPED_TRACE(table[i][0]);
    EXPECT_EQ(catalogue[i].id, id) << "the catalogue's order";
    ASSERT_NE(AppBarAction::find(id), nullptr);
    // Looking up by id must lead to the same entry as the position in the list, compared here by
    // icon.
    EXPECT_EQ(AppBarAction::find(id)->icon, catalogue[i].icon);
    for (size_t language = 0; language < std::size(kLocales); ++language) {
      EXPECT_EQ(AppBarAction::label(id, lookupAppLocalizations(kLocales[language])),
                QString::fromUtf8(table[i][language + 1]));
    }
  }
  // Ids match exactly: "Note" differs from "note" by case, and "cancel-order" from "cancel_order"
  // by its hyphen. An id without an entry is shown as its own label, whatever the language.
  for (const char* unknown : {"bogus", "", "Note", "cancel-order"}) {
    EXPECT_EQ(AppBarAction::find(QString::fromUtf8(unknown)), nullptr) << unknown;
    for (const AppLocale& locale : kLocales) {
      EXPECT_EQ(AppBarAction::label(QString::fromUtf8(unknown), lookupAppLocalizations(locale)),
                QString::fromUtf8(unknown));
    }
  }
}

// Gives the menu button a real window to open over. One button lives at a time: open() replaces
// it, and TearDown deletes it while its parent window still exists. Deleting a child takes it out
// of its parent, so the window does not delete it again.
class OverflowMenuLook : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_kit::AppTheme::light().applyTo(&window);
    // Inside the offscreen screen, so that the menu has room under the button.
    window.resize(760, 600);
  }
  void TearDown() override {
    delete menu;
    window.hide();
    // Lets the closing of the windows finish, so that leftover events do not reach the next test.
    test_support::waitUntilQuiet();
  }

  QWidget* open(O options) {
    // Removes the button of an earlier call; on the first call the pointer is null and delete does
    // nothing.
    delete menu;
    menu = new TerminalOverflowMenu(std::move(options), &window);
    // In the 760 pixel window the button spans 704 to 744, so it sits 16 pixels from the right
    // edge with its bottom at 52.
    menu->setGeometry(window.width() - 56, 12, 40, 40);
    window.show();
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value. After a
    // failure the returned popup may therefore be null.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(menu, Qt::LeftButton);
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return menu->popup() != nullptr && menu->popup()->isVisible(); }));
    return menu->popup();
  }

  QWidget window;
  TerminalOverflowMenu* menu = nullptr;
};

TEST_F(OverflowMenuLook, RowsAndDividersKeepTheirHeightsUnderTheButtonAndHoverEases) {
  const std::vector<Slot> readOnly{&O::onBills, &O::onPrint,        &O::onDetails,    &O::onScan,
                                   &O::onShift, &O::onMenuSettings, &O::onCloseShift, &O::onLogOut};
  struct Case {
    const char* screenshot;
    std::vector<Slot> given;
    bool compact;
    int rows;
    int dividers;
  };
  // The full menu has 18 places. Compact drops the four of the last group and one divider, leaving
  // 14 and 1; in the read-only menu the same step goes from 8 to 4.
  const std::vector<Case> cases{{"overflow_menu_editable_full", kAllSlots, false, 18, 2},
                                {"overflow_menu_editable_compact", kAllSlots, true, 14, 1},
                                {"overflow_menu_read_only_full", readOnly, false, 8, 2},
                                {"overflow_menu_read_only_compact", readOnly, true, 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenshot);
    QWidget* popup = open(optionsWith(c.given, c.compact));
    const auto rows = popup->findChildren<QWidget*>(QStringLiteral("overflow-menu-place"));
    const auto dividers = popup->findChildren<QWidget*>(QStringLiteral("overflow-menu-divider"));
    EXPECT_EQ(rows.size(), c.rows);
    EXPECT_EQ(dividers.size(), c.dividers);
    for (QWidget* row : rows) EXPECT_EQ(row->height(), 48);
    for (QWidget* divider : dividers) EXPECT_EQ(divider->height(), 9);
    EXPECT_GE(popup->width(), 200);
    EXPECT_LE(popup->width(), 260);
    // The point 8 pixels below the button's bottom right corner, in screen coordinates like the
    // popup's own geometry. The popup hangs from it by its top right corner.
    const QPoint under = menu->mapToGlobal(QPoint(menu->width(), menu->height() + 8));
    EXPECT_EQ(popup->geometry().top(), under.y());
    // QRect::right() is left + width - 1, one pixel short of the real edge, so one is added.
    EXPECT_EQ(popup->geometry().right() + 1, under.x());
    test_support::saveScreenshot(*popup, c.screenshot);
  }

  // The pointer over a row eases its tint in over 200 ms and out again.
  QWidget* popup = open(optionsWith(kAllSlots));
  QWidget* row = popup->findChildren<QWidget*>(QStringLiteral("overflow-menu-place")).front();
  // The animation is found by its object name among the row's children, so renaming it in the menu
  // breaks this lookup.
  auto* motion = row->findChild<QVariantAnimation*>(QStringLiteral("overflow-menu-hover"));
  ASSERT_NE(motion, nullptr);
  EXPECT_EQ(motion->duration(), 200);
  // The event is made by hand, so the test does not depend on where the pointer really is. It
  // takes the local, the window and the screen position.
  QEnterEvent enter(QPointF(5, 5), row->mapToGlobal(QPointF(5, 5)),
                    row->mapToGlobal(QPointF(5, 5)));
  QCoreApplication::sendEvent(row, &enter);
  // sendEvent delivers before it returns, so the animation must already be running here.
  EXPECT_EQ(motion->state(), QAbstractAnimation::Running);
  EXPECT_EQ(motion->endValue().toDouble(), 1.0);
  EXPECT_TRUE(
      test_support::waitUntil([&] { return motion->state() == QAbstractAnimation::Stopped; }));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(row, &leave);
  // Leaving turns the same animation back towards zero. Its target is checked straight away,
  // without waiting for the tint to fade.
  EXPECT_EQ(motion->endValue().toDouble(), 0.0);
}

}  // namespace
}  // namespace cashier
