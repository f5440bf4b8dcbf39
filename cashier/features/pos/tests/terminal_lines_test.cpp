#include <gtest/gtest.h>

#include <qtestmouse.h>
#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/domain/kitchen_cancel.h"
#include "cashier/features/pos/presentation/panels/cart_line_actions.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "cashier/features/pos/tests/terminal_fixture.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

using core::OrderStatus;

constexpr const char* kEdit = "orders.orders.edit";
constexpr const char* kDelete = "orders.orders.delete";

// The approver's record as its JSON text.
std::string approverJson(const std::string& id, const std::vector<std::string>& permissions) {
  std::string list;
  for (const std::string& p : permissions) list += (list.empty() ? "\"" : ", \"") + p + "\"";
  return R"({"id": ")" + id + R"(", "deviceId": "srv-1", "name": "Zarina", "role": "admin")" +
         R"(, "pin": "9034", "isActive": true, "permissions": [)" + list +
         R"(], "createdAt": "2025-03-01T08:00:00.000Z", "updatedAt": "2025-03-01T08:00:00.000Z"})";
}

core::OrderItem weighedLine(std::string id, double kg, double perKg) {
  core::OrderItem line = lineOf(std::move(id), perKg * kg);
  line.isWeighted = true;
  line.weight = kg;
  line.pricePerKg = perKg;
  return line;
}

enum class Layout { desktop, phone };

const char* nameOf(Layout layout) {
  return layout == Layout::phone ? "phone" : "desktop";
}

class LineActionsTest : public TerminalTest {
 protected:
  // The kitchen lets sent lines go unless a case says otherwise.
  void SetUp() override {
    setSettings(R"({"allowKitchenItemCancel": true})");
    TerminalTest::SetUp();
  }

  void openOrder(std::vector<core::OrderItem> lines, OrderStatus status = OrderStatus::confirmed,
                 std::optional<int64_t> guests = std::nullopt) {
    openOwnOrder(std::move(lines), status, guests);
  }

  // On the desktop, or on a phone showing its cart: the window's first size
  // may come after the first paint.
  CashierTerminal& showTerminal() {
    const bool phone = layout == Layout::phone;
    CashierTerminal& shown = show(inputsFor(staff("w1")));
    navigator->resize(phone ? 420 : 1280, phone ? 860 : 800);
    EXPECT_TRUE(test_support::waitUntil([&] { return shown.showsMobileLayout() == phone; }));
    settle();
    if (phone) {
      QTest::mouseClick(
          shown.findChild<ui_kit::PosButton*>(QStringLiteral("order-screen-tab-cart")),
          Qt::LeftButton);
      settle();
    }
    return shown;
  }

  // A tap on the line in the receipt column, or on its row in the phone's
  // cart, on the tab that shows it.
  void select(size_t index) {
    if (layout == Layout::desktop) {
      terminal->receiptColumn()->inputs().onLineTap(index);
      settle();
      return;
    }
    CartPanel* cart = terminal->cartPanel();
    if (cart->inputs().selectedLine == index) return;
    if (cart->inputs().orderType == core::OrderType::dineIn) {
      const bool takeaway = cart->inputs().lines[index].takeaway;
      QTest::mouseClick(
          cart->findChild<ui_kit::PosButton*>(takeaway ? QStringLiteral("cart-tab-takeaway")
                                                       : QStringLiteral("cart-tab-dine-in")),
          Qt::LeftButton);
      settle();
    }
    QListWidget* rows = terminal->cartPanel()->lines();
    for (int row = 0; row < rows->count(); ++row) {
      if (rows->item(row)->data(Qt::UserRole).toULongLong() != index) continue;
      QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                        rows->visualItemRect(rows->item(row)).center());
      settle();
      return;
    }
    ADD_FAILURE() << "no row for line " << index;
  }
  CartLineActions* bar() { return terminal->findChild<CartLineActions*>(); }
  // The names of the bar's buttons, in order.
  std::vector<std::string> buttons() {
    std::vector<std::string> names;
    for (auto* button : bar()->findChildren<ui_kit::PosButton*>()) {
      names.push_back(button->objectName().toStdString());
    }
    return names;
  }
  void press(const char* name) {
    ASSERT_NE(bar(), nullptr) << "no bar for " << name;
    auto* button = bar()->findChild<ui_kit::PosButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }

  QWidget* dialog(const char* name) {
    return navigator->findChild<QWidget*>(QString::fromLatin1(name));
  }
  void tap(QWidget* within, const QString& name) {
    ASSERT_NE(within, nullptr) << name.toStdString();
    auto* button = within->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }
  QString approvalMessage() {
    QWidget* modal = dialog("manager-approval-modal");
    return modal ? modal->findChild<QLabel*>(QStringLiteral("approval-message"))->text()
                 : QString();
  }
  // An approver holding `permissions` types the PIN.
  void approveAs(const std::string& id, std::vector<std::string> permissions) {
    server.route("POST", api("/employees/verify-pin"))
        .answer(PosAnswer::jsonText(200, R"({"user": )" + approverJson(id, permissions) + "}"));
    for (const QChar digit : QStringLiteral("9034")) {
      tap(dialog("manager-approval-modal"), QStringLiteral("numpad-key-") + digit);
    }
    test_support::waitUntil([&] { return !dialog("manager-approval-modal"); });
    settle();
  }
  void waitForEngine() {
    test_support::waitUntil([&] { return engine()._queueIdle() && !current().inFlight; });
    settle();
  }

  std::optional<core::OrderItem> lineNow(const std::string& id) {
    for (const auto& line : current().order->items) {
      if (line.id == id) return line;
    }
    return std::nullopt;
  }
  std::vector<PosRequest> patches() { return sent("PATCH", "/orders/o1/items"); }

  Layout layout = Layout::desktop;
};

