// The keyboard panel on real line edits: what each key does to the field.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/app_constants.h"
#include "test_support/screenshot.h"
#include "ui_kit/money_input_formatter.h"
#include "ui_kit/virtual_keyboard_overlay.h"

namespace ui_kit {
namespace {

// One letter on the keyboard but two UTF-16 units in a QString, which is why shift and backspace
// have cases of their own for it.
const QString kO = QStringLiteral("o") + QChar(0x02BB);

// A field with the keyboard under it, as a till shows them.
struct Pad {
  explicit Pad(KeyboardLayout layout = KeyboardLayout::latin) {
    window.resize(1024, 400);
    auto* column = new QVBoxLayout(&window);
    field = new QLineEdit(&window);
    column->addWidget(field);
    keyboard = new VirtualKeyboardOverlay(
        field, layout, [this] { ++done; }, [this](const QString& text) { changes.push_back(text); },
        &window);
    column->addWidget(keyboard);
    window.show();
    // Clicks and focus need a window that is really up, so the constructor waits here before it
    // gives the field the focus.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
  }

  // A missing key fails the test with its name but does not stop it; the caller still gets the
  // null pointer.
  QAbstractButton* key(const QString& name) const {
    auto* k = keyboard->findChild<QAbstractButton*>(name);
    EXPECT_NE(k, nullptr) << name.toStdString();
    return k;
  }
  void press(const QString& name) { QTest::mouseClick(key(name), Qt::LeftButton); }
  // Keys are named after the unshifted letter, so "a" finds the same key while shift is on and it
  // reads "A".
  void type(const QString& text) { press(QStringLiteral("vk_key_") + text); }

