// The reports fixture's window: a view mounted as the page of a shown
// settings window, resized, its message bar read and a widget tapped.
#include <QLabel>
#include <QTest>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/reports/tests/reports_screen_fixture.h"
#include "cashier/features/settings/tests/settings_window.h"
#include "test_support/quiet_loop.h"

namespace cashier::reports_test {

// Replaces any window mounted before and points navigator at the new one, which barText reads
// later. The size is set before the page is pushed and the window shown, so the page starts at the
// requested size rather than being resized into it.
void ReportsTest::mountPage(QWidget* view, int width, int height) {
  window = std::make_unique<QWidget>();
  auto [scope, nav] = settings_test::mountSettingsWindow(*window, *container, timers);
  navigator = nav;
  window->resize(width, height);
  (void)navigator->push(pageRoute(view, QStringLiteral("reports")));
  window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void ReportsTest::resizeTo(int width, int height) {
  window->resize(width, height);
  test_support::waitUntilQuiet();
}

// Gives an empty string when nothing is mounted, no bar is up or the bar holds no label; otherwise
// the text of the first label found in it.
QString ReportsTest::barText() const {
  QWidget* shown = navigator != nullptr ? navigator->messageBars().current() : nullptr;
  if (shown == nullptr) return {};
  const auto labels = shown->findChildren<QLabel*>();
  return labels.empty() ? QString() : labels.front()->text();
}

// The fatal assertion leaves only this function: with a null target the test is marked failed but
// its caller runs on.
void ReportsTest::click(QWidget* target) {
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

}  // namespace cashier::reports_test
