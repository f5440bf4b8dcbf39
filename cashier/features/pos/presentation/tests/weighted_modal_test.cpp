// The weighing dialog over the settings holder and a navigator, tapped as a
// cashier would while a scale publishes its states on a fake clock.
#include "core/models/product.h"

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QtMath>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/pos/presentation/modals/weighted_modal.h"
#include "cashier/features/pos/presentation/tests/weighted_modal_cases.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/tests/settings_window.h"
#include "cashier/l10n/app_localizations.h"
#include "core/tests/currency_scope.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;
using namespace weighing_test;

// The dialog is given its texts by reference through open(), and these outlive each fixture and
// whatever it opened.
const AppLocalizationsEn kEn;
const AppLocalizationsRu kRu;

// A window with the settings holder at its root and a navigator below it; the
// scale's stream is the test's.
class WeightedModalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store's callback keeps its own copy of the path and doesn't reach back into the fixture.
    // The directory is new for each test, so no settings carry over.
    preferences = std::make_shared<Preferences>(
        std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; }));
    container = std::make_unique<ProviderContainer>(
        std::vector<Override>{preferencesProvider.overrideWithValue(preferences)});
    // Both pointers are borrowed; the fixture never deletes them.
    std::tie(scope, navigator) = settings_test::mountSettingsWindow(window, *container, timers);
    page = new QWidget;
    page->setAutoFillBackground(true);
    (void)navigator->push(pageRoute(page, QStringLiteral("page")));
  }

  // Routes go from the top down while the container, the timers and the scale's stream are still
  // alive, so a dialog left open by a test can let go of them. The wait then lets queued work run
  // before the members are destroyed.
  void TearDown() override {
    window.hide();
    while (!navigator->routes().empty()) navigator->removeRoute(navigator->routes().back());
    test_support::waitUntilQuiet();
  }

  // Waits until the settings scope knows the new size too, since exposure alone doesn't prove that
  // the layout's measures have followed. A failed ASSERT in a helper like this one leaves the
  // helper but not the test that called it.
  void showWindow(QSize size) {
    window.resize(size);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(test_support::waitUntil([&] { return scope->windowSize() == QSizeF(size); }));
  }

  // Opens the dialog as the terminal does, keeping what it answers.
  void open(const core::Product& p, bool pieces, const ScaleState& now = ScaleState::initial(),
            const AppLocalizations& l10n = kEn) {
    // Left empty, it tells the dialog that there is no action for pieces, and the pieces mode
    // isn't offered.
    WeightedModal::OnPieces onPieces;
    if (pieces) {
      onPieces = [this](int64_t count) {
        // Taken inside the callback, because after the tap the dialog would be gone in either
        // order. It records that the answer comes only once the dialog is no longer visible.
        closedBeforeAnswer = shown("weighted-modal") == nullptr;
        piecesAnswer = count;
      };
    }
    // The dialog gets the scale in two parts: `now` for the text it opens with and the stream for
    // what comes later. A test that wants a first reading must pass it here.
    auto* modal = new WeightedModal(
        p, l10n,
        [this](double kg, std::optional<double> entered) {
          closedBeforeAnswer = shown("weighted-modal") == nullptr;
          weightAnswer = kg;
          amountAnswer = entered;
        },
        onPieces, now, scale.stream(), timers, page);
    (void)showDialog(page, modal, {.name = QStringLiteral("weighted")});
    // Being visible is not enough for a tap: the opening animation must have ended, or the click
    // could land where the button no longer is.
    ASSERT_TRUE(test_support::waitUntil([&] { return shown("weighted-modal") != nullptr; }));
    ASSERT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
  }

  // The visible widget of that key, as a cashier sees it.
  QWidget* shown(const char* key) const {
    for (QWidget* w : navigator->findChildren<QWidget*>(QString::fromLatin1(key))) {
      if (w->isVisible()) return w;
    }
    return nullptr;
  }
  // A missing label, or a widget that isn't one, gives a text naming the key, so a failed
  // comparison says what was absent instead of crashing.
  QString text(const char* key) const {
    auto* label = qobject_cast<QLabel*>(shown(key));
    return label ? label->text() : QStringLiteral("(no %1)").arg(QString::fromLatin1(key));
  }
  // Sends a real click to the centre of the widget, so a disabled button doesn't react, as for a
  // cashier. A missing widget fails the test here and is never clicked.
  void tap(const QString& key) {
    QWidget* target = shown(key.toLatin1().constData());
    ASSERT_NE(target, nullptr) << key.toStdString();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  }
  // The character becomes the end of the key's name, so this serves digits and the point; the
  // backspace has a name of its own.
  void keys(const QString& typed) {
    for (const QChar key : typed) tap(QStringLiteral("numpad-key-") + key);
  }
  // A missing button counts as one that can't be pressed, so a false answer alone doesn't show
  // that the button is there.
  [[nodiscard]] bool canAdd() const {
    QWidget* add = shown("weighted-confirm");
    return add != nullptr && add->isEnabled();
  }
  // Chips are numbered from 0 without gaps, and the first number not found ends the list. A hidden
  // row gives an empty list.
  [[nodiscard]] QStringList chips() const {
    QStringList out;
    if (shown("weighted-chips") == nullptr) return out;
    for (int i = 0;; ++i) {
      auto* chip = qobject_cast<QAbstractButton*>(
          shown(QStringLiteral("weighted-chip-%1").arg(i).toLatin1().constData()));
      if (chip == nullptr) return out;
      out << chip->text();
    }
  }
  // Waits for running animations, so that the picture shows a finished state.
  void shoot(const std::string& name) {
    ASSERT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
    test_support::saveScreenshot(window, name);
  }

  // The order of these members matters, as they are destroyed from the last to the first: the
  // window with its widgets goes before the stream, the container and the timers. The timer
  // factory is built from the clock and so must follow it.
  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  std::shared_ptr<Preferences> preferences;
  std::unique_ptr<ProviderContainer> container;
  StreamController<ScaleState> scale;
  QWidget window;
  PosSettingsScope* scope = nullptr;
  Navigator* navigator = nullptr;
  QWidget* page = nullptr;
  std::optional<double> weightAnswer;
  std::optional<double> amountAnswer;
  std::optional<int64_t> piecesAnswer;
  // Starts false, so a callback that never ran fails the check as well.
  bool closedBeforeAnswer = false;
};

