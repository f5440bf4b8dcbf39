// The adding of products and the scanner over the real order engine and the
// POS-server double, with the terminal's dialogs scripted.

// First: the records before any Qt header.
#include "core/models/combo.h"
#include "core/models/product.h"

#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "cashier/features/pos/tests/terminal_json.h"

#include <gtest/gtest.h>

#include <QtTest/qtestsystem.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/pos/data/menu_repository.h"
#include "cashier/features/pos/presentation/terminal_add_flow.h"
#include "cashier/features/pos/presentation/terminal_scanner.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/menu_providers.h"
#include "cashier/features/pos/providers/menu_repository_provider.h"
#include "test_support/fake_floor_plan_repository.h"
#include "test_support/scripted_terminal_host.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;
using Products = MenuRepository::Products;

const std::string kGs = "\x1d";
const std::string kMarking = "0104601234567890" + std::string("21ABC") + kGs + "93xy";

core::Product plain(const std::string& id, const std::string& name = "Osh") {
  core::Product p;
  p.id = id;
  p.name = name;
  p.price = 30000;
  p.categoryId = "c1";
  p.barcode = "47800000" + id.substr(1);
  return p;
}

core::Product marked(const std::string& id) {
  core::Product p = plain(id, "Suv");
  p.barcode = "4601234567890";
  p.requiresMarking = true;
  return p;
}

core::ModifierGroup sauceGroup() {
  core::ModifierGroup group;
  group.id = "g1";
  group.name = "Sous";
  return group;
}

core::ProductVariant bigVariant() {
  core::ProductVariant big;
  big.id = "v2";
  big.name = "Katta";
  big.price = 45000;
  return big;
}

core::SelectedModifier ketchup() {
  core::SelectedModifier m;
  m.groupId = "g1";
  m.groupName = "Sous";
  m.optionId = "o1";
  m.optionName = "Ketchup";
  m.price = 2000;
  return m;
}

// An EAN-13 weighed-goods label of PLU `plu` and `grams`.
std::string scaleLabel(int plu, int grams) {
  char digits[13];
  std::snprintf(digits, sizeof digits, "27%05d%05d", plu, grams);
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (digits[i] - '0') * (i % 2 == 0 ? 1 : 3);
  return std::string(digits) + std::to_string((10 - sum % 10) % 10);
}

core::Order billAt(const std::string& id, const std::string& label) {
  core::Order o = sampleOrder(id);
  o.tableId = "t1";
  o.label = label;
  return o;
}

// The terminal's place in tests: it notes every key that reaches it.
class KeySink : public QWidget {
 public:
  KeySink() { setFocusPolicy(Qt::StrongFocus); }
  bool reached = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    reached = true;
    event->ignore();
  }
};

class TerminalAddTest : public OrderEngineTest {
 protected:
  void SetUp() override {
    OrderEngineTest::SetUp();
    floorPlan = fakeFloorPlan;
    rebuild();
    server.route("POST", api("/orders")).handle([this](const PosRequest&) {
      core::Order created = sampleOrder("o9", core::OrderStatus::draft);
      created.tableId = "t1";
      created.waiterId = "w1";
      created.items = {};
      created.total = 0;
      return orderAnswer(created, 1);
    });
  }

  void TearDown() override {
    scanner.reset();
    flow.reset();
    keepProducts = {};
    OrderEngineTest::TearDown();
  }

  // A fresh container and terminal, with these overrides besides the usual.
  void rebuild(std::vector<Override> more = {}) {
    scanner.reset();
    flow.reset();
    keepProducts = {};
    std::vector<Override> overrides{
        tableBillsProvider.overrideWith([this](Ref&, const std::string&) { return bills; }),
        allProductsProvider.overrideWith([this](Ref&) { return productsFeed.stream(); }),
        employeesProvider.overrideWithValue(employees),
    };
    for (Override& o : more) overrides.push_back(std::move(o));
    if (container) engine()._cancelHeartbeat();
    container = makeContainer(client, std::move(overrides));
    keepProducts = container->listen(allProductsProvider, [](const auto&, const auto&) {});
    flow = std::make_unique<TerminalAddFlow>(*container, &terminal, host, inputs);
  }

  void add(const core::Product& product, std::optional<std::string> marking = std::nullopt,
           std::optional<double> weight = std::nullopt) {
    finish(flow->_addToCart(product, std::move(marking), weight));
  }

