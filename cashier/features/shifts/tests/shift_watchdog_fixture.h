#pragma once

// The shift watchdog's world: the POS-server double with its WebSocket, the
// real saved connection (over the in-memory secure store), API and WebSocket
// clients, preferences in a file of the test's folder, outbox, current
// order, shift and user, on virtual time. Its bodies are made in
// shift_watchdog_fixture.cpp (the world) and shift_watchdog_state.cpp (what
// the tests set and read).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/config/connection_config.h"
#include "cashier/core/providers/provider_subscription.h"
#include "cashier/core/ws/ws_connection_state.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "cashier/features/shifts/application/shift_watchdog.h"
#include "core/models/shift.h"
#include "core/models/user.h"

namespace cashier {

class FakeSecureStore;
class Preferences;
class ProviderContainer;

using Revalidation = ShiftWatchdogNotifier::Revalidation;

/// What GET "/sessions/active" answers: the open sessions with the branch
/// and reset headers, after a delay of virtual time.
struct Snapshot {
  std::vector<core::Shift> sessions;
  std::optional<std::string> branchId = std::nullopt;  // "x-server-branch-id"
  std::optional<std::string> resetAt = std::nullopt;   // "x-data-reset-at"
  std::chrono::milliseconds delay{0};
};
PosAnswer snapshotAnswer(const Snapshot& snapshot);

/// "2025-05-01T06:30:00Z" plus `minutes`, as the server writes reset times.
std::string resetText(int minutes = 0);
core::DateTime resetTime(int minutes = 0);

class WatchdogTest : public PosServerTest {
 public:
  WatchdogTest();
  ~WatchdogTest() override;
  void SetUp() override;
  void TearDown() override;

  /// The double's connection with `branchId`.
  [[nodiscard]] ConnectionConfig serverConnection(std::string branchId = "b-1") const;
  /// Makes the container with `config` saved (none: the double's), and with
  /// the triggers wired unless `wired` is false.
  void start(std::optional<ConnectionConfig> config = std::nullopt, bool wired = true);
  /// Makes the container with no server saved.
  void startUnconnected();
  /// Wires the triggers (the boot provider, listened to).
  void wire();
  /// Drops the container, and starts the next one on preferences of their
  /// own and an empty request log.
  void restart();

  ShiftWatchdogNotifier& watchdog();
  /// One revalidation run, to its end.
  Revalidation run();
  /// Makes every answer of GET "/sessions/active" `snapshot`.
  void serve(const Snapshot& snapshot);

  /// Signs `userId` in as a cashier, with `shift` as the current shift.
  void signIn(const std::string& userId, std::optional<core::Shift> shift);
  void setShift(std::optional<core::Shift> shift);
  /// Makes `id` the current order.
  void attachOrder(const std::string& id);
  /// Queues an outbox entry of id `id`.
  void enqueue(const std::string& id);
  /// Stores the branch and reset time as an earlier run would have.
  void remember(std::optional<std::string> branchId, std::optional<core::DateTime> resetAt);

  [[nodiscard]] std::optional<core::Shift> shift();
  [[nodiscard]] std::optional<core::User> user();
  [[nodiscard]] std::optional<ShiftWatchdogNotice> notice();
  [[nodiscard]] std::optional<std::string> orderId();
  [[nodiscard]] std::size_t outboxSize();
  [[nodiscard]] std::optional<std::string> storedBranch();
  [[nodiscard]] std::optional<core::DateTime> storedReset();
  [[nodiscard]] std::optional<ConnectionConfig> connection();
  /// Requests the double took for `path` of the REST interface.
  [[nodiscard]] std::size_t asked(const char* method, const char* path) const;
  [[nodiscard]] std::size_t snapshotsAsked() const { return asked("GET", "/sessions/active"); }

  /// Lets the till's socket open and counts it connected.
  void connectSocket();
  /// The double drops the link; waits until the till has seen it go.
  void dropSocket();
  /// Lets the till's next attempt (2 s later) open the link again and counts
  /// it connected.
  void restoreSocket();
  [[nodiscard]] std::optional<WsConnectionStatus> wsStatus();
  /// Pushes `type` with the JSON text `payload` (none when empty).
  void push(const std::string& type, const std::string& payload = "");
  /// Runs the loop until the work set going has come to rest.
  void settle();
  /// Waits until the watchdog's generation has reached `generation` (each
  /// run and each reset raises it by one).
  bool waitForGeneration(int64_t generation);

  std::shared_ptr<FakeSecureStore> secureStore;
  std::shared_ptr<Preferences> preferences;
  std::unique_ptr<ProviderContainer> container;
  ProviderSubscription boot;
  ProviderSubscription staff;

 private:
  int m_restarts = 0;
};

}  // namespace cashier
