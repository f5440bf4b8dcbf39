#include "cashier/features/pos/tests/order_engine_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/pos/presentation/modals/attach_customer_modal.h"
#include "cashier/features/pos/providers/customer_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "ui_kit/app_theme.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

// A customer as its JSON text.
std::string customer(const std::string& id, const std::string& name,
                     std::optional<std::string> phone = std::nullopt) {
  std::string c = R"({"id": ")" + id + R"(", "name": ")" + name +
                  R"(", "createdAt": "2025-03-01T08:00:00.000Z")" +
                  R"(, "updatedAt": "2025-03-01T08:00:00.000Z")";
  if (phone) c += R"(, "phone": ")" + *phone + R"(")";
  return c + "}";
}

// The directory's answer listing `customers`, each given as its JSON text.
PosAnswer customersAnswer(const std::vector<std::string>& customers) {
  std::string items;
  for (const std::string& c : customers) items += (items.empty() ? "" : ", ") + c;
  return PosAnswer::jsonText(200, R"({"items": [)" + items + "]}");
}

class AttachCustomerModalTest : public OrderEngineTest {
 protected:
  void SetUp() override {
    OrderEngineTest::SetUp();
    ui_kit::AppTheme::light().applyTo(&navigator);
    navigator.setAutoFillBackground(true);
    navigator.resize(1280, 800);
    (void)navigator.push(pageRoute(new QWidget, QStringLiteral("terminal")));
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  }

  void TearDown() override {
    navigator.hide();
    while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
    settle();
    OrderEngineTest::TearDown();
  }

  // The directory answers every search with these customers.
  void directory(const std::vector<std::string>& customers) {
    server.route("GET", api("/customers")).answer(customersAnswer(customers));
  }

  void show(AttachCustomerInput input = {}) {
    answer = test_support::startTask(
        AttachCustomerModal::open(navigator.top()->content(), *container, std::move(input)));
    ASSERT_TRUE(test_support::waitUntil([&] { return modal() != nullptr; }));
  }
  AttachCustomerModal* modal() const {
    return navigator.findChild<AttachCustomerModal*>(QStringLiteral("attach-customer-modal"));
  }
  template <typename W = QWidget>
  W* part(const QString& key) const {
    return modal() ? modal()->findChild<W*>(key) : nullptr;
  }
  bool waitFor(const QString& key) {
    return test_support::waitUntil([&] { return part(key) != nullptr; });
  }
  void tap(const QString& key) {
    auto* button = part<QAbstractButton>(key);
    ASSERT_NE(button, nullptr) << key.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  // Types into the search field key by key, then lets the pause run out.
  void type(const QString& text, std::chrono::milliseconds pause = 300ms) {
    auto* field = part<QLineEdit>(QStringLiteral("attach-customer-search"));
    ASSERT_NE(field, nullptr);
    for (const QChar c : text) {
      field->setText(field->text() + c);
      timers->advance(100ms);
    }
    timers->advance(pause);
    settle();
  }
  std::optional<AttachCustomerResult> closedWith() {
    EXPECT_TRUE(test_support::waitUntil([&] { return answer->done; }));
    return answer->value ? *answer->value : std::nullopt;
  }
  std::vector<PosRequest> searches() { return sent("GET", "/customers"); }

  Navigator navigator{timers};
  std::shared_ptr<test_support::TaskResult<std::optional<AttachCustomerResult>>> answer;
};

TEST_F(AttachCustomerModalTest, SearchesOncePerPauseAndAnswersTheTappedCustomer) {
  directory({customer("c1", "Aziza", "+998 90 123 45 67"), customer("c2", "Bekzod")});
  show();
  // The first view lists the directory without a text.
  ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-row-c2")));
  ASSERT_EQ(searches().size(), 1u);
  EXPECT_TRUE(searches()[0].queryValue("q").isNull());
  EXPECT_EQ(searches()[0].queryValue("size"), QStringLiteral("50"));
  server.clearRequests();

  type(QStringLiteral("Azi"));
  ASSERT_EQ(searches().size(), 1u);
  EXPECT_EQ(searches()[0].queryValue("q"), QStringLiteral("Azi"));

  // Blanks around the same text reuse its answer: nothing is sent.
  server.clearRequests();
  type(QStringLiteral("  "));
  EXPECT_EQ(modal()->query(), "Azi");
  EXPECT_TRUE(searches().empty());
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "attach_customer_list_en").empty());

  tap(QStringLiteral("attach-customer-row-c1"));
  const auto result = closedWith();
  ASSERT_TRUE(result.has_value());
  ASSERT_TRUE(result->customer.has_value());
  EXPECT_EQ(result->customer->id, "c1");
  EXPECT_EQ(result->customer->phone, std::optional<std::string>("+998 90 123 45 67"));
}

TEST_F(AttachCustomerModalTest, RemoveAnswersNoCustomerAndCloseAnswersNothing) {
  directory({});
  show({.id = "c9", .name = "Dilnoza"});
  ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-empty")));
  tap(QStringLiteral("attach-customer-remove"));
  auto removed = closedWith();
  ASSERT_TRUE(removed.has_value());
  EXPECT_FALSE(removed->customer.has_value());

  show();
  EXPECT_EQ(part(QStringLiteral("attach-customer-current")), nullptr);
  tap(QStringLiteral("attach-customer-close"));
  EXPECT_FALSE(closedWith().has_value());
}