// --- Which actions a line gets ---------------------------------------------

TEST_F(LineActionsTest, EachKindOfLineGetsItsOwnActions) {
  core::OrderItem combo = lineOf("c", 20000);
  combo.comboId = "k1";
  combo.comboInstanceId = "i1";
  combo.comboName = "Lunch";
  core::OrderItem pending = lineOf("w", 0);
  pending.pendingWeigh = true;
  core::OrderItem noted = lineOf("n", 5000, 1, 2, true);
  noted.note = "  no onion ";

  const std::vector<std::string> all = {
      "line-action-minus",    "line-action-plus", "line-action-keypad", "line-action-move",
      "line-action-takeaway", "line-action-note", "line-action-delete"};
  struct Case {
    const char* name;
    size_t index;
    std::vector<std::string> buttons;
    std::string quantity;
  };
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
    openOrder({lineOf("a", 1000, 2, 1), weighedLine("kg", 0.35, 40000), combo, pending, noted},
              OrderStatus::confirmed, 2);
    showTerminal();
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      select(c.index);
      ASSERT_NE(bar(), nullptr);
      EXPECT_EQ(buttons(), c.buttons);
      EXPECT_EQ(bar()
                    ->findChild<QLabel*>(QStringLiteral("line-action-quantity-label"))
                    ->text()
                    .toStdString(),
                c.quantity);
      EXPECT_EQ(bar()->inputs().hasNote, c.index == 4);
      EXPECT_EQ(bar()->inputs().takeaway, c.index == 4);
      if (shown == Layout::desktop && c.index <= 2) {
        const char* names[] = {"plain", "weighed", "combo"};
        test_support::saveScreenshot(*terminal->receiptColumn(),
                                     std::string("line_actions_") + names[c.index]);
      }
    }
  }
}

TEST_F(LineActionsTest, AReadOnlyOrTakeawayTabLeavesActionsOut) {
  openOrder({lineOf("a", 1000, 2, 1)}, OrderStatus::confirmed, 3);
  showTerminal();
  terminal->receiptColumn()->inputs().onGroupTap(
      GuestGroup{.kind = GuestGroupKind::takeaway, .guestNo = std::nullopt, .lines = {}});
  select(0);
  EXPECT_EQ(bar()->inputs().onMoveToGuest, nullptr) << "no move while the takeaway tab is chosen";

  core::Order foreign = *current().order;
  foreign.waiterId = "w2";
  employees = {employeeWith("w1", core::UserRole::waiter, "Aziza"),
               employeeWith("w2", core::UserRole::waiter, "Bobur")};
  rebuild();
  open(foreign, 1);
  showTerminal();
  select(0);
  ASSERT_NE(bar(), nullptr);
  EXPECT_TRUE(buttons().empty()) << "another waiter's order is read only";
}

// --- The approval of a reduction -------------------------------------------

struct ReductionCase {
  const char* name;
  OrderStatus status = OrderStatus::confirmed;
  core::OrderItem line;
  std::vector<std::string> permissions{};  // of the signed-in employee
  const char* button;
  bool asksReason = false;
  std::optional<std::string> approvalMessage{};  // none: no PIN dialog
  std::vector<std::string> approverPermissions{};
  enum class Stop { none, reason, approval } stop = Stop::none;
  // After: the line's quantity or weight, none when it is gone.
  std::optional<double> after{};
  std::optional<std::string> authorizedBy{};  // of the PATCH, when one is sent
  bool patched = false;
};

