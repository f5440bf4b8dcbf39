// The line's action bar, the quantity keypad and the cancellation reason,
// each on its own over the settings holder and a navigator, tapped as a
// cashier would.
#include <gtest/gtest.h>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/pos/presentation/panels/cancel_reason_dialog.h"
#include "cashier/features/pos/presentation/panels/cart_line_actions.h"
#include "cashier/features/pos/presentation/panels/quantity_input_dialog.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/elided_label.h"

namespace cashier {
namespace {

using Inputs = CartLineActions::Inputs;

const AppLocalizationsEn kEn;
const AppLocalizationsRu kRu;
const AppLocalizationsUz kUz;
const AppLocalizationsUzCyrl kUzCyrl;

void nothing() {}

Inputs allActions(const AppLocalizations& l10n = kEn) {
  return {.l10n = &l10n,
          .quantityLabel = QStringLiteral("2"),
          .onMinus = nothing,
          .onPlus = nothing,
          .onEnterQuantity = nothing,
          .onEditWeight = nothing,
          .onMoveToGuest = nothing,
          .onToggleTakeaway = nothing,
          .onNote = nothing,
          .onDelete = nothing};
}

// The window with the settings holder at its root and a navigator below it.
class LinePanelsTest : public ::testing::Test {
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
    navigator = new Navigator(timers);
    scope->setChild(navigator);
    ui_kit::AppTheme::light().applyTo(&window);
    page = new QWidget;
    page->setAutoFillBackground(true);
    (void)navigator->push(pageRoute(page, QStringLiteral("page")));
    // At this size a stored scale of 1 is published as 1.
    window.resize(1920, 1080);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(test_support::waitUntil([&] { return scope->windowSize().has_value(); }));
  }

  void TearDown() override {
    window.hide();
    while (!navigator->routes().empty()) navigator->removeRoute(navigator->routes().back());
    test_support::waitUntilQuiet();
  }

  void setScale(double k) {
    updateSettings(page, [k](const PosSettings& now) {
      return now.copyWith([k](PosSettings& c) { c.globalScale = k; });
    });
    ASSERT_TRUE(test_support::waitUntil([&] { return s(page, 1) == k; }));
  }

  // A bar of `inputs` in a column `width` wide on the page.
  CartLineActions* showBar(Inputs inputs, int width) {
    delete column;
    column = new QWidget(page);
    column->setAutoFillBackground(true);
    column->setGeometry(0, 0, width, 200);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new CartLineActions(std::move(inputs));
    layout->addWidget(bar);
    layout->addStretch();
    column->show();
    EXPECT_TRUE(test_support::waitUntil([&] { return bar->width() == width; }));
    return bar;
  }