TEST_F(WeightedModalTest, ATypedWeightIsKeptWithinTheLimitsAndAddedInGrams) {
  test_currency::CurrencyScope uzs("UZS");
  showWindow({1280, 1024});
  open(product(12000), false);
  EXPECT_EQ(shown("weighted-mode-pieces"), nullptr) << "no pieces without their action";
  EXPECT_EQ(text("weighted-name"), QStringLiteral("Qazi"));
  // The thousands are parted by a no-break space, which a plain space in the expected text
  // wouldn't match.
  EXPECT_EQ(text("weighted-price-per-kg"), QStringLiteral("12\u00A0000 UZS / kg"));
  EXPECT_EQ(text("weighted-value"), QStringLiteral("0.0"));
  EXPECT_EQ(text("weighted-unit"), QStringLiteral("kg"));
  EXPECT_EQ(text("weighted-range"), QStringLiteral("Min: 0.1 kg, Max: 1000.0 kg"));
  EXPECT_EQ(text("weighted-derived-label"), QStringLiteral("Narx (UZS):"));
  EXPECT_EQ(text("weighted-derived"), QStringLiteral("0 UZS"));
  EXPECT_EQ(chips(), texts({"250 g", "500 g", "1 kg", "2 kg"}));
  EXPECT_FALSE(canAdd());

  struct Step {
    const char* typed;  // added to what stands; "<" is a backspace
    const char* value;
    bool canAdd;
  };
  // Each step goes on from the text before it. After 0.05, one backspace and a 1 make 0.01; four
  // backspaces empty it, and the point brings its own zero for 0.1; three more and 1000.1 pass the
  // maximum; two backspaces leave 1000, the maximum itself, which is allowed.
  for (const Step& step : std::vector<Step>{{"0.05", "0.05", false},
                                            {"<1", "0.01", false},
                                            {"<<<<.1", "0.1", true},
                                            {"<<<1000.1", "1000.1", false},
                                            {"<<", "1000", true}}) {
    SCOPED_TRACE(step.typed);
    for (const QChar key : QString::fromLatin1(step.typed)) {
      tap(key == QLatin1Char('<') ? QStringLiteral("numpad-key-backspace")
                                  : QStringLiteral("numpad-key-") + key);
    }
    EXPECT_EQ(text("weighted-value"), QString::fromLatin1(step.value));
    EXPECT_EQ(canAdd(), step.canAdd);
  }

  tap(QStringLiteral("weighted-clear"));
  EXPECT_EQ(text("weighted-value"), QStringLiteral("0.0"));
  // 1.2345 kg rounds to 1.235 kg, and 1.235 x 12000 is 14820: the price shown belongs to the
  // weight handed over, not to the digits typed.
  keys(QStringLiteral("1.2345"));
  EXPECT_EQ(text("weighted-derived"), QStringLiteral("14\u00A0820 UZS"));
  tap(QStringLiteral("weighted-confirm"));
  EXPECT_TRUE(closedBeforeAnswer);
  EXPECT_DOUBLE_EQ(weightAnswer.value_or(-1), 1.235);
  // No money was typed in weight mode, so the second argument is empty and not the computed total.
  EXPECT_EQ(amountAnswer, std::nullopt);
}

