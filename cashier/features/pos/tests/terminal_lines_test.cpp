/*
 * Drives the selected line's action bar the way a cashier does and checks the outcome in the
 * engine. A test puts an order in with openOrder(), shows the terminal, selects a line by
 * position, presses a button by name and, after waitForEngine(), reads the line back by id with
 * lineNow(). A reload from elsewhere is played by giving the engine a changed copy of the current
 * order while a dialog is open, then settling. The layout, locale and permissions are fixture
 * state, so a test sets them before rebuild().
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/panels/cart_line_actions.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "cashier/features/pos/tests/terminal_lines_fixture.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

using core::OrderStatus;

// --- Which actions a line gets ---------------------------------------------

TEST_F(LineActionsTest, EachKindOfLineGetsItsOwnActions) {
  // The combo fields set this line apart from a plain one: its bar keeps only the note and delete,
  // with no way to change its quantity or move it.
  core::OrderItem combo = lineOf("c", 20000);
  combo.comboId = "k1";
  combo.comboInstanceId = "i1";
  combo.comboName = "Lunch";
  core::OrderItem pending = lineOf("w", 0);
  pending.pendingWeigh = true;
  // This line has a guest and is takeaway at once; takeaway wins, so its expected buttons have no
  // move. The note is padded with spaces and still has to count as a note.
  core::OrderItem noted = lineOf("n", 5000, 1, 2, true);
  noted.note = "  no onion ";

  // The order counts, because buttons() is compared with the whole list and not searched for
  // single names.
  const std::vector<std::string> all = {
      "line-action-minus",    "line-action-plus", "line-action-keypad", "line-action-move",
      "line-action-takeaway", "line-action-note", "line-action-delete"};
  struct Case {
    const char* name;
    // The line's position in the order opened below, so the two lists must be changed together.
    size_t index;
    std::vector<std::string> buttons;
    std::string quantity;
  };
  // A weighed line has the weight button in place of the keypad, while pieces still to be weighed
  // have both: one for the count, one for the weight.
  const std::vector<Case> cases = {
      {"plain line of guest 1", 0, all, "2"},
      {"weighed line",
       1,
       {"line-action-minus", "line-action-plus", "line-action-weight", "line-action-move",
        "line-action-takeaway", "line-action-note", "line-action-delete"},
       "0.35 kg"},
      {"combo line", 2, {"line-action-note", "line-action-delete"}, "1"},
      {"pieces to weigh later",
       3,
       {"line-action-minus", "line-action-plus", "line-action-keypad", "line-action-weight",
        "line-action-move", "line-action-takeaway", "line-action-note", "line-action-delete"},
       "1 ta · tortiladi"},
      {"takeaway line with a note",
       4,
       {"line-action-minus", "line-action-plus", "line-action-keypad", "line-action-takeaway",
        "line-action-note", "line-action-delete"},
       "1"},
  };
  // The phone's cart offers exactly what the desktop's bar does.
  for (const Layout shown : {Layout::desktop, Layout::phone}) {
    SCOPED_TRACE(nameOf(shown));
    layout = shown;
    rebuild();
    // The positions match the cases: 0 plain, 1 weighed, 2 combo, 3 to weigh later, 4 takeaway
    // with a note.
    openOrder({lineOf("a", 1000, 2, 1), weighedLine("kg", 0.35, 40000), combo, pending, noted},
              OrderStatus::confirmed, 2);
    showTerminal();
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      select(c.index);
      ASSERT_NE(bar(), nullptr);
      EXPECT_EQ(buttons(), c.buttons);
      EXPECT_EQ(bar()
                    ->findChild<ui_kit::ElidedLabel*>(QStringLiteral("line-action-quantity-label"))
                    ->text()
                    .toStdString(),
                c.quantity);
      // The note and takeaway buttons look the same in the list whether or not the line has
      // either, so the bar's inputs are checked as well.
      EXPECT_EQ(bar()->inputs().hasNote, c.index == 4);
      EXPECT_EQ(bar()->inputs().takeaway, c.index == 4);
      // Pictures are taken of the first three cases on the desktop only; the bound also keeps the
      // index inside `names`.
      if (shown == Layout::desktop && c.index <= 2) {
        const char* names[] = {"plain", "weighed", "combo"};
        test_support::saveScreenshot(*terminal->receiptColumn(),
                                     std::string("line_actions_") + names[c.index]);
      }
    }
  }
}

// Covers two ways of losing actions: the chosen takeaway tab drops the move alone, while an order
// of another waiter leaves the bar without a single button.
TEST_F(LineActionsTest, AReadOnlyOrTakeawayTabLeavesActionsOut) {
  openOrder({lineOf("a", 1000, 2, 1)}, OrderStatus::confirmed, 3);
  showTerminal();
  // Calls the column's own callback with a takeaway group instead of tapping a tab. The group's
  // lines may stay empty, as the tab is what matters here.
  terminal->receiptColumn()->inputs().onGroupTap(
      GuestGroup{.kind = GuestGroupKind::takeaway, .guestNo = std::nullopt, .lines = {}});
  select(0);
  EXPECT_EQ(bar()->inputs().onMoveToGuest, nullptr) << "no move while the takeaway tab is chosen";

  // The order is copied before rebuild() and opened again after it with just its waiter changed,
  // so the owner is what makes it read only.
  core::Order foreign = *current().order;
  foreign.waiterId = "w2";
  employees = {employeeWith("w1", core::UserRole::waiter, "Aziza"),
               employeeWith("w2", core::UserRole::waiter, "Bobur")};
  rebuild();
  open(foreign, 1);
  showTerminal();
  select(0);
  // The bar must exist even here; without this check buttons() would have no bar to read.
  ASSERT_NE(bar(), nullptr);
  EXPECT_TRUE(buttons().empty()) << "another waiter's order is read only";
}

// --- Quantity and weight -----------------------------------------------------

TEST_F(LineActionsTest, AWeighedLineStepsByATenthOfAKilogram) {
  // One step is 0.1 kg: 0.35 goes up to 0.45, then two steps down leave 0.25. The engine is waited
  // for after each press so that the next step starts from the weight just stored.
  for (const Layout shown : {Layout::desktop, Layout::phone}) {
    SCOPED_TRACE(nameOf(shown));
    layout = shown;
    rebuild();
    openOrder({weighedLine("kg", 0.35, 40000)}, OrderStatus::draft);
    showTerminal();
    select(0);
    press("line-action-plus");
    waitForEngine();
    EXPECT_DOUBLE_EQ(*lineNow("kg")->weight, 0.45);
    press("line-action-minus");
    waitForEngine();
    press("line-action-minus");
    waitForEngine();
    EXPECT_DOUBLE_EQ(*lineNow("kg")->weight, 0.25);
    EXPECT_EQ(bar()->findChild<QAbstractButton*>(QStringLiteral("line-action-keypad")), nullptr);
  }
}

// The keypad must remember its line by id and not by position. It is opened for b at position 1;
// once a is gone, position 1 holds c, and an entry applied by position would turn c's quantity
// into 7.
TEST_F(LineActionsTest, TheKeypadChangesTheLineItWasOpenedFor) {
  struct Case {
    const char* name;
    bool removeFirstLine;  // a reload takes the line before it away meanwhile
    bool removeOwnLine;
    // None means the line is expected to be gone, which differs from a quantity of 0.
    std::optional<int64_t> a, b, c;  // quantities after
  };
  const std::vector<Case> cases = {
      {"nothing moved", false, false, 2, 7, 1},
      {"the list shifted", true, false, std::nullopt, 7, 1},
      {"its line went", false, true, 2, std::nullopt, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rebuild();
    openOrder({lineOf("a", 1000, 2), lineOf("b", 1000, 3), lineOf("c", 1000, 1)},
              OrderStatus::draft);
    showTerminal();
    select(1);
    press("line-action-keypad");
    QWidget* keypad = dialog("numpad-panel");
    ASSERT_NE(keypad, nullptr);
    // The display starts with the line's quantity of 3, and the first key replaces it: 7 is
    // applied afterwards, not 37.
    EXPECT_EQ(keypad->findChild<QLabel*>(QStringLiteral("qty-display"))->text().toStdString(), "3");
    tap(keypad, QStringLiteral("numpad-key-7"));

    // The reload comes between typing and applying, with the key already entered. The same keypad
    // is tapped again afterwards, so it has to stay open through the change.
    core::Order reloaded = *current().order;
    std::vector<core::OrderItem> kept;
    for (const auto& line : reloaded.items) {
      if ((c.removeFirstLine && line.id == "a") || (c.removeOwnLine && line.id == "b")) continue;
      kept.push_back(line);
    }
    reloaded.items = core::List<core::OrderItem>(std::move(kept));
    setEngineState(engine(), current().copyWith({.order = reloaded}));
    settle();

    tap(keypad, QStringLiteral("numpad-apply"));
    waitForEngine();
    const auto quantity = [&](const char* id) -> std::optional<int64_t> {
      const auto line = lineNow(id);
      return line ? std::optional<int64_t>(line->quantity) : std::nullopt;
    };
    EXPECT_EQ(quantity("a"), c.a);
    EXPECT_EQ(quantity("b"), c.b);
    EXPECT_EQ(quantity("c"), c.c);
  }
}

// Raising the weight of a sent line goes straight through, lowering it takes a reason and an
// approver, and an entry for a line that has gone is dropped.
TEST_F(LineActionsTest, TheWeightEntryAsksOnlyToLowerAndIgnoresAVanishedLine) {
  // The cashier may edit but not delete, which is why the lower weight further down needs someone
  // else's PIN.
  userPermissions = {kEdit};
  rebuild();
  // The line's quantity of 1 is already fired, so its 0.5 kg counts as sent to the kitchen.
  openOrder({fired(weighedLine("kg", 0.5, 40000), 1)});
  showTerminal();

  // Typed on the dialog's keypad, as the cashier does.
  const auto typeOn = [&](QWidget* modal, const QString& kg) {
    // Each character names its key: "0.8" taps numpad-key-0, numpad-key-. and numpad-key-8.
    for (const QChar key : kg) tap(modal, QStringLiteral("numpad-key-") + key);
  };
  const auto enter = [&](const QString& kg) {
    select(0);
    press("line-action-weight");
    QWidget* modal = dialog("weighted-modal");
    // The return leaves just this lambda, so the test itself goes on after a missing dialog.
    EXPECT_NE(modal, nullptr);
    if (!modal) return;
    typeOn(modal, kg);
    tap(modal, QStringLiteral("weighted-confirm"));
  };

  // The line's own product: its price per kilogram, the default limits and
  // no pieces to weigh later.
  select(0);
  press("line-action-weight");
  QWidget* editing = dialog("weighted-modal");
  ASSERT_NE(editing, nullptr);
  EXPECT_EQ(editing->findChild<QWidget*>(QStringLiteral("weighted-mode-pieces")), nullptr);
  EXPECT_NE(editing->findChild<QWidget*>(QStringLiteral("weighted-mode-price")), nullptr);
  EXPECT_EQ(editing->findChild<QLabel*>(QStringLiteral("weighted-range"))->text(),
            QStringLiteral("Min: 0.1 kg, Max: 1000.0 kg"));
  // The thousands are parted by a no-break space, which an ordinary space in the expected text
  // would not match.
  EXPECT_EQ(editing->findChild<QLabel*>(QStringLiteral("weighted-price-per-kg"))->text(),
            QStringLiteral("40\u00A0000 UZS / kg"));
  tap(editing, QStringLiteral("weighted-close"));
  // The closed dialog has to be gone first, or the next lookup by the same name could find it
  // instead of the newly opened one.
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog("weighted-modal") == nullptr; }));

  enter(QStringLiteral("0.8"));
  waitForEngine();
  EXPECT_EQ(dialog("cancel-reason-dialog"), nullptr) << "more weight needs no approval";
  EXPECT_DOUBLE_EQ(*lineNow("kg")->weight, 0.8);

  enter(QStringLiteral("0.3"));
  ASSERT_NE(dialog("cancel-reason-dialog"), nullptr) << "below the fired weight";
  // The reason comes first, then the PIN; the approver e9 holds the delete permission that the
  // cashier lacks.
  tap(dialog("cancel-reason-dialog"), QStringLiteral("cancel-reason-confirm"));
  approveAs("e9", {kDelete});
  waitForEngine();
  EXPECT_DOUBLE_EQ(*lineNow("kg")->weight, 0.3);

  // The line goes while the dialog is open: the entry changes nothing.
  select(0);
  press("line-action-weight");
  ASSERT_NE(dialog("weighted-modal"), nullptr);
  // Another line, x, takes the same position 0, so an entry applied by position would show up on
  // it.
  core::Order emptied = *current().order;
  emptied.items = {lineOf("x", 100)};
  setEngineState(engine(), current().copyWith({.order = emptied}));
  settle();
  // 0.1 kg is below the 0.3 kg stored before, so had the line still been there, this entry would
  // have asked for a reason.
  typeOn(dialog("weighted-modal"), QStringLiteral("0.1"));
  tap(dialog("weighted-modal"), QStringLiteral("weighted-confirm"));
  waitForEngine();
  EXPECT_EQ(dialog("cancel-reason-dialog"), nullptr);
  EXPECT_EQ(current().order->items.size(), 1u);
  EXPECT_EQ(current().order->items[0].quantity, 1);
}

// --- Moving to another guest -------------------------------------------------

TEST_F(LineActionsTest, MoveToGuestOffersTakeawayOnlyForDineInAndSkipsTheSameGuest) {
  // Line a starts with guest 2 and b with no guest. The steps share this one order, each going on
  // from where the last left it: a stays with 2, moves to 1, then goes.
  openOrder({lineOf("a", 1000, 1, 2), lineOf("b", 1000)}, OrderStatus::draft, 3);
  showTerminal();
  select(0);
  struct Step {
    const char* name;
    const char* choice;
    // A reload takes the line away while the panel is open.
    bool lineGoes;
    // After: line a's guest, or none when it went; whether b is takeaway.
    std::optional<int64_t> guestOfA;
    // When a goes, b slides into its place, so a move made by position would turn b into takeaway.
    bool bTakeaway;
  };
  const std::vector<Step> steps = {
      {"its own guest", "move-target-guest-2", false, 2, false},
      {"another guest", "move-target-guest-1", false, 1, false},
      {"the line went meanwhile", "move-target-takeaway", true, std::nullopt, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // The line is selected once, before the loop, and not again here; the step that removes it
    // therefore has to come last.
    press("line-action-move");
    QWidget* modal = dialog("move-panel");
    ASSERT_NE(modal, nullptr);
    EXPECT_NE(modal->findChild<QAbstractButton*>(QStringLiteral("move-target-takeaway")), nullptr)
        << "a dine-in order may send a line away";
    EXPECT_NE(modal->findChild<QAbstractButton*>(QStringLiteral("move-target-guest-3")), nullptr);
    if (step.lineGoes) {
      core::Order reloaded = *current().order;
      reloaded.items = {lineOf("b", 1000)};
      setEngineState(engine(), current().copyWith({.order = reloaded}));
      settle();
    }
    tap(modal, QString::fromLatin1(step.choice));
    waitForEngine();
    const auto a = lineNow("a");
    // A line that is gone and a line without a guest both read as none here.
    EXPECT_EQ(a ? a->guestNo : std::nullopt, step.guestOfA);
    EXPECT_EQ(lineNow("b")->takeaway, step.bTakeaway);
  }
}

// --- Pictures ------------------------------------------------------------------

TEST_F(LineActionsTest, ThePhoneCartWithASelectedLineInEachLanguage) {
  // Each locale is a language with an optional script: Uzbek comes twice, by default and in
  // Cyrillic. The second value ends the picture's file name and keeps the two apart.
  const std::vector<std::pair<AppLocale, std::string>> languages = {{{"en", std::nullopt}, "en"},
                                                                    {{"ru", std::nullopt}, "ru"},
                                                                    {{"uz", std::nullopt}, "uz"},
                                                                    {{"uz", "Cyrl"}, "uz_cyrl"}};
  core::OrderItem plain = lineOf("a", 48000, 2, 1);
  plain.productName = "Plov";
  core::OrderItem weighed = weighedLine("kg", 0.35, 40000);
  weighed.productName = "Shashlik";
  // All three pieces are fired, so this line stands for one wholly sent to the kitchen.
  core::OrderItem sentLine = fired(lineOf("s", 12000, 3, 2), 3);
  sentLine.productName = "Tea";
  const std::pair<size_t, const char*> selections[] = {{0, "plain"}, {1, "weighed"}, {2, "sent"}};
  layout = Layout::phone;
  for (const auto& [language, suffix] : languages) {
    SCOPED_TRACE(suffix);
    locale = language;
    rebuild();
    openOrder({plain, weighed, sentLine}, OrderStatus::confirmed, 2);
    showTerminal();
    for (const auto& [index, name] : selections) {
      select(index);
      ASSERT_NE(bar(), nullptr) << name;
      // An empty result means no picture was saved. Three selections in four languages make twelve
      // pictures.
      EXPECT_FALSE(
          test_support::saveScreenshot(*navigator, std::string("phone_cart_") + name + "_" + suffix)
              .empty());
    }
  }
}

}  // namespace
}  // namespace cashier
