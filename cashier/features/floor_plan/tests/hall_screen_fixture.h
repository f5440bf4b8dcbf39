#pragma once

// The hall screen mounted as the shell mounts it, over the real providers,
// the order engine and the server double, in a shown window: what the hall's
// screen suites share. Its bodies are made once in hall_screen_fixture.cpp,
// so that each suite parses only what its own tests reach.
#include "cashier/features/floor_plan/tests/floor_plan_fixture.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QSize>
#include <QString>

#include "core/enums/order_enums.h"

class QWidget;

namespace core {
struct Order;
}

namespace cashier {

class FloorPlanScreen;
class Navigator;
class ProviderContainer;

namespace floor_test {

struct Selected {
  std::string tableId;
  int64_t number = 0;
  std::optional<int64_t> guests;
  std::optional<std::string> reservationId;
  bool operator==(const Selected&) const = default;
};

class HallScreenTest : public FloorPlanTest {
 protected:
  HallScreenTest();
  ~HallScreenTest() override;

  void SetUp() override;
  void TearDown() override;

  core::Order order(const std::string& id, const std::string& tableId);

  // The screen in a shown window, the settings holder and a navigator above it.
  void mount(QSize size = {1280, 800});

  QWidget* card(const std::string& id) const;
  void tap(const std::string& id);
  // The requests of the tap, as "GET /orders?tableId=t3&size=50".
  std::vector<std::string> tapRequests();
  std::optional<std::string> currentOrderId();
  QWidget* topDialog() const;
  void press(const char* name);

  // The text of the message bar on screen, or empty.
  QString barText() const;
  void signIn(core::UserRole role, std::vector<std::string> permissions = {});

  std::vector<core::RestaurantTable> tables;
  std::chrono::milliseconds orderDelay{0};
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<QWidget> window;
  Navigator* navigator = nullptr;
  FloorPlanScreen* screen = nullptr;
  std::vector<Selected> selected;
};

}  // namespace floor_test
}  // namespace cashier
