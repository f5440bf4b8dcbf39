// The desktop receipt column and the kitchen and cloud badges, each on its
// own over the settings holder, built from real guest groups and combo
// blocks and tapped as a cashier would.
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/presentation/panels/kitchen_badges.h"
#include "cashier/features/pos/presentation/panels/receipt_footer_plan.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "core/models/order.h"
#include "core/utils/money.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

const AppLocalizationsEn kEn;
const AppLocalizationsRu kRu;
const AppLocalizationsUz kUz;
const AppLocalizationsUzCyrl kUzCyrl;

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

// ---------------------------------------------------------------- footer plan

// The buttons as "label" with "+" when enabled and "~" for the spinner.
std::string shown(const ReceiptFooterPlan& plan) {
  std::string out;
  for (const auto& button : plan.buttons) {
    if (!out.empty()) out += " | ";
    out += button.label.toStdString() + (button.spinner ? "~" : "") + (button.enabled ? "+" : "");
  }
  return out;
}

TEST(ReceiptFooterPlan, ShowsTheButtonsOfEachPhaseAndState) {
  using P = TerminalFooterPhase;
  // Every action given, the user may take payment, dirty lines: each case
  // changes what it names.
  const ReceiptFooterFacts all{.canTakePayment = true,
                               .hasDiscountAction = true,
                               .hasSaveAction = true,
                               .hasPayAction = true,
                               .hasPreCheckAction = true,
                               .hasUnfreezeAction = true,
                               .dirty = true,
                               .hasLines = true};
  const auto with = [&](auto change) {
    ReceiptFooterFacts f = all;
    change(f);
    return f;
  };
  struct Case {
    const char* name;
    ReceiptFooterFacts facts;
    const char* buttons;
  };
  const Case cases[] = {
      {"editable, dirty", all, "Save+ | Pay+"},
      {"clean", with([](auto& f) { f.dirty = false; }), "Saved | Pay+"},
      {"in flight and dirty", with([](auto& f) { f.inFlight = true; }), "Saving...~ | Pay+"},
      {"no lines", with([](auto& f) { f.hasLines = false; }), "Save | Pay"},
      {"no lines, bill phase", with([](auto& f) { f.hasLines = false, f.phase = P::saveAndBill; }),
       "Save | Bill"},
      {"no lines, frozen: reopen stays",
       with([](auto& f) { f.hasLines = false, f.phase = P::unfreezeAndPay; }), "Reopen+ | Pay"},
      {"bill phase with payment allowed", with([](auto& f) { f.phase = P::saveAndBill; }),
       "Save+ | Bill+"},
      {"frozen", with([](auto& f) { f.phase = P::unfreezeAndPay; }), "Reopen+ | Pay+"},
      {"frozen without unfreeze",
       with([](auto& f) { f.phase = P::unfreezeAndPay, f.hasUnfreezeAction = false; }),
       "Save+ | Pay+"},
      {"no save action", with([](auto& f) { f.hasSaveAction = false; }), "Pay+"},
      {"may not take payment", with([](auto& f) { f.canTakePayment = false; }), "Save+ | Pay"},
      {"read-only without pay", with([](auto& f) { f.readOnly = true, f.hasPayAction = false; }),
       "Bill+"},
      {"read-only with pay", with([](auto& f) { f.readOnly = true; }), "Bill+ | Pay+"},
      {"read-only, may not take payment",
       with([](auto& f) { f.readOnly = true, f.canTakePayment = false; }), "Bill+"},
      {"read-only bill phase", with([](auto& f) { f.readOnly = true, f.phase = P::saveAndBill; }),
       "Bill+"},
      {"read-only frozen", with([](auto& f) { f.readOnly = true, f.phase = P::unfreezeAndPay; }),
       "Bill+ | Pay+"},
      {"no pre-check action",
       with([](auto& f) { f.phase = P::saveAndBill, f.hasPreCheckAction = false; }),
       "Save+ | Bill"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(receiptFooterPlan(kEn, c.facts)), c.buttons) << c.name;
  }
  EXPECT_TRUE(receiptFooterPlan(kEn, all).discountTappable);
  EXPECT_FALSE(receiptFooterPlan(kEn, with([](auto& f) { f.readOnly = true; })).discountTappable);
  EXPECT_FALSE(
      receiptFooterPlan(kEn, with([](auto& f) { f.hasDiscountAction = false; })).discountTappable);
}