  QWidget* shown(const char* key) const {
    return navigator->findChild<QWidget*>(QString::fromLatin1(key));
  }
  void tap(const QString& key) {
    auto* button = navigator->findChild<QAbstractButton*>(key);
    ASSERT_NE(button, nullptr) << key.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  void tapOutside() {
    auto* barrier = navigator->findChild<QWidget*>(QStringLiteral("modal-barrier"));
    ASSERT_NE(barrier, nullptr);
    QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(5, 5));
  }

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  std::shared_ptr<Preferences> preferences;
  std::unique_ptr<ProviderContainer> container;
  QWidget window;
  PosSettingsScope* scope = nullptr;
  Navigator* navigator = nullptr;
  QWidget* page = nullptr;
  QWidget* column = nullptr;
};

// --- The action bar ------------------------------------------------------------

TEST(CartLineActionsFit, AllSevenEntriesScrollWhenNarrowAndStretchTheNoteWhenWide) {
  const auto all = CartLineActions::entriesOf(allActions());
  ASSERT_EQ(all.size(), 7u);
  EXPECT_DOUBLE_EQ(CartLineActions::fit(all, 1000, 1).neededWidth, 458);

  Inputs noNote = allActions();
  noNote.onNote = nullptr;
  const auto withoutNote = CartLineActions::entriesOf(noNote);
  Inputs none{.quantityLabel = QStringLiteral("3")};
  const auto bare = CartLineActions::entriesOf(none);

  struct Case {
    const char* name;
    std::vector<CartLineActions::Entry> entries;
    double available;
    double scale;
    double needed;
    bool fills;
    std::vector<double> widths;
  };
  const std::vector<Case> cases = {
      {"one short", all, 457, 1, 458, false, {130, 50, 46, 46, 46, 46, 46}},
      {"exactly", all, 458, 1, 458, true, {130, 50, 46, 46, 46, 46, 46}},
      {"wide: the note fills", all, 700, 1, 458, true, {130, 50, 46, 46, 46, 288, 46}},
      {"wide without a note", withoutNote, 700, 1, 404, true, {130, 50, 46, 46, 46, 46}},
      {"small scale", all, 380, 0.8, 366.4, true, {104, 40, 36.8, 36.8, 36.8, 50.4, 36.8}},
      {"large scale", all, 380, 1.25, 572.5, false, {162.5, 62.5, 57.5, 57.5, 57.5, 57.5, 57.5}},
      {"no actions at all", bare, 380, 1, 42, true, {42}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto fit = CartLineActions::fit(c.entries, c.available, c.scale);
    EXPECT_NEAR(fit.neededWidth, c.needed, 1e-9);
    EXPECT_EQ(fit.fills, c.fills);
    ASSERT_EQ(fit.widths.size(), c.widths.size());
    for (size_t i = 0; i < c.widths.size(); ++i) EXPECT_NEAR(fit.widths[i], c.widths[i], 1e-9) << i;
  }
}

TEST_F(LinePanelsTest, TheBarFitsItsColumnAtEachScale) {
  for (const double k : {0.8, 1.0, 1.25}) {
    setScale(k);
    for (const int width : {380, 700}) {
      SCOPED_TRACE(testing::Message() << "scale " << k << ", " << width << " wide");
      CartLineActions* bar = showBar(allActions(), width);
      EXPECT_EQ(bar->height(), qRound(44 * k));
      EXPECT_EQ(bar->currentFit().fills, 458 * k <= width);
      auto* note = bar->findChild<QWidget*>(QStringLiteral("line-action-note"));
      auto* remove = bar->findChild<QWidget*>(QStringLiteral("line-action-delete"));
      if (bar->currentFit().fills) {
        EXPECT_EQ(remove->mapTo(bar, QPoint(remove->width(), 0)).x(), width)
            << "the row ends flush";
        EXPECT_GT(note->width(), qRound(46 * k));
      } else {
        EXPECT_NEAR(note->width(), 46 * k, 1);
      }
      const std::string name =
          "line_actions_bar_" + std::to_string(width) + "_" + std::to_string(qRound(k * 100));
      test_support::saveScreenshot(*column, name);
    }
  }
  setScale(1);
  // What the terminal gives each kind of line, as the cashier sees it.
  struct Kind {
    const char* name;
    Inputs inputs;
  };
  Inputs weighed = allActions();
  weighed.quantityLabel = QStringLiteral("0.35 kg");
  weighed.onEnterQuantity = nullptr;
  Inputs waiting = allActions();
  waiting.quantityLabel = QStringLiteral("1 ta · tortiladi");
  Inputs plain = allActions();
  plain.onEditWeight = nullptr;
  Inputs takeaway = plain;
  takeaway.onMoveToGuest = nullptr;
  takeaway.takeaway = true;
  Inputs noted = plain;
  noted.hasNote = true;
  const Inputs combo{
      .l10n = &kEn, .quantityLabel = QStringLiteral("1"), .onNote = nothing, .onDelete = nothing};
  const Inputs readOnly{.l10n = &kEn, .quantityLabel = QStringLiteral("2")};
  for (const Kind& kind : {Kind{"plain", plain}, Kind{"weighed", weighed}, Kind{"waiting", waiting},
                           Kind{"takeaway", takeaway}, Kind{"noted", noted}, Kind{"combo", combo},
                           Kind{"read_only", readOnly}}) {
    showBar(kind.inputs, 420);
    test_support::saveScreenshot(*column, std::string("line_actions_kind_") + kind.name);
  }

  // Nothing but the quantity: it stays within its width.
  CartLineActions* bare = showBar({.quantityLabel = QStringLiteral("12 ta · tortiladi")}, 380);
  EXPECT_LE(bare->currentFit().neededWidth, 380);
  EXPECT_TRUE(bare->findChildren<QAbstractButton*>().empty());
  EXPECT_EQ(
      bare->findChild<ui_kit::ElidedLabel*>(QStringLiteral("line-action-quantity-label"))->text(),
      QStringLiteral("12 ta · tortiladi"));
}

TEST_F(LinePanelsTest, EachControlCallsItsOwnActionOnceAndShowsItsLook) {
  std::vector<std::string> called;
  const auto record = [&](std::string name) { return [&called, name] { called.push_back(name); }; };
  const Inputs inputs{.l10n = &kEn,
                      .quantityLabel = QStringLiteral("2"),
                      .onMinus = record("minus"),
                      .onPlus = record("plus"),
                      .onEnterQuantity = record("keypad"),
                      .onEditWeight = record("weight"),
                      .onMoveToGuest = record("move"),
                      .onToggleTakeaway = record("takeaway"),
                      .takeaway = true,
                      .onNote = record("note"),
                      .hasNote = true,
                      .onDelete = record("delete")};
  CartLineActions* bar = showBar(inputs, 700);
  for (const char* name :
       {"minus", "plus", "keypad", "weight", "move", "takeaway", "note", "delete"}) {
    SCOPED_TRACE(name);
    auto* control =
        bar->findChild<QAbstractButton*>(QStringLiteral("line-action-") + QLatin1String(name));
    ASSERT_NE(control, nullptr);
    called.clear();
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    EXPECT_EQ(called, std::vector<std::string>{name});
  }

  // The ground of each look, sampled beside the icon.
  struct Look {
    const char* key;
    QRgb ground;
  };
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  for (const Look& look :
       {Look{"line-action-keypad", 0xFFFFFFFF}, Look{"line-action-takeaway", 0xFFFAF5FF},
        Look{"line-action-note", 0xFFFFFBEB}, Look{"line-action-delete", 0xFFFEF2F2}}) {
    SCOPED_TRACE(look.key);
    auto* button = bar->findChild<QWidget*>(QString::fromLatin1(look.key));
    const QImage face = button->grab().toImage();
    EXPECT_EQ(face.pixel(4, face.height() / 2), look.ground);
  }
  test_support::saveScreenshot(*column, "line_actions_bar_takeaway_noted");
}

TEST_F(LinePanelsTest, TooltipsFollowTheLanguageAndTheWeightsIsUzbekEverywhere) {
  struct Case {
    const AppLocalizations* l10n;
    const char* keypad;
    const char* move;
    const char* takeaway;
    const char* note;
    const char* remove;
  };
  const Case cases[] = {
      {&kEn, "Enter quantity", "Move to guest", "Takeaway", "Note", "Delete"},
      {&kUz, "Miqdorni kiritish", "Mehmonga ko'chirish", "Olib ketish", "Eslatma", "O'chirish"},
      {&kUzCyrl, "Миқдорни киритиш", "Меҳмонга кўчириш", "Олиб кетиш", "Эслатма", "Ўчириш"},
      {&kRu, "Ввести количество", "Перенести на гостя", "С собой", "Примечание", "Удалить"},
  };
  for (const Case& c : cases) {
    CartLineActions* bar = showBar(allActions(*c.l10n), 700);
    const auto tip = [&](const char* key) {
      return bar->findChild<QWidget*>(QString::fromLatin1(key))->toolTip();
    };
    SCOPED_TRACE(c.keypad);
    EXPECT_EQ(tip("line-action-keypad"), QString::fromUtf8(c.keypad));
    EXPECT_EQ(tip("line-action-weight"), QStringLiteral("Vazn / narx kiritish"));
    EXPECT_EQ(tip("line-action-move"), QString::fromUtf8(c.move));
    EXPECT_EQ(tip("line-action-takeaway"), QString::fromUtf8(c.takeaway));
    EXPECT_EQ(tip("line-action-note"), QString::fromUtf8(c.note));
    EXPECT_EQ(tip("line-action-delete"), QString::fromUtf8(c.remove));
  }
}

// --- The quantity keypad ---------------------------------------------------------

TEST(QuantityKeypad, EachKeyFollowsTheReplaceFlagAndTheMaximum) {
  struct Case {
    const char* name;
    int64_t initial;
    int64_t max;
    std::vector<const char*> keys;  // "<" is backspace
    int64_t shown;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"the first key replaces", 3, 9999, {"5"}, 5, true},
      {"the next extends", 3, 9999, {"5", "2"}, 52, true},
      {"00 first is 0", 3, 9999, {"00"}, 0, false},
      {"then a digit drops the zeros", 3, 9999, {"00", "7"}, 7, true},
      {"a third digit past 99", 3, 99, {"9", "9", "9"}, 99, true},
      {"a fifth digit by default", 3, 9999, {"1", "2", "3", "4", "5"}, 1234, true},
      {"160 is above 150", 3, 150, {"1", "6", "0"}, 16, true},
      {"an ignored first key still ends replacing", 3, 5, {"9"}, 3, true},
      {"and 31 has two digits", 3, 5, {"9", "1"}, 3, true},
      {"backspace on 12", 12, 9999, {"<"}, 1, true},
      {"backspace first, then a key extends", 12, 9999, {"<", "5"}, 15, true},
      {"backspace on 7", 7, 9999, {"<"}, 0, false},
      {"a start above the maximum", 120, 99, {}, 120, false},
      {"until it changes", 120, 99, {"4"}, 4, true},
      {"opened with 0", 0, 9999, {}, 0, false},
      {"00 after 0 stays 0", 0, 9999, {"0", "00", "00"}, 0, false},
      {"never wider than the maximum", 9999, 9999, {"9", "9", "9", "9", "00", "0"}, 9999, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = QuantityKeypadState::opened(c.initial, c.max);
    for (const char* key : c.keys) {
      if (QLatin1String(key) == QLatin1String("<")) {
        state.backspace();
      } else {
        state.press(QString::fromLatin1(key));
      }
    }
    EXPECT_EQ(state.value(), c.shown);
    EXPECT_EQ(state.valid(), c.valid);
  }
}

TEST_F(LinePanelsTest, TheKeypadAppliesTheShownValueAndCancelOrATapOutsideGiveNothing) {
  auto answer = test_support::startTask(
      showQuantityInputDialog(page, kEn, 120,
                              {.itemName = QStringLiteral("Lag'mon · Katta"),
                               .max = 99,
                               .title = QStringLiteral("Guest count")}));
  ASSERT_TRUE(test_support::waitUntil([&] { return shown("numpad-panel") != nullptr; }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  const auto text = [&](const char* key) {
    return navigator->findChild<QLabel*>(QString::fromLatin1(key))->text();
  };
  EXPECT_EQ(text("numpad-caption"), QStringLiteral("GUEST COUNT"));
  EXPECT_EQ(navigator->findChild<ui_kit::ElidedLabel*>(QStringLiteral("numpad-name"))->text(),
            QStringLiteral("Lag'mon · Katta"));
  EXPECT_EQ(text("qty-display"), QStringLiteral("120"));
  EXPECT_EQ(text("numpad-key-label-00"), QStringLiteral("00"));
  auto* apply = navigator->findChild<QAbstractButton*>(QStringLiteral("numpad-apply"));
  EXPECT_FALSE(apply->isEnabled());
  test_support::saveScreenshot(*navigator, "quantity_keypad_disabled");
  tap(QStringLiteral("numpad-apply"));
  EXPECT_FALSE(answer->done);
  tap(QStringLiteral("numpad-key-4"));
  tap(QStringLiteral("numpad-key-2"));
  EXPECT_EQ(text("qty-display"), QStringLiteral("42"));
  EXPECT_TRUE(apply->isEnabled());
  test_support::saveScreenshot(*navigator, "quantity_keypad_enabled");
  tap(QStringLiteral("numpad-apply"));
  ASSERT_TRUE(test_support::waitUntil([&] { return answer->done; }));
  EXPECT_EQ(*answer->value, std::optional<int64_t>(42));

  for (const bool outside : {false, true}) {
    SCOPED_TRACE(outside ? "outside" : "cancel");
    auto dismissed = test_support::startTask(showQuantityInputDialog(page, kRu, 3));
    ASSERT_TRUE(test_support::waitUntil([&] { return shown("numpad-panel") != nullptr; }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    EXPECT_EQ(text("numpad-caption"), QStringLiteral("КОЛИЧЕСТВО"));
    EXPECT_EQ(shown("numpad-name"), nullptr) << "no name given";
    tap(QStringLiteral("numpad-key-5"));
    if (outside) {
      tapOutside();
    } else {
      tap(QStringLiteral("numpad-cancel"));
    }
    ASSERT_TRUE(test_support::waitUntil([&] { return dismissed->done; }));
    EXPECT_EQ(*dismissed->value, std::nullopt);
  }
}

TEST_F(LinePanelsTest, TheKeypadStaysClearOfTheWindowsEdgesAndScrollsInALowWindow) {
  struct Case {
    QSize window;
    bool scrolls;
    const char* picture;
  };
  for (const Case& c : {Case{{1024, 420}, true, "quantity_keypad_low_window"},
                        Case{{390, 844}, false, "quantity_keypad_phone"}}) {
    SCOPED_TRACE(c.picture);
    window.resize(c.window);
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return scope->windowSize() == std::optional<QSizeF>(QSizeF(c.window)); }));
    auto answer = test_support::startTask(
        showQuantityInputDialog(page, kEn, 3, {.itemName = QStringLiteral("Lag'mon · Katta")}));
    ASSERT_TRUE(test_support::waitUntil([&] { return shown("numpad-panel") != nullptr; }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    QWidget* panel = shown("numpad-panel");
    const int edge = qRound(s(page, 24));
    const QRect placed(panel->mapTo(&window, QPoint(0, 0)), panel->size());
    EXPECT_TRUE(
        QRect(QPoint(0, 0), c.window).marginsRemoved({edge, edge, edge, edge}).contains(placed))
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();

    auto* scroll = navigator->findChild<QScrollArea*>(QStringLiteral("numpad-scroll"));
    ASSERT_NE(scroll, nullptr);
    auto* apply = navigator->findChild<QAbstractButton*>(QStringLiteral("numpad-apply"));
    const auto applyInView = [&] {
      const QRect where(apply->mapTo(scroll->viewport(), QPoint(0, 0)), apply->size());
      return scroll->viewport()->rect().contains(where);
    };
    EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, c.scrolls);
    EXPECT_EQ(applyInView(), !c.scrolls);
    // The wheel brings the footer up, as a cashier would scroll to it.
    const QPoint middle = scroll->viewport()->rect().center();
    QWheelEvent wheel(middle, scroll->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -1200),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroll->viewport(), &wheel);
    ASSERT_TRUE(test_support::waitUntil(applyInView));
    tap(QStringLiteral("numpad-key-7"));
    test_support::saveScreenshot(*navigator, c.picture);
    tap(QStringLiteral("numpad-apply"));
    ASSERT_TRUE(test_support::waitUntil([&] { return answer->done; }));
    EXPECT_EQ(*answer->value, std::optional<int64_t>(7));
    ASSERT_TRUE(test_support::waitUntil([&] { return shown("numpad-panel") == nullptr; }));
  }
}

// --- The cancellation reason -------------------------------------------------------

TEST_F(LinePanelsTest, TheReasonComesFromAChipOrTheFieldTrimmed) {
  struct Case {
    const char* name;
    const AppLocalizations* l10n;
    std::optional<int> chipBefore;
    const char* typed;
    std::optional<int> chipAfter;
    bool confirm;
    std::optional<std::optional<QString>> answer;  // none: cancelled
  };
  const std::vector<Case> cases = {
      {"a chip in Russian", &kRu, 1, "", std::nullopt, true,
       std::optional<QString>(QStringLiteral("Неверный заказ"))},
      {"a chip replaces what was typed", &kEn, std::nullopt, "guest left", 2, true,
       std::optional<QString>(QStringLiteral("Out of stock"))},
      {"typing edits the chip's text", &kEn, 0, " today", std::nullopt, true,
       std::optional<QString>(QStringLiteral("Customer cancelled today"))},
      {"blanks around are dropped, inner ones kept", &kEn, std::nullopt, "  too  cold  ",
       std::nullopt, true, std::optional<QString>(QStringLiteral("too  cold"))},
      {"only blanks give no reason", &kUzCyrl, std::nullopt, "   ", std::nullopt, true,
       std::optional<QString>()},
      {"cancel gives nothing", &kEn, 3, "", std::nullopt, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = test_support::startTask(showCancelReasonDialog(page, *c.l10n));
    ASSERT_TRUE(test_support::waitUntil([&] { return shown("cancel-reason-dialog") != nullptr; }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    auto* field = navigator->findChild<QPlainTextEdit*>(QStringLiteral("cancel-reason-field"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasFocus());
    if (c.chipBefore) tap(QStringLiteral("cancel-reason-option-%1").arg(*c.chipBefore));
    QTest::keyClicks(field, QString::fromUtf8(c.typed));
    if (c.chipAfter) tap(QStringLiteral("cancel-reason-option-%1").arg(*c.chipAfter));
    tap(QString::fromLatin1(c.confirm ? "cancel-reason-confirm" : "cancel-reason-cancel"));
    ASSERT_TRUE(test_support::waitUntil([&] { return answer->done; }));
    ASSERT_EQ(answer->value->has_value(), c.answer.has_value());
    if (c.answer) {
      EXPECT_EQ((*answer->value)->reason, *c.answer);
    }
  }
}

TEST_F(LinePanelsTest, TheReasonDialogSaysWhereItIsShownInEachLanguage) {
  struct Case {
    const AppLocalizations* l10n;
    const char* suffix;
    const char* hint;
    const char* field;
  };
  for (const Case& c :
       {Case{&kRu, "ru", "Отображается на кухонном чеке", "Укажите причину (необязательно)"},
        Case{&kUzCyrl, "uz_cyrl", "Ошхона чекида кўрсатилади", "Сабабни киритинг (ихтиёрий)"},
        Case{&kEn, "en", "Shown on the kitchen ticket", "Enter a reason (optional)"}}) {
    SCOPED_TRACE(c.suffix);
    auto answer = test_support::startTask(showCancelReasonDialog(page, *c.l10n));
    ASSERT_TRUE(test_support::waitUntil([&] { return shown("cancel-reason-dialog") != nullptr; }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    EXPECT_EQ(navigator->findChild<QLabel*>(QStringLiteral("cancel-reason-hint"))->text(),
              QString::fromUtf8(c.hint));
    EXPECT_EQ(navigator->findChild<QPlainTextEdit*>(QStringLiteral("cancel-reason-field"))
                  ->placeholderText(),
              QString::fromUtf8(c.field));
    test_support::saveScreenshot(*navigator, std::string("cancel_reason_") + c.suffix);
    tapOutside();
    ASSERT_TRUE(test_support::waitUntil([&] { return answer->done; }));
    EXPECT_FALSE(answer->value->has_value());
  }
}

}  // namespace
}  // namespace cashier
