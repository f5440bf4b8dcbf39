/*
 * Brings the till's socket up against the fake server and reads its widgets back as text, waiting
 * on conditions wherever a change may arrive late.
 */
#include "cashier/features/reports/tests/x_report_till.h"

#include <gtest/gtest.h>

#include <chrono>

#include <QLabel>
#include <QTest>

#include "cashier/core/ui/message_bar_host.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"
#include "ui_kit/elided_label.h"

// What the X-report suite asks of its till once made: the socket brought up,
// the band's hint, the message bar, and a tap.
namespace cashier::reports_test {

ReportTill::~ReportTill() {
  // Waits while the members still exist, as they are destroyed only once this body has ended.
  test_support::waitUntilQuiet();
}

void ReportTill::connect() {
  // Counted before connecting, so that frames the server already holds cannot satisfy the wait for
  // one more.
  const std::size_t frames = server.wsFrames().size();
  ws->connect();
  timers->advance(std::chrono::milliseconds(0));
  ASSERT_TRUE(server.waitForWsFrames(frames + 1));
  server.pushType("pong");
  ASSERT_TRUE(
      test_support::waitUntil([&] { return ws->state().status == WsConnectionStatus::connected; }));
}

bool ReportTill::shows(const QString& hint) {
  return test_support::waitUntil([&] { return hintText() == hint; });
}

QString ReportTill::hintText() const {
  // Looked up anew at each call; a hint that is absent reads the same as one with no text.
  auto* hint = bar->panel()->findChild<ui_kit::ElidedLabel*>(QStringLiteral("x-report-hint"));
  return hint != nullptr ? hint->text() : QString();
}

QString ReportTill::snack() const {
  QWidget* shown = navigator.messageBars().current();
  if (shown == nullptr) return {};
  const auto labels = shown->findChildren<QLabel*>();
  return labels.empty() ? QString() : labels.front()->text();
}

void ReportTill::tapPrint() {
  XReportPrintCell* cell = bar->panel()->cell();
  QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
}

}  // namespace cashier::reports_test
