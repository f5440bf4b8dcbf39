#pragma once

// The queue board over the server double and the real action service, in a
// window with the settings holder and a navigator for its messages; the open
// orders are what the test publishes.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "cashier/core/providers/provider_override.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "core/models/restaurant_table.h"
#include "core/utils/queue_board.h"

namespace ui_kit {
class AppColorsScope;
class PosButton;
}  // namespace ui_kit

namespace cashier {

class Navigator;
class PosSettingsScope;
class QueueBoardView;
class QueueOrderCard;

/// A ticket of the fixture's morning, made `minutesAgo` before its 09:00.
core::Order queueTicket(const std::string& id, core::OrderType type, core::OrderStatus status,
                        int minutesAgo = 1);

class QueueBoardViewTest : public OrderActionsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  QueueBoardView* open(core::QueueKind kind);
  void publish(std::vector<core::Order> orders);
  void resizeTo(int width, int height = 800);
  /// The stored scale; what is published also follows the window's size.
  void setScale(double k);
  void setLanguage(const char* code);
  /// The card of `id` in the column shown now, once made.
  QueueOrderCard* card(core::QueueColumn column, const std::string& id);
  ui_kit::PosButton* action(core::QueueColumn column, const std::string& id);
  void tap(core::QueueColumn column, const std::string& id);
  /// The text of the message bar up now, if any.
  QString bar();
  /// The server holds `order` at version 4 (paid as `payments` says) and
  /// takes each status change, after `delay` of virtual time.
  void serve(const core::Order& order, std::vector<std::string> payments = {},
             std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  size_t patches(const std::string& id);
  /// The status the first PATCH of `id`'s status sent.
  std::string sentStatus(const std::string& id);
  /// A new takeaway order made through the orders repository.
  std::optional<core::Order> createTakeaway();

  /// Over the demo adapter in place of the server.
  bool demo = false;
  /// What a test adds to the container before SetUp makes it.
  std::vector<Override> moreOverrides;
  StreamController<core::List<core::Order>> active;
  std::optional<std::vector<core::RestaurantTable>> tables;
  QWidget window;
  PosSettingsScope* scope = nullptr;
  Navigator* navigator = nullptr;
  ui_kit::AppColorsScope* colors = nullptr;
  QueueBoardView* board = nullptr;
};

}  // namespace cashier
