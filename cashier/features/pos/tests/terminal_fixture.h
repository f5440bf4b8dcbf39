#pragma once

// The cashier terminal in a shown navigator over the real order engine: the
// POS-server double on loopback with its WebSocket, the real repository,
// outbox and database file, on virtual time.

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "cashier/features/pos/tests/terminal_json.h"
#include "cashier/l10n/app_locale.h"

namespace ui_kit {
class PosButton;
}

namespace cashier {

core::User employeeWith(std::string id, core::UserRole role, std::string name,
                        std::vector<std::string> permissions = {});

core::OrderItem lineOf(std::string id, double price, int64_t quantity = 1,
                       std::optional<int64_t> guest = std::nullopt, bool takeaway = false);

class TerminalTest : public OrderEngineTest {
 protected:
  TerminalTest();
  ~TerminalTest() override;

  void SetUp() override;
  void TearDown() override;

  /// Replaces the branch settings with those of the JSON text `json`.
  void setSettings(const std::string& json);

  // A new container with the settings, tables, rooms and staff as they stand.
  void rebuild();

  /// What a suite puts into every container besides the staff.
  virtual std::vector<Override> moreOverrides();

  void close();

  // `lines` as the order's own, at version 1 with its lock held; the server
  // takes every line list it is sent and answers it back.
  void openOwnOrder(std::vector<core::OrderItem> lines, core::OrderStatus status,
                    std::optional<int64_t> guests);

  // The terminal with `inputs` as the page of a window `width` wide.
  CashierTerminal& show(CashierTerminal::Inputs inputs, int width = 1280, int height = 800);

  CashierTerminal::Inputs inputsFor(core::User user,
                                    core::OrderType type = core::OrderType::dineIn);

  // Waits for the socket of the order events.
  void connectSocket();
  /// Pushes the event `type` with the JSON text `payload`.
  void push(const char* type, const std::string& payload);

  /// The text of the message bar on screen, or "" when none.
  QString barText();
  /// The bar shown once what was set going has come to rest, if any.
  QString nextBarText();
  void dropBars();

  // "label" or "label (off)" for a button, "-" for none.
  static std::string buttonState(const ui_kit::PosButton* button);

  void clickRow(int row);

  AppLocale locale{"en", std::nullopt};
  std::vector<core::User> employees;
  std::unique_ptr<Navigator> navigator;
  CashierTerminal* terminal = nullptr;
  int backs = 0;
};

}  // namespace cashier