  std::vector<core::OrderItem> lines() {
    if (!current().order) return {};
    return {current().order->items.begin(), current().order->items.end()};
  }
  std::vector<QString> snackTexts() const {
    std::vector<QString> texts;
    for (const auto& s : host.snacks) texts.push_back(s.text);
    return texts;
  }

  KeySink terminal;
  test_support::ScriptedTerminalHost host;
  std::shared_ptr<test_support::FakeFloorPlanRepository> fakeFloorPlan =
      std::make_shared<test_support::FakeFloorPlanRepository>();
  TerminalInputs inputs{
      .user = staff("w1"), .orderType = core::OrderType::dineIn, .tableId = "t1", .guests = 3};
  core::List<core::Order> bills;
  std::vector<core::User> employees;
  StreamController<Products> productsFeed;
  ProviderSubscription keepProducts;
  std::unique_ptr<TerminalAddFlow> flow;
  std::unique_ptr<TerminalScanner> scanner;
};

TEST_F(TerminalAddTest, TwoQuickTapsMakeOneLabelledOrderThatOccupiesTheTable) {
  bills = {billAt("o1", "Hisob 1"), billAt("o2", "Hisob 2")};
  rebuild();
  auto first = test_support::startTask(flow->_addToCart(plain("p1")));
  auto second = test_support::startTask(flow->_addToCart(plain("p2", "Lag'mon")));
  ASSERT_TRUE(test_support::waitUntil([&] { return first->done && second->done; }));

  const auto posts = sent("POST", "/orders");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(textIn(posts[0], "label"), "Hisob 3");
  EXPECT_EQ(textIn(posts[0], "tableId"), "t1");
  EXPECT_EQ(numberIn(posts[0], "guestCount"), 3);
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[0].productId, "p1");
  EXPECT_EQ(lines()[1].productId, "p2");
  EXPECT_EQ(fakeFloorPlan->lines(), std::vector<std::string>{"t1 occupied o9 3"});
  EXPECT_TRUE(host.snacks.empty());
}

TEST_F(TerminalAddTest, APendingNoteFollowsTheNewOrderAndIsTriedAgainAtTheNextAdd) {
  int noteCalls = 0;
  server.route("PATCH", api("/orders/o9/notes")).handle([&noteCalls](const PosRequest&) {
    if (noteCalls++ == 0) return PosAnswer::jsonText(400, R"({"detail":"note refused"})");
    core::Order noted = sampleOrder("o9", core::OrderStatus::draft);
    noted.note = "tez";
    noted.items = {};
    return orderAnswer(noted, 2);
  });
  host.note = "tez";

  add(plain("p1"));
  EXPECT_EQ(sent("PATCH", "/orders/o9/notes").size(), 1u);
  EXPECT_EQ(host.note, std::optional<std::string>("tez"));
  EXPECT_EQ(snackTexts(), std::vector<QString>{QStringLiteral("note refused")});
  EXPECT_EQ(lines().size(), 1u) << "the line is added all the same";

  add(plain("p2"));
  const auto notes = sent("PATCH", "/orders/o9/notes");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(textIn(notes[1], "notes"), "tez");
  EXPECT_EQ(host.note, std::nullopt);
}

TEST_F(TerminalAddTest, ARefusedTableStatusIsShownAndTheOrderStays) {
  fakeFloorPlan->refuseWith(std::make_shared<NetworkFailure>("stol band"));
  add(plain("p1"));
  EXPECT_EQ(snackTexts(), std::vector<QString>{QStringLiteral("Table status: stol band")});
  ASSERT_TRUE(current().order);
  EXPECT_EQ(lines().size(), 1u);
}

TEST_F(TerminalAddTest, VariantsThatCannotBeHadCreateNoOrder) {
  core::Product cola = plain("p7", "Cola");
  cola.productType = core::ProductType::variant;
  struct Case {
    const char* name;
    std::vector<Override> overrides;
    std::optional<PosAnswer> answer;
    QString text;
  };
  std::vector<Case> cases;
  cases.push_back({"no menu repository",
                   {},
                   std::nullopt,
                   QStringLiteral("Variants for \"Cola\" come from the server and there is no "
                                  "connection right now. Try again once it is back")});
  cases.back().overrides.push_back(menuRepositoryProvider.overrideWith(
      [](Ref&) -> std::shared_ptr<MenuRepository> { return nullptr; }));
  cases.push_back({"a failed fetch",
                   {},
                   PosAnswer::jsonText(500, R"({"detail":"down"})"),
                   QStringLiteral("The server did not return variants for \"Cola\". Tap again; "
                                  "if it keeps failing, call a manager")});
  cases.push_back({"none set up",
                   {},
                   emptyListAnswer(),
                   QStringLiteral("\"Cola\" is a variant product but no variant has been set "
                                  "up. A manager must add them in back-office; retrying will not "
                                  "help")});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.snacks.clear();
    server.clearRequests();
    if (c.answer) server.route("GET", api("/menu/products/p7/variants")).answer(*c.answer);
    rebuild(std::move(c.overrides));
    add(cola);
    ASSERT_EQ(host.snacks.size(), 1u);
    EXPECT_EQ(host.snacks[0].text, c.text);
    EXPECT_EQ(host.snacks[0].duration, std::optional<std::chrono::milliseconds>(6s));
    EXPECT_TRUE(sent("POST", "/orders").empty());
    EXPECT_TRUE(host.opened.empty());
  }
}

