/*
 * Builds order lines with predictable names and runs a receipt column inside a real window whose
 * settings live in a temporary directory. SetUp nests the window, the settings holder and a page,
 * and returns only once the holder knows the window's size, because the scale depends on it. Each
 * show() then replaces the column on that page, and the other helpers read or click whichever
 * column is current, so they need a show() first. Settings reach the page with a delay, so
 * setScale() waits until its value can be read back there.
 */
#include "cashier/features/pos/presentation/tests/receipt_panels_fixture.h"

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <utility>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/floor_plan/domain/order_kitchen_progress.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "core/utils/money.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"

namespace cashier::receipt_panels {

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

// The texts follow from the id: "a" gives product "p-a" named "Dish a". The quantity is 1, so the
// unit price equals the total.
core::OrderItem line(const std::string& id, double total, std::optional<int64_t> guest,
                     bool takeaway) {
  core::OrderItem item;
  item.id = id;
  item.productId = "p-" + id;
  item.productName = "Dish " + id;
  item.quantity = 1;
  item.unitPrice = total;
  item.totalPrice = total;
  item.guestNo = guest;
  item.takeaway = takeaway;
  return item;
}

// Marks the whole quantity as sent to the kitchen and keeps the status as given, odd spaces and
// case included, so tests can feed raw words.
core::OrderItem fired(core::OrderItem item, std::optional<std::string> status) {
  item.firedQuantity = item.quantity;
  item.itemStatus = std::move(status);
  return item;
}

// Product and name come from the slot, not the id, so the same slot in two instances is the same
// dish and the copies can be folded together.
core::OrderItem comboLine(const std::string& id, const std::string& instance,
                          const std::string& slot, double total) {
  core::OrderItem item = line(id, total);
  item.productId = "p-" + slot;
  item.productName = "Part " + slot;
  item.comboId = "combo-lunch";
  item.comboInstanceId = instance;
  item.comboName = "Lunch";
  item.comboSlotId = slot;
  return item;
}

core::SelectedModifier modifier(const std::string& name) {
  return {.groupId = "g", .groupName = "Options", .optionId = name, .optionName = name, .price = 0};
}

core::List<core::OrderItem> listOf(std::vector<core::OrderItem> items) {
  return core::List<core::OrderItem>(std::move(items));
}

OrderKitchenProgress progressOf(int64_t pending, int64_t cooking, int64_t ready) {
  return {.pending = pending, .cooking = cooking, .ready = ready};
}

// Both are defined here because the header only forward-declares ProviderContainer, and the
// unique_ptr to it needs the full type.
ReceiptPanelsTest::ReceiptPanelsTest() = default;
ReceiptPanelsTest::~ReceiptPanelsTest() = default;

void ReceiptPanelsTest::SetUp() {
  preferences = std::make_shared<Preferences>(
      std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; }));
  container = std::make_unique<ProviderContainer>(
      std::vector<Override>{preferencesProvider.overrideWithValue(preferences)});
  scope = makeConsumerWidget<PosSettingsScope>(*container, &window);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scope);
  page = new QWidget;
  page->setAutoFillBackground(true);
  scope->setChild(page);
  ui_kit::AppTheme::light().applyTo(&window);
  colors = ui_kit::AppColorsScope::install(page, ui_kit::AppColorTokens::light());
  // At this size a stored scale of 1 is published as 1.
  window.resize(1920, 1080);
  window.show();
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a half-built
  // window.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(test_support::waitUntil([&] { return scope->windowSize().has_value(); }));
}

// Lets queued work finish while the window, the container and the directory still exist; they are
// destroyed after this.
void ReceiptPanelsTest::TearDown() {
  window.hide();
  test_support::waitUntilQuiet();
}

void ReceiptPanelsTest::setScale(double k) {
  updateSettings(page, [k](const PosSettings& now) {
    return now.copyWith([k](PosSettings& c) { c.globalScale = k; });
  });
  ASSERT_TRUE(test_support::waitUntil([&] { return s(page, 1) == k; }));
}

void ReceiptPanelsTest::setDark(bool dark) {
  const auto& tokens = dark ? ui_kit::AppColorTokens::dark() : ui_kit::AppColorTokens::light();
  colors->setTokens(tokens);
}

// Deletes the previous column, so widgets fetched from it earlier must not be used afterwards.
TerminalReceiptColumn* ReceiptPanelsTest::show(TerminalReceiptColumn::Inputs inputs, int height) {
  delete column;
  column = new TerminalReceiptColumn(page);
  column->setGeometry(0, 0, 480, height);
  column->show();
  column->setInputs(std::move(inputs));
  // ASSERT_TRUE can't be used in a function that returns a value.
  EXPECT_TRUE(test_support::waitUntil([&] { return column->isVisible(); }));
  QCoreApplication::processEvents();
  return column;
}

std::vector<std::string> ReceiptPanelsTest::rows() const {
  std::vector<std::string> out;
  const QAbstractItemModel* model = column->lines()->model();
  for (int r = 0; r < model->rowCount(); ++r) {
    const QModelIndex index = model->index(r, 0);
    const QString title = index.data().toString();
    out.push_back(title.isEmpty() ? "[" + index.data(receiptKeyRole).toString().toStdString() + "]"
                                  : title.toStdString());
  }
  return out;
}

// Gives the first match, or -1 when no row has the key.
int ReceiptPanelsTest::rowOfKey(const QString& key) const {
  const QAbstractItemModel* model = column->lines()->model();
  for (int r = 0; r < model->rowCount(); ++r) {
    if (model->index(r, 0).data(receiptKeyRole).toString() == key) return r;
  }
  return -1;
}

QRect ReceiptPanelsTest::rectOf(int row) const {
  return column->lines()->visualRect(column->lines()->model()->index(row, 0));
}

void ReceiptPanelsTest::clickRow(int row) {
  // visualRect() counts from the viewport, so the click goes there and not to the list around it.
  QTest::mouseClick(column->lines()->viewport(), Qt::LeftButton, {}, rectOf(row).center());
}

QColor ReceiptPanelsTest::pixel(QWidget* widget, QPoint at) const {
  // A grab is in device pixels: at a ratio of 2 the point (20, 4) is read at (40, 8).
  return widget->grab().toImage().pixelColor(at * widget->devicePixelRatioF());
}

QString ReceiptPanelsTest::labelText(const QString& key) const {
  if (auto* label = child<QLabel>(key)) return label->text();
  if (auto* elided = child<ui_kit::ElidedLabel>(key)) return elided->text();
  // A missing label gives a visible mismatch in the test instead of a null pointer.
  return QStringLiteral("?");
}

}  // namespace cashier::receipt_panels