TEST_F(AttachCustomerModalTest, CurrentCustomerFallsBackToPhoneThenId) {
  directory({});
  struct Case {
    AttachCustomerInput input;
    QString shown;
  };
  const std::vector<Case> cases = {
      {{.id = "c1", .name = "Aziza", .phone = "+998901234567"}, QStringLiteral("Aziza")},
      {{.id = "c1", .name = "", .phone = "+998901234567"}, QStringLiteral("+998901234567")},
      {{.id = "c1"}, QStringLiteral("c1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    show(c.input);
    auto* name = part<QLabel>(QStringLiteral("attach-customer-current-name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), c.shown);
    tap(QStringLiteral("attach-customer-close"));
    closedWith();
  }
}

TEST_F(AttachCustomerModalTest, EmptyAndFailedAnswersSayWhy) {
  struct Case {
    const char* name;
    PosAnswer answer;
    QString query;
    QString key;
    QString text;
  };
  std::vector<Case> cases;
  cases.push_back({"empty directory",
                   PosAnswer::jsonText(200, R"({"items":[]})"),
                   {},
                   QStringLiteral("attach-customer-empty-title"),
                   QStringLiteral("Mijozlar bazasi hozircha bo'sh")});
  cases.push_back({"no items key", PosAnswer::jsonText(200, "{}"), QStringLiteral("Zz"),
                   QStringLiteral("attach-customer-empty-title"),
                   QStringLiteral("No customers found")});
  cases.push_back({"server refusal", PosAnswer::jsonText(500, R"({"message":"down"})"),
                   QStringLiteral("Zz"), QStringLiteral("attach-customer-error"),
                   QStringLiteral("Failed to load customers: ")});
  // One unreadable customer fails the whole list.
  cases.push_back({"customer without createdAt",
                   customersAnswer({customer("c1", "Aziza"), R"({"id": "c2", "name": "B"})"}),
                   QStringLiteral("Zz"), QStringLiteral("attach-customer-error"),
                   QStringLiteral("Failed to load customers: UnknownFailure")});
  cases.push_back({"created is no search answer", PosAnswer::jsonText(201, R"({"items":[]})"),
                   QStringLiteral("Zz"), QStringLiteral("attach-customer-error"),
                   QStringLiteral("Failed to load customers: ")});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    container->invalidate(customerSearchProvider);
    server.route("GET", api("/customers")).answer(c.answer);
    show();
    if (!c.query.isEmpty()) type(c.query);
    ASSERT_TRUE(waitFor(c.key));
    auto* label = part<QLabel>(c.key);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().startsWith(c.text)) << label->text().toStdString();
    EXPECT_EQ(part(QStringLiteral("attach-customer-row-c1")), nullptr);
    tap(QStringLiteral("attach-customer-close"));
    closedWith();
  }
}

TEST_F(AttachCustomerModalTest, WithoutAConnectionTheSearchFailsAtOnce) {
  auto offline = makeContainer(nullptr);
  answer = test_support::startTask(
      AttachCustomerModal::open(navigator.top()->content(), *offline, AttachCustomerInput{}));
  ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-error")));
  EXPECT_EQ(
      part<QLabel>(QStringLiteral("attach-customer-error"))->text(),
      QStringLiteral("Failed to load customers: NetworkFailure(API klient hali tayyor emas)"));
  tap(QStringLiteral("attach-customer-close"));
  closedWith();
}

TEST_F(AttachCustomerModalTest, SpeaksEachLanguage) {
  directory({customer("c1", "Aziza", "+998 90 123 45 67")});
  const std::vector<std::pair<AppLocale, const char*>> locales = {
      {{"en", std::nullopt}, "attach_customer_en"},
      {{"ru", std::nullopt}, "attach_customer_ru"},
      {{"uz", std::nullopt}, "attach_customer_uz"},
      {{"uz", "Cyrl"}, "attach_customer_uz_cyrl"},
  };
  const std::vector<QString> titles = {
      QStringLiteral("Attach customer"), QStringLiteral("Прикрепить клиента"),
      QStringLiteral("Mijoz biriktirish"), QStringLiteral("Мижоз бириктириш")};
  for (std::size_t i = 0; i < locales.size(); ++i) {
    SCOPED_TRACE(locales[i].second);
    container->read(localeProvider.notifier()).setState(locales[i].first);
    container->flush();
    show({.id = "c9", .name = "Dilnoza"});
    ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-row-c1")));
    bool titled = false;
    for (auto* label : modal()->findChildren<QLabel*>()) titled |= label->text() == titles[i];
    EXPECT_TRUE(titled);
    EXPECT_FALSE(test_support::saveScreenshot(navigator, locales[i].second).empty());
    tap(QStringLiteral("attach-customer-close"));
    closedWith();
  }
}

}  // namespace
}  // namespace cashier