TEST_F(TerminalAddTest, EachKindOfProductTakesItsOwnDialogBeforeTheLine) {
  const core::ProductVariant big = bigVariant();

  core::Product embedded = plain("p3", "Somsa");
  embedded.variants = core::List<core::ProductVariant>{big};
  host.variants.push_back(big);
  add(embedded);
  EXPECT_TRUE(server.requests("GET", api("/menu/products/p3/variants")).empty());

  core::Product fetched = plain("p4", "Cola");
  fetched.productType = core::ProductType::variant;
  fetched.modifiers = core::List<core::ModifierGroup>{sauceGroup()};
  server.route("GET", api("/menu/products/p4/variants")).answer(variantsAnswer({big}));
  host.variants.push_back(big);
  host.modifiers.push_back(core::List<core::SelectedModifier>{ketchup()});
  add(fetched);

  core::Product dismissed = plain("p5", "Shashlik");
  dismissed.modifiers = core::List<core::ModifierGroup>{sauceGroup()};
  add(dismissed);

  core::Product combo = plain("p6", "Kombo");
  combo.productType = core::ProductType::combo;
  add(combo);

  EXPECT_EQ(host.opened, (std::vector<std::string>{"variant p3", "variant p4", "modifiers p4",
                                                   "modifiers p5", "combo p6"}));
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[0].variantId, std::optional<std::string>("v2"));
  EXPECT_EQ(lines()[1].variantId, std::optional<std::string>("v2"));
  ASSERT_EQ(lines()[1].modifiers.size(), 1u);
  EXPECT_EQ(lines()[1].modifiers[0].optionId, "o1");
  EXPECT_EQ(sent("POST", "/orders").size(), 1u);
}

TEST_F(TerminalAddTest, AChosenVariantMakesTheOrderBeforeItsModifiersAreAsked) {
  const core::ProductVariant big = bigVariant();
  core::Product embedded = plain("p3", "Somsa");
  embedded.variants = core::List<core::ProductVariant>{big};
  embedded.modifiers = core::List<core::ModifierGroup>{sauceGroup()};
  core::Product fetched = plain("p4", "Cola");
  fetched.productType = core::ProductType::variant;
  fetched.modifiers = embedded.modifiers;
  server.route("GET", api("/menu/products/p4/variants")).answer(variantsAnswer({big}));

  for (const core::Product& product : {embedded, fetched}) {
    SCOPED_TRACE(product.id);
    finish(engine().clear());
    server.clearRequests();
    host.opened.clear();
    host.variants.push_back(big);
    add(product);  // the modifiers are dismissed
    EXPECT_EQ(host.opened,
              (std::vector<std::string>{"variant " + product.id, "modifiers " + product.id}));
    EXPECT_EQ(sent("POST", "/orders").size(), 1u);
    ASSERT_TRUE(current().order) << "the order made for the variant stays";
    EXPECT_TRUE(lines().empty());
  }
  // A dismissed variant makes none.
  finish(engine().clear());
  server.clearRequests();
  add(embedded);
  EXPECT_TRUE(sent("POST", "/orders").empty());
  EXPECT_FALSE(current().order);
}