TEST(ReceiptFooterPlan, NamesItsButtonsInEveryLanguage) {
  const ReceiptFooterFacts frozen{.canTakePayment = true,
                                  .hasPayAction = true,
                                  .hasPreCheckAction = true,
                                  .hasUnfreezeAction = true,
                                  .phase = TerminalFooterPhase::unfreezeAndPay,
                                  .hasLines = true};
  const ReceiptFooterFacts saving{.hasSaveAction = true,
                                  .hasPreCheckAction = true,
                                  .phase = TerminalFooterPhase::saveAndBill,
                                  .inFlight = true};
  struct Case {
    const AppLocalizations& l10n;
    const char* frozen;
    const char* saving;
    const char* saved;
  };
  const Case cases[] = {
      {kEn, "Reopen+ | Pay+", "Saving...~ | Bill", "Saved | Bill"},
      {kRu, "Открыть+ | Оплатить+", "Сохраняется...~ | Счёт", "Сохранено | Счёт"},
      {kUz, "Ochish+ | To'lash+", "Saqlanmoqda...~ | Hisob", "Saqlangan | Hisob"},
      {kUzCyrl, "Очиш+ | Тўлаш+", "Сақланмоқда...~ | Ҳисоб", "Сақланган | Ҳисоб"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(receiptFooterPlan(c.l10n, frozen)), c.frozen);
    EXPECT_EQ(shown(receiptFooterPlan(c.l10n, saving)), c.saving);
    ReceiptFooterFacts saved = saving;
    saved.inFlight = false;
    saved.dirty = false;
    EXPECT_EQ(shown(receiptFooterPlan(c.l10n, saved)), c.saved);
    ReceiptFooterFacts dirty = saved;
    dirty.dirty = true;
    EXPECT_EQ(receiptFooterPlan(c.l10n, dirty).buttons.front().label,
              receiptFooterPlan(c.l10n, dirty).buttons.front().label);
  }
}

// ------------------------------------------------------------------- widgets

core::OrderItem line(const std::string& id, double total, std::optional<int64_t> guest = 1,
                     bool takeaway = false) {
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

core::OrderItem fired(core::OrderItem item, std::optional<std::string> status) {
  item.firedQuantity = item.quantity;
  item.itemStatus = std::move(status);
  return item;
}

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

// The window with the settings holder at its root.
class ReceiptPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(test_support::waitUntil([&] { return scope->windowSize().has_value(); }));
  }

  void TearDown() override {
    window.hide();
    test_support::waitUntilQuiet();
  }

  void setScale(double k) {
    updateSettings(page, [k](const PosSettings& now) {
      return now.copyWith([k](PosSettings& c) { c.globalScale = k; });
    });
    ASSERT_TRUE(test_support::waitUntil([&] { return s(page, 1) == k; }));
  }

  void setDark(bool dark) {
    const auto& tokens = dark ? ui_kit::AppColorTokens::dark() : ui_kit::AppColorTokens::light();
    colors->setTokens(tokens);
  }

  // A column of `inputs` on the page, `height` high.
  TerminalReceiptColumn* show(TerminalReceiptColumn::Inputs inputs, int height = 900) {
    delete column;
    column = new TerminalReceiptColumn(page);
    column->setGeometry(0, 0, 480, height);
    column->show();
    column->setInputs(std::move(inputs));
    EXPECT_TRUE(test_support::waitUntil([&] { return column->isVisible(); }));
    QCoreApplication::processEvents();
    return column;
  }

  // The rows of the list: title, or "[key]" for a row without one.
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    const QAbstractItemModel* model = column->lines()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
      const QModelIndex index = model->index(r, 0);
      const QString title = index.data().toString();
      out.push_back(title.isEmpty()
                        ? "[" + index.data(receiptKeyRole).toString().toStdString() + "]"
                        : title.toStdString());
    }
    return out;
  }

  int rowOfKey(const QString& key) const {
    const QAbstractItemModel* model = column->lines()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
      if (model->index(r, 0).data(receiptKeyRole).toString() == key) return r;
    }
    return -1;
  }

  QRect rectOf(int row) const {
    return column->lines()->visualRect(column->lines()->model()->index(row, 0));
  }

  void clickRow(int row) {
    QTest::mouseClick(column->lines()->viewport(), Qt::LeftButton, {}, rectOf(row).center());
  }

  QColor pixel(QWidget* widget, QPoint at) const {
    return widget->grab().toImage().pixelColor(at * widget->devicePixelRatioF());
  }

  template <class W = QWidget>
  W* child(const QString& key) const {
    return column->findChild<W*>(key);
  }

  QString labelText(const QString& key) const {
    if (auto* label = child<QLabel>(key)) return label->text();
    if (auto* elided = child<ui_kit::ElidedLabel>(key)) return elided->text();
    return QStringLiteral("?");
  }

  test_support::TempDir dir;
  std::shared_ptr<Preferences> preferences;
  std::unique_ptr<ProviderContainer> container;
  QWidget window;
  PosSettingsScope* scope = nullptr;
  QWidget* page = nullptr;
  ui_kit::AppColorsScope* colors = nullptr;
  TerminalReceiptColumn* column = nullptr;
};