  QWidget window;
  QLineEdit* field;
  VirtualKeyboardOverlay* keyboard;
  std::vector<QString> changes;
  int done = 0;
};

TEST(VirtualKeyboard, EditsTheFieldAtItsCaretOrSelection) {
  struct Case {
    const char* name;
    QString text;
    int selectionStart;  // the caret when the length is 0
    int selectionLength;
    std::vector<std::string> keys;  // "<" is backspace, "^" shift, "o'" the letter oʻ
    QString after;
    // Counted in UTF-16 units, as QLineEdit counts: an emoji after "a" puts the end of the text at
    // 3.
    int caret;
    // How often the change callback ran, which is not how often the text changed: backspace at the
    // start of "abc" calls it once, backspace in an empty field not at all. The setText() that
    // prepares the field is not counted.
    size_t changes;
  };
  const std::vector<Case> cases{
      {"backspace before the caret",
       QStringLiteral("abc"),
       2,
       0,
       {"<"},
       QStringLiteral("ac"),
       1,
       1},
      {"then a key there", QStringLiteral("abc"), 2, 0, {"<", "x"}, QStringLiteral("axc"), 2, 2},
      {"a key over a selection", QStringLiteral("abc"), 1, 1, {"x"}, QStringLiteral("axc"), 2, 1},
      {"backspace over a selection",
       QStringLiteral("abc"),
       1,
       1,
       {"<"},
       QStringLiteral("ac"),
       1,
       1},
      {"backspace at the start", QStringLiteral("abc"), 0, 0, {"<"}, QStringLiteral("abc"), 0, 1},
      {"backspace on nothing", QString(), 0, 0, {"<"}, QString(), 0, 0},
      {"shift for one key", QString(), 0, 0, {"^", "a", "b"}, QStringLiteral("Ab"), 2, 2},
      {"shift leaves digits alone", QString(), 0, 0, {"^", "1", "a"}, QStringLiteral("1a"), 2, 2},
      {"shift on a two-unit letter",
       QString(),
       0,
       0,
       {"^", "o'"},
       QStringLiteral("O") + QChar(0x02BB),
       2,
       1},
      {"a two-unit letter takes two presses",
       QStringLiteral("t") + kO,
       3,
       0,
       {"<"},
       QStringLiteral("to"),
       2,
       1},
      {"a surrogate pair goes whole", QStringLiteral("a😀"), 3, 0, {"<"}, QStringLiteral("a"), 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pad pad;
    pad.field->setText(c.text);
    if (c.selectionLength > 0) {
      pad.field->setSelection(c.selectionStart, c.selectionLength);
    } else {
      // Has to follow setText(), which moves the caret to the end.
      pad.field->setCursorPosition(c.selectionStart);
    }
    for (const auto& k : c.keys) {
      if (k == "<") {
        pad.press(QStringLiteral("vk_backspace"));
      } else if (k == "^") {
        pad.press(QStringLiteral("vk_shift"));
      } else {
        // The table's plain "o'" is swapped for the real letter, because the key's name contains
        // that letter.
        pad.type(k == "o'" ? kO : QString::fromStdString(k));
      }
    }
    EXPECT_EQ(pad.field->text(), c.after);
    EXPECT_EQ(pad.field->cursorPosition(), c.caret);
    EXPECT_EQ(pad.changes.size(), c.changes);
    // back() on an empty vector is undefined, and "backspace on nothing" expects no calls.
    if (!pad.changes.empty()) {
      EXPECT_EQ(pad.changes.back(), c.after);
    }
    EXPECT_TRUE(pad.field->hasFocus()) << "the keys never take the focus";
  }
}

TEST(VirtualKeyboard, TypesThroughTheFieldsOwnRules) {
  // The currency is a setting shared by the whole program, so it is put back below for the tests
  // that run later. The inner block ends the money field before that.
  const auto previous = core::AppConstants::currencyCode();
  core::AppConstants::setCurrencyCode("UZS");
  {
    Pad money;
    money.field->setValidator(moneyInputFormatter(money.field));
    // The validator turns "a" down, and the next key still lands after the "1", giving "12".
    for (const char* k : {"1", "a", "2"}) money.type(QString::fromUtf8(k));
    EXPECT_EQ(money.field->text(), QStringLiteral("12"));
  }
  core::AppConstants::setCurrencyCode(previous);

  Pad pin;
  pin.field->setMaxLength(4);
  // setValidator() does not take ownership, so the field is made the validator's parent to delete
  // it.
  pin.field->setValidator(new QIntValidator(0, 9999, pin.field));
  // The field is full after four digits, so the presses of 5 and 6 leave "1234" as it is.
  for (const char* k : {"1", "2", "3", "4", "5", "6"}) pin.type(QString::fromUtf8(k));
  EXPECT_EQ(pin.field->text(), QStringLiteral("1234"));
}

TEST(VirtualKeyboard, TheLanguageKeySwitchesLayoutAndDropsShift) {
  Pad pad;
  auto* name = pad.keyboard->findChild<QLabel*>(QStringLiteral("virtual-keyboard-layout-name"));
  EXPECT_EQ(name->text(), QStringLiteral("UZ Lotin"));
  pad.press(QStringLiteral("vk_shift"));
  EXPECT_EQ(pad.key(QStringLiteral("vk_key_a"))->text(), QStringLiteral("A"));
  test_support::saveScreenshot(pad.window, "keyboard_latin_shift");
  pad.press(QStringLiteral("vk_lang_toggle"));
  // No letter was typed since shift was pressed, so it is the change of layout that cleared it.
  EXPECT_FALSE(pad.keyboard->shift());
  EXPECT_EQ(pad.keyboard->layout(), KeyboardLayout::cyrillic);
  EXPECT_EQ(name->text(), QStringLiteral("UZ Кирилл"));
  pad.type(QStringLiteral("ў"));
  EXPECT_EQ(pad.field->text(), QStringLiteral("ў"));
  pad.press(QStringLiteral("vk_shift"));
  test_support::saveScreenshot(pad.window, "keyboard_cyrillic_shift");
  pad.press(QStringLiteral("vk_done"));
  pad.press(QStringLiteral("virtual-keyboard-hide"));
  // The done key and the hide button both run the same callback, once each.
  EXPECT_EQ(pad.done, 2);
}

TEST(VirtualKeyboard, BottomRowsCountFifteenUnitsInBothLayouts) {
  // Rows count from 0, so 4 is the fifth row.
  EXPECT_EQ(VirtualKeyboardOverlay::rowKeys(KeyboardLayout::cyrillic, 4),
            (std::vector<QString>{QStringLiteral("ғ"), QStringLiteral("ҳ"), QStringLiteral("ё"),
                                  QStringLiteral(","), QStringLiteral("."), QStringLiteral("-")}));
  EXPECT_EQ(VirtualKeyboardOverlay::rowKeys(KeyboardLayout::latin, 1).back(), kO);
  // Space is narrower in Cyrillic, where the letters ғ, ҳ and ё stand in the same row.
  for (auto [layout, spaceUnits] :
       {std::pair{KeyboardLayout::latin, 8}, std::pair{KeyboardLayout::cyrillic, 5}}) {
    SCOPED_TRACE(spaceUnits);
    Pad pad(layout);
    // The comma key is one unit wide and serves as the measure for the others. Gaps and
    // whole-pixel widths keep the ratios from being exact, hence the tolerance of 0.2.
    const double unit = pad.key(QStringLiteral("vk_key_,"))->width();
    EXPECT_NEAR(pad.key(QStringLiteral("vk_space"))->width() / unit, spaceUnits, 0.2);
    EXPECT_NEAR(pad.key(QStringLiteral("vk_done"))->width() / unit, 2, 0.2);
    // Ten times a digit key's width over the row's width is about 1 when ten keys fill the row
    // evenly.
    EXPECT_NEAR(pad.key(QStringLiteral("vk_key_1"))->width() * 10.0 /
                    pad.key(QStringLiteral("vk_key_,"))->parentWidget()->width(),
                1.0, 0.05)
        << "the digits share their row";
    EXPECT_EQ(pad.keyboard->height(), 3 + 49 + 3 + 5 * 44 + 4 * 3 + 3);
    const QWidget* hide = pad.key(QStringLiteral("virtual-keyboard-hide"));
    // The geometry is relative to the button's parent: starting 48 pixels before the right edge, a
    // button 48 wide ends exactly on it.
    EXPECT_EQ(hide->geometry(), QRect(hide->parentWidget()->width() - 48, 0, 48, 48))
        << "the hide button sits at the toolbar's right end";
  }
}

}  // namespace
}  // namespace ui_kit
