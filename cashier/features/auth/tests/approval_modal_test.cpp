#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QLabel>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/auth/data/staff_record.h"
#include "cashier/features/auth/presentation/manager_approval_modal.h"
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/auth/tests/staff_fixture.h"
#include "cashier/l10n/locale_notifier.h"
#include "local_db/database/app_database.h"
#include "test_support/screenshot.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

constexpr const char* kDelete = "orders.orders.delete";

// A themed window with a navigator over the double, in one language.
class ApprovalTest : public StaffTest {
 protected:
  void SetUp() override {
    StaffTest::SetUp();
    ui_kit::AppTheme::light().applyTo(&navigator);
    navigator.setAutoFillBackground(true);
    navigator.resize(1024, 768);
    (void)navigator.push(pageRoute(new QWidget, QStringLiteral("home")));
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  }

  void answerPin(const PosAnswer& answer) {
    server.clearRoutes();
    server.route("POST", api("/employees/verify-pin")).answer(answer);
  }
  void answerUser(const EmployeeRow& user) { answerPin(userAnswer(user)); }

  std::shared_ptr<test_support::TaskResult<std::optional<core::User>>> open(
      std::optional<std::string> permission) {
    return test_support::startTask(
        ManagerApprovalModal::open(navigator.top()->content(), container,
                                   {.title = QStringLiteral("Cancel the order"),
                                    .message = QStringLiteral("Order #42 will be cancelled"),
                                    .permission = std::move(permission)}));
  }

  QWidget* modal() {
    return navigator.findChild<QWidget*>(QStringLiteral("manager-approval-modal"));
  }
  QAbstractButton* key(const QString& name) {
    return modal()->findChild<QAbstractButton*>(QStringLiteral("numpad-key-") + name);
  }
  void type(const QString& digits) {
    for (const QChar d : digits) QTest::mouseClick(key(QString(d)), Qt::LeftButton);
  }
  int dots() {
    return modal()
        ->findChild<QWidget*>(QStringLiteral("approval-pin-dots"))
        ->property("filled")
        .toInt();
  }
  QString error() {
    auto* row = modal()->findChild<QWidget*>(QStringLiteral("approval-error-row"));
    if (row->isHidden()) return {};
    return modal()->findChild<QLabel*>(QStringLiteral("approval-error"))->text();
  }
  bool busy() {
    return !modal()->findChild<QWidget*>(QStringLiteral("approval-busy-row"))->isHidden();
  }
  QAbstractButton* cancel() {
    return modal()->findChild<QAbstractButton*>(QStringLiteral("approval-cancel"));
  }
  std::size_t pinChecks() const {
    return server.requests("POST", api("/employees/verify-pin")).size();
  }
  // Types a PIN and waits for the server's answer to be shown.
  void typeAndSettle(const QString& pin) {
    type(pin);
    ASSERT_TRUE(test_support::waitUntil([&] { return !busy(); }));
  }

  Navigator navigator{timers};
};