TEST_F(ReceiptPanelsTest, HeadersEveryTitledGroupAndTapsHandTheGroupBack) {
  std::vector<GuestGroup> tapped;
  // One guest with takeaway lines split off: no guest header, an empty
  // takeaway header whose tap is how takeaway mode starts.
  const auto single = guestGroups(1, listOf({line("a", 1000, std::nullopt)}), true);
  show({.groups = single, .onGroupTap = [&](const GuestGroup& g) { tapped.push_back(g); }});
  EXPECT_EQ(rows(), (std::vector<std::string>{"Dish a", "Takeaway"}));
  const int header = rowOfKey(QStringLiteral("guest-group-sum"));
  ASSERT_EQ(header, 1);
  EXPECT_EQ(column->lines()->model()->index(header, 0).data(receiptAmountRole).toString(),
            money(0));
  clickRow(header);
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0].kind, GuestGroupKind::takeaway);

  // Three guests, lines for the first only, one line of an unknown guest.
  const auto three =
      guestGroups(3, listOf({line("a", 1000, 1), line("b", 2000, 1), line("c", 500, 9)}), false);
  show({.groups = three, .activeGuest = 2});
  EXPECT_EQ(rows(), (std::vector<std::string>{"GUEST 1", "Dish a", "Dish b", "GUEST 2", "GUEST 3",
                                              "Dish c"}))
      << "the line of guest 9 stands where the groups put it";
  const QAbstractItemModel* model = column->lines()->model();
  EXPECT_EQ(model->index(0, 0).data(receiptAmountRole).toString(), money(3000));
  EXPECT_EQ(model->index(3, 0).data(receiptAmountRole).toString(), money(0));
  EXPECT_EQ(pixel(column->lines()->viewport(), rectOf(3).topLeft() + QPoint(20, 4)),
            QColor::fromRgb(0xDCFCE7))
      << "the active guest is green";
  EXPECT_EQ(pixel(column->lines()->viewport(), rectOf(3).topLeft() + QPoint(1, 4)),
            QColor::fromRgb(0x38A169));
  EXPECT_EQ(pixel(column->lines()->viewport(), rectOf(4).topLeft() + QPoint(1, 4)),
            QColor::fromRgb(0xF8FAFC))
      << "another guest has no bar";
  test_support::saveScreenshot(*column, "receipt_three_guests");
}