TEST_F(WeightedModalTest, PriceModeTurnsTheMoneyIntoWeightAndHandsOverTheRoundedAmount) {
  test_currency::CurrencyScope uzs("UZS");
  showWindow({1280, 1024});
  open(product(50000), false);
  tap(QStringLiteral("weighted-mode-price"));
  EXPECT_EQ(text("weighted-value"), QStringLiteral("0"));
  EXPECT_EQ(text("weighted-unit"), QStringLiteral("UZS"));
  EXPECT_EQ(text("weighted-derived-label"), QStringLiteral("Og'irlik (kg):"));
  EXPECT_EQ(chips(), texts({"10K", "25K", "50K", "100K"}));
  // 12500 at 50000 per kilogram is 0.25 kg. The grouping seen in the value is for display; the
  // amount handed over is the plain number.
  keys(QStringLiteral("12500"));
  EXPECT_EQ(text("weighted-value"), QStringLiteral("12 500"));
  EXPECT_EQ(text("weighted-derived"), QStringLiteral("0.250 kg"));
  shoot("weighted_price_uzs");
  tap(QStringLiteral("weighted-confirm"));
  EXPECT_TRUE(closedBeforeAnswer);
  EXPECT_EQ(amountAnswer, 12500);
  EXPECT_DOUBLE_EQ(weightAnswer.value_or(-1), 0.25);
}

