// The terminal's scanner: the buffer of a scanner's key bursts, and the
// codes it, the search field and the camera add through the add flow.

// First: the records before any Qt header.
#include "core/models/product.h"

#include <gtest/gtest.h>

#include <QtTest/qtestsystem.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/pos/presentation/terminal_scanner.h"
#include "cashier/features/pos/presentation/tests/terminal_add_flow_parts.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

// An EAN-13 weighed-goods label of PLU `plu` and `grams`.
std::string scaleLabel(int plu, int grams) {
  // Two digits of prefix, five of PLU and five of grams fill 12 places and the terminator takes
  // the 13th, so `plu` and `grams` must each fit in five digits; a longer one would be cut off at
  // the end.
  char digits[13];
  std::snprintf(digits, sizeof digits, "27%05d%05d", plu, grams);
  int sum = 0;
  // The weights alternate 1 and 3 from the left. PLU 123 with 500 g gives 270012300500: the even
  // places sum to 6, the odd ones to 14, so the sum is 6 + 42 = 48 and the check digit is 2.
  for (int i = 0; i < 12; ++i) sum += (digits[i] - '0') * (i % 2 == 0 ? 1 : 3);
  // The outer remainder turns a 10 into 0 when the sum is already a multiple of ten.
  return std::string(digits) + std::to_string((10 - sum % 10) % 10);
}

