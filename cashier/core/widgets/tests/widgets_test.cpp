/*
 * Checks the small widgets and helpers of the cashier's screens, mostly through tables of cases
 * run in a loop. Texts are compared in four languages, colours by reading pixels of a grabbed
 * widget, and the phone filter through a real QLineEdit, so that Qt's own handling of validators
 * takes part. SCOPED_TRACE names the current row, since one failing row would otherwise look like
 * the next.
 */
#include <gtest/gtest.h>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/widgets/order_badges.h"
#include "cashier/core/widgets/stand_in_screen.h"
#include "cashier/core/widgets/system_bar_dialog_metrics.h"
#include "cashier/core/widgets/uz_phone_input_formatter.h"
#include "cashier/l10n/locale_notifier.h"

namespace cashier {
namespace {

// Covers a red parent with the panel, then checks its texts, its buttons, its hidden inputs and
// that no red is left. An action without a label of its own gets no button but can still be
// triggered by name.
TEST(StandInScreen, IsAnOpaquePanelWithItsTitleANoticeAndButtonsOnlyForTheUsersActions) {
  struct Case {
    AppLocale locale;
    const char* title;
    const char* notice;
    const char* back;
  };
  const std::vector<Case> cases = {
      {{"en", std::nullopt}, "Floor plan", "Not available yet", "Back"},
      {{"ru", std::nullopt}, "План зала", "Пока недоступно", "Назад"},
      {{"uz", std::nullopt}, "Zal rejasi", "Hozircha mavjud emas", "Orqaga"},
      {{"uz", "Cyrl"}, "Зал режаси", "Ҳозирча мавжуд эмас", "Орқага"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Over a red screen, nothing of which may show through.
    QWidget behind;
    behind.setAutoFillBackground(true);
    QPalette red = behind.palette();
    red.setColor(QPalette::Window, Qt::red);
    behind.setPalette(red);
    behind.resize(600, 400);
    // The parent owns the screen and deletes it when it goes out of scope at the end of each
    // round.
    auto* screen = new StandInScreen(QStringLiteral("FloorPlanScreen"),
                                     lookupAppLocalizations(c.locale), &behind);
    // No layout manages the child, so it is given the parent's size by hand; otherwise red would
    // stay visible around it.
    screen->resize(behind.size());
    int backs = 0;
    int picks = 0;
    screen->setInput(QStringLiteral("isFastfood"), false);
    screen->addAction(QStringLiteral("onBack"), [&] { ++backs; });
    // This action must not show up among the buttons below; only trigger() reaches it.
    screen->addAction(QStringLiteral("onOrderType"), [&] { ++picks; });
    screen->addButton(QStringLiteral("floor-plan-without-table"), QStringLiteral("On"),
                      [&] { ++picks; });
    behind.show();

    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("stand-in-title"))->text().toStdString(),
              c.title);
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("stand-in-notice"))->text().toStdString(),
              c.notice);
    QStringList buttons;
    // Joins name and text into one string, so that a missing, extra or misplaced button fails the
    // same check. In English it reads "floor-plan-without-table: On|onBack: Back".
    for (auto* button : screen->findChildren<QAbstractButton*>()) {
      buttons << button->objectName() + QStringLiteral(": ") + button->text();
    }
    // The added buttons first, then the labelled actions' outlined ones.
    EXPECT_EQ(buttons.join(u'|').toStdString(),
              std::string("floor-plan-without-table: On|onBack: ") + c.back);
    QStringList texts;
    for (auto* label : screen->findChildren<QLabel*>()) texts << label->text();
    EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("isFastfood"))) << "inputs stay unseen";
    // The input is kept as a dynamic property of the widget, where a test can read it although no
    // label shows it.
    EXPECT_EQ(screen->property("isFastfood"), QVariant(false));

    QTest::mouseClick(screen->findChild<QAbstractButton*>(QStringLiteral("onBack")),
                      Qt::LeftButton);
    EXPECT_EQ(backs, 1);
    // The count is 1 afterwards because the added button, which raises the same counter, is never
    // clicked here.
    EXPECT_TRUE(screen->trigger(QStringLiteral("onOrderType")));
    EXPECT_EQ(picks, 1);

    const QImage shot = behind.grab().toImage();
    int redPixels = 0;
    // Samples every fourth pixel in both directions, 150 by 100 points at a scale of 1, which is
    // enough to find an uncovered area.
    for (int y = 0; y < shot.height(); y += 4) {
      for (int x = 0; x < shot.width(); x += 4) redPixels += shot.pixelColor(x, y) == Qt::red;
    }
    EXPECT_EQ(redPixels, 0);
  }
}