TEST_F(WeightedModalTest, ADollarBranchTypesCentsAndShowsNoPriceChips) {
  test_currency::CurrencyScope usd("USD");
  showWindow({1280, 1024});
  open(product(8.5), false);
  EXPECT_EQ(qobject_cast<QAbstractButton*>(shown("weighted-mode-price"))->text(),
            QStringLiteral("Narx (USD)"));
  // The second chip is 500 g, put into the text as 0.5; at 8.50 per kilogram that is 4.25.
  tap(QStringLiteral("weighted-chip-1"));
  EXPECT_EQ(text("weighted-value"), QStringLiteral("0.5"));
  EXPECT_EQ(text("weighted-derived"), QStringLiteral("4.25 USD"));
  shoot("weighted_chip_usd");
  tap(QStringLiteral("weighted-mode-price"));
  EXPECT_EQ(shown("weighted-chips"), nullptr);
  // The chip's 0.5 was dropped with the change of mode, so these digits stand alone.
  keys(QStringLiteral("2.125"));
  EXPECT_EQ(text("weighted-value"), QStringLiteral("2.125"));
  EXPECT_EQ(text("weighted-derived"), QStringLiteral("0.250 kg"));
  shoot("weighted_price_usd");
  tap(QStringLiteral("weighted-confirm"));
  EXPECT_EQ(amountAnswer, 2.13) << "rounded to cents";
  // The weight comes from the amount as typed: 2.125 / 8.5 is exactly 0.25. Taken from the rounded
  // 2.13 it would be 0.2506 and round to 251 g.
  EXPECT_DOUBLE_EQ(weightAnswer.value_or(-1), 0.25);
}

TEST_F(WeightedModalTest, PiecesAreWholeAndGoToTheirOwnAction) {
  for (const char* code : {"UZS", "USD"}) {
    SCOPED_TRACE(code);
    test_currency::CurrencyScope currency(code);
    // The fixture outlives both rounds, so the 3 of the first must not pass for an answer in the
    // second.
    piecesAnswer.reset();
    showWindow({1280, 1024});
    open(product(12000), true);
    tap(QStringLiteral("weighted-mode-pieces"));
    EXPECT_EQ(text("weighted-unit"), QStringLiteral("ta"));
    EXPECT_EQ(text("weighted-range"),
              QStringLiteral("Vazni oshxonada tortilgach kiritiladi — narx o'shanda chiqadi"));
    EXPECT_EQ(text("weighted-derived-label"), QStringLiteral("Narx (%1):").arg(q(code)));
    EXPECT_EQ(chips(), texts({"1 ta", "2 ta", "3 ta", "5 ta"}));
    // A part of a piece counts as none, so the derived text shows a dash and the button stays off.
    keys(QStringLiteral("2.5"));
    EXPECT_EQ(text("weighted-derived"), QStringLiteral("— · tortiladi"));
    EXPECT_FALSE(canAdd());
    tap(QStringLiteral("weighted-clear"));
    keys(QStringLiteral("3"));
    EXPECT_EQ(text("weighted-derived"), QStringLiteral("3 ta · tortiladi"));
    shoot(std::string("weighted_pieces_") + (std::string(code) == "UZS" ? "uzs" : "usd"));
    tap(QStringLiteral("weighted-confirm"));
    EXPECT_TRUE(closedBeforeAnswer);
    EXPECT_EQ(piecesAnswer, 3);
    // The two actions exclude each other: confirming pieces must not report a weight as well.
    EXPECT_EQ(weightAnswer, std::nullopt);
    // The next round looks widgets up by the same names, so the old dialog has to be gone before
    // another opens.
    ASSERT_TRUE(test_support::waitUntil([&] { return shown("weighted-modal") == nullptr; }));
  }
}