TEST(ScanKeyBuffer, KeepsOnlyBurstsAndLooksUpLongerCodesOnEnter) {
  struct Case {
    const char* name;
    QString typed;
    uint64_t gapMs;
    // The pause before the Enter is apart from the one between characters, so a fast code can
    // still end in a late Enter.
    uint64_t enterGapMs;
    std::optional<QString> code;
  } cases[] = {
      {"a scanner's burst", QStringLiteral("4780001"), 10, 10, QStringLiteral("4780001")},
      {"four characters are a code", QStringLiteral("1234"), 5, 5, QStringLiteral("1234")},
      {"three are not", QStringLiteral("123"), 5, 5, std::nullopt},
      {"a person's pace restarts the buffer", QStringLiteral("4780001"), 200, 200, std::nullopt},
      {"120 ms is still a burst", QStringLiteral("4780001"), 120, 120, QStringLiteral("4780001")},
      {"an Enter after a pause finds nothing", QStringLiteral("4780001"), 10, 121, std::nullopt},
      {"blanks are not kept", QStringLiteral("47 80"), 10, 10, QStringLiteral("4780")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScanKeyBuffer buffer;
    uint64_t at = 1000;
    for (const QChar ch : c.typed) {
      // A character never answers with a code, however many have come; the lookup waits for the
      // Enter.
      EXPECT_EQ(buffer.keyDown(false, QString(ch), at), std::nullopt);
      at += c.gapMs;
    }
    // The loop leaves `at` one gapMs past the last character, so this swaps that gap for the
    // Enter's own. With gaps of 10 and 121 the last of seven keys is at 1060, the loop ends at
    // 1070 and the Enter comes at 1181.
    at += c.enterGapMs - c.gapMs;
    EXPECT_EQ(buffer.keyDown(true, QStringLiteral("\r"), at), c.code);
    // The Enter empties the buffer whether or not it gave a code, so a rejected entry can't become
    // the start of the next one.
    EXPECT_TRUE(buffer.buffer().isEmpty());
  }
}

class TerminalScannerTest : public TerminalAddTest {
 protected:
  // The base fixture goes first because the scanner is built from its container, flow and
  // terminal. The products come last, when the scanner and the window already stand.
  void SetUp() override {
    TerminalAddTest::SetUp();
    navigator = std::make_unique<Navigator>(timers);
    navigator->resize(800, 600);
    search = new QLineEdit(&terminal);
    host.snacks.clear();
    startScanner();
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(&terminal);
    pushed = test_support::startTask(navigator->push(pageRoute(page)));
    navigator->show();
    navigator->activateWindow();
    // Qt reports a focus widget only in an active window; without this wait key() would fall back
    // to the terminal even when a test has focused the search field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(navigator.get()));
    terminal.setFocus();
    productsFeed.add(menu);
  }

  // The scanner goes while the terminal and the search field it was given still exist. The
  // terminal then leaves the page, because the layout made it the page's child and a widget
  // deletes its children.
  void TearDown() override {
    scanner.reset();
    terminal.setParent(nullptr);
    navigator.reset();
    TerminalAddTest::TearDown();
  }

  // Also replaces a running scanner: the new one is constructed before the assignment destroys the
  // old one.
  void startScanner() {
    scanner = std::make_unique<TerminalScanner>(*container, &terminal, *flow, [this] {
      ++clears;
      search->clear();
    });
    // Without a parent the unique_ptr is the scanner's single owner, and the terminal can't delete
    // it a second time.
    scanner->setParent(nullptr);
    scanner->setSearchField(search);
  }

  // Types `text` then Enter, `gapMs` apart, to whatever has the focus; the
  // answer is whether the Enter was taken by the scanner.
  bool type(const QString& text, uint64_t gapMs) {
    for (const QChar ch : text) key(Qt::Key_unknown, QString(ch), gapMs);
    return key(Qt::Key_Return, QStringLiteral("\r"), gapMs);
  }
  // The timestamp comes from clockMs and not from real time, so the gap the buffer sees is exact
  // on a slow machine too. The answer is read from the terminal's flag: cleared before the send
  // and still false after it, the key was stopped on the way.
  bool key(int code, const QString& text, uint64_t gapMs) {
    clockMs += gapMs;
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    press.setTimestamp(clockMs);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &terminal;
    terminal.reached = false;
    QApplication::sendEvent(target, &press);
    return !terminal.reached;
  }
  // The PLU of 123 is what scaleLabel(123, 500) carries, which lets the label find the rice.
  Products menu = Products({plain("p1", "Osh"), plain("p2", "Coca-Cola"), [] {
                              core::Product rice = plain("p8", "Guruch");
                              rice.productType = core::ProductType::weighted;
                              rice.pricePerKg = 18000;
                              rice.plu = 123;
                              return rice;
                            }()});
  std::unique_ptr<Navigator> navigator;
  QLineEdit* search = nullptr;
  std::shared_ptr<test_support::TaskResult<RouteResult>> pushed;
  int clears = 0;
  uint64_t clockMs = 5000;
};

TEST_F(TerminalScannerTest, ABurstAndEnterAddsTheProductAndClearsTheSearch) {
  search->setText(QStringLiteral("os"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  for (const QChar ch : QStringLiteral("478000001")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    press.setTimestamp(clockMs += 8);
    // The handler is called directly here, so neither the focus nor the route on top plays a part.
    // Characters are let through, and the Enter alone is taken.
    EXPECT_FALSE(scanner->_onScanKey(&press));
  }
  enter.setTimestamp(clockMs += 8);
  EXPECT_TRUE(scanner->_onScanKey(&enter)) << "the Enter that ends a code is taken";
  ASSERT_TRUE(test_support::waitUntil([&] { return lines().size() == 1; }));
  EXPECT_EQ(lines()[0].productId, "p1");
  EXPECT_EQ(clears, 1);
  EXPECT_TRUE(search->text().isEmpty());

  // The same keys at a person's pace are never looked up.
  for (const QChar ch : QStringLiteral("478000001")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    press.setTimestamp(clockMs += 200);
    EXPECT_FALSE(scanner->_onScanKey(&press));
  }
  // At 200 ms the buffer restarts with each key, so this Enter finds no code of four characters
  // and passes on as an ordinary key.
  enter.setTimestamp(clockMs += 200);
  EXPECT_FALSE(scanner->_onScanKey(&enter));
  // There is no event to wait for when nothing should happen, so pending work gets its chance
  // before the line count is checked again.
  settle();
  EXPECT_EQ(lines().size(), 1u);
  EXPECT_TRUE(host.snacks.empty());
}

TEST_F(TerminalScannerTest, KeysFromTheApplicationReachTheBufferOnlyWhileTheTerminalIsOnTop) {
  // The 500 in the label is grams, and the cart line holds it as 0.5 kg.
  EXPECT_TRUE(type(QString::fromStdString(scaleLabel(123, 500)), 5));
  ASSERT_TRUE(test_support::waitUntil([&] { return lines().size() == 1; }));
  EXPECT_EQ(lines()[0].productId, "p8");
  EXPECT_EQ(lines()[0].weight, std::optional<double>(0.5));
  EXPECT_TRUE(host.opened.empty()) << "a scale label needs no modal";

  EXPECT_TRUE(type(QStringLiteral("99999999"), 5));
  ASSERT_TRUE(test_support::waitUntil([&] { return !host.snacks.empty(); }));
  EXPECT_EQ(snackTexts(), std::vector<QString>{QStringLiteral("Product not found: 99999999")});

  // A dialog over the terminal: keys pass by the buffer.
  auto dialog = test_support::startTask(showDialog(&terminal, new QLineEdit));
  // Lets the dialog settle over the terminal before the keys are sent to whatever then has the
  // focus.
  QApplication::processEvents();
  // Four characters at 5 ms would be a full code, so an empty buffer can't be put down to a short
  // or slow entry.
  for (const QChar ch : QStringLiteral("4780")) key(Qt::Key_unknown, QString(ch), 5);
  EXPECT_TRUE(scanner->buffer().buffer().isEmpty());
  navigator->pop();
}

TEST_F(TerminalScannerTest, TheSearchFieldsEnterMatchesCodesSilentlyAndTheCameraAlsoNames) {
  search->setFocus();
  for (const QChar ch : QStringLiteral("4780")) key(Qt::Key_unknown, QString(ch), 5);
  EXPECT_TRUE(scanner->buffer().buffer().isEmpty()) << "the focused field has the keys";
  search->setText(QStringLiteral("Coca"));

  // The text matches a product's name but no code, and the field's Enter looks at codes alone: no
  // line, no message.
  finish(scanner->_onSearchSubmitted(search->text()));
  EXPECT_TRUE(lines().empty());
  EXPECT_TRUE(host.snacks.empty());
  EXPECT_EQ(search->text(), QStringLiteral("Coca")) << "it stays as the filter";

  search->setText(QStringLiteral("478000002"));
  finish(scanner->_onSearchSubmitted(search->text()));
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0].productId, "p2");
  EXPECT_TRUE(search->text().isEmpty());

  // Each _scanProduct() call takes the next of these answers. The first differs from the product's
  // name in case and length and must still match.
  host.cameraCodes.push_back("coca");
  host.cameraCodes.push_back("nothing like it");
  finish(scanner->_scanProduct());
  finish(scanner->_scanProduct());
  ASSERT_EQ(lines().size(), 1u);
  // The search field already added p2 by its code, so the camera's hit raises that line to 2 and
  // makes no second one.
  EXPECT_EQ(lines()[0].quantity, 2) << "the camera found Coca-Cola by its name";
  EXPECT_EQ(snackTexts(),
            std::vector<QString>{QStringLiteral("Product not found: nothing like it")});
  EXPECT_EQ(clears, 1) << "the camera leaves the search alone";
}

TEST_F(TerminalScannerTest, ProductsThatNeverLoadCountAsNoneAfterThreeSeconds) {
  rebuild();  // a feed that has said nothing yet
  // The scanner holds the container and flow it was built from, so it has to be made again after
  // rebuild().
  startScanner();
  auto scan = test_support::startTask(scanner->_handleScan(QStringLiteral("478000001")));
  // Shows that the scan is waiting for products and has not given up at once; only the advanced
  // fake timer ends the wait.
  settle();
  EXPECT_FALSE(scan->done);
  timers->advance(3s);
  ASSERT_TRUE(test_support::waitUntil([&] { return scan->done; }));
  EXPECT_EQ(snackTexts(), std::vector<QString>{QStringLiteral("Product not found: 478000001")});
}

}  // namespace
}  // namespace cashier
