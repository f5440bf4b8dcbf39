/*
 * Checks the theme by the colours that end up on screen and the colour scope by what it hands out
 * and whom it notifies. A small screen with a card and two text fields is built once per painting
 * test, one field focused and the other not, and single pixels are compared with exact colours.
 * The scope tests need no visible window: they change the tokens, count the change events a nested
 * widget receives and read the colours back through it.
 */
#include <gtest/gtest.h>

#include <QtWidgets/qtestsupport_widgets.h>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>

#include "test_support/screenshot.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"

namespace ui_kit {
namespace {

QRgb pixel(QWidget& widget, QPoint at) {
  return widget.grab().toImage().pixel(at);
}

// A screen as the till builds one: the page background, a card on it and two
// text fields.
struct Screen {
  Screen() {
    AppTheme::light().applyTo(&window);
    window.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(24, 24, 24, 24);
    setThemeRole(card, ThemeRole::card);
    card->setFixedSize(200, 80);
    layout->addWidget(card);
    layout->addWidget(focused);
    layout->addWidget(unfocused);
    focused->setText(QStringLiteral("Kassir"));
    unfocused->setPlaceholderText(QStringLiteral("Кассир"));
    window.resize(320, 300);
    window.show();
    // A widget has keyboard focus only in the active window, so activation is awaited before the
    // focus is set. The checks are EXPECT because the fatal ASSERT macros cannot be used in a
    // constructor.
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    focused->setFocus();
    EXPECT_TRUE(focused->hasFocus());
  }

  // Declared first because the widgets below are created as its children; it deletes them with
  // itself.
  QWidget window;
  QFrame* card = new QFrame(&window);
  QLineEdit* focused = new QLineEdit(&window);
  QLineEdit* unfocused = new QLineEdit(&window);
};

TEST(AppTheme, PaintsTheBackgroundTheSurfaceAndTheFieldOutlinesFromTheTokens) {
  Screen screen;
  test_support::saveScreenshot(screen.window, "theme_screen");
  EXPECT_EQ(pixel(screen.window, {4, 4}), 0xFFF8FAFCu);
  EXPECT_EQ(pixel(*screen.card, screen.card->rect().center()), 0xFFFFFFFFu);

  // The outlines at the middle of the left edge, away from the rounded corners.
  const auto edge = [](QLineEdit& field, int x) { return pixel(field, {x, field.height() / 2}); };
  // The focused outline is two pixels wide, so the field's fill begins at x = 2; the unfocused one
  // is a single pixel and its fill begins at x = 1.
  EXPECT_EQ(edge(*screen.focused, 0), 0xFF38A169u);
  EXPECT_EQ(edge(*screen.focused, 1), 0xFF38A169u);
  EXPECT_EQ(edge(*screen.focused, 2), 0xFFF9FAFBu);
  EXPECT_EQ(edge(*screen.unfocused, 0), 0xFFE5E7EBu);
  EXPECT_EQ(edge(*screen.unfocused, 1), 0xFFF9FAFBu);
}

TEST(AppTheme, ASearchFieldTakesItsOwnCornersAndTheGreenWhileFocused) {
  Screen screen;
  styleSearchField(screen.focused, 20);
  styleSearchField(screen.unfocused, 2);
  // Focus is set again after the styling so that the outline read below is the focused one.
  screen.focused->setFocus();
  test_support::saveScreenshot(screen.window, "theme_search_fields");
  const auto edge = [](QLineEdit& field, int x) { return pixel(field, {x, field.height() / 2}); };
  EXPECT_EQ(edge(*screen.focused, 0), 0xFF38A169u);
  EXPECT_EQ(edge(*screen.focused, 1), 0xFF38A169u);
  EXPECT_EQ(edge(*screen.unfocused, 0), 0xFFE5E7EBu);
  // Four pixels in from the corner: outside a corner of 20, inside one of 2.
  const auto nearCorner = [&](QLineEdit* field) {
    return pixel(screen.window, field->mapTo(&screen.window, QPoint(4, 4)));
  };
  // A corner of 20 has its centre at 20, 20. The point 4, 4 is 16 steps away both ways, about 22.6
  // in a straight line and so beyond the radius, and the page shows. With a corner of 2 the same
  // point is already past the curve and the outline, in the field's fill.
  EXPECT_EQ(nearCorner(screen.focused), 0xFFF8FAFCu);
  EXPECT_EQ(nearCorner(screen.unfocused), 0xFFF9FAFBu);
  EXPECT_EQ(screen.unfocused->property("themeRole").toString(), QStringLiteral("searchField"));
}

// Counts the rebuild requests a dependant of the colours receives.
class Dependant : public QWidget {
 public:
  using QWidget::QWidget;
  int rebuilds = 0;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == AppColorsScope::changeEventType()) ++rebuilds;
    return QWidget::event(event);
  }
};

TEST(AppColorsScope, TellsItsDependantsOnlyOfAnotherBrightness) {
  QWidget root;
  auto* scope = AppColorsScope::install(&root, AppColorTokens::light());
  // A plain widget stands between the root and the dependant, so both the lookup and the notice
  // have to get past it.
  auto* dependant = new Dependant(new QWidget(&root));
  EXPECT_EQ(AppColors::of(dependant), AppColorTokens::light());

  AppColorTokens sameBrightness = AppColorTokens::light();
  sameBrightness.surface = QColor::fromRgba(0xFFFEFEFE);
  // Installing on the same root again must update the scope that is there, not add a second one.
  EXPECT_EQ(AppColorsScope::install(&root, sameBrightness), scope);
  // A change within one brightness sends no event, yet the next lookup already returns the new
  // surface. A dependant that stores colours will not hear of such a change.
  EXPECT_EQ(dependant->rebuilds, 0);
  EXPECT_EQ(AppColors::of(dependant).surface, QColor::fromRgba(0xFFFEFEFE));

  scope->setTokens(AppColorTokens::dark());
  EXPECT_EQ(dependant->rebuilds, 1);
  EXPECT_EQ(AppColors::of(dependant).background, QColor::fromRgba(0xFF0B1220));
}

TEST(AppColorsScope, WithoutAScopeFollowsTheBrightnessOfThePalette) {
  QWidget light;
  AppTheme::light().applyTo(&light);
  EXPECT_EQ(AppColors::of(&light), AppColorTokens::light());

  QWidget dark;
  QPalette palette;
  // Nothing but a Window colour of 32 in each channel is set here, and that has to be enough to
  // select the dark tokens.
  palette.setColor(QPalette::Window, QColor::fromRgba(0xFF202020));
  dark.setPalette(palette);
  EXPECT_EQ(AppColors::of(&dark), AppColorTokens::dark());
}

}  // namespace
}  // namespace ui_kit