TEST_F(WeightedModalTest, FreshReadingsReplaceTheWeightButNeverClearIt) {
  test_currency::CurrencyScope uzs("UZS");
  showWindow({1280, 1024});
  // At opening a fresh reading is already in the text.
  open(product(12000), true, reading(1250, clock.now()));
  // The dialog applies its opening state without waiting for the stream: 1250 g is 1.250 kg, and
  // at 12000 per kilogram that is 15000.
  EXPECT_EQ(text("weighted-value"), QStringLiteral("1.250"));
  EXPECT_EQ(text("weighted-derived"), QStringLiteral("15\u00A0000 UZS"));

  tap(QStringLiteral("weighted-clear"));
  keys(QStringLiteral("2"));
  // Nothing is awaited between this and the check, so the reading must be in the text by the time
  // add() returns.
  scale.add(reading(2750, clock.now().add(-3s)));
  EXPECT_EQ(text("weighted-value"), QStringLiteral("2.750")) << "3 s old is fresh";
  shoot("weighted_scale_uzs");
  scale.add(reading(900, clock.now().add(-3001ms)));
  EXPECT_EQ(text("weighted-value"), QStringLiteral("2.750")) << "stale";
  scale.add(reading(900, clock.now(), false));
  EXPECT_EQ(text("weighted-value"), QStringLiteral("2.750")) << "disconnected";
  // Lifting the goods off sends zero grams; if that cleared the text, the weight would be lost
  // before the cashier could confirm it.
  scale.add(reading(0, clock.now()));
  EXPECT_EQ(text("weighted-value"), QStringLiteral("2.750")) << "emptied";
  tap(QStringLiteral("weighted-chip-1"));
  EXPECT_EQ(text("weighted-value"), QStringLiteral("0.5")) << "a chip over the reading";
  scale.add(reading(640, clock.now()));
  EXPECT_EQ(text("weighted-value"), QStringLiteral("0.640")) << "the next reading over the chip";

  // Outside weight mode the reading is kept, and shown on the way back.
  tap(QStringLiteral("weighted-mode-price"));
  // The price field must not change, yet the dialog has to remember this reading along with its
  // time.
  scale.add(reading(1800, clock.now()));
  EXPECT_EQ(text("weighted-value"), QStringLiteral("0"));
  tap(QStringLiteral("weighted-mode-pieces"));
  // The kept reading is now 2 s old and still counts, so the return to weight mode shows its
  // 1.800.
  clock.advance(2s);
  tap(QStringLiteral("weighted-mode-weight"));
  EXPECT_EQ(text("weighted-value"), QStringLiteral("1.800"));
  // A steady load publishes nothing: later than 3 s the text stays empty.
  tap(QStringLiteral("weighted-mode-price"));
  // 2 s and 1.5 s make the same reading 3.5 s old, over the limit. Changing the mode emptied the
  // text, and nothing fills it again.
  clock.advance(1500ms);
  tap(QStringLiteral("weighted-mode-weight"));
  EXPECT_EQ(text("weighted-value"), QStringLiteral("0.0"));
}

TEST_F(WeightedModalTest, AClosedDialogAnswersNothingAndLetsGoOfTheScale) {
  showWindow({1280, 1024});
  open(product(12000), true, reading(1250, clock.now()));
  // A QPointer turns null when the widget is destroyed, so the wait below ends with the dialog
  // deleted and not just hidden.
  QPointer<QWidget> modal = shown("weighted-modal");
  tap(QStringLiteral("weighted-close"));
  ASSERT_TRUE(test_support::waitUntil([&] { return modal.isNull(); }));
  // Sent after the deletion on purpose: a subscription that was still open would now call into a
  // dialog that no longer exists.
  scale.add(reading(2750, clock.now()));
  test_support::waitUntilQuiet();
  EXPECT_EQ(weightAnswer, std::nullopt);
  EXPECT_EQ(piecesAnswer, std::nullopt);
}

TEST_F(WeightedModalTest, ANewScaleLaysTheDialogOutAgainAndKeepsWhatWasTyped) {
  test_currency::CurrencyScope uzs("UZS");
  showWindow({1280, 1024});
  open(product(12000), true);
  tap(QStringLiteral("weighted-mode-price"));
  keys(QStringLiteral("6000"));
  // Kept as a number, since the button itself may be replaced when the dialog is laid out again.
  const int tall = shown("weighted-confirm")->height();
  updateSettings(page, [](const PosSettings& now) {
    return now.copyWith([](PosSettings& c) { c.globalScale = 0.8; });
  });
  // First the scale has to reach the page, then the dialog has to follow. The button's 112 becomes
  // 89.6 and is rounded up to 90.
  ASSERT_TRUE(test_support::waitUntil([&] { return s(page, 1) == 0.8; }));
  ASSERT_TRUE(test_support::waitUntil([&] {
    QWidget* add = shown("weighted-confirm");
    return add != nullptr && add->height() == qCeil(112 * 0.8);
  }));
  EXPECT_LT(shown("weighted-confirm")->height(), tall);
  // Text and mode both survive: 6000 / 12000 is still 0.500 kg, and the chips are still those of
  // the price.
  EXPECT_EQ(text("weighted-value"), QStringLiteral("6 000"));
  EXPECT_EQ(text("weighted-derived"), QStringLiteral("0.500 kg"));
  EXPECT_EQ(chips(), texts({"10K", "25K", "50K", "100K"}));
  tap(QStringLiteral("weighted-confirm"));
  EXPECT_EQ(amountAnswer, 6000);
}