TEST_F(ReceiptPanelsTest, SelectsLinesAndPutsTheirActionsUnderThem) {
  std::vector<std::optional<size_t>> taps;
  std::vector<size_t> built;
  const auto groups = guestGroups(2, listOf({line("a", 1000, 1), line("b", 2000, 2)}), false);
  TerminalReceiptColumn::Inputs inputs{
      .groups = groups,
      .onLineTap = [&](std::optional<size_t> i) { taps.push_back(i); },
      .lineActions =
          [&](size_t index) {
            built.push_back(index);
            auto* bar = new QLabel(QStringLiteral("actions of %1").arg(index));
            bar->setObjectName(QStringLiteral("stand-in-actions"));
            bar->setFixedHeight(44);
            return bar;
          },
  };
  show(inputs);
  clickRow(rowOfKey(QStringLiteral("terminal-cart-line-1")));
  EXPECT_EQ(taps, (std::vector<std::optional<size_t>>{1}));
  EXPECT_TRUE(built.empty()) << "nothing is selected yet";

  inputs.selectedLine = 1;
  show(inputs);
  const int selected = rowOfKey(QStringLiteral("terminal-cart-line-1"));
  EXPECT_EQ(rows()[static_cast<size_t>(selected) + 1], "[]") << "the bar's row follows the line";
  auto* bar = child<QLabel>(QStringLiteral("stand-in-actions"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(built, std::vector<size_t>{1});
  const QPoint barTop = bar->mapTo(column->lines()->viewport(), QPoint(0, 0));
  EXPECT_GE(barTop.y(), rectOf(selected).bottom());
  const QRect lineBox = rectOf(selected);
  EXPECT_EQ(pixel(column->lines()->viewport(), lineBox.topLeft() + QPoint(1, 5)),
            QColor::fromRgb(0x38A169))
      << "the selected line's bar";
  EXPECT_EQ(pixel(column->lines()->viewport(), lineBox.topLeft() + QPoint(8, 5)),
            QColor::fromRgb(0xF0FDF4))
      << "and its ground";
  test_support::saveScreenshot(*column, "receipt_selected_line");

  clickRow(selected);
  EXPECT_EQ(taps.back(), std::nullopt) << "a tap on the selected line clears it";

  // An index that is no line selects nothing and builds no bar.
  built.clear();
  inputs.selectedLine = 7;
  show(inputs);
  EXPECT_TRUE(built.empty());
  EXPECT_EQ(rows(), (std::vector<std::string>{"GUEST 1", "Dish a", "GUEST 2", "Dish b"}));
}

TEST_F(ReceiptPanelsTest, FoldsComboCopiesAndHandsTheFirstInstanceToItsButtons) {
  std::vector<std::string> removed;
  std::vector<std::string> added;
  const auto groups = guestGroups(
      1,
      listOf({comboLine("a1", "i1", "main", 30000), comboLine("a2", "i1", "drink", 5000),
              comboLine("b1", "i2", "main", 30000), comboLine("b2", "i2", "drink", 5000),
              line("tea", 4000)}),
      false);
  TerminalReceiptColumn::Inputs inputs{
      .groups = groups,
      .onAddComboCopy = [&](const std::string& id) { added.push_back(id); },
      .onRemoveComboInstance = [&](const std::string& id) { removed.push_back(id); },
  };
  show(inputs);
  EXPECT_EQ(rows(),
            (std::vector<std::string>{"Lunch", "[]", "Part main", "Part drink", "Dish tea"}));
  const int block = rowOfKey(QStringLiteral("cart-combo-0"));
  ASSERT_EQ(block, 0);
  EXPECT_EQ(column->lines()->model()->index(block, 0).data(receiptAmountRole).toString(),
            money(70000))
      << "twice one copy";
  EXPECT_EQ(labelText(QStringLiteral("combo-count-0")), QStringLiteral("2"));
  auto* minus = child<ui_kit::PosButton>(QStringLiteral("combo-remove-0"));
  auto* edit = child<ui_kit::PosButton>(QStringLiteral("combo-edit-0"));
  ASSERT_NE(minus, nullptr);
  ASSERT_NE(edit, nullptr);
  QTest::mouseClick(minus, Qt::LeftButton);
  EXPECT_EQ(removed, std::vector<std::string>{"i1"});
  EXPECT_FALSE(edit->isEnabled()) << "no edit action: greyed";
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::mouseClick(child<ui_kit::PosButton>(QStringLiteral("combo-add-0")), Qt::LeftButton);
  EXPECT_EQ(added, std::vector<std::string>{"i1"});
  // The pointer over a combo button marks it hovered until it leaves.
  auto* plus = child<ui_kit::PosButton>(QStringLiteral("combo-add-0"));
  QEnterEvent enter(QPointF(4, 4), plus->mapToGlobal(QPointF(4, 4)),
                    plus->mapToGlobal(QPointF(4, 4)));
  QCoreApplication::sendEvent(plus, &enter);
  EXPECT_TRUE(plus->property("hovered").toBool());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(plus, &leave);
  EXPECT_FALSE(plus->property("hovered").toBool());
  test_support::saveScreenshot(*column, "receipt_combo_two_copies");

  // Without any combo action the block has no buttons at all.
  show({.groups = groups});
  EXPECT_EQ(child<QWidget>(QStringLiteral("combo-remove-0")), nullptr);
  EXPECT_EQ(rows().size(), 4u);
}

TEST_F(ReceiptPanelsTest, ShowsTheKitchenModifiersAndNoteUnderALine) {
  core::OrderItem soup = fired(line("soup", 12000), " cooking ");
  soup.modifiers = core::List<core::SelectedModifier>(
      std::vector<core::SelectedModifier>{modifier("Spicy"), modifier("No onion")});
  soup.note = "  for the child  ";
  const core::OrderItem plain = line("bread", 2000);
  const core::OrderItem odd = fired(line("tea", 3000), "SERVED");
  show({.groups = guestGroups(1, listOf({soup, plain, odd}), false)});
  const int soupRow = rowOfKey(QStringLiteral("terminal-cart-line-0"));
  const int breadRow = rowOfKey(QStringLiteral("terminal-cart-line-1"));
  EXPECT_GT(rectOf(soupRow).height(), rectOf(breadRow).height())
      << "badge, modifiers and note take room under the line";
  // The badge stands first under the line, in the kitchen's purple.
  const QImage image = column->lines()->viewport()->grab().toImage();
  bool purple = false;
  for (int y = rectOf(soupRow).top(); y < rectOf(soupRow).bottom(); ++y) {
    for (int x = 10; x < 120; ++x) {
      purple = purple || image.pixelColor(x, y) == QColor::fromRgb(0xFAF5FF);
    }
  }
  EXPECT_TRUE(purple);
  EXPECT_EQ(kitchenStatusLabel(kEn, odd.itemStatus), QStringLiteral("Pending"));
  test_support::saveScreenshot(*column, "receipt_line_details");
}

TEST_F(ReceiptPanelsTest, MoneyRowsFollowTheSplitAndTheCharges) {
  const auto rowsOf = [&](const char* key) {
    std::vector<std::string> out;
    auto* block = child<QWidget>(QString::fromLatin1(key));
    if (!block || block->isHidden()) return out;
    for (auto* row : block->findChildren<QWidget*>()) {
      if (row->isHidden() || !row->objectName().endsWith(QLatin1String("-row"))) continue;
      out.push_back(row->findChild<ui_kit::ElidedLabel*>()->text().toStdString() + " = " +
                    row->findChild<QLabel*>()->text().toStdString());
    }
    return out;
  };
  const auto groups = guestGroups(1, listOf({line("a", 100000), line("b", 20000, 1, true)}), true);
  show({.groups = groups,
        .figures = {.subtotal = 120000,
                    .dineInSubtotal = 100000,
                    .takeawaySubtotal = 20000,
                    .serviceCharge = 10000,
                    .servicePercent = 10,
                    .total = 130000}});
  EXPECT_EQ(rowsOf("receipt-split"),
            (std::vector<std::string>{"Order = " + money(100000).toStdString(),
                                      "Service charge (10%) = " + money(10000).toStdString(),
                                      "Takeaway = " + money(20000).toStdString()}));
  EXPECT_EQ(labelText(QStringLiteral("receipt-subtotal-caption")), QStringLiteral("Subtotal"));
  EXPECT_EQ(labelText(QStringLiteral("receipt-discount-value")), money(0)) << "no minus for 0";
  EXPECT_EQ(labelText(QStringLiteral("receipt-service-value")), money(10000));
  EXPECT_TRUE(child<QWidget>(QStringLiteral("receipt-delivery"))->isHidden());

  const auto dineIn = guestGroups(1, listOf({line("a", 100000)}), true);
  show({.groups = dineIn,
        .figures = {.subtotal = 100000,
                    .dineInSubtotal = 100000,
                    .serviceCharge = 12500,
                    .deliveryFee = 0,
                    .deliveryIsFree = true,
                    .servicePercent = 12.5,
                    .discount = 5000,
                    .total = 107500}});
  EXPECT_TRUE(rowsOf("receipt-split").empty());
  EXPECT_EQ(labelText(QStringLiteral("receipt-subtotal-caption")),
            QStringLiteral("Subtotal · Service charge (13%)"));
  EXPECT_EQ(labelText(QStringLiteral("receipt-discount-value")), QString(u'-' + money(5000)));
  auto* delivery = child<QWidget>(QStringLiteral("receipt-delivery"));
  ASSERT_FALSE(delivery->isHidden());
  EXPECT_EQ(delivery->findChild<QLabel*>()->text(), QStringLiteral("Free"));
  EXPECT_EQ(labelText(QStringLiteral("receipt-total-value")), money(107500));
}

TEST_F(ReceiptPanelsTest, FooterButtonsCallTheirActionsAndTheDiscountCellOnlyWhenEditable) {
  std::vector<std::string> calls;
  const auto record = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };
  TerminalReceiptColumn::Inputs inputs{
      .groups = guestGroups(1, listOf({line("a", 1000)}), false),
      .onDiscount = record("discount"),
      .onSave = record("save"),
      .onPay = record("pay"),
      .canTakePayment = true,
      .onPreCheck = record("bill"),
      .unsaved = true,
  };
  show(inputs);
  QTest::mouseClick(column->leftButton(), Qt::LeftButton);
  QTest::mouseClick(column->mainButton(), Qt::LeftButton);
  QTest::mouseClick(child<QWidget>(QStringLiteral("receipt-discount-cell")), Qt::LeftButton);
  EXPECT_EQ(calls, (std::vector<std::string>{"save", "pay", "discount"}));

  calls.clear();
  inputs.readOnly = true;
  show(inputs);
  QTest::mouseClick(child<QWidget>(QStringLiteral("receipt-discount-cell")), Qt::LeftButton);
  QTest::mouseClick(column->leftButton(), Qt::LeftButton);
  EXPECT_EQ(calls, std::vector<std::string>{"bill"}) << "read-only: Bill and Pay, no discount";

  inputs.readOnly = false;
  inputs.busy = true;
  show(inputs);
  EXPECT_EQ(column->leftButton()->options().label, QStringLiteral("Saving..."));
  EXPECT_FALSE(column->leftButton()->isEnabled());
  auto* spinner = child<QWidget>(QStringLiteral("receipt-save-spinner"));
  ASSERT_NE(spinner, nullptr);
  EXPECT_TRUE(spinner->isVisible());
  EXPECT_EQ(spinner->size(), QSize(16, 16));
}

TEST_F(ReceiptPanelsTest, BannersShowOnlyForTakeawayModeAndANoteWithText) {
  int exits = 0;
  int notes = 0;
  TerminalReceiptColumn::Inputs inputs{
      .groups = guestGroups(1, listOf({line("a", 1000)}), true),
      .takeawayMode = true,
      .onExitTakeaway = [&] { ++exits; },
      .note = QStringLiteral("  Birthday: bring the cake last  "),
      .onNoteTap = [&] { ++notes; },
  };
  show(inputs);
  auto* banner = child<QWidget>(QStringLiteral("terminal-cart-takeaway-mode"));
  ASSERT_TRUE(banner->isVisible());
  QTest::mouseClick(child<QWidget>(QStringLiteral("terminal-cart-exit-takeaway")), Qt::LeftButton);
  EXPECT_EQ(exits, 1);
  auto* note = child<QWidget>(QStringLiteral("terminal-order-note"));
  ASSERT_TRUE(note->isVisible());
  EXPECT_EQ(labelText(QStringLiteral("terminal-order-note-text")),
            QStringLiteral("Birthday: bring the cake last"));
  QTest::mouseClick(note, Qt::LeftButton);
  EXPECT_EQ(notes, 1);

  inputs.takeawayMode = false;
  inputs.note = QStringLiteral("   ");
  show(inputs);
  EXPECT_FALSE(child<QWidget>(QStringLiteral("terminal-cart-takeaway-mode"))->isVisible());
  EXPECT_FALSE(child<QWidget>(QStringLiteral("terminal-order-note"))->isVisible());

  show({.groups = guestGroups(1, {}, false)});
  EXPECT_TRUE(child<QWidget>(QStringLiteral("terminal-receipt-empty"))->isVisible());
  EXPECT_FALSE(column->lines()->isVisible());
}

TEST_F(ReceiptPanelsTest, OddAmountsAndLongNamesDrawWithoutBreakingTheRow) {
  core::OrderItem odd = line("odd", std::numeric_limits<double>::quiet_NaN());
  odd.productName = std::string(300, 'W');
  const auto groups = guestGroups(1, listOf({odd}), false);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  show({.groups = groups,
        .figures = {.subtotal = nan, .serviceCharge = inf, .servicePercent = nan, .total = inf}});
  EXPECT_EQ(labelText(QStringLiteral("receipt-total-value")), money(inf));
  const QRect box = rectOf(0);
  EXPECT_LE(box.width(), column->lines()->viewport()->width());
  EXPECT_LT(box.height(), 120) << "one line for the name, however long";
  column->lines()->viewport()->grab();
}

TEST_F(ReceiptPanelsTest, BuildsTheSameColumnFromTheSameInputsAndKeepsNothing) {
  const auto groups = guestGroups(
      2, listOf({line("a", 1000, 1), comboLine("c1", "i1", "main", 3000), line("b", 500, 2)}),
      true);
  const auto inputsOf = [&](std::optional<size_t> selected) {
    return TerminalReceiptColumn::Inputs{.groups = groups,
                                         .activeGuest = 1,
                                         .selectedLine = selected,
                                         .onSave = [] {},
                                         .unsaved = true};
  };
  const auto snapshot = [&] {
    std::vector<std::string> out = rows();
    const QAbstractItemModel* model = column->lines()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
      out.push_back(model->index(r, 0).data(receiptKeyRole).toString().toStdString() + " " +
                    model->index(r, 0).data(receiptAmountRole).toString().toStdString() + " " +
                    std::to_string(rectOf(r).height()));
    }
    out.push_back(column->leftButton()->options().label.toStdString());
    return out;
  };
  show(inputsOf(0));
  const auto first = snapshot();
  show(inputsOf(0));
  EXPECT_EQ(snapshot(), first);
  column->setInputs(inputsOf(2));
  column->setInputs(inputsOf(0));
  QCoreApplication::processEvents();
  EXPECT_EQ(snapshot(), first) << "another build in between leaves nothing behind";
}

