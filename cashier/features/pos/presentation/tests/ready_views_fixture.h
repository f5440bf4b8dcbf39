#pragma once

// The ready dishes over the real order engine fed by the server double: three
// open orders, the floor plan and the staff, and the root navigator for the
// dialog. The bodies live in ready_views_fixture.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/pos/presentation/modals/ready_dishes_modal.h"
#include "cashier/features/pos/tests/order_views_fixture.h"
#include "core/models/order.h"
#include "core/models/shift.h"

namespace cashier::ready_views {

core::Shift openShift();
core::OrderItem line(const std::string& id, const char* name, int64_t quantity, const char* status,
                     int64_t ready);

enum class Staff { loaded, loading, failed };

class ReadyViewsTest : public OrderViewsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void start(Staff employees = Staff::loaded);

  bool listed(std::size_t count);

  // A window with the root navigator, `width` wide, in the light theme.
  void openWindow(int width, int height);

  ReadyDishesModal* openModal();
  ReadyDishesModal* modal() const;
  void closeModal();
  QString tabText(const char* key) const;
  ReadyDishesModal::Tab shownTab() const;

  std::vector<core::Order> orders;
  std::unique_ptr<Navigator> navigator;
};

}  // namespace cashier::ready_views