TEST_F(WeightedModalTest, EachWindowGetsItsWidthAndArrangement) {
  struct Case {
    const char* name;
    QSize window;
    bool landscape;
    int width;  // 0: the narrow form, 0.95 of the window
    // The height of the confirm button before the window's scale is applied to it.
    double actions;
  };
  const std::vector<Case> cases = {
      {"monoblock", {1366, 768}, true, 760, 128},
      {"desktop", {1280, 1024}, false, 480, 112},
      {"phone", {390, 844}, false, 0, 112},
  };
  for (const char* code : {"UZS", "USD"}) {
    test_currency::CurrencyScope currency(code);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " " << code);
      showWindow(c.window);
      // The code is compared as a std::string, because two char pointers would compare addresses
      // and not characters.
      open(product(code == std::string("UZS") ? 42000 : 12.4), true, reading(1375, clock.now()),
           kRu);
      QWidget* modal = shown("weighted-modal");
      ASSERT_NE(modal, nullptr);
      // A fixed width is checked as it stands; the phone's 390 gives 370.5, rounded the way the
      // dialog does it.
      EXPECT_EQ(modal->maximumWidth(), c.width > 0 ? c.width : qRound(c.window.width() * 0.95));
      EXPECT_LE(modal->width(), c.window.width());
      EXPECT_EQ(text("weighted-value"), QStringLiteral("1.375"));
      EXPECT_EQ(qobject_cast<QAbstractButton*>(shown("weighted-confirm"))->text(),
                QStringLiteral("Qo'shish"))
          << "Uzbek in every language";
      QWidget* keypad = shown("weighted-keypad");
      QWidget* value = shown("weighted-value");
      QWidget* derived = shown("weighted-derived");
      ASSERT_TRUE(keypad && value && derived);
      // Positions are taken in the dialog's own coordinates, since the widgets may sit in
      // different parents. In landscape the keypad starts to the right of the value's right edge,
      // otherwise below the bottom of the derived text.
      const QPoint keypadAt = keypad->mapTo(modal, QPoint(0, 0));
      if (c.landscape) {
        EXPECT_GT(keypadAt.x(), value->mapTo(modal, QPoint(value->width(), 0)).x());
      } else {
        EXPECT_GT(keypadAt.y(), derived->mapTo(modal, QPoint(0, derived->height())).y());
      }
      EXPECT_EQ(shown("weighted-confirm")->height(), qCeil(s(page, c.actions)));
      // One key of each kind is measured: the scale may shrink the dialog, but a mode, a digit and
      // a chip all keep at least this height.
      for (const char* key : {"weighted-mode-weight", "numpad-key-5", "weighted-chip-0"}) {
        EXPECT_GE(shown(key)->height(), 44) << key;
      }
      shoot(std::string("weighted_") + c.name + "_" + (std::string(code) == "UZS" ? "uzs" : "usd"));
      tap(QStringLiteral("weighted-close"));
      // The next case opens a dialog with the same names, so this one must be gone first or its
      // widgets could be measured again.
      ASSERT_TRUE(test_support::waitUntil([&] { return shown("weighted-modal") == nullptr; }));
    }
  }
}

}  // namespace
}  // namespace cashier
