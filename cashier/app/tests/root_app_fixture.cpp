/*
 * Sets up the fakes that the root application runs on, moves virtual time for the tests and takes
 * everything down in a fixed order. Waiting goes through runUntil, which alternates between
 * letting real work come to rest and advancing the fake timers; shows builds on it. screenKey
 * reads through app, so start() has to run first.
 */
#include "cashier/app/tests/root_app_fixture.h"

#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "cashier/app/cashier_app.h"
#include "cashier/core/config/connection_config.h"
#include "cashier/core/db/database_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "local_db/database/app_database.h"
#include "test_support/fake_service_browser.h"
#include "test_support/fake_window_port.h"
#include "test_support/pos_server_double.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {

RootApp::RootApp()
    : browser(std::make_shared<test_support::FakeServiceBrowser>(clock)),
      windowPort(std::make_shared<test_support::FakeWindowPort>()) {}

RootApp::~RootApp() = default;

void RootApp::TearDown() {
  // What the database still runs resumes on this fixture's clock: it ends
  // before the fixture does.
  std::weak_ptr<local_db::AppDatabase> db;
  if (container && container->contains(databaseProvider)) {
    // The weak pointer owns nothing, so it expires once the last owner lets go. With no database
    // looked up it is empty and counts as expired at once.
    db = container->read(databaseProvider).value().value_or(nullptr);
  }
  // The window takes the application widget with it, and that widget was made on the container, so
  // the container goes second.
  window.reset();
  container.reset();
  timers->advance(10s);             // scans that are still running end
  test_support::runPostedEvents();  // so do the starts waiting for a later turn
  test_support::waitUntil([&] { return db.expired(); }, 5s);
}

void RootApp::save(const test_support::PosServerDouble& server) {
  const ConnectionConfig config{
      server.baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1", std::nullopt, false};
  secureStore->put("connection_config", config.encode());
}

void RootApp::answers(test_support::PosServerDouble& server) {
  // The deviceId matches the "srv-1" that save() stores; change both together.
  server.route("GET", u"/health")
      .answer(test_support::PosAnswer::jsonText(200, R"({"deviceId":"srv-1"})"));
}

bool RootApp::runUntil(const std::function<bool()>& done, std::chrono::milliseconds budget) {
  // The condition is checked before time moves, so one that already holds costs no virtual time. A
  // budget of 200ms checks at 0, 100 and 200ms, and once more after the last step, at 300ms.
  for (auto spent = 0ms; spent <= budget; spent += 100ms) {
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    if (done()) return true;
    timers->advance(100ms);
  }
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  return done();
}

QString RootApp::screenKey() const {
  const QWidget* screen = app->bootGate()->screen();
  return screen != nullptr ? screen->objectName() : QString();
}

bool RootApp::shows(const QString& key) {
  return runUntil([&] { return screenKey() == key; });
}

}  // namespace cashier
