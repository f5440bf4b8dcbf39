/*
 * Opens the discount and split bill dialogs over the first page of a navigator and works their
 * controls by object name. The callbacks of the dialogs add to applied, removals and split, while
 * shown keeps the state of the dialog opened last. A test opens a dialog, taps or types, waits
 * with closed if it should go away, and then reads those records.
 */
#include "cashier/features/pos/presentation/tests/money_modals_fixture.h"

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/widgets/dialog_frame.h"
#include "cashier/features/pos/presentation/modals/discount_modal.h"
#include "cashier/features/pos/presentation/modals/split_bill_modal.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/constants/app_constants.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/pos_button.h"

namespace cashier {

void MoneyModalsTest::SetUp() {
  ApprovalTest::SetUp();
  // The currency is set by a static call and so outlives a test; TearDown puts it back in case the
  // test changed it.
  core::AppConstants::setCurrencyCode("UZS");
  connect();
}

// Removes routes from the top until only the first is left, then waits for pending work to finish
// before the fixture goes away.
void MoneyModalsTest::TearDown() {
  navigator.hide();
  while (navigator.routes().size() > 1) navigator.removeRoute(navigator.routes().back());
  EXPECT_TRUE(test_support::waitUntilQuiet());
  core::AppConstants::setCurrencyCode("UZS");
}

MoneyModalsTest::Shown MoneyModalsTest::show(QWidget* content) {
  // The returned state outlives this call, and its done flag turns true once the dialog has ended.
  auto opened = test_support::startTask(showDialog(page(), content, framedDialogOptions()));
  EXPECT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
  return opened;
}

QWidget* MoneyModalsTest::page() const {
  // The first route lies under the dialogs, so this gives the same page while one is open.
  return navigator.routes().front()->content();
}

DiscountModal* MoneyModalsTest::openDiscount(double subtotal, double currentDiscount) {
  auto* modal = makeConsumerWidget<DiscountModal>(
      container, subtotal, [this](const core::AppliedDiscount& a) { applied.push_back(a); },
      currentDiscount, [this] { ++removals; }, page());
  shown = show(modal);
  return modal;
}

SplitBillModal* MoneyModalsTest::openSplit(double total) {
  auto* modal = new SplitBillModal(
      *container.read(appLocalizationsProvider), total,
      [this](const std::vector<SplitPerson>& persons) { split.push_back(persons); }, page());
  shown = show(modal);
  return modal;
}

bool MoneyModalsTest::closed(const Shown& dialog) {
  // Waits for the end, so false means that the dialog was still open when the time ran out.
  return test_support::waitUntil([&] { return dialog->done; });
}

bool MoneyModalsTest::visible(const QString& key) const {
  const QWidget* control = part(key);
  // Asks relative to the window, so a control counts as visible even if the window itself is not
  // shown.
  return control != nullptr && control->isVisibleTo(navigator.window());
}

void MoneyModalsTest::tap(const QString& key) {
  auto* button = part<QAbstractButton>(key);
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_NE(button, nullptr) << key.toStdString();
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void MoneyModalsTest::typeInto(const QString& key, const QString& text) {
  auto* field = part<QLineEdit>(key);
  ASSERT_NE(field, nullptr) << key.toStdString();
  field->setFocus();
  // Keys go in at the cursor and do not replace existing text; call erase first for a fresh value.
  QTest::keyClicks(field, text);
}

void MoneyModalsTest::erase(const QString& key) {
  auto* field = part<QLineEdit>(key);
  ASSERT_NE(field, nullptr) << key.toStdString();
  field->setFocus();
  // Backspace deletes to the left, so the cursor must start at the end with nothing selected.
  field->end(false);
  while (!field->text().isEmpty()) QTest::keyClick(field, Qt::Key_Backspace);
}

bool MoneyModalsTest::filled(const QString& key) const {
  const auto* button = part<ui_kit::PosButton>(key);
  // A missing button also gives false, just like an outlined one.
  return button != nullptr && !button->options().outlined;
}

QString MoneyModalsTest::text(const QString& key) const {
  // A hidden label reads as empty, the same as a missing one, whereas a field gives its text even
  // when hidden.
  if (const auto* label = part<QLabel>(key))
    return label->isVisibleTo(navigator.window()) ? label->text() : QString();
  if (const auto* field = part<QLineEdit>(key)) return field->text();
  return {};
}

void MoneyModalsTest::screenshot(const std::string& name) {
  // Waits for the animations so that the picture does not catch a dialog halfway.
  ASSERT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
  test_support::saveScreenshot(navigator, name);
}

}  // namespace cashier
