#pragma once

// The till's providers of the reports' demo-mode screen suite, made in
// reports_demo_till.cpp so that the suite's file compiles little of them.

#include <filesystem>
#include <memory>

namespace core {
struct Shift;
}

namespace cashier {

class ApiClient;
class FakeTimerFactory;
class ProviderContainer;

namespace reports_test {

/// A container over `client` on `timers`, with preferences kept in `folder`
/// and `session` as the current shift.
std::unique_ptr<ProviderContainer> demoTill(std::shared_ptr<ApiClient> client,
                                            std::shared_ptr<FakeTimerFactory> timers,
                                            const std::filesystem::path& folder,
                                            const core::Shift& session);

}  // namespace reports_test
}  // namespace cashier
