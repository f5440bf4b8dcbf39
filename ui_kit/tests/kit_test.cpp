/*
 * Exercises money input, icon names, brand images, the shimmer and the cross-fade. The money tests
 * change the currency held by AppConstants through a scope guard, which restores it at the end of
 * its block. The widget tests show a window, wait for it to be exposed and read pixels from grabs.
 * Animations are paused and set to a chosen time, so the expected colours don't depend on how fast
 * the test runs.
 */
#include <gtest/gtest.h>

#include <QtWidgets/qtestsupport_widgets.h>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QValidator>
#include <QVariantAnimation>
#include <memory>
#include <vector>

#include "core/constants/app_constants.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/cross_fade.h"
#include "ui_kit/icons.h"
#include "ui_kit/money_input_formatter.h"
#include "ui_kit/ravelt_brand.h"
#include "ui_kit/shimmer.h"
#include "ui_kit/skeleton_box.h"

namespace ui_kit {
namespace {

// Sets the branch currency for one test and puts the previous one back.
class Currency {
 public:
  // The previous code is copied before the new one is set, since members initialise before the
  // body runs.
  explicit Currency(std::string_view code) : m_previous(core::AppConstants::currencyCode()) {
    core::AppConstants::setCurrencyCode(code);
  }
  ~Currency() { core::AppConstants::setCurrencyCode(m_previous); }