TEST_F(TerminalAddTest, WeighedGoodsTakeTheModalTheLabelOrPiecesAndNeverNoWeight) {
  core::Product rice = plain("p8", "Guruch");
  rice.pricePerKg = 18000;  // a simple product with a price per kilogram is weighed
  rice.plu = 123;
  core::Product later = rice;
  later.id = "p9";
  later.weighLater = true;

  // A weight of no whole gram adds nothing and creates no order.
  host.weights.push_back(WeighedChoice{.weightKg = 0.0004});
  add(rice);
  EXPECT_EQ(snackTexts(), std::vector<QString>{QStringLiteral("Failed to add product")});
  EXPECT_TRUE(sent("POST", "/orders").empty());
  EXPECT_FALSE(current().order);

  host.weights.push_back(WeighedChoice{.weightKg = 0.75});
  add(rice);
  add(rice, std::nullopt, 0.5);  // a scale label's weight
  host.weights.push_back(WeighedChoice{.pieces = 3});
  add(later);

  EXPECT_EQ(host.opened, (std::vector<std::string>{"weigh p8", "weigh p8", "weigh p9 pieces"}));
  ASSERT_EQ(lines().size(), 3u);
  EXPECT_EQ(lines()[0].weight, std::optional<double>(0.75));
  EXPECT_EQ(lines()[1].weight, std::optional<double>(0.5));
  EXPECT_EQ(lines()[2].quantity, 3);
  EXPECT_TRUE(lines()[2].pendingWeigh);
}

TEST_F(TerminalAddTest, MarkedGoodsAreAskedForTheirCodeOnceTheOrderExists) {
  const core::Product water = marked("p10");

  add(water);  // the prompt is dismissed
  EXPECT_EQ(host.opened, std::vector<std::string>{"marking p10"});
  ASSERT_TRUE(current().order) << "the order created for it stays";
  EXPECT_TRUE(lines().empty());

  // A scanned code goes without a prompt; the same code again is refused.
  add(water, kMarking);
  add(water, kMarking);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0].marking, std::optional<std::string>(kMarking));
  EXPECT_EQ(snackTexts(),
            std::vector<QString>{QStringLiteral("Bu markirovka kodi savatda allaqachon bor")});

  // The server's register is asked; a code already sold is refused.
  const std::string sold = "0104601234567890" + std::string("21SOLD");
  server.routePrefix("GET", api("/markings/code/"))
      .answer(PosAnswer::jsonText(200, R"({"status":"inSold"})"));
  host.markings.push_back(sold);
  add(water);
  EXPECT_EQ(snackTexts().back(), QStringLiteral("Bu markirovka kodi allaqachon sotilgan"));

  // Through a modal, the prompt comes after it and before the line.
  core::Product sauced = marked("p11");
  sauced.modifiers = core::List<core::ModifierGroup>{sauceGroup()};
  server.clearRoutes();
  host.opened.clear();
  host.modifiers.push_back(core::List<core::SelectedModifier>{ketchup()});
  host.markings.push_back("0104601234567890" + std::string("21NEW"));
  add(sauced);
  EXPECT_EQ(host.opened, (std::vector<std::string>{"modifiers p11", "marking p11"}));
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[1].marking,
            std::optional<std::string>("0104601234567890" + std::string("21NEW")));
}

TEST_F(TerminalAddTest, AnotherWaitersOrderRefusesEveryAddWithTheOwnersName) {
  core::User bobur = staff("w2");
  bobur.name = "Bobur";
  struct Case {
    const char* name;
    std::vector<core::User> employees;
    QString text;
  } cases[] = {
      {"known owner", {bobur}, QStringLiteral("Bobur's order — view only")},
      {"unknown owner", {}, QStringLiteral("'s order — view only")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    employees = c.employees;
    rebuild();
    core::Order theirs = sampleOrder("o3", core::OrderStatus::draft);
    theirs.waiterId = "w2";
    theirs.items = {};
    open(theirs, 1);
    host.snacks.clear();
    add(plain("p1"));
    core::Product rice = plain("p8");
    rice.pricePerKg = 1;
    add(rice);
    EXPECT_EQ(snackTexts(), std::vector<QString>(2, c.text));
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(host.opened.empty());
  }
}

TEST_F(TerminalAddTest, TheLineGoesToTheActiveGuestOrToTakeaway) {
  host.guest = 2;
  add(plain("p1"));
  host.takeaway = true;
  add(plain("p2"));
  core::Product rice = plain("p8");
  rice.pricePerKg = 1;
  add(rice, std::nullopt, 1.25);
  ASSERT_EQ(lines().size(), 3u);
  EXPECT_EQ(lines()[0].guestNo, std::optional<int64_t>(2));
  EXPECT_FALSE(lines()[0].takeaway);
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines()[static_cast<size_t>(i)].guestNo, std::nullopt);
    EXPECT_TRUE(lines()[static_cast<size_t>(i)].takeaway);
  }
}

