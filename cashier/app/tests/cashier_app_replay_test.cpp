// The root application from the keypad to the home screen, offline while the
// server's WebSocket is down, and its queued changes sent again on return:
// apart from the root app's other tests, whose file it made the heaviest.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>

#include "cashier/app/app_shell.h"
#include "cashier/app/tests/root_app_fixture.h"
#include "cashier/app/tests/shell_till.h"
#include "cashier/core/widgets/offline_banner.h"
#include "core/utils/logger.h"
#include "test_support/pos_server_double.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;
using test_support::PosAnswer;
using test_support::PosServerDouble;

namespace cashier {
namespace {

// From the keypad to the home screen, offline while the server's WebSocket is
// down, and what was queued meanwhile sent once more, in order, on its return.
TEST_F(RootApp, EndToEndSignInThenOfflineThenOneReplayOfTheQueuedChangesInOrder) {
  PosServerDouble server;
  ASSERT_TRUE(server.start());
  answers(server);
  const auto pos = [](const char* path) -> QString {
    return QStringLiteral("/api/v1/pos") + QString::fromUtf8(path);
  };
  const core::User cashier = employee("u1", core::UserRole::cashier);
  server.route("POST", pos("/employees/verify-pin")).answer(pinAnswer(cashier));
  server.route("GET", pos("/employees")).answer(staffAnswer({cashier}));
  server.route("GET", pos("/sessions/active")).answer(sessionsAnswer({openShift("s1", "u1")}));
  save(server);
  start();
  ASSERT_TRUE(shows(QStringLiteral("cash-warning-listener"))) << screenKey().toStdString();
  auto* shell = window->findChild<AppShell*>();
  ASSERT_NE(shell, nullptr);
  const auto shownName = [&] {
    const QWidget* shown = shownScreen(*shell);
    return shown != nullptr ? shown->objectName() : QString();
  };

  // Sign-in through the keypad.
  ASSERT_TRUE(runUntil([&] { return shownName() == QStringLiteral("LoginScreen"); }))
      << shownName().toStdString();
  // The sign-in screen keeps a keypad per layout; the shown one takes the PIN,
  // behind the employee's card where it lists the staff first.
  const auto shownControl = [&](const QString& name) -> QAbstractButton* {
    for (auto* key : shell->findChildren<QAbstractButton*>(name)) {
      if (key->isVisible()) return key;
    }
    return nullptr;
  };
  const auto shownKey = [&](char digit) {
    return shownControl(QStringLiteral("numpad-key-") + QChar::fromLatin1(digit));
  };
  const QString card = QStringLiteral("login-user-card");
  ASSERT_TRUE(runUntil([&] { return shownKey('1') || shownControl(card); }));
  if (!shownKey('1')) QTest::mouseClick(shownControl(card), Qt::LeftButton);
  for (const char digit : cashier.pin) {
    ASSERT_TRUE(runUntil([&] { return shownKey(digit) != nullptr; })) << digit;
    QTest::mouseClick(shownKey(digit), Qt::LeftButton);
  }
  ASSERT_TRUE(runUntil([&] { return shownName() == QStringLiteral("HomeScreen"); }))
      << shownName().toStdString();
  EXPECT_EQ(currentUserId(), "u1");

  auto* offline = window->findChild<OfflineBannerScope*>();
  ASSERT_NE(offline, nullptr);
  const auto barShown = [&] { return offline->banner().height() > 0; };
  ASSERT_TRUE(runUntil([&] { return server.openWsCount() == 1 && !barShown(); }))
      << "the link is up before it goes down";

  // The server's WebSocket goes away and stays away.
  server.refuseUpgrades(503);
  server.abortWs();
  EXPECT_TRUE(runUntil(barShown));
  test_support::saveScreenshot(*window, "root_app_offline");

  // Order changes made meanwhile are lost to the network and queued.
  ASSERT_NE(ordersRepository(), nullptr);
  server.routePrefix("PATCH", pos("/orders/")).answer(PosAnswer::failing(PosAnswer::Fault::reset));
  const std::vector<std::string> orders{"o1", "o2", "o3"};
  for (const auto& id : orders) {
    const auto ended = startPatchingNotes(id, 4, "no onions " + id);
    ASSERT_TRUE(test_support::waitUntil(ended, 10s)) << id;
  }
  const auto kept = queued();
  ASSERT_EQ(kept.size(), orders.size());

  // The link returns: one pass sends each queued change once, in order.
  core::ScopedLogCapture logs;
  server.clearRequests();
  server.routePrefix("PATCH", pos("/orders/"))
      .answer(test_support::PosAnswer::jsonText(200, "null"));
  server.refuseUpgrades(0);
  ASSERT_TRUE(runUntil([&] { return queued().empty(); }, 60s)) << queued().size() << " left";
  EXPECT_TRUE(runUntil([&] { return !barShown(); }));
  ShellTill::settle();
  std::vector<std::pair<std::string, std::string>> sent;
  for (const auto& request : server.requests()) {
    if (request.method == "PATCH") {
      sent.emplace_back(request.path.toStdString(),
                        request.header("Idempotency-Key").toStdString());
    }
  }
  std::vector<std::pair<std::string, std::string>> expected;
  for (const auto& entry : kept) {
    expected.emplace_back(pos(entry.path.c_str()).toStdString(), entry.idempotencyKey);
  }
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(logs.count(core::LogLevel::info, "cashier.outbox", "retrying 3 outbox entries"), 1u);
}

}  // namespace
}  // namespace cashier