 private:
  std::string m_previous;
};

struct MoneyCase {
  const char* name;
  const char* currency;
  const char* before;
  const char* typed;  // inserted at the end, as a paste or a key would be
  const char* after;
};

// UZS strips what isn't a digit, while USD and EUR refuse the whole insertion: 1.234 leaves the
// field empty rather than cut to 1.23. The length cases start from 14 digits, so adding 99 would
// make 16 and nothing is added, while a single 9 makes 15 and stays.
TEST(MoneyInputFormatter, FiltersWhatIsTypedOrPastedByTheCurrency) {
  const std::vector<MoneyCase> cases{
      {"whole units keep the digits of a paste", "UZS", "", "12,5", "125"},
      {"whole units drop blanks and the currency", "UZS", "", "1 000 so'm", "1000"},
      {"whole units drop a point", "UZS", "7", ".5", "75"},
      {"only ASCII digits are digits", "UZS", "", "١٢3", "3"},
      {"hundredths take a comma as the point", "USD", "12", ",", "12."},
      {"hundredths keep two decimals", "USD", "", "12,34", "12.34"},
      {"a third decimal is refused", "USD", "12.34", "5", "12.34"},
      {"three decimals pasted are refused", "USD", "", "1.234", ""},
      {"letters are refused", "USD", "12", "a", "12"},
      {"a second point is refused", "EUR", "1.2", ".", "1.2"},
      {"whole units take fifteen digits", "UZS", "99999999999999", "99", "99999999999999"},
      {"hundredths take fifteen digits", "USD", "9999999999999.9", "99", "9999999999999.9"},
      {"the fifteenth digit is taken", "USD", "9999999999999.9", "9", "9999999999999.99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Currency currency(c.currency);
    QLineEdit field;
    field.setValidator(moneyInputFormatter(&field));
    // setText leaves the cursor at the end, so the insert below appends, and the validator judges
    // it as it would a user's edit.
    field.setText(QString::fromUtf8(c.before));
    field.insert(QString::fromUtf8(c.typed));
    EXPECT_EQ(field.text().toStdString(), c.after);
  }
}

TEST(MoneyInputFormatter, KeepsTheRuleOfTheCurrencyItWasMadeFor) {
  QLineEdit field;
  {
    const Currency currency("USD");
    field.setValidator(moneyInputFormatter(&field));
    int pos = 0;
    QString empty;
    EXPECT_EQ(field.validator()->validate(empty, pos), QValidator::Acceptable);
  }
  // Under the UZS rule the point would be dropped, giving 15; keeping 1.5 shows that the validator
  // still follows USD.
  const Currency currency("UZS");
  field.insert(QStringLiteral("1.5"));
  EXPECT_EQ(field.text(), QStringLiteral("1.5"));
}

TEST(Icons, EveryNameIsOneGlyphOfTheIconFont) {
  // A name the font does not know is drawn letter by letter, far wider.
  const QFontMetricsF metrics(iconFont(24));
  // The loop ends at systemUpdate, so an icon placed after it in the enum is not checked until
  // this bound moves.
  for (int i = 0; i <= static_cast<int>(Icon::systemUpdate); ++i) {
    const QString name = iconLigature(static_cast<Icon>(i));
    SCOPED_TRACE(name.toStdString());
    ASSERT_FALSE(name.isEmpty());
    EXPECT_NEAR(metrics.horizontalAdvance(name), 24.0, 1.0);
  }
}

TEST(RaveltBrand, DrawsItsImagesInTheirProportions) {
  // The first argument is the height and the width follows from the variant: at 31 high the two
  // differ by 3 pixels.
  EXPECT_EQ(RaveltWordmark(31, RaveltWordmarkVariant::green).size(), QSize(128, 31));
  EXPECT_EQ(RaveltWordmark(31, RaveltWordmarkVariant::gradient).size(), QSize(125, 31));
  EXPECT_EQ(RaveltMark(48).size(), QSize(48, 48));

  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* mark = new RaveltMark(64);
  layout->addWidget(mark);
  for (auto variant : {RaveltWordmarkVariant::gradient, RaveltWordmarkVariant::white,
                       RaveltWordmarkVariant::dark, RaveltWordmarkVariant::green}) {
    layout->addWidget(new RaveltWordmark(48, variant));
  }
  window.setStyleSheet(QStringLiteral("background: #94A3B8"));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  test_support::saveScreenshot(window, "ravelt_brand");
  // Drawn from its image: the mark's middle is neither empty nor the backdrop.
  const QImage image = mark->grab().toImage();
  EXPECT_NE(image.pixel(8, 32), window.grab().toImage().pixel(2, 2));
}

TEST(Shimmer, RunsWhileShownAndSweepsALightBandAcrossThePlaceholders) {
  QWidget window;
  auto* placeholders = new QWidget;
  auto* column = new QVBoxLayout(placeholders);
  column->addWidget(new SkeletonBox(std::nullopt, 24, 6));
  column->addWidget(new SkeletonBox(180, 16, 4));
  column->addWidget(new SkeletonBox(120, 16, 4));
  auto* shimmer = new Shimmer(placeholders);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(shimmer);
  window.resize(320, 120);
  EXPECT_FALSE(shimmer->isRunning());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(shimmer->isRunning());

  auto* sweep = shimmer->findChild<QVariantAnimation*>();
  ASSERT_NE(sweep, nullptr);
  // Pausing does more than hold the time: ShimmerEffect paints the placeholders plain while the
  // sweep is running at time 0, and a paused sweep isn't running, so the band is drawn.
  sweep->pause();
  // At the start of a sweep the band is in the middle.
  sweep->setCurrentTime(0);
  // At phase 0 the gradient goes from x -1 to 1, and its middle stop at 0.5 falls on 0, half the
  // width.
  EXPECT_NEAR(shimmer->phase(), 0.0, 1e-9);
  test_support::saveScreenshot(window, "shimmer");
  const QImage image = shimmer->grab().toImage();
  const int y = column->itemAt(0)->geometry().center().y();
  const QRgb middle = image.pixel(shimmer->width() / 2, y);
  // Eight pixels in clears the rounded corner of radius 6, where the background would show.
  const QRgb edge = image.pixel(column->itemAt(0)->geometry().left() + 8, y);
  EXPECT_GT(qRed(middle), qRed(edge)) << "the band is lighter than the placeholder's grey";

  // Wider, the full-width placeholder reaches where it was not: its picture
  // is taken again rather than the narrower one kept.
  QPalette dark = window.palette();
  dark.setColor(QPalette::Window, QColor(0x1E, 0x29, 0x3B));
  window.setPalette(dark);
  window.setAutoFillBackground(true);
  window.resize(480, 120);
  ASSERT_TRUE(test_support::waitUntil([&] { return shimmer->width() > 440; }));
  const int far = column->itemAt(0)->geometry().right() - 8;
  ASSERT_GT(far, 400);
  // A picture kept from the 320 wide window would leave the dark background here, with a red of
  // 0x1E, far below 0xC0.
  EXPECT_GT(qRed(shimmer->grab().toImage().pixel(far, y)), 0xC0);

  window.hide();
  EXPECT_FALSE(shimmer->isRunning());
}

TEST(CrossFade, GoesFromTheSnapshotToWhatIsShownNowAndLetsTapsThrough) {
  QWidget window;
  window.resize(120, 80);
  auto* area = new QWidget(&window);
  area->setGeometry(10, 10, 100, 60);
  area->setAutoFillBackground(true);
  const auto paint = [&](QColor colour) {
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, colour);
    area->setPalette(palette);
  };
  paint(Qt::red);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const auto shown = [&] { return area->grab().toImage().pixelColor(50, 30); };

  const QPixmap before = snapshotOf(area);
  ASSERT_EQ(before.size(), area->size());
  paint(Qt::blue);
  QVariantAnimation* fade = crossFade(area, before, 180);
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->duration(), 180);
  // Held still so that setCurrentTime alone moves it: 90 of 180 ms is halfway, which mixes red and
  // blue at about 255 / 2 each.
  fade->pause();
  fade->setCurrentTime(0);
  EXPECT_EQ(shown(), QColor(Qt::red));
  fade->setCurrentTime(90);
  EXPECT_NEAR(shown().red(), 128, 2);
  EXPECT_NEAR(shown().blue(), 128, 2);
  // childAt passes over widgets that are transparent for mouse events, so null means no child on
  // top takes the tap.
  EXPECT_EQ(area->childAt(50, 30), nullptr) << "taps reach the area";

  // A second change gives the running fade way: one picture at a time.
  crossFade(area, snapshotOf(area), 180);
  EXPECT_EQ(area->findChildren<QVariantAnimation*>(QStringLiteral("cross-fade")).size(), 1U);
  for (auto* running : area->findChildren<QVariantAnimation*>(QStringLiteral("cross-fade"))) {
    // Jumping to the full duration ends the fade without waiting for real time.
    running->setCurrentTime(running->duration());
  }
  // An object released with deleteLater goes when its deferred-delete event is handled; no event
  // loop runs at this point, so those events are sent by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(area->findChildren<QVariantAnimation*>().empty()) << "gone once it ends";
  EXPECT_EQ(shown(), QColor(Qt::blue));
  EXPECT_EQ(crossFade(area, QPixmap(), 180), nullptr) << "nothing to fade from";
}

}  // namespace
}  // namespace ui_kit