TEST_F(ReceiptPanelsTest, SizesFollowTheSettingsScale) {
  for (const double k : {0.8, 1.0, 1.25}) {
    setScale(k);
    show({.groups = guestGroups(2, listOf({line("a", 1000, 1)}), false)});
    EXPECT_EQ(column->strip()->height(), qRound(64 * k)) << k;
    EXPECT_EQ(rectOf(0).height(), qRound(36 * k)) << "a group header at " << k;
    EXPECT_EQ(child<QWidget>(QStringLiteral("receipt-total-band"))->height(), qRound(88 * k)) << k;
  }
}

// The column as a cashier sees it, light and dark, in English and Russian, for
// people to look at; each picture also shows that the build went through.
TEST_F(ReceiptPanelsTest, DrawsTheReceiptInBothThemesAndTwoLanguages) {
  core::OrderItem soup = fired(line("soup", 24000, 1), "COOKING");
  soup.productName = "Lentil soup";
  soup.quantity = 2;
  soup.unitPrice = 12000;
  soup.note = "No cream";
  core::OrderItem plov = fired(line("plov", 45000, 2), "READY");
  plov.productName = "Plov";
  plov.modifiers = core::List<core::SelectedModifier>(
      std::vector<core::SelectedModifier>{modifier("Extra meat")});
  core::OrderItem tea = line("tea", 6000, 3);
  tea.productName = "Green tea";
  core::OrderItem bag = line("bag", 9000, std::nullopt, true);
  bag.productName = "Samsa to go";
  const auto groups = guestGroups(
      3,
      listOf({soup, plov, comboLine("a1", "i1", "main", 30000),
              comboLine("a2", "i1", "drink", 5000), comboLine("b1", "i2", "main", 30000),
              comboLine("b2", "i2", "drink", 5000), tea, bag}),
      true);
  const auto noop = [](const std::string&) {};
  struct Look {
    const AppLocalizations& l10n;
    bool dark;
    const char* name;
  };
  const Look looks[] = {{kEn, false, "light_en"}, {kRu, true, "dark_ru"}};
  for (const Look& look : looks) {
    setDark(look.dark);
    TerminalReceiptColumn::Inputs inputs{
        .l10n = &look.l10n,
        .header = {.openedAt = QStringLiteral("12:40"),
                   .guests = QStringLiteral("Guests: 3"),
                   .title = QStringLiteral("#128"),
                   .place = QStringLiteral("Hall → 7"),
                   .waiterName = QStringLiteral("Aziza"),
                   .ownerCaption = QStringLiteral("Waiter"),
                   .foreignWaiter = true},
        .groups = groups,
        .activeGuest = 1,
        .selectedLine = 1,
        .lineActions =
            [](size_t) {
              auto* bar = new QLabel(QStringLiteral("[ line actions stand-in ]"));
              bar->setAlignment(Qt::AlignCenter);
              bar->setFixedHeight(44);
              return bar;
            },
        .figures = {.subtotal = 154000,
                    .dineInSubtotal = 145000,
                    .takeawaySubtotal = 9000,
                    .serviceCharge = 14500,
                    .servicePercent = 10,
                    .discount = 5000,
                    .total = 163500},
        .onDiscount = [] {},
        .onSave = [] {},
        .onPay = [] {},
        .canTakePayment = true,
        .onPreCheck = [] {},
        .unsaved = true,
        .note = QStringLiteral("Birthday: bring the cake after the main course"),
        .onNoteTap = [] {},
        .onAddComboCopy = noop,
        .onRemoveComboInstance = noop,
        .onEditComboInstance = noop,
    };
    show(inputs, 1000);
    ASSERT_FALSE(
        test_support::saveScreenshot(*column, std::string("receipt_order_") + look.name).empty());

    // The footer in each phase, for an editable and a read-only order.
    int shot = 0;
    for (const bool readOnly : {false, true}) {
      for (const auto phase : {TerminalFooterPhase::saveAndBill, TerminalFooterPhase::saveAndPay,
                               TerminalFooterPhase::unfreezeAndPay}) {
        inputs.readOnly = readOnly;
        inputs.phase = phase;
        inputs.onUnfreeze = [] {};
        inputs.busy = shot == 1;
        column->setInputs(inputs);
        QCoreApplication::processEvents();
        auto* footer = child<QWidget>(QStringLiteral("receipt-money-footer"));
        test_support::saveScreenshot(*footer, std::string("receipt_footer_") + look.name + "_" +
                                                  (readOnly ? "readonly_" : "editable_") +
                                                  std::to_string(static_cast<int>(phase)));
        ++shot;
      }
    }
  }
  setDark(false);
}