void PrintTo(const ReductionCase& c, std::ostream* os) {
  *os << c.name;
}

core::OrderItem fired(core::OrderItem line, int64_t firedQuantity, std::string status = "PENDING") {
  line.firedQuantity = firedQuantity;
  line.itemStatus = std::move(status);
  return line;
}

class Reductions : public LineActionsTest, public ::testing::WithParamInterface<ReductionCase> {
 protected:
  void reduceAndCheck(const ReductionCase& c);
};

// The phone's cart asks the same as the desktop's bar.
TEST_P(Reductions, AskWhatTheKitchenStateRequires) {
  for (const Layout shown : {Layout::desktop, Layout::phone}) {
    SCOPED_TRACE(nameOf(shown));
    layout = shown;
    reduceAndCheck(GetParam());
  }
}

void Reductions::reduceAndCheck(const ReductionCase& c) {
  userPermissions = c.permissions;
  rebuild();
  openOrder({c.line, lineOf("other", 500)}, c.status);
  showTerminal();
  select(0);
  press(c.button);

  if (c.asksReason) {
    QWidget* reason = dialog("cancel-reason-dialog");
    ASSERT_NE(reason, nullptr);
    if (c.stop == ReductionCase::Stop::reason) {
      tap(reason, QStringLiteral("cancel-reason-cancel"));
    } else {
      reason->findChild<QLineEdit*>(QStringLiteral("cancel-reason-field"))
          ->setText(QStringLiteral("  guest left "));
      tap(reason, QStringLiteral("cancel-reason-confirm"));
    }
  } else {
    EXPECT_EQ(dialog("cancel-reason-dialog"), nullptr);
  }
  if (c.approvalMessage && c.stop != ReductionCase::Stop::reason) {
    ASSERT_NE(dialog("manager-approval-modal"), nullptr);
    EXPECT_EQ(approvalMessage().toStdString(), *c.approvalMessage);
    if (c.stop == ReductionCase::Stop::approval) {
      tap(dialog("manager-approval-modal"), QStringLiteral("approval-cancel"));
    } else {
      approveAs("e9", c.approverPermissions);
    }
  } else {
    EXPECT_EQ(dialog("manager-approval-modal"), nullptr);
  }
  waitForEngine();

  const auto line = lineNow(c.line.id);
  if (!c.after) {
    EXPECT_FALSE(line.has_value());
  } else {
    ASSERT_TRUE(line.has_value());
    EXPECT_DOUBLE_EQ(line->weight ? *line->weight : static_cast<double>(line->quantity), *c.after);
  }
  ASSERT_EQ(patches().size(), c.patched ? 1u : 0u);
  if (c.patched) {
    EXPECT_EQ(textIn(patches().front(), "authorizedByEmployeeId", "-"),
              c.authorizedBy.value_or("-"));
  }
  EXPECT_EQ(lineNow("other")->quantity, 1) << "no other line changes";
}

const std::string kCookingMessage =
    kitchenCancelDenyMessage(KitchenCancelDenyReason::cooking, kDefaultKitchenCancelWindowMinutes);