// --- The scanner ---

TEST(ScanKeyBuffer, KeepsOnlyBurstsAndLooksUpLongerCodesOnEnter) {
  struct Case {
    const char* name;
    QString typed;
    uint64_t gapMs;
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
      EXPECT_EQ(buffer.keyDown(false, QString(ch), at), std::nullopt);
      at += c.gapMs;
    }
    at += c.enterGapMs - c.gapMs;
    EXPECT_EQ(buffer.keyDown(true, QStringLiteral("\r"), at), c.code);
    EXPECT_TRUE(buffer.buffer().isEmpty());
  }
}

class TerminalScannerTest : public TerminalAddTest {
 protected:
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(navigator.get()));
    terminal.setFocus();
    productsFeed.add(menu);
  }

  void TearDown() override {
    scanner.reset();
    terminal.setParent(nullptr);
    navigator.reset();
    TerminalAddTest::TearDown();
  }

  void startScanner() {
    scanner = std::make_unique<TerminalScanner>(*container, &terminal, *flow, [this] {
      ++clears;
      search->clear();
    });
    scanner->setParent(nullptr);
    scanner->setSearchField(search);
  }

  // Types `text` then Enter, `gapMs` apart, to whatever has the focus; the
  // answer is whether the Enter was taken by the scanner.
  bool type(const QString& text, uint64_t gapMs) {
    for (const QChar ch : text) key(Qt::Key_unknown, QString(ch), gapMs);
    return key(Qt::Key_Return, QStringLiteral("\r"), gapMs);
  }
  bool key(int code, const QString& text, uint64_t gapMs) {
    clockMs += gapMs;
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    press.setTimestamp(clockMs);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &terminal;
    terminal.reached = false;
    QApplication::sendEvent(target, &press);
    return !terminal.reached;
  }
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
  enter.setTimestamp(clockMs += 200);
  EXPECT_FALSE(scanner->_onScanKey(&enter));
  settle();
  EXPECT_EQ(lines().size(), 1u);
  EXPECT_TRUE(host.snacks.empty());
}

TEST_F(TerminalScannerTest, KeysFromTheApplicationReachTheBufferOnlyWhileTheTerminalIsOnTop) {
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
  QApplication::processEvents();
  for (const QChar ch : QStringLiteral("4780")) key(Qt::Key_unknown, QString(ch), 5);
  EXPECT_TRUE(scanner->buffer().buffer().isEmpty());
  navigator->pop();
}

TEST_F(TerminalScannerTest, TheSearchFieldsEnterMatchesCodesSilentlyAndTheCameraAlsoNames) {
  search->setFocus();
  for (const QChar ch : QStringLiteral("4780")) key(Qt::Key_unknown, QString(ch), 5);
  EXPECT_TRUE(scanner->buffer().buffer().isEmpty()) << "the focused field has the keys";
  search->setText(QStringLiteral("Coca"));

  finish(scanner->_onSearchSubmitted(search->text()));
  EXPECT_TRUE(lines().empty());
  EXPECT_TRUE(host.snacks.empty());
  EXPECT_EQ(search->text(), QStringLiteral("Coca")) << "it stays as the filter";

  search->setText(QStringLiteral("478000002"));
  finish(scanner->_onSearchSubmitted(search->text()));
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0].productId, "p2");
  EXPECT_TRUE(search->text().isEmpty());

  host.cameraCodes.push_back("coca");
  host.cameraCodes.push_back("nothing like it");
  finish(scanner->_scanProduct());
  finish(scanner->_scanProduct());
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0].quantity, 2) << "the camera found Coca-Cola by its name";
  EXPECT_EQ(snackTexts(),
            std::vector<QString>{QStringLiteral("Product not found: nothing like it")});
  EXPECT_EQ(clears, 1) << "the camera leaves the search alone";
}

TEST_F(TerminalScannerTest, ProductsThatNeverLoadCountAsNoneAfterThreeSeconds) {
  rebuild();  // a feed that has said nothing yet
  startScanner();
  auto scan = test_support::startTask(scanner->_handleScan(QStringLiteral("478000001")));
  settle();
  EXPECT_FALSE(scan->done);
  timers->advance(3s);
  ASSERT_TRUE(test_support::waitUntil([&] { return scan->done; }));
  EXPECT_EQ(snackTexts(), std::vector<QString>{QStringLiteral("Product not found: 478000001")});
}

}  // namespace
}  // namespace cashier