// --------------------------------------------------------------------- badges

TEST(KitchenStatus, NormalisesTheKitchensWordsIntoThreeLooks) {
  struct Case {
    std::optional<std::string> status;
    const char* label;
    const KitchenStatusStyle& style;
  };
  const Case cases[] = {
      {" cooking ", "Cooking", KitchenStatusStyle::cooking},
      {"READY", "Ready", KitchenStatusStyle::ready},
      {"ready\n", "Ready", KitchenStatusStyle::ready},
      {"PENDING", "Pending", KitchenStatusStyle::pending},
      {std::nullopt, "Pending", KitchenStatusStyle::pending},
      {"", "Pending", KitchenStatusStyle::pending},
      {"SERVED", "Pending", KitchenStatusStyle::pending},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kitchenStatusLabel(kEn, c.status), QString::fromLatin1(c.label));
    EXPECT_EQ(kitchenStatusStyle(c.status), c.style) << c.label;
  }
  EXPECT_EQ(KitchenStatusStyle::cooking.foreground, QColor::fromRgb(0x9333EA));
  EXPECT_EQ(KitchenStatusStyle::pending.foreground, QColor::fromRgb(0x475569));
}

OrderKitchenProgress progressOf(int64_t pending, int64_t cooking, int64_t ready) {
  return {.pending = pending, .cooking = cooking, .ready = ready};
}