INSTANTIATE_TEST_SUITE_P(
    LineActions, Reductions,
    ::testing::Values(
        ReductionCase{.name = "draft minus",
                      .status = OrderStatus::draft,
                      .line = lineOf("a", 1000, 3),
                      .button = "line-action-minus",
                      .after = 2,
                      .patched = true},
        ReductionCase{.name = "draft delete",
                      .status = OrderStatus::draft,
                      .line = lineOf("a", 1000, 3),
                      .button = "line-action-delete",
                      .patched = true},
        ReductionCase{.name = "draft lower weight",
                      .status = OrderStatus::draft,
                      .line = weighedLine("a", 0.35, 40000),
                      .button = "line-action-minus",
                      .after = 0.25,
                      .patched = true},
        ReductionCase{.name = "3 of which 2 fired, minus to 2: the edit right, held",
                      .line = fired(lineOf("a", 1000, 3), 2),
                      .permissions = {kEdit},
                      .button = "line-action-minus",
                      .after = 2,
                      .authorizedBy = "w1",
                      .patched = true},
        ReductionCase{.name = "2 fired, minus to 1: reason, then the delete right",
                      .line = fired(lineOf("a", 1000, 2), 2),
                      .permissions = {kEdit},
                      .button = "line-action-minus",
                      .asksReason = true,
                      .approvalMessage = "Confirm item removal",
                      .approverPermissions = {kDelete},
                      .after = 1,
                      .authorizedBy = "e9",
                      .patched = true},
        ReductionCase{.name = "never fired, delete: the edit right, no reason",
                      .line = lineOf("a", 1000, 2),
                      .button = "line-action-delete",
                      .approvalMessage = "Confirm item removal",
                      .approverPermissions = {kEdit},
                      .authorizedBy = "e9",
                      .patched = true},
        ReductionCase{.name = "weighed, fired once: lower weight takes back, reason first",
                      .line = fired(weighedLine("a", 0.35, 40000), 1),
                      .permissions = {kEdit},
                      .button = "line-action-minus",
                      .asksReason = true,
                      .approvalMessage = "Confirm item removal",
                      .approverPermissions = {kDelete},
                      .after = 0.25,
                      .authorizedBy = "e9",
                      .patched = true},
        ReductionCase{.name = "kitchen cooking, minus: PIN forced even for the holder",
                      .line = fired(lineOf("a", 1000, 3), 3, "COOKING"),
                      .permissions = {kEdit, kDelete},
                      .button = "line-action-minus",
                      .asksReason = true,
                      .approvalMessage = kCookingMessage,
                      .approverPermissions = {kDelete},
                      .after = 2,
                      .authorizedBy = "e9",
                      .patched = true},
        ReductionCase{.name = "kitchen cooking, delete",
                      .line = fired(lineOf("a", 1000, 3), 3, "COOKING"),
                      .permissions = {kEdit, kDelete},
                      .button = "line-action-delete",
                      .asksReason = true,
                      .approvalMessage = kCookingMessage,
                      .approverPermissions = {kDelete},
                      .authorizedBy = "e9",
                      .patched = true},
        ReductionCase{.name = "reason dismissed",
                      .line = fired(lineOf("a", 1000, 2), 2),
                      .permissions = {kEdit},
                      .button = "line-action-delete",
                      .asksReason = true,
                      .approvalMessage = "Confirm item removal",
                      .stop = ReductionCase::Stop::reason,
                      .after = 2},
        ReductionCase{.name = "approval cancelled",
                      .line = lineOf("a", 1000, 2),
                      .button = "line-action-delete",
                      .approvalMessage = "Confirm item removal",
                      .stop = ReductionCase::Stop::approval,
                      .after = 2}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(LineActionsTest, TheReasonThenTheApprovalDialog) {
  userPermissions = {kEdit};
  rebuild();
  openOrder({fired(lineOf("a", 1000, 2), 2)});
  showTerminal();
  select(0);
  press("line-action-delete");
  ASSERT_NE(dialog("cancel-reason-dialog"), nullptr);
  test_support::saveScreenshot(*navigator, "line_reduction_reason");
  tap(dialog("cancel-reason-dialog"), QStringLiteral("cancel-reason-option-0"));
  ASSERT_NE(dialog("manager-approval-modal"), nullptr);
  test_support::saveScreenshot(*navigator, "line_reduction_approval");
  approveAs("e9", {kDelete});
  waitForEngine();
  EXPECT_FALSE(lineNow("a").has_value());
  EXPECT_EQ(terminal->cleanSignature(), cartSignatureOf(current().order->items))
      << "a removed sent line leaves the cart saved";
}

// --- Quantity and weight -----------------------------------------------------

TEST_F(LineActionsTest, AWeighedLineStepsByATenthOfAKilogram) {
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
    EXPECT_EQ(bar()->findChild<ui_kit::PosButton*>(QStringLiteral("line-action-keypad")), nullptr);
  }
}

TEST_F(LineActionsTest, TheKeypadChangesTheLineItWasOpenedFor) {
  struct Case {
    const char* name;
    bool removeFirstLine;  // a reload takes the line before it away meanwhile
    bool removeOwnLine;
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
    QWidget* keypad = dialog("quantity-input-dialog");
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(
        keypad->findChild<QLabel*>(QStringLiteral("quantity-input-value"))->text().toStdString(),
        "3");
    tap(keypad, QStringLiteral("numpad-key-7"));

    core::Order reloaded = *current().order;
    std::vector<core::OrderItem> kept;
    for (const auto& line : reloaded.items) {
      if ((c.removeFirstLine && line.id == "a") || (c.removeOwnLine && line.id == "b")) continue;
      kept.push_back(line);
    }
    reloaded.items = core::List<core::OrderItem>(std::move(kept));
    setEngineState(engine(), current().copyWith({.order = reloaded}));
    settle();

    tap(keypad, QStringLiteral("quantity-input-confirm"));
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

TEST_F(LineActionsTest, TheWeightEntryAsksOnlyToLowerAndIgnoresAVanishedLine) {
  userPermissions = {kEdit};
  rebuild();
  openOrder({fired(weighedLine("kg", 0.5, 40000), 1)});
  showTerminal();

  const auto enter = [&](const QString& kg) {
    select(0);
    press("line-action-weight");
    QWidget* modal = dialog("weighted-modal");
    EXPECT_NE(modal, nullptr);
    if (!modal) return;
    modal->findChild<QLineEdit*>(QStringLiteral("weighted-input"))->setText(kg);
    tap(modal, QStringLiteral("weighted-confirm"));
  };
  enter(QStringLiteral("0.8"));
  waitForEngine();
  EXPECT_EQ(dialog("cancel-reason-dialog"), nullptr) << "more weight needs no approval";
  EXPECT_DOUBLE_EQ(*lineNow("kg")->weight, 0.8);

  enter(QStringLiteral("0.3"));
  ASSERT_NE(dialog("cancel-reason-dialog"), nullptr) << "below the fired weight";
  tap(dialog("cancel-reason-dialog"), QStringLiteral("cancel-reason-confirm"));
  approveAs("e9", {kDelete});
  waitForEngine();
  EXPECT_DOUBLE_EQ(*lineNow("kg")->weight, 0.3);

  // The line goes while the dialog is open: the entry changes nothing.
  select(0);
  press("line-action-weight");
  ASSERT_NE(dialog("weighted-modal"), nullptr);
  core::Order emptied = *current().order;
  emptied.items = {lineOf("x", 100)};
  setEngineState(engine(), current().copyWith({.order = emptied}));
  settle();
  dialog("weighted-modal")
      ->findChild<QLineEdit*>(QStringLiteral("weighted-input"))
      ->setText(QStringLiteral("0.1"));
  tap(dialog("weighted-modal"), QStringLiteral("weighted-confirm"));
  waitForEngine();
  EXPECT_EQ(dialog("cancel-reason-dialog"), nullptr);
  EXPECT_EQ(current().order->items.size(), 1u);
  EXPECT_EQ(current().order->items[0].quantity, 1);
}

// --- Moving to another guest -------------------------------------------------

TEST_F(LineActionsTest, MoveToGuestOffersTakeawayOnlyForDineInAndSkipsTheSameGuest) {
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
    bool bTakeaway;
  };
  const std::vector<Step> steps = {
      {"its own guest", "move-to-guest-2", false, 2, false},
      {"another guest", "move-to-guest-1", false, 1, false},
      {"the line went meanwhile", "move-to-guest-takeaway", true, std::nullopt, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    press("line-action-move");
    QWidget* modal = dialog("move-to-guest-modal");
    ASSERT_NE(modal, nullptr);
    EXPECT_NE(modal->findChild<QAbstractButton*>(QStringLiteral("move-to-guest-takeaway")), nullptr)
        << "a dine-in order may send a line away";
    EXPECT_NE(modal->findChild<QAbstractButton*>(QStringLiteral("move-to-guest-3")), nullptr);
    if (step.lineGoes) {
      core::Order reloaded = *current().order;
      reloaded.items = {lineOf("b", 1000)};
      setEngineState(engine(), current().copyWith({.order = reloaded}));
      settle();
    }
    tap(modal, QString::fromLatin1(step.choice));
    waitForEngine();
    const auto a = lineNow("a");
    EXPECT_EQ(a ? a->guestNo : std::nullopt, step.guestOfA);
    EXPECT_EQ(lineNow("b")->takeaway, step.bTakeaway);
  }
}

// --- Pictures ------------------------------------------------------------------

TEST_F(LineActionsTest, ThePhoneCartWithASelectedLineInEachLanguage) {
  const std::vector<std::pair<AppLocale, std::string>> languages = {{{"en", std::nullopt}, "en"},
                                                                    {{"ru", std::nullopt}, "ru"},
                                                                    {{"uz", std::nullopt}, "uz"},
                                                                    {{"uz", "Cyrl"}, "uz_cyrl"}};
  core::OrderItem plain = lineOf("a", 48000, 2, 1);
  plain.productName = "Plov";
  core::OrderItem weighed = weighedLine("kg", 0.35, 40000);
  weighed.productName = "Shashlik";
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
      EXPECT_FALSE(
          test_support::saveScreenshot(*navigator, std::string("phone_cart_") + name + "_" + suffix)
              .empty());
    }
  }
}

}  // namespace
}  // namespace cashier
