/*
 * Drives the queue board's widgets in a real window, over a scripted server and virtual time.
 * Orders reach the board through `publish`, while a tap goes the other way, through the action
 * service to the server's routes. The two paths are not joined here: after a successful tap the
 * ticket keeps its column until the test publishes a new list. `SetUp` builds the container,
 * window and navigator, and `open` must come before the helpers that read `board`. Cards are made
 * late and can be remade, so the tests wait for them and look them up again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/orders_overview/application/order_action_service.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "cashier/features/queue/presentation/queue_board_view.h"
#include "cashier/features/queue/presentation/queue_card_list.h"
#include "cashier/features/queue/presentation/queue_order_card.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/enums/wire_enum.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/queue_tones.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using core::QueueColumn;
using core::QueueKind;
using namespace std::chrono_literals;

// 09:00 by the fixture's clock; `minutesAgo` before it.
core::Order ticket(const std::string& id, OrderType type, OrderStatus status, int minutesAgo = 1) {
  // An age of 3 gives a creation time of 08:57 UTC. The default of 1 keeps a ticket well below the
  // wait limits where a test doesn't care about them.
  core::Order o = sampleOrder(
      id, status,
      core::DateTime::utc(2025, 3, 5, 9, 0, 0).subtract(std::chrono::minutes(minutesAgo)));
  o.orderType = type;
  // Id "o2" gives the number "A-2", of which the card shows "2". The id must not be empty, as
  // `substr(1)` would throw.
  o.orderNumber = "A-" + id.substr(1);
  // One line of quantity 2, so a plain ticket shows "2 items".
  o.items = {sampleLine(id + "-l1", 2)};
  return o;
}

// The board over the server double and the real action service, in a window
// with the settings holder and a navigator for its messages; the open
// orders are what the test publishes.
class QueueBoardViewTest : public OrderActionsTest {
 protected:
  void SetUp() override {
    OrderActionsTest::SetUp();
    // The base class has already built a service and a container. Both are dropped because the
    // overrides below need a new container, and the tests here reach the action service through
    // that one.
    service.reset();
    container.reset();
    // `demo` is read here only, so it has to be set before this runs. The client is swapped before
    // `baseOverrides` receives it.
    if (demo) {
      const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
      client = std::make_shared<ApiClient>(
          config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers));
    }
    std::vector<Override> overrides = baseOverrides(client);
    overrides.push_back(
        activeOrdersProvider.overrideWith([this](Ref&) { return active.stream(); }));
    // Returns what `tables` holds when the provider is computed. A later change to the member
    // notifies nobody, so a test sets it before it opens the board.
    overrides.push_back(tablesProvider.overrideWith(
        [this](Ref&) -> std::optional<std::vector<core::RestaurantTable>> { return tables; }));
    container = std::make_unique<ProviderContainer>(std::move(overrides));
    scope = makeConsumerWidget<PosSettingsScope>(*container, &window);
    auto* layout = new QVBoxLayout(&window);
    // Without margins the board can be as wide as the window, which `resizeTo` waits for and the
    // breakpoint test counts on to the pixel.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    navigator = new Navigator(timers);
    scope->setChild(navigator);
    ui_kit::AppTheme::light().applyTo(&window);
    // Kept so that a test can switch between light and dark while the window is open.
    colors = ui_kit::AppColorsScope::install(navigator, ui_kit::AppColorTokens::light());
    window.resize(1280, 800);
    window.show();
    // A fatal failure in `SetUp` keeps the test body from running, so the tests can take a shown
    // window for granted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The scope learns the window's size some time after the show. Waiting for it here means that
    // no test starts on settings published without a size.
    ASSERT_TRUE(test_support::waitUntil([&] { return scope->windowSize().has_value(); }));
  }

  void TearDown() override {
    // The window is hidden and pending work runs out first, while what the base class tears down
    // still exists.
    window.hide();
    test_support::waitUntilQuiet();
    OrderActionsTest::TearDown();
  }

  // Pushes the board as a route, as user "e1" on shift "s1", and keeps it in `board` for the other
  // helpers. It checks with EXPECT because a fatal assertion can't be used in a function that
  // returns a value.
  QueueBoardView* open(QueueKind kind) {
    core::User user;
    user.id = "e1";
    core::Shift shift;
    shift.id = "s1";
    board = makeConsumerWidget<QueueBoardView>(*container, kind, user, shift);
    (void)navigator->push(pageRoute(board, QStringLiteral("queue")));
    EXPECT_TRUE(test_support::waitUntil([&] { return board->isVisible(); }));
    return board;
  }

  // The flush passes the list through the providers and `processEvents` lets the widgets react
  // once. Cards may still be missing after that, so tests that need one wait for it.
  void publish(std::vector<core::Order> orders) {
    active.add(core::List<core::Order>(std::move(orders)));
    container->flush();
    QCoreApplication::processEvents();
  }

  // Needs an open board. It waits for the board's own width, since the layout may follow the
  // window's resize later.
  void resizeTo(int width, int height = 800) {
    window.resize(width, height);
    ASSERT_TRUE(test_support::waitUntil([&] { return board->width() == width; })) << board->width();
  }

  // The stored scale; what is published also follows the window's size.
  void setScale(double k) {
    // Changes one field of a copy of the current settings, so a scale set here leaves the rest as
    // a test stored them.
    updateSettings(navigator, [k](const PosSettings& now) {
      return now.copyWith([k](PosSettings& c) { c.globalScale = k; });
    });
    test_support::waitUntilQuiet();
  }

  // The result of `setLocale` is dropped, so a failed change would show up only as text in the
  // wrong language.
  void setLanguage(const char* code) {
    (void)finish(container->read(localeProvider.notifier()).setLocale(AppLocale{code, {}}));
    container->flush();
    QCoreApplication::processEvents();
  }

  // The card of `id` in the column shown now, once made.
  QueueOrderCard* card(QueueColumn column, const std::string& id) {
    QueueCardList* list = board->list(column);
    for (int r = 0; r < list->rows()->rowCount(); ++r) {
      if (list->rows()->at(r).order.id == id) return qobject_cast<QueueOrderCard*>(list->cardAt(r));
    }
    return nullptr;
  }
  // Null as long as the card is. Call it again after a tap instead of keeping the pointer, because
  // a card is remade when its order starts or stops running.
  ui_kit::PosButton* action(QueueColumn column, const std::string& id) {
    QueueOrderCard* made = card(column, id);
    return made ? made->findChild<ui_kit::PosButton*>(QStringLiteral("queue-card-action"))
                : nullptr;
  }
  // Waits for the button but not for what the click sets off; the caller waits for the request,
  // the message or the end of loading.
  void tap(QueueColumn column, const std::string& id) {
    ASSERT_TRUE(test_support::waitUntil([&] { return action(column, id) != nullptr; })) << id;
    QTest::mouseClick(action(column, id), Qt::LeftButton);
  }
  // An empty string stands for no message bar, so a test can wait for a message with
  // `!bar().isEmpty()` and check for silence by comparing with an empty string.
  QString bar() {
    QWidget* shown = navigator->messageBars().current();
    auto* label = shown ? shown->findChild<QLabel*>() : nullptr;
    return label ? label->text() : QString();
  }

  // The server holds `order` at version 4 (paid as `payments` says) and takes
  // each status change, after `delay` of virtual time.
  void serve(const core::Order& order, std::vector<std::string> payments = {},
             std::chrono::milliseconds delay = 0ms) {
    const std::string path = "/orders/" + order.id;
    server.route("GET", api(path)).answer(versionedAnswer(order, 4));
    server.route("GET", api("/payments/order/" + order.id)).answer(paymentsAnswer(payments));
    // The answer is built from the order as given to `serve`, not from the last change, and comes
    // at version 5. With a delay it stays open until the test advances the timers, which holds a
    // card in its running state for as long as the test needs.
    server.route("PATCH", api(path + "/status")).handle([order, delay](const PosRequest& request) {
      core::Order changed = order;
      changed.status =
          *core::enumFromWire<OrderStatus>(request.json()["status"].get<std::string>());
      return versionedAnswer(changed, 5).after(delay);
    });
  }
  // Counts the status changes of this order alone, so two cards running at once can be told apart.
  size_t patches(const std::string& id) {
    return sent("PATCH", "/orders/" + id + "/status").size();
  }

  /// Over the demo adapter in place of the server.
  bool demo = false;
  // Members are destroyed in reverse order, so the window and the widgets in it go before the
  // stream and tables that the overrides read through `this`.
  StreamController<core::List<core::Order>> active;
  // Starts as nullopt, which is not the same as an empty list: no table list at all, rather than a
  // list without tables.
  std::optional<std::vector<core::RestaurantTable>> tables;
  QWidget window;
  PosSettingsScope* scope = nullptr;
  Navigator* navigator = nullptr;
  ui_kit::AppColorsScope* colors = nullptr;
  // Null until `open` sets it; `resizeTo` and `card` use it without a check.
  QueueBoardView* board = nullptr;
};

TEST_F(QueueBoardViewTest, TheUnscaledBreakpointPicksColumnsOrChips) {
  open(QueueKind::takeaway);
  publish({ticket("o1", OrderType::takeaway, OrderStatus::confirmed),
           ticket("o2", OrderType::kiosk, OrderStatus::ready),
           ticket("o3", OrderType::takeaway, OrderStatus::ready),
           ticket("o4", OrderType::takeaway, OrderStatus::ready)});
  // 840 is the first wide width at both scales. If the limit grew with the scale, it would be 1260
  // at 1.5 and the third case would come out narrow.
  const struct {
    int width;
    double scale;
    bool wide;
  } cases[] = {{840, 1, true}, {839, 1, false}, {840, 1.5, true}, {839, 1.5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " at " + std::to_string(c.scale));
    setScale(c.scale);
    resizeTo(c.width);
    ASSERT_TRUE(test_support::waitUntil([&] { return board->isWide() == c.wide; }));
    if (c.scale > 1) {
      // Proves that the scale really took effect; otherwise the cases at 1.5 would only repeat the
      // first two.
      EXPECT_GT(s(board, 1), 1.0);
    }
  }
}

TEST_F(QueueBoardViewTest, ColumnsCountTheirOrdersAndTheChipsPickTheOneShown) {
  open(QueueKind::takeaway);
  publish({ticket("o1", OrderType::takeaway, OrderStatus::confirmed),
           ticket("o2", OrderType::kiosk, OrderStatus::ready),
           ticket("o3", OrderType::takeaway, OrderStatus::ready),
           ticket("o4", OrderType::takeaway, OrderStatus::ready)});
  resizeTo(1280);
  // The search starts at the wide layout because the narrow one names its columns by the same
  // pattern, and a search from the board could find the wrong one.
  auto* preparing = board->findChild<QWidget*>(QStringLiteral("queue-board-wide"))
                        ->findChild<QWidget*>(QStringLiteral("queue-column-preparing"));
  ASSERT_NE(preparing, nullptr);
  EXPECT_EQ(
      preparing->findChild<QLabel*>(QStringLiteral("queue-column-count"))->text().toStdString(),
      "0");
  auto* empty = preparing->findChild<QLabel*>(QStringLiteral("queue-column-empty"));
  EXPECT_TRUE(empty->isVisible());
  EXPECT_EQ(empty->text().toStdString(), "Queue is empty");
  EXPECT_EQ(preparing->findChild<ui_kit::ElidedLabel*>(QStringLiteral("queue-column-label"))
                ->text()
                .toStdString(),
            "Preparing");

  // 600 is below the breakpoint, so the chips take over. They carry the name and count that the
  // wide columns show in their headers: three ready orders, kiosk one included, and one new.
  resizeTo(600);
  auto* readyChip = board->findChild<QAbstractButton*>(QStringLiteral("queue-chip-ready"));
  EXPECT_EQ(readyChip->text(), QStringLiteral("Ready · 3"));
  EXPECT_EQ(board->findChild<QAbstractButton*>(QStringLiteral("queue-chip-new"))->text(),
            QStringLiteral("New · 1"));
  EXPECT_TRUE(board->findChild<QAbstractButton*>(QStringLiteral("queue-chip-new"))->isChecked());
  QTest::mouseClick(readyChip, Qt::LeftButton);
  EXPECT_EQ(board->selectedColumn(), QueueColumn::ready);
  EXPECT_TRUE(readyChip->isChecked());
  auto* narrow = board->findChild<QWidget*>(QStringLiteral("queue-board-narrow"));
  auto* readyColumn = narrow->findChild<QWidget*>(QStringLiteral("queue-column-ready"));
  EXPECT_TRUE(readyColumn->isVisible());
  // The chip already names the column and its count, so the narrow column is made without a
  // header.
  EXPECT_EQ(readyColumn->findChild<QWidget*>(QStringLiteral("queue-column-header")), nullptr);
  // Oldest first; the card's ticket is the number's last part.
  ASSERT_TRUE(test_support::waitUntil([&] { return card(QueueColumn::ready, "o4") != nullptr; }));
  EXPECT_EQ(board->list(QueueColumn::ready)->rows()->rowCount(), 3);
  EXPECT_EQ(card(QueueColumn::ready, "o2")
                ->findChild<QueueCardText*>(QStringLiteral("queue-card-ticket"))
                ->text()
                .toStdString(),
            "2");
}

TEST_F(QueueBoardViewTest, ASecondTapOnARunningCardSendsNothingWhileAnotherCardRunsAtOnce) {
  const auto first = ticket("o1", OrderType::takeaway, OrderStatus::confirmed, 3);
  const auto second = ticket("o2", OrderType::takeaway, OrderStatus::confirmed, 2);
  // Five seconds of virtual time keep both requests open until `advance` below, so the running
  // state can't end before it is checked.
  serve(first, {}, 5s);
  serve(second, {}, 5s);
  open(QueueKind::takeaway);
  publish({first, second});
  tap(QueueColumn::newOrders, "o1");
  ASSERT_TRUE(test_support::waitUntil([&] { return patches("o1") == 1; }));
  // The card is remade busy: its button is inert and spins.
  ASSERT_TRUE(test_support::waitUntil([&] {
    auto* button = action(QueueColumn::newOrders, "o1");
    return button && button->options().loading && !button->options().onPressed;
  }));
  // Clicks the inert button, which must send nothing. The tap on the other card must still work,
  // so the block is per order and not for the whole board.
  tap(QueueColumn::newOrders, "o1");
  tap(QueueColumn::newOrders, "o2");
  ASSERT_TRUE(test_support::waitUntil([&] { return patches("o2") == 1; }));
  // Checked after the second order's request has arrived, which gives a wrong repeat for the first
  // one time to show up.
  EXPECT_EQ(patches("o1"), 1u);
  EXPECT_EQ(sent("PATCH", "/orders/o1/status")[0].json()["status"], "preparing");

  // Both requests were sent without virtual time passing in between, so one step of 5 s completes
  // the two of them.
  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] {
    auto* a = action(QueueColumn::newOrders, "o1");
    auto* b = action(QueueColumn::newOrders, "o2");
    return a && b && !a->options().loading && !b->options().loading;
  }));
  // A step that succeeds shows no message.
  EXPECT_EQ(bar(), QString());
}

TEST_F(QueueBoardViewTest, AFailedStepShowsTheServiceMessageOrTheFallbackAndTheCardStays) {
  const auto unpaid = ticket("o1", OrderType::takeaway, OrderStatus::ready);
  auto finished = ticket("o2", OrderType::takeaway, OrderStatus::ready);
  // A payment of 1000 is on record, yet the order still counts as not fully paid, so the service
  // refuses to hand it over.
  serve(unpaid, {"1000"});
  // The server says completed while the board below is given the same order as ready: the board is
  // behind.
  finished.status = OrderStatus::completed;
  serve(finished);
  open(QueueKind::takeaway);
  publish({unpaid, ticket("o2", OrderType::takeaway, OrderStatus::ready)});
  EXPECT_EQ(action(QueueColumn::ready, "o1")->options().label.toStdString(), "Handed over");

  tap(QueueColumn::ready, "o1");
  ASSERT_TRUE(test_support::waitUntil([&] { return !bar().isEmpty(); }));
  EXPECT_EQ(bar(), QString::fromUtf8(kPayFirstMessage));
  // The refusal comes before any status change is sent.
  EXPECT_EQ(patches("o1"), 0u);
  // The first message has to go, or the next wait for a non-empty bar would end at once on the old
  // text.
  navigator->messageBars().hideCurrent();
  ASSERT_TRUE(test_support::waitUntil([&] {
    auto* button = action(QueueColumn::ready, "o1");
    return button && !button->options().loading;
  }));

  // Finished meanwhile on another till: a failure without a message.
  setLanguage("ru");
  // The language was changed just before, so the fallback must come out in Russian. That tells it
  // apart from a text that is fixed in English.
  tap(QueueColumn::ready, "o2");
  ASSERT_TRUE(test_support::waitUntil([&] { return !bar().isEmpty(); }));
  EXPECT_EQ(bar(), QStringLiteral("Не удалось выполнить"));
  // A failure doesn't take the card away; only a new list of orders moves or removes it.
  EXPECT_NE(card(QueueColumn::ready, "o2"), nullptr);
}

TEST_F(QueueBoardViewTest, HandedToCourierCompletesAnUnpaidDeliveryWhichLeavesWithTheNextOrders) {
  const auto order = ticket("o1", OrderType::delivery, OrderStatus::ready);
  // No payments are served. A takeaway order in this state would be stopped with the pay-first
  // message, but a delivery may go to the courier unpaid.
  serve(order);
  open(QueueKind::delivery);
  publish({order});
  EXPECT_EQ(action(QueueColumn::ready, "o1")->options().label.toStdString(), "Handed to courier");
  EXPECT_EQ(action(QueueColumn::ready, "o1")->options().icon, ui_kit::Icon::deliveryDining);
  tap(QueueColumn::ready, "o1");
  ASSERT_TRUE(test_support::waitUntil([&] { return patches("o1") == 1; }));
  EXPECT_EQ(sent("PATCH", "/orders/o1/status")[0].json()["status"], "completed");
  // The end of loading marks the step as finished, so the empty bar checked next means success and
  // not a message still to come.
  ASSERT_TRUE(test_support::waitUntil([&] {
    auto* button = action(QueueColumn::ready, "o1");
    return button && !button->options().loading;
  }));
  EXPECT_EQ(bar(), QString());
  auto done = order;
  // The completed order is still in the published list, and the board itself must leave it out.
  done.status = OrderStatus::completed;
  publish({done});
  EXPECT_EQ(board->list(QueueColumn::ready)->rows()->rowCount(), 0);
}

TEST_F(QueueBoardViewTest, TheWaitTurnsAmberAndRedWithinOneTickOfItsLimits) {
  open(QueueKind::takeaway);
  // Created 7 min 59 s before the board opened.
  auto order = ticket("o1", OrderType::takeaway, OrderStatus::preparing, 0);
  // The ticket is created at 08:52:01, one second short of the 8-minute limit by the 09:00 clock.
  order.createdAt = order.createdAt.subtract(7min + 59s);
  publish({order});
  // Joins the text and the icon's kind in one string, so a single comparison covers both. Without
  // a card the string is empty, which the waits read as not yet.
  const auto wait = [&]() -> std::pair<std::string, QColor> {
    QueueOrderCard* made = card(QueueColumn::preparing, "o1");
    if (!made) return {};
    auto* label = made->findChild<QueueCardText*>(QStringLiteral("queue-card-wait"));
    auto* icon = made->findChild<ui_kit::IconView*>(QStringLiteral("queue-card-wait-icon"));
    return {label->text().toStdString() +
                (icon->icon() == ui_kit::Icon::schedule ? " clock" : " timer"),
            label->color()};
  };
  ASSERT_TRUE(test_support::waitUntil([&] { return !wait().first.empty(); }));
  EXPECT_EQ(wait().first, "7 min clock");
  EXPECT_EQ(wait().second, ui_kit::AppColorTokens::light().textMuted);
  // Between ticks the time stands, also when the board changes.
  timers->advance(5s);
  publish({order, ticket("o2", OrderType::takeaway, OrderStatus::confirmed)});
  // By the clock the wait is now 8:04, past the limit, but the card still shows the time of the
  // last tick. A new list must not refresh it early, or cards would disagree on what time it is.
  EXPECT_EQ(wait().first, "7 min clock");
  // Ten seconds after opening the tick has come: 7:59 + 0:10 = 8:09, so the text, icon and colour
  // change together.
  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] { return wait().first == "8 min timer"; }))
      << wait().first;
  EXPECT_EQ(wait().second, ui_kit::QueueTones::waitWarn());
  // 8:09 + 7:00 = 15:09, past the 15-minute limit.
  timers->advance(7min);
  ASSERT_TRUE(test_support::waitUntil([&] { return wait().first == "15 min timer"; }));
  EXPECT_EQ(wait().second, ui_kit::QueueTones::waitLate());
}

TEST_F(QueueBoardViewTest, TheMetaLineLeavesOutWhatIsNotKnown) {
  // An empty list first, then one table, so that "t7" resolves to a table and "gone" doesn't.
  tables = std::vector<core::RestaurantTable>{};
  core::RestaurantTable t7;
  t7.id = "t7";
  t7.number = 7;
  tables->push_back(t7);
  auto fired = ticket("o1", OrderType::dineIn, OrderStatus::preparing);
  fired.tableId = "t7";
  // The spaces around the name must be trimmed; the name of blanks further down must count as no
  // name at all.
  fired.customerName = "  Aziz  ";
  fired.source = core::OrderSource::uzumTezkor;
  // The lines are changed in a vector before the list is built from it. The first is fired in full
  // and cooking, which gives the card its kitchen mark; the quantities add up to 5.
  fired.items = core::List<core::OrderItem>([&] {
    std::vector<core::OrderItem> lines{sampleLine("l1", 2), sampleLine("l2", 3)};
    lines[0].firedQuantity = 2;
    lines[0].itemStatus = "COOKING";
    return lines;
  }());
  auto unknownTable = ticket("o2", OrderType::dineIn, OrderStatus::preparing);
  unknownTable.tableId = "gone";
  unknownTable.customerName = "   ";
  auto emptyTable = ticket("o3", OrderType::dineIn, OrderStatus::preparing);
  emptyTable.tableId = "";
  open(QueueKind::dineIn);
  publish({fired, unknownTable, emptyTable});
  // `entries` reads the cards directly, so they must have been made by then.
  ASSERT_TRUE(
      test_support::waitUntil([&] { return card(QueueColumn::preparing, "o3") != nullptr; }));
  const auto entries = [&](const std::string& id) {
    QueueOrderCard* made = card(QueueColumn::preparing, id);
    std::string shown;
    for (const char* name : {"queue-card-kitchen", "queue-card-platform", "queue-card-items",
                             "queue-card-table", "queue-card-customer"}) {
      // An entry that doesn't apply is not made at all, so its name is simply missing from the
      // result.
      auto* entry = made->findChild<QWidget*>(QLatin1String(name));
      if (!entry) continue;
      auto* label = entry->findChild<QueueCardText*>();
      // Dropping the 11 characters of "queue-card-" leaves the short name. Entries with text add
      // it after "=", so "items=5 items" is the entry `items` with the text "5 items"; kitchen and
      // platform are icons without text.
      shown +=
          std::string(name).substr(11) + (label ? "=" + label->text().toStdString() : "") + " ";
    }
    return shown;
  };
  EXPECT_EQ(entries("o1"), "kitchen platform items=5 items table=Table 7 customer=Aziz ");
  EXPECT_EQ(entries("o2"), "items=2 items ");
  EXPECT_EQ(entries("o3"), "items=2 items ");
}

TEST_F(QueueBoardViewTest, OnlyTheCardsInViewAreMade) {
  std::vector<core::Order> orders;
  // Gives 334 new, 333 preparing and 333 ready orders, aged 0 to 39 minutes. Ids start at 1000 so
  // that they are all equally long.
  for (int i = 0; i < 1000; ++i) {
    orders.push_back(ticket("o" + std::to_string(1000 + i), OrderType::takeaway,
                            i % 3 == 0   ? OrderStatus::confirmed
                            : i % 3 == 1 ? OrderStatus::preparing
                                         : OrderStatus::ready,
                            i % 40));
  }
  open(QueueKind::takeaway);
  resizeTo(1280);
  // The counter covers every card made so far, by earlier tests too, so only the difference means
  // something.
  const int64_t before = QueueOrderCard::madeCount();
  publish(orders);
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return board->list(QueueColumn::ready)->cardAt(0) != nullptr; }));
  const int64_t made = QueueOrderCard::madeCount() - before;
  EXPECT_GT(made, 3);
  // A loose limit for the rows in view across three columns; making them all would give 1000.
  EXPECT_LT(made, 60);
  // A scroll to the end makes the last cards, not the ones between.
  QueueCardList* list = board->list(QueueColumn::ready);
  list->scrollToBottom();
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return list->cardAt(list->rows()->rowCount() - 1) != nullptr; }));
  // The jump may add the cards at the end of one column. Making the rows passed over would add
  // about 300 more and break the limit.
  EXPECT_LT(QueueOrderCard::madeCount() - before, 120);
}

TEST_F(QueueBoardViewTest, SettingsOutsideTheSheetsRangesAreUsedAsStored) {
  // Set before the board opens, so its first layout already has to cope with zero and negative
  // sizes.
  updateSettings(navigator, [](const PosSettings& now) {
    return now.copyWith([](PosSettings& c) {
      c.queueWideBreakpoint = 0;
      c.queueTicketSize = 0;
      c.queueActionHeight = -8;
      c.queueCardPadding = -4;
      c.queueCardGap = 0;
      c.queueWarnMinutes = -5;
      c.queueLateMinutes = 0;
    });
  });
  test_support::waitUntilQuiet();
  open(QueueKind::takeaway);
  publish({ticket("o1", OrderType::takeaway, OrderStatus::confirmed, 3)});
  resizeTo(320);
  // With a breakpoint of 0, even 320 pixels count as wide.
  EXPECT_TRUE(board->isWide());
  ASSERT_TRUE(test_support::waitUntil([&] { return card(QueueColumn::newOrders, "o1"); }));
  // A late limit of 0 makes every ticket that has begun waiting late.
  EXPECT_EQ(card(QueueColumn::newOrders, "o1")
                ->findChild<QueueCardText*>(QStringLiteral("queue-card-wait"))
                ->color(),
            ui_kit::QueueTones::waitLate());
}

// The same board over the demo adapter. The flag has to be set before the base `SetUp`, which
// picks the adapter; the routes of the server double play no part here.
class QueueBoardDemoTest : public QueueBoardViewTest {
 protected:
  void SetUp() override {
    demo = true;
    QueueBoardViewTest::SetUp();
  }
};

TEST_F(QueueBoardDemoTest, ATapMovesADemoTicketOnAsTheServerWould) {
  const auto repo = container->read(ordersRepositoryProvider);
  ASSERT_NE(repo, nullptr);
  const auto made = finish(repo->createOrder({.orderType = core::OrderType::takeaway}));
  ASSERT_TRUE(made) << made.failure().toString();
  core::Order shown = made.value().order;
  // Changes the test's copy only, so that the board shows the ticket as new; the adapter keeps its
  // own.
  shown.status = OrderStatus::confirmed;
  open(QueueKind::takeaway);
  publish({shown});
  tap(QueueColumn::newOrders, shown.id);
  ASSERT_TRUE(test_support::waitUntil([&] {
    auto* button = action(QueueColumn::newOrders, shown.id);
    return button && !button->options().loading;
  }));
  EXPECT_EQ(bar(), QString());
  // The demo holds the ticket as preparing now: the next step makes it ready.
  const auto next =
      finish(container->read(orderActionServiceProvider)->advance(shown, "e1", std::nullopt));
  ASSERT_TRUE(next) << next.failure().toString();
  // `shown` still says confirmed, and a step from there would give preparing. Getting ready proves
  // that the tap changed the ticket in the adapter and that the service goes on from the status
  // held there.
  EXPECT_EQ(next.value().order.status, OrderStatus::ready);
}

// Saves pictures and compares nothing: the wide board in dark, then wide and narrow in light for
// two languages.
TEST_F(QueueBoardViewTest, Screenshots) {
  open(QueueKind::takeaway);
  // The ages lie on both sides of the 8 and 15 minute limits: 3 is normal, 9 and 12 are past the
  // first, 16 and 21 past the second.
  const auto aged = [](std::string id, OrderStatus status, int minutes) {
    auto o = ticket(std::move(id), OrderType::takeaway, status, minutes);
    return o;
  };
  auto platform = aged("o4", OrderStatus::preparing, 16);
  platform.source = core::OrderSource::yandexEats;
  platform.customerName = "Dilnoza";
  publish({aged("o1", OrderStatus::confirmed, 3), aged("o2", OrderStatus::confirmed, 9),
           aged("o3", OrderStatus::preparing, 12), platform, aged("o5", OrderStatus::ready, 21)});
  colors->setTokens(ui_kit::AppColorTokens::dark());
  resizeTo(1280);
  // Pending layout and painting must finish before the picture is taken, here and after each later
  // change.
  test_support::waitUntilQuiet();
  test_support::saveScreenshot(window, "queue_board_wide_dark_en");
  colors->setTokens(ui_kit::AppColorTokens::light());
  for (const char* language : {"en", "uz"}) {
    setLanguage(language);
    // The round before ended at 600 wide, so the width is set again for each language.
    resizeTo(1280);
    test_support::waitUntilQuiet();
    test_support::saveScreenshot(window, std::string("queue_board_wide_") + language);
    resizeTo(600, 800);
    test_support::waitUntilQuiet();
    test_support::saveScreenshot(window, std::string("queue_board_narrow_") + language);
  }
}

}  // namespace
}  // namespace cashier