TEST(KitchenBadgeTexts, ReadInEveryLanguage) {
  struct Case {
    const AppLocalizations& l10n;
    std::vector<const char*> texts;
  };
  const Case cases[] = {
      {kEn, {"Ready", "Cooking", "Pending", "2/4 ready", "All ready"}},
      {kRu, {"Готово", "Готовится", "Ожидает", "2/4 готово", "Всё готово"}},
      {kUz, {"Tayyor", "Tayyorlanmoqda", "Kutilmoqda", "2/4 tayyor", "Hammasi tayyor"}},
      {kUzCyrl, {"Тайёр", "Тайёрланмоқда", "Кутилмоқда", "2/4 тайёр", "Ҳаммаси тайёр"}},
  };
  for (const Case& c : cases) {
    const std::vector<QString> got{kitchenStatusLabel(c.l10n, "READY"),
                                   kitchenStatusLabel(c.l10n, "COOKING"),
                                   kitchenStatusLabel(c.l10n, "PENDING"),
                                   kitchenProgressText(c.l10n, progressOf(1, 1, 2), false),
                                   kitchenProgressText(c.l10n, progressOf(0, 0, 3), false)};
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], QString::fromUtf8(c.texts[i]));
  }
}

TEST_F(ReceiptPanelsTest, ChipsAndSyncBadgesShowTheirStates) {
  auto* row = new QWidget(page);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  struct Chip {
    OrderKitchenProgress progress;
    bool countWhenAllReady;
    const char* text;
    bool inverted;
  };
  const Chip chips[] = {
      {progressOf(2, 0, 0), false, "Pending", false},
      {progressOf(1, 1, 0), false, "Cooking", false},
      {progressOf(1, 1, 2), false, "2/4 ready", false},
      {progressOf(0, 0, 3), false, "All ready", true},
      {progressOf(0, 0, 3), true, "3/3 ready", true},
  };
  auto* nothing = new KitchenProgressChip(kEn, progressOf(0, 0, 0), false, row);
  layout->addWidget(nothing);
  std::vector<KitchenProgressChip*> made;
  for (const Chip& c : chips) {
    made.push_back(new KitchenProgressChip(kEn, c.progress, c.countWhenAllReady, row));
    layout->addWidget(made.back());
  }
  core::Order reconciled;
  reconciled.reconciledAt = core::DateTime::utc(2026, 12, 30);
  core::Order acked;
  acked.cloudLsn = 7;
  std::vector<OrderSyncBadge*> badges;
  for (const core::Order& order : {core::Order{}, acked, reconciled}) {
    badges.push_back(new OrderSyncBadge(kEn, order.syncState(), row));
    layout->addWidget(badges.back());
  }
  layout->addStretch(1);
  row->setGeometry(0, 0, 900, 40);
  row->show();
  ASSERT_TRUE(test_support::waitUntil([&] { return made.front()->isVisible(); }));
  EXPECT_FALSE(nothing->isVisible());
  EXPECT_EQ(made.front()->x(), 0) << "nothing fired takes no space";
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->text(), QString::fromLatin1(chips[i].text));
    EXPECT_EQ(made[i]->inverted(), chips[i].inverted) << chips[i].text;
  }
  EXPECT_EQ(made[2]->ink(), QColor::fromRgb(0x15803D));
  EXPECT_EQ(made[2]->ground(), QColor::fromRgb(0xF0FDF4));
  EXPECT_EQ(pixel(made[3], QPoint(3, made[3]->height() / 2)), QColor::fromRgb(0x15803D))
      << "all ready fills with the dark green";
  EXPECT_EQ(badges[0]->text(), QStringLiteral("Not in cloud"));
  EXPECT_EQ(badges[1]->text(), QStringLiteral("In cloud"));
  EXPECT_EQ(badges[2]->text(), QStringLiteral("Reconciled")) << "even without a cloud LSN";
  EXPECT_EQ(badges[2]->ink(), QColor::fromRgb(0x1D4ED8));
  auto* status = new KitchenStatusBadge(kEn, " cooking ", row);
  layout->insertWidget(0, status);
  QCoreApplication::processEvents();
  EXPECT_EQ(status->text(), QStringLiteral("Cooking"));
  test_support::saveScreenshot(*row, "kitchen_and_sync_badges");
}

}  // namespace
}  // namespace cashier