TEST_F(ApprovalTest, RefusalsKeepTheDialogOpenWithEmptyDotsAndTheirLine) {
  const EmployeeRow dilnoza{"e1", "Dilnoza", "cashier", "4821", {"orders.orders.edit"}};
  struct Case {
    const char* name;
    PosAnswer answer;
    std::optional<std::string> permission;
    QString line;
  };
  const std::vector<Case> cases = {
      {"employee without the key", userAnswer(dilnoza), kDelete,
       QStringLiteral("Dilnoza does not have permission to approve this action")},
      {"no key and no administrator", userAnswer(dilnoza), std::nullopt,
       QStringLiteral("Only admin can approve (Dilnoza — Cashier)")},
      {"lock-out without a wait", test_support::PosAnswer::jsonText(429, "{}"), kDelete,
       QStringLiteral("Locked. Wait 30s.")},
      {"lock-out with a wait",
       test_support::PosAnswer::jsonText(429, "{}").withHeader("Retry-After", "12"), kDelete,
       QStringLiteral("Locked. Wait 12s.")},
      {"wrong PIN", test_support::PosAnswer::jsonText(401, R"({"detail":"Invalid PIN"})"), kDelete,
       QStringLiteral("Wrong PIN")},
      {"network", test_support::PosAnswer::jsonText(503, "{}"), kDelete,
       QStringLiteral("Wrong PIN")},
  };
  connect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answerPin(c.answer);
    auto approval = open(c.permission);
    ASSERT_NE(modal(), nullptr);
    typeAndSettle(QStringLiteral("4821"));
    EXPECT_EQ(error(), c.line);
    EXPECT_EQ(dots(), 0);
    EXPECT_FALSE(approval->done);
    // The next digit clears the line; the till itself blocks nothing.
    type(QStringLiteral("1"));
    EXPECT_EQ(error(), QString());
    EXPECT_EQ(dots(), 1);
    QTest::mouseClick(cancel(), Qt::LeftButton);
    ASSERT_TRUE(test_support::waitUntil([&] { return approval->done; }));
    ASSERT_TRUE(approval->value);
    EXPECT_EQ(*approval->value, std::nullopt);
  }
  EXPECT_EQ(pinChecks(), cases.size());
  for (const auto& sent : server.requests("POST", api("/employees/verify-pin"))) {
    EXPECT_EQ(sent.body, R"({"pin":"4821"})");
  }
}

TEST_F(ApprovalTest, AnEntitledEmployeeClosesTheDialogAsTheApprover) {
  const EmployeeRow dilnoza{"e1", "Dilnoza", "cashier", "4821", {kDelete}};
  const EmployeeRow zarina{"e9", "Zarina", "admin", "9034"};
  connect();
  const std::vector<std::tuple<EmployeeRow, std::optional<std::string>, std::string>> cases = {
      {dilnoza, kDelete, "e1"}, {zarina, std::nullopt, "e9"}};
  for (const auto& [user, permission, id] : cases) {
    SCOPED_TRACE(id);
    answerUser(user);
    auto approval = open(permission);
    type(QStringLiteral("4821"));
    ASSERT_TRUE(test_support::waitUntil([&] { return approval->done; }));
    ASSERT_TRUE(approval->value && *approval->value);
    EXPECT_EQ((*approval->value)->id, id);
    EXPECT_EQ((*approval->value)->pin, "");
    EXPECT_EQ(navigator.routes().size(), 1u);
  }
}

TEST_F(ApprovalTest, KeysThatMustNotChangeTheEntryDoNot) {
  answerPin(test_support::PosAnswer::jsonText(401, R"({"detail":"Invalid PIN"})").after(5s));
  connect();
  auto approval = open(kDelete);
  QTest::mouseClick(key(QStringLiteral("backspace")), Qt::LeftButton);
  EXPECT_EQ(dots(), 0);
  type(QStringLiteral("12"));
  QTest::mouseClick(key(QStringLiteral("backspace")), Qt::LeftButton);
  EXPECT_EQ(dots(), 1);
  QTest::mouseClick(key(QStringLiteral("C")), Qt::LeftButton);
  EXPECT_EQ(dots(), 0);

  type(QStringLiteral("4821"));
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_TRUE(busy());
  EXPECT_FALSE(cancel()->isEnabled());
  type(QStringLiteral("5"));
  QTest::mouseClick(key(QStringLiteral("backspace")), Qt::LeftButton);
  QTest::mouseClick(key(QStringLiteral("C")), Qt::LeftButton);
  QTest::mouseClick(cancel(), Qt::LeftButton);
  EXPECT_EQ(dots(), 4);
  EXPECT_EQ(navigator.routes().size(), 2u);

  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] { return !busy(); }));
  EXPECT_EQ(error(), QStringLiteral("Wrong PIN"));
  EXPECT_EQ(pinChecks(), 1u);
  // The backspace and "C" leave the line as it is.
  type(QStringLiteral("7"));
  QTest::mouseClick(key(QStringLiteral("backspace")), Qt::LeftButton);
  EXPECT_EQ(error(), QString());

  // A tap on the dimmed area beside the dialog does not close it.
  QTest::mouseClick(modal()->parentWidget(), Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(navigator.routes().size(), 2u);
  EXPECT_FALSE(approval->done);
}

