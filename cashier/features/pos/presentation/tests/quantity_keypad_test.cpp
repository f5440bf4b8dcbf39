// The quantity keypad on its own over the settings holder and a navigator:
// its keys as a table, what it answers, and how it fits a small window.
#include "cashier/features/pos/presentation/tests/line_panels_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "cashier/features/pos/presentation/panels/quantity_input_dialog.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "ui_kit/elided_label.h"

namespace cashier::line_panels {
namespace {

// --- The quantity keypad ---------------------------------------------------------

TEST(QuantityKeypad, EachKeyFollowsTheReplaceFlagAndTheMaximum) {
  // One row opens a keypad state with initial and max, presses the keys in order, then compares
  // the value and whether it may be applied.
  struct Case {
    const char* name;
    int64_t initial;
    int64_t max;
    std::vector<const char*> keys;  // "<" is backspace
    int64_t shown;
    bool valid;
  };
  // The first digit replaces the initial value and later ones extend it: from 3, the keys 5 and 2
  // give 5, then 52. A key whose result would break the maximum is dropped and the value stays:
  // under 150, the keys 1, 6, 0 stop at 16. Even a dropped key ends replacing, so from 3 with a
  // maximum of 5, a 9 is ignored and the next 1 would make 31, which is dropped too. Backspace
  // also ends replacing: 12 becomes 1, and 5 then makes 15.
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
    // Puts the row's name into a failure message, as the checks are shared by all rows.
    SCOPED_TRACE(c.name);
    auto state = QuantityKeypadState::opened(c.initial, c.max);
    for (const char* key : c.keys) {
      // The backspace mark is not a label for press(). Everything else goes in whole, so "00" is
      // one press and not two.
      if (QLatin1String(key) == QLatin1String("<")) {
        state.backspace();
      } else {
        state.press(QString::fromLatin1(key));
      }
    }
    // The value and its validity are checked apart: a start of 120 over a maximum of 99 is kept as
    // 120 and not clamped, yet it is not valid. Zero is not valid either.
    EXPECT_EQ(state.value(), c.shown);
    EXPECT_EQ(state.valid(), c.valid);
  }
}

TEST_F(LinePanelsTest, TheKeypadAppliesTheShownValueAndCancelOrATapOutsideGiveNothing) {
  // The task stays pending while the keypad is open, so the test can go on tapping. Opening with
  // 120 over a maximum of 99 gives the disabled state first.
  auto answer = test_support::startTask(
      showQuantityInputDialog(page, kEn, 120,
                              {.itemName = QStringLiteral("Lag'mon · Katta"),
                               .max = 99,
                               .title = QStringLiteral("Guest count")}));
  ASSERT_TRUE(test_support::waitUntil([&] { return shown("numpad-panel") != nullptr; }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  // Looks the label up at each call and reads its current text, so it may be used only while the
  // panel exists.
  const auto text = [&](const char* key) {
    return navigator->findChild<QLabel*>(QString::fromLatin1(key))->text();
  };
  // The title was passed as "Guest count"; the caption shows it in capitals.
  EXPECT_EQ(text("numpad-caption"), QStringLiteral("GUEST COUNT"));
  EXPECT_EQ(navigator->findChild<ui_kit::ElidedLabel*>(QStringLiteral("numpad-name"))->text(),
            QStringLiteral("Lag'mon · Katta"));
  EXPECT_EQ(text("qty-display"), QStringLiteral("120"));
  EXPECT_EQ(text("numpad-key-label-00"), QStringLiteral("00"));
  auto* apply = navigator->findChild<QAbstractButton*>(QStringLiteral("numpad-apply"));
  EXPECT_FALSE(apply->isEnabled());
  test_support::saveScreenshot(*navigator, "quantity_keypad_disabled");
  // A tap on the disabled button must not complete the task.
  tap(QStringLiteral("numpad-apply"));
  EXPECT_FALSE(answer->done);
  // The 4 replaces 120 and the 2 extends it to 42, which is within 99, so the button becomes
  // enabled.
  tap(QStringLiteral("numpad-key-4"));
  tap(QStringLiteral("numpad-key-2"));
  EXPECT_EQ(text("qty-display"), QStringLiteral("42"));
  EXPECT_TRUE(apply->isEnabled());
  test_support::saveScreenshot(*navigator, "quantity_keypad_enabled");
  tap(QStringLiteral("numpad-apply"));
  ASSERT_TRUE(test_support::waitUntil([&] { return answer->done; }));
  // The outer dereference takes the task's result, which is itself an optional: a number when
  // applied, nullopt when dismissed.
  EXPECT_EQ(*answer->value, std::optional<int64_t>(42));

  for (const bool outside : {false, true}) {
    SCOPED_TRACE(outside ? "outside" : "cancel");
    auto dismissed = test_support::startTask(showQuantityInputDialog(page, kRu, 3));
    ASSERT_TRUE(test_support::waitUntil([&] { return shown("numpad-panel") != nullptr; }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    EXPECT_EQ(text("numpad-caption"), QStringLiteral("КОЛИЧЕСТВО"));
    EXPECT_EQ(shown("numpad-name"), nullptr) << "no name given";
    // Typing 5 first makes the keypad differ from its start, so an empty answer shows that the
    // typed value was dropped.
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
    // The scope must report the new size before the keypad opens, or the panel could be laid out
    // for the previous window.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return scope->windowSize() == std::optional<QSizeF>(QSizeF(c.window)); }));
    auto answer = test_support::startTask(
        showQuantityInputDialog(page, kEn, 3, {.itemName = QStringLiteral("Lag'mon · Katta")}));
    ASSERT_TRUE(test_support::waitUntil([&] { return shown("numpad-panel") != nullptr; }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    QWidget* panel = shown("numpad-panel");
    // The margin is scaled for the page and rounded to whole pixels. At a scale of 1 a window of
    // 1024x420 leaves 976x372 for the panel.
    const int edge = qRound(s(page, 24));
    const QRect placed(panel->mapTo(&window, QPoint(0, 0)), panel->size());
    EXPECT_TRUE(
        QRect(QPoint(0, 0), c.window).marginsRemoved({edge, edge, edge, edge}).contains(placed))
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();

    auto* scroll = navigator->findChild<QScrollArea*>(QStringLiteral("numpad-scroll"));
    ASSERT_NE(scroll, nullptr);
    auto* apply = navigator->findChild<QAbstractButton*>(QStringLiteral("numpad-apply"));
    // Mapping into the viewport takes the scroll offset into account, and contains() asks for the
    // whole button, not a part of it.
    const auto applyInView = [&] {
      const QRect where(apply->mapTo(scroll->viewport(), QPoint(0, 0)), apply->size());
      return scroll->viewport()->rect().contains(where);
    };
    // A maximum above 0 means that the content is taller than the viewport. In the low window the
    // button then starts out of view; on the phone size there is nothing to scroll.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, c.scrolls);
    EXPECT_EQ(applyInView(), !c.scrolls);
    // The wheel brings the footer up, as a cashier would scroll to it.
    const QPoint middle = scroll->viewport()->rect().center();
    // A negative vertical angle scrolls down, and 1200 is ten wheel steps of 120. Without a scroll
    // range the event moves nothing, so both cases can share these steps.
    QWheelEvent wheel(middle, scroll->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -1200),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroll->viewport(), &wheel);
    ASSERT_TRUE(test_support::waitUntil(applyInView));
    tap(QStringLiteral("numpad-key-7"));
    test_support::saveScreenshot(*navigator, c.picture);
    tap(QStringLiteral("numpad-apply"));
    ASSERT_TRUE(test_support::waitUntil([&] { return answer->done; }));
    EXPECT_EQ(*answer->value, std::optional<int64_t>(7));
    // The next pass finds widgets by the same names, so this panel has to be gone before another
    // one opens.
    ASSERT_TRUE(test_support::waitUntil([&] { return shown("numpad-panel") == nullptr; }));
  }
}

}  // namespace
}  // namespace cashier::line_panels
