#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashier/features/discovery/data/service_browser.h"
#include "core/utils/clock.h"

namespace test_support {

/// A service browse on the test's clock: each scripted service shows up in
/// the list once its delay after the start of a browse has passed.
///
///     FakeServiceBrowser browser(clock);
///     browser.show({"Branch", 8080, txt, addresses}, 300ms);
class FakeServiceBrowser : public cashier::ServiceBrowser {
 public:
  explicit FakeServiceBrowser(const core::Clock& clock) : m_clock(clock) {}

  void show(cashier::BrowsedService service,
            std::chrono::milliseconds after = std::chrono::milliseconds(0));
  /// The next browses fail to start, or to stop, with that error.
  void failToStart(std::string error) { m_startError = std::move(error); }
  void failToStop(std::string error) { m_stopError = std::move(error); }

  [[nodiscard]] std::unique_ptr<cashier::ServiceBrowse> startBrowse(
      std::string_view serviceType) override;

  [[nodiscard]] const std::vector<std::string>& browsedTypes() const { return m_types; }
  /// Browses started and not stopped (or dropped) yet.
  [[nodiscard]] int running() const { return *m_running; }

 private:
  struct Scripted {
    cashier::BrowsedService service;
    std::chrono::milliseconds after;
  };
  class Browse;

  const core::Clock& m_clock;
  std::vector<Scripted> m_services;
  std::optional<std::string> m_startError;
  std::optional<std::string> m_stopError;
  std::vector<std::string> m_types;
  std::shared_ptr<int> m_running = std::make_shared<int>(0);
};

}  // namespace test_support