TEST_F(ApprovalTest, WithoutAServerItSaysSoAndSendsNothing) {
  auto approval = open(kDelete);
  type(QStringLiteral("4821"));
  EXPECT_EQ(error(), QStringLiteral("Server connection is not ready yet"));
  EXPECT_EQ(dots(), 0);
  EXPECT_FALSE(busy());
  EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(ApprovalTest, GatesPassTheEntitledAndAskEveryoneElseForAPin) {
  const core::User holder = staffMember({"e1", "Dilnoza", "cashier", "4821", {kDelete}});
  const core::User admin = staffMember({"e9", "Zarina", "admin", "9034"});
  const QString title = QStringLiteral("Cancel the order");
  const QString message = QStringLiteral("Order #42 will be cancelled");
  QWidget* page = navigator.top()->content();
  using Gate = std::function<QCoro::Task<std::optional<std::string>>()>;
  const Gate permission = [&] {
    return requirePermission(page, container, kDelete, message, title);
  };
  const Gate forced = [&] {
    return requirePermission(page, container, kDelete, message, title,
                             {.icon = ui_kit::Icon::receiptLong, .forcePin = true});
  };
  const Gate manager = [&] { return requireManagerApproval(page, container, message, title); };
  struct Case {
    const char* name;
    std::optional<core::User> signedIn;
    Gate gate;
    std::optional<std::string> passed;  // none: the dialog opens
    ui_kit::Icon icon = ui_kit::Icon::shield;
  };
  const std::vector<Case> cases = {
      {"holder of the key", holder, permission, "e1"},
      {"holder of the key, PIN forced", holder, forced, std::nullopt, ui_kit::Icon::receiptLong},
      {"administrator without the key", admin, permission, std::nullopt},
      {"nobody, for a key", std::nullopt, permission, std::nullopt},
      {"administrator", admin, manager, "Zarina"},
      {"no administrator", holder, manager, std::nullopt},
      {"nobody, for an administrator", std::nullopt, manager, std::nullopt},
  };
  connect();
  auto& users = container.read(currentUserProvider.notifier());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.signedIn) {
      users.setUser(*c.signedIn);
    } else {
      users.logout();
    }
    auto gate = test_support::startTask(c.gate());
    if (c.passed) {
      ASSERT_TRUE(gate->done);
      EXPECT_EQ(gate->value, std::optional<std::optional<std::string>>(c.passed));
      EXPECT_EQ(navigator.routes().size(), 1u);
      continue;
    }
    ASSERT_NE(modal(), nullptr);
    EXPECT_EQ(modal()->findChild<ui_kit::IconView*>(QStringLiteral("approval-icon"))->icon(),
              c.icon);
    EXPECT_EQ(modal()->findChild<QLabel*>(QStringLiteral("approval-title"))->text(), title);
    EXPECT_EQ(modal()->findChild<QLabel*>(QStringLiteral("approval-message"))->text(), message);
    QTest::mouseClick(cancel(), Qt::LeftButton);
    ASSERT_TRUE(test_support::waitUntil([&] { return gate->done; }));
    ASSERT_TRUE(gate->value);
    EXPECT_EQ(*gate->value, std::nullopt);
  }

  // An approver in the dialog: the key gate answers the id, the other the name.
  users.logout();
  answerUser({"e9", "Zarina", "admin", "9034", {kDelete}});
  for (const auto& [gate, expected] :
       std::vector<std::pair<Gate, std::string>>{{permission, "e9"}, {manager, "Zarina"}}) {
    SCOPED_TRACE(expected);
    auto approved = test_support::startTask(gate());
    type(QStringLiteral("9034"));
    ASSERT_TRUE(test_support::waitUntil([&] { return approved->done; }));
    EXPECT_EQ(approved->value, std::optional<std::optional<std::string>>(expected));
  }
  EXPECT_EQ(server.requests("POST", api("/employees/verify-pin")).size(), 2u);
}

