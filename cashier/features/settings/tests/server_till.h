#pragma once

// A till over preferences in a fresh folder, on virtual time, talking to the
// POS-server double on loopback through the real API client.

#include <cstddef>
#include <memory>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/utils/preferences.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {

class CrashSafePrefsStore;

struct ServerTill {
  enum class Link { server, none };

  explicit ServerTill(Link link = Link::server);

  /// A new process over the same folder and server: new preferences, a new
  /// container, a new API client.
  void startProcess();

  test_support::PosRoute& route(const char* path);
  std::size_t requestsTo(const char* path) const;
  /// Runs the loop until what was set going has come to rest, for answers
  /// that must not come.
  static void settle();

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server;
  std::shared_ptr<CrashSafePrefsStore> store;
  std::shared_ptr<Preferences> preferences;
  std::unique_ptr<ProviderContainer> container;

 private:
  Link m_link;
};

}  // namespace cashier
