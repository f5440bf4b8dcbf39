/*
 * Hosts order dialogs in a real navigator window and drives them by key. SetUp builds the provider
 * container and puts one page at the bottom; open() lays a dialog over it and waits until it has
 * settled, after which tap() and textsIn() find controls by object name. TearDown takes the routes
 * down before the container.
 */
#include "cashier/features/pos/presentation/tests/order_modals_fixture.h"

#include <QtTest/qtestmouse.h>
#include <QtWidgets/qtestsupport_widgets.h>
#include <QAbstractButton>
#include <QLabel>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/widgets/dialog_frame.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {

// Defined here because the header only declares ProviderContainer, and the unique_ptr needs the
// full type to destroy it.
OrderModalsTest::OrderModalsTest() = default;
OrderModalsTest::~OrderModalsTest() = default;

void OrderModalsTest::SetUp() {
  MenuSyncTest::SetUp();
  container = std::make_unique<ProviderContainer>(overrides());
  ui_kit::AppTheme::light().applyTo(&navigator);
  navigator.setAutoFillBackground(true);
  navigator.resize(1280, 1024);
  (void)navigator.push(pageRoute(new QWidget, QStringLiteral("terminal")));
  navigator.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
}

void OrderModalsTest::TearDown() {
  navigator.hide();
  while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
  // Lets leftover work finish while the container still exists.
  EXPECT_TRUE(test_support::waitUntilQuiet());
  container.reset();
  MenuSyncTest::TearDown();
}

OrderModalsTest::Shown OrderModalsTest::open(QWidget* content) {
  const DialogOptions options = framedDialogOptions();
  auto shown = test_support::startTask(showDialog(page(), content, options));
  EXPECT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
  return shown;
}

QWidget* OrderModalsTest::page() const {
  // The front route is the page pushed in SetUp; dialogs lie above it.
  return navigator.routes().front()->content();
}

void OrderModalsTest::tap(const QString& key) {
  auto* button = part<QAbstractButton>(key);
  // A failed assertion leaves only this function; the calling test goes on.
  ASSERT_NE(button, nullptr) << key.toStdString();
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

std::vector<QString> OrderModalsTest::textsIn(const QString& key) const {
  std::vector<QString> out;
  // A missing control gives an empty list, not a failure.
  if (auto* control = part(key)) {
    for (auto* label : control->findChildren<QLabel*>()) out.push_back(label->text());
  }
  return out;
}

bool OrderModalsTest::closed(const Shown& shown) {
  return test_support::waitUntil([&] { return shown->done; });
}

}  // namespace cashier