// The free height is the window's less the top and bottom bars, the padding is each bar plus the
// margin, and the last number is the free height less two margins. Both heights stop at zero.
TEST(SystemBarDialogMetrics, KeepsDialogsClearOfTheBarsAndNeverGoesNegative) {
  struct Case {
    const char* name;
    double height;
    QMarginsF bars;
    double margin;
    SystemBarDialogMetrics expected;
  };
  // Margins are given as left, top, right, bottom. In the first row 800 - 24 - 48 = 728, the top
  // padding is 24 + 6 = 30, the bottom one 48 + 6 = 54, and 728 - 2 * 6 = 716. In the fourth row
  // the bars add up to 140 in a window of 100, so both heights are 0.
  const std::vector<Case> cases{
      {"status and navigation bars", 800, {0, 24, 0, 48}, 6, {728, {6, 30, 6, 54}, 716}},
      {"side bars count only in the padding", 800, {40, 0, 40, 0}, 6, {800, {46, 6, 46, 6}, 788}},
      {"no bars", 600, {}, 0, {600, {0, 0, 0, 0}, 600}},
      {"bars taller than the window", 100, {0, 80, 0, 60}, 6, {0, {6, 86, 6, 66}, 0}},
      {"a margin beyond half the height", 40, {}, 30, {40, {30, 30, 30, 30}, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(systemBarDialogMetrics(c.height, c.bars, c.margin), c.expected);
  }
  QWidget window;
  window.resize(1024, 700);
  // The overload for a widget measures the window around it and not the widget, which has no size
  // set here. With the default margin of 6 that gives 700 - 12 = 688.
  auto* inner = new QWidget(&window);
  EXPECT_EQ(systemBarDialogMetrics(inner), (SystemBarDialogMetrics{700, {6, 6, 6, 6}, 688}));
}

// One edit of a phone field: the text before it, the place of the caret, what is typed and the
// text that must result.
struct PhoneEdit {
  const char* name;
  const char* before;
  int caret;
  const char* typed;  // at the caret; "\b" is a backspace
  const char* after;
};

// The expected caret is at the end after each edit, wherever in the text the edit took place.
TEST(UzPhoneInputFormatter, GroupsTheNationalDigitsOfEveryEditWithTheCaretAtTheEnd) {
  // A leading 998 is ambiguous, as national numbers can begin with it too. Up to nine digits it
  // stays, so 998123456 becomes "99 812 34 56"; with more digits it counts as the country code and
  // goes. After that the first nine digits are kept, which is why a tenth one changes nothing.
  const std::vector<PhoneEdit> cases{
      {"a pasted number with its country code", "", 0, "+998 93 456-78-90", "93 456 78 90"},
      {"a tenth digit changes nothing", "93 456 78 90", 12, "1", "93 456 78 90"},
      {"typing a national number that begins with 998", "", 0, "998", "99 8"},
      {"which goes on as typed", "99 8", 4, "56", "99 856"},
      {"up to its ninth digit", "99 856", 6, "1234", "99 856 12 34"},
      {"to its last digit", "99 812 34 5", 11, "6", "99 812 34 56"},
      {"letters are dropped", "", 0, "tel: 90abc555", "90 555"},
      {"only ASCII digits count", "", 0, "٩٠٥٥٥ 90 555 1", "90 555 1"},
      {"fifty digits keep the first nine", "", 0,
       "12345678901234567890123456789012345678901234567890", "12 345 67 89"},
      {"fifty digits after a country code", "", 0,
       "99812345678901234567890123456789012345678901234567", "12 345 67 89"},
      {"deleting the space before a group", "93 456", 3, "\b", "93 456"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QLineEdit field;
    field.setValidator(new UzPhoneInputFormatter(&field));
    // setText() runs the validator as well and leaves the caret at the end, so the caret is placed
    // only afterwards.
    field.setText(QString::fromUtf8(c.before));
    field.setCursorPosition(c.caret);
    // insert() would put the control character into the text, so a backspace needs its own call.
    // In the last row it removes only the space, and the grouping puts that back.
    if (std::string(c.typed) == "\b") {
      field.backspace();
    } else {
      field.insert(QString::fromUtf8(c.typed));
    }
    EXPECT_EQ(field.text().toStdString(), c.after);
    EXPECT_EQ(field.cursorPosition(), field.text().size());
    EXPECT_FALSE(field.hasSelectedText());
  }
}

// The plus sign is dropped at once, so the field can't remember it. After nine digits the second
// number stands as "99 893 45 67"; the tenth shows that 998 was a country code, and the text turns
// into "93 456 78".
TEST(UzPhoneInputFormatter, TakesANumberTypedKeyByKey) {
  QLineEdit field;
  field.setValidator(new UzPhoneInputFormatter(&field));
  QTest::keyClicks(&field, QStringLiteral("99856"));
  EXPECT_EQ(field.text(), QStringLiteral("99 856"));
  field.clear();
  QTest::keyClicks(&field, QStringLiteral("+998934567890"));
  EXPECT_EQ(field.text(), QStringLiteral("93 456 78 90"));
}

// One badge with its expected look; colours are written as 0xAARRGGBB.
struct BadgeCase {
  std::string name;
  // The caller owns the badge that comes back.
  std::function<OrderBadge*(ProviderContainer&)> make;
  QRgb background;
  QRgb foreground;
  std::array<const char*, 4> texts;  // English, Russian, Uzbek Latin, Uzbek Cyrillic
};

std::vector<BadgeCase> badgeCases() {
  // The inner lambdas capture the value by copy, since they are called after this function has
  // returned.
  const auto source = [](core::OrderSource s) {
    return [s](ProviderContainer& c) -> OrderBadge* { return AggregatorBadge::forOrder(c, s); };
  };
  const auto fiscal = [](FiscalBadgeState s) {
    return [s](ProviderContainer& c) -> OrderBadge* { return FiscalBadge::forState(c, s); };
  };
  using S = core::OrderSource;
  using F = FiscalBadgeState;
  return {
      {"uzumTezkor",
       source(S::uzumTezkor),
       0xFFF3E8FF,
       0xFF7E22CE,
       {"Uzum Tezkor", "Uzum Tezkor", "Uzum Tezkor", "Uzum Tezkor"}},
      {"telegram",
       source(S::telegram),
       0xFFE0F2FE,
       0xFF0369A1,
       {"Telegram bot", "Telegram бот", "Telegram bot", "Telegram бот"}},
      {"yandexEats",
       source(S::yandexEats),
       0xFFFEF3C7,
       0xFFB45309,
       {"Yandex Eats", "Yandex Eats", "Yandex Eats", "Yandex Eats"}},
      {"fiscalized",
       fiscal(F::fiscalized),
       0xFFDCFCE7,
       0xFF15803D,
       {"Fiscal ✓", "Фискал ✓", "Fiskal ✓", "Фискал ✓"}},
      {"pending",
       fiscal(F::pending),
       0xFFFEF3C7,
       0xFFB45309,
       {"Fiscal queued", "Фискал в очереди", "Fiskal navbatda", "Фискал навбатда"}},
      {"missing",
       fiscal(F::missing),
       0xFFFEE2E2,
       0xFFB91C1C,
       {"No fiscal", "Без фискала", "Fiskalsiz", "Фискалсиз"}},
      {"refunded",
       fiscal(F::refunded),
       0xFFDBEAFE,
       0xFF1D4ED8,
       {"Fiscal refunded", "Фискальный возврат", "Fiskal qaytarilgan", "Фискал қайтарилган"}},
      {"partiallyRefunded",
       fiscal(F::partiallyRefunded),
       0xFFE0F2FE,
       0xFF0369A1,
       {"Partially refunded", "Частичный возврат", "Qisman qaytarilgan", "Қисман қайтарилган"}},
  };
}

// Each badge is created once and kept while the language changes, so a text fixed at creation
// would fail from the second language on.
TEST(OrderBadges, ShowTheirTextInTheCurrentLanguageInTheirColours) {
  ProviderContainer container;
  // No badge at all is the answer for these two, and callers have to expect the null pointer.
  EXPECT_EQ(AggregatorBadge::forOrder(container, core::OrderSource::own), nullptr);
  EXPECT_EQ(FiscalBadge::forState(container, FiscalBadgeState::unknown), nullptr);

  auto& locale = container.read(localeProvider.notifier());
  for (const auto& c : badgeCases()) {
    SCOPED_TRACE(c.name);
    // The round before ended in Uzbek Cyrillic, so each badge starts again from the default
    // language.
    locale.setState(std::nullopt);
    container.flush();
    std::unique_ptr<OrderBadge> badge(c.make(container));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->background(), QColor::fromRgba(c.background));
    EXPECT_EQ(badge->foreground(), QColor::fromRgba(c.foreground));
    // In the same order as the texts of a case, because one index serves both.
    const std::array<std::optional<AppLocale>, 4> locales{
        std::nullopt, AppLocale{"ru", std::nullopt}, AppLocale{"uz", std::nullopt},
        AppLocale{"uz", "Cyrl"}};
    for (size_t i = 0; i < locales.size(); ++i) {
      locale.setState(locales[i]);
      // Lets the container pass the new locale on before the text is read.
      container.flush();
      EXPECT_EQ(badge->text().toStdString(), c.texts[i]);
    }
    badge->resize(badge->sizeHint());
    const QImage image = badge->grab().toImage();
    // Row 1 at the middle of the width lies above the letters and clear of the corners, so it
    // shows the plain background.
    EXPECT_EQ(image.pixel(image.width() / 2, 1), c.background);
  }
}

}  // namespace
}  // namespace cashier