// Whether `pin` stands in `text` as a whole, not inside a longer number or id.
bool holdsPin(std::string_view text, std::string_view pin) {
  const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (size_t at = text.find(pin); at != std::string_view::npos; at = text.find(pin, at + 1)) {
    const bool startsWord = at == 0 || !isWordChar(text[at - 1]);
    const bool endsWord = at + pin.size() == text.size() || !isWordChar(text[at + pin.size()]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

TEST_F(ApprovalTest, NoPinOfTheStaffLingersInLogsTextsOrFiles) {
  const std::vector<std::string> pins = {"0583", "1964", "3507", "6142", "7396"};
  const EmployeeRow dilnoza{"e1", "Dilnoza", "cashier", pins[0]};
  const EmployeeRow zarina{"e2", "Zarina", "admin", pins[3], {kDelete}};
  server.route("GET", api("/employees"))
      .answer(employeesAnswer({dilnoza,
                               zarina,
                               {"e3", "Olim", "waiter", pins[1]},
                               {"e4", "Bobur", "kitchen", pins[2]},
                               {"e5", "Sardor", "delivery", pins[4]}}));
  server.route("POST", api("/employees/verify-pin"))
      .handle([&](const test_support::PosRequest& request) {
        return userAnswer(namesEmployee(request) ? dilnoza : zarina);
      });
  connect();
  ASSERT_TRUE(
      test_support::waitUntil([&] { return !container.read(databaseProvider).isLoading(); }));
  const auto db = container.read(databaseProvider).valueOr(nullptr);
  ASSERT_NE(db, nullptr);
  (void)db->customSelect("SELECT count(*) AS n FROM sqlite_master;").get();

  std::vector<core::User> seen = *settledEmployees().value();
  container.invalidate(employeesProvider);
  const auto refetched = settledEmployees();
  ASSERT_TRUE(refetched.hasValue());
  seen.insert(seen.end(), refetched.value()->begin(), refetched.value()->end());

  const auto signIn = finish(container.read(authRepositoryProvider)->verifyPin(pins[0], "e1"));
  ASSERT_TRUE(signIn);
  seen.push_back(signIn.value());
  container.read(currentUserProvider.notifier()).setUser(signIn.value());

  auto approval = open(kDelete);
  type(QString::fromStdString(pins[3]));
  ASSERT_TRUE(test_support::waitUntil([&] { return approval->done; }));
  ASSERT_TRUE(approval->value && *approval->value);
  seen.push_back(**approval->value);

  std::vector<std::string> texts;
  for (const auto& record : log.records()) {
    texts.push_back(record.message + "\n" + record.error + "\n" + record.stackTrace);
  }
  for (const auto& user : seen) {
    texts.push_back(user.toString());
    texts.push_back(user.toCacheJsonText());
  }
  for (const auto& file : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (!file.is_regular_file()) continue;
    std::ifstream in(file.path(), std::ios::binary);
    texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(log.records().size(), 5u);
  for (const auto& pin : pins) {
    for (const auto& text : texts) EXPECT_FALSE(holdsPin(text, pin)) << pin << " in: " << text;
  }
}

// Pictures for people to look at, in English and in Uzbek Cyrillic.
class ApprovalGallery : public ApprovalTest,
                        public ::testing::WithParamInterface<std::optional<AppLocale>> {};

TEST_P(ApprovalGallery, IdleBusyAndRefusing) {
  container.read(localeProvider.notifier()).setState(GetParam());
  const std::string suffix = GetParam() ? "uz_cyrl" : "en";
  server.route("POST", api("/employees/verify-pin"))
      .answer(userAnswer({"e1", "Dilnoza", "cashier", "4821"}).after(5s));
  connect();
  auto approval = open(kDelete);
  type(QStringLiteral("48"));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "approval_idle_" + suffix).empty());
  type(QStringLiteral("21"));
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "approval_busy_" + suffix).empty());
  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] { return !busy(); }));
  EXPECT_FALSE(error().isEmpty());
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "approval_refusing_" + suffix).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, ApprovalGallery,
                         ::testing::Values(std::nullopt, AppLocale{"uz", "Cyrl"}),
                         [](const auto& info) { return info.param ? "UzCyrl" : "En"; });

}  // namespace
}  // namespace cashier
