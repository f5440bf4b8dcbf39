/*
 * Scripts service discovery against the given clock. Starting a browse records the type, then
 * throws the scripted error or makes a Browse with its own copy of the services, so a service
 * added later shows up only in later browses. The browser and its browses share one counter of
 * those running.
 */
#include "test_support/fake_service_browser.h"

#include <stdexcept>

namespace test_support {

class FakeServiceBrowser::Browse final : public cashier::ServiceBrowse {
 public:
  Browse(const core::Clock& clock, std::vector<Scripted> services,
         std::optional<std::string> stopError, std::shared_ptr<int> running)
      : m_clock(clock),
        m_startedAt(clock.now()),
        m_services(std::move(services)),
        m_stopError(std::move(stopError)),
        m_running(std::move(running)) {
    ++*m_running;
  }
  ~Browse() override { end(); }
  Browse(const Browse&) = delete;
  Browse& operator=(const Browse&) = delete;

  [[nodiscard]] std::vector<cashier::BrowsedService> services() const override {
    std::vector<cashier::BrowsedService> shown;
    const auto elapsed = m_clock.now().difference(m_startedAt);
    for (const auto& s : m_services) {
      // With a delay of 300 ms the service is missing at 299 ms and listed from 300 ms on.
      if (elapsed >= s.after) shown.push_back(s.service);
    }
    return shown;
  }

  void stop() override {
    // Ends first, so a stop that throws still lowers the running count.
    end();
    if (m_stopError) throw std::runtime_error(*m_stopError);
  }

 private:
  void end() {
    // Stop and the destructor both come here, and the count must fall once.
    if (m_ended) return;
    m_ended = true;
    --*m_running;
  }

  const core::Clock& m_clock;
  core::DateTime m_startedAt;
  std::vector<Scripted> m_services;
  std::optional<std::string> m_stopError;
  std::shared_ptr<int> m_running;
  bool m_ended = false;
};

void FakeServiceBrowser::show(cashier::BrowsedService service, std::chrono::milliseconds after) {
  m_services.push_back(Scripted{std::move(service), after});
}

std::unique_ptr<cashier::ServiceBrowse> FakeServiceBrowser::startBrowse(
    std::string_view serviceType) {
  m_types.emplace_back(serviceType);
  if (m_startError) throw std::runtime_error(*m_startError);
  return std::make_unique<Browse>(m_clock, m_services, m_stopError, m_running);
}

}  // namespace test_support
