#pragma once

// The add flow suites' fixture and plain product (terminal_add_flow_parts.cpp),
// shared by the files of the add flow's and the scanner's tests: the tests
// of the whole took one file over the memory a compile may take.

// First: the records before any Qt header.
#include "core/models/product.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "cashier/core/providers/stream_controller.h"
#include "cashier/features/pos/data/menu_repository.h"
#include "cashier/features/pos/presentation/terminal_add_flow.h"
#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "test_support/fake_floor_plan_repository.h"
#include "test_support/scripted_terminal_host.h"

class QKeyEvent;

namespace cashier {

class TerminalScanner;

/// A product of one price in category "c1", whose barcode ends in `id`'s digits.
core::Product plain(const std::string& id, const std::string& name = "Osh");

// The terminal's place in tests: it notes every key that reaches it.
class KeySink : public QWidget {
 public:
  KeySink();
  bool reached = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class TerminalAddTest : public OrderEngineTest {
 protected:
  using Products = MenuRepository::Products;

  TerminalAddTest();
  ~TerminalAddTest() override;

  void SetUp() override;
  void TearDown() override;

  // A fresh container and terminal, with these overrides besides the usual.
  void rebuild(std::vector<Override> more = {});

  void add(const core::Product& product, std::optional<std::string> marking = std::nullopt,
           std::optional<double> weight = std::nullopt);

  std::vector<core::OrderItem> lines();
  std::vector<QString> snackTexts() const;

  KeySink terminal;
  test_support::ScriptedTerminalHost host;
  std::shared_ptr<test_support::FakeFloorPlanRepository> fakeFloorPlan;
  TerminalInputs inputs;
  core::List<core::Order> bills;
  std::vector<core::User> employees;
  StreamController<Products> productsFeed;
  ProviderSubscription keepProducts;
  std::unique_ptr<TerminalAddFlow> flow;
  std::unique_ptr<TerminalScanner> scanner;
};

}  // namespace cashier
