#pragma once

// The reports' views in a shown window over the server double: a settings
// holder with a navigator, the current shift set through its notifier, and
// the report routes scripted per test. What it needs of the till is made in
// reports_screen_fixture.cpp, so that each suite parses little of it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "core/models/shift.h"

namespace test_support {
class FakePrintService;
}

namespace cashier {
class Navigator;
class ProviderContainer;
}  // namespace cashier

namespace cashier::reports_test {

/// An order of the orders page as the server sends it.
Json orderJson(const std::string& id, const std::string& createdAt = "2026-05-04T09:05:00",
               int lines = 0, const std::string& source = "own",
               const std::string& status = "completed", double total = 12000);

/// A page of `count` orders named "<prefix><n>", with `total` when given.
Json ordersPage(int count, std::optional<int> total, const std::string& prefix = "order-");
/// The same page as the double's answer, for suites that build no JSON.
test_support::PosAnswer ordersPageAnswer(int count, std::optional<int> total,
                                         const std::string& prefix = "order-");

/// The fields of `orderJson`, for suites that build no JSON.
struct OrderRow {
  std::string id;
  std::string createdAt = "2026-05-04T09:05:00";
  int lines = 0;
  std::string source = "own";
  std::string status = "completed";
  double total = 12000;
};
/// A page of `rows` as the double's answer, under "total" first when given.
test_support::PosAnswer ordersAnswer(const std::vector<OrderRow>& rows,
                                     std::optional<int> total = std::nullopt);

class ReportsTest : public PosServerTest {
 protected:
  ReportsTest();
  ~ReportsTest() override;

  void TearDown() override;

  static core::Shift shift(const std::string& id = "s1");

  /// A container over the double (none: no API client), with the print
  /// service when given, and the shift open unless told otherwise.
  void makeContainer(bool withClient = true, bool withPrinter = false,
                     std::optional<core::Shift> open = shift());
  void setShift(std::optional<core::Shift> open);
  /// A fresh print service for the next container.
  void renewPrinter();

  /// Every report route answering with an empty list, the summary with zeros
  /// and the orders page empty.
  void serveEmptyReports();

  /// Shows `view` as the page of a window `width` x `height`.
  template <typename View>
  View* mount(View* view, int width, int height = 768) {
    mountPage(view, width, height);
    return view;
  }
  void mountPage(QWidget* view, int width, int height);
  void resizeTo(int width, int height = 768);

  template <typename W = QWidget>
  W* find(const QString& key) const {
    return window ? window->findChild<W*>(key) : nullptr;
  }

  /// The text of the message bar on show, empty without one.
  [[nodiscard]] QString barText() const;
  void click(QWidget* target);

  std::shared_ptr<test_support::FakePrintService> printer;
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<QWidget> window;
  Navigator* navigator = nullptr;
};

}  // namespace cashier::reports_test
