// The permission gates in front of the approval dialog, and no staff PIN left
// behind in logs, texts or files once staff have signed in and approved.
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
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
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/auth/tests/approval_fixture.h"
#include "cashier/features/auth/tests/staff_fixture.h"
#include "local_db/database/app_database.h"
#include "ui_kit/icons.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// Puts each gate before several signed-in users. The entitled pass at once without a dialog; the
// others get the dialog, which the test cancels. At the end an approver's PIN shows what each gate
// answers.
TEST_F(ApprovalTest, GatesPassTheEntitledAndAskEveryoneElseForAPin) {
  // The holder has the key but is no administrator, and the administrator has no key, so the cases
  // can tell the role from the permission.
  const core::User holder = staffMember({"e1", "Dilnoza", "cashier", "4821", {kDelete}});
  const core::User admin = staffMember({"e9", "Zarina", "admin", "9034"});
  const QString title = QStringLiteral("Cancel the order");
  const QString message = QStringLiteral("Order #42 will be cancelled");
  QWidget* page = navigator.top()->content();
  using Gate = std::function<QCoro::Task<std::optional<std::string>>()>;
  const Gate permission = [&] {
    return requirePermission(page, container, kDelete, message, title);
  };
  // With forcePin even the holder of the key has to enter a PIN. The other icon shows that the
  // options reach the dialog.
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
  // A passing permission gate answers the employee's id ("e1") and a passing manager gate the name
  // ("Zarina"). The administrator role alone does not pass the permission gate.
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
      // The container is shared by the whole loop, so the user of the previous case has to be
      // signed out here.
      users.logout();
    }
    auto gate = test_support::startTask(c.gate());
    if (c.passed) {
      // There is no wait before this check: a gate that passes has to finish within the starting
      // call. The single route below is the home page, so no dialog was opened.
      ASSERT_TRUE(gate->done);
      // The outer optional tells whether the task returned, the inner one is the gate's answer.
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
    // A cancelled dialog is a normal return with an empty answer: the outer optional is filled and
    // the inner one is not.
    ASSERT_TRUE(gate->value);
    EXPECT_EQ(*gate->value, std::nullopt);
  }

  // An approver in the dialog: the key gate answers the id, the other the name.
  users.logout();
  // Here Zarina has both the administrator role and the key, so one reply satisfies both gates.
  answerUser({"e9", "Zarina", "admin", "9034", {kDelete}});
  for (const auto& [gate, expected] :
       std::vector<std::pair<Gate, std::string>>{{permission, "e9"}, {manager, "Zarina"}}) {
    SCOPED_TRACE(expected);
    auto approved = test_support::startTask(gate());
    type(QStringLiteral("9034"));
    ASSERT_TRUE(test_support::waitUntil([&] { return approved->done; }));
    EXPECT_EQ(approved->value, std::optional<std::optional<std::string>>(expected));
  }
  // Two checks for the two approvals: the gates that passed and the dialogs that were cancelled
  // sent no PIN.
  EXPECT_EQ(server.requests("POST", api("/employees/verify-pin")).size(), 2u);
}

// Whether `pin` stands in `text` as a whole, not inside a longer number or id.
bool holdsPin(std::string_view text, std::string_view pin) {
  // The cast matters because whole files are searched as raw bytes: isalnum() is undefined for
  // negative char values. Underscores, quotes and line breaks are not word characters, so a PIN
  // next to one of them still counts as found.
  const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  // A rejected match does not end the search. With the PIN "0583", the text "905830 0583" is
  // rejected at index 1, where a 9 stands before it, and accepted at index 7, after the space.
  for (size_t at = text.find(pin); at != std::string_view::npos; at = text.find(pin, at + 1)) {
    const bool startsWord = at == 0 || !isWordChar(text[at - 1]);
    const bool endsWord = at + pin.size() == text.size() || !isWordChar(text[at + pin.size()]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

// Takes staff PINs through a list fetch, a refetch, a sign-in and an approval, then searches the
// log, the text forms of the users and the files of the test directory for each of them.
TEST_F(ApprovalTest, NoPinOfTheStaffLingersInLogsTextsOrFiles) {
  // The search goes by value, so a PIN that equals an ordinary whole number in a log line or file
  // would fail the test without any leak.
  const std::vector<std::string> pins = {"0583", "1964", "3507", "6142", "7396"};
  const EmployeeRow dilnoza{"e1", "Dilnoza", "cashier", pins[0]};
  const EmployeeRow zarina{"e2", "Zarina", "admin", pins[3], {kDelete}};
  // Bobur works in the kitchen, so loadEmployees drops him, but his PIN still arrives in the reply
  // and must leave no trace either.
  server.route("GET", api("/employees"))
      .answer(employeesAnswer({dilnoza,
                               zarina,
                               {"e3", "Olim", "waiter", pins[1]},
                               {"e4", "Bobur", "kitchen", pins[2]},
                               {"e5", "Sardor", "delivery", pins[4]}}));
  server.route("POST", api("/employees/verify-pin"))
      .handle([&](const test_support::PosRequest& request) {
        // The sign-in names an employee and is answered with Dilnoza. The dialog sends no id and
        // is answered with Zarina, whose key lets the approval through.
        return userAnswer(namesEmployee(request) ? dilnoza : zarina);
      });
  connect();
  ASSERT_TRUE(
      test_support::waitUntil([&] { return !container.read(databaseProvider).isLoading(); }));
  // A database that failed to open becomes null here, which the next line rejects.
  const auto db = container.read(databaseProvider).valueOr(nullptr);
  ASSERT_NE(db, nullptr);
  (void)db->customSelect("SELECT count(*) AS n FROM sqlite_master;").get();

  // Copied, because the invalidation below replaces the provider's list and the users of both
  // fetches are to be searched.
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
  // The first condition means the dialog's task returned, the second that it returned an approver
  // and not a cancellation.
  ASSERT_TRUE(approval->value && *approval->value);
  seen.push_back(**approval->value);

  std::vector<std::string> texts;
  // Read after all the steps above, so that the records of each of them are included.
  for (const auto& record : log.records()) {
    texts.push_back(record.message + "\n" + record.error + "\n" + record.stackTrace);
  }
  for (const auto& user : seen) {
    texts.push_back(user.toString());
    texts.push_back(user.toCacheJsonText());
  }
  for (const auto& file : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (!file.is_regular_file()) continue;
    // Binary mode hands the bytes to the search unchanged, whatever the file's format.
    std::ifstream in(file.path(), std::ios::binary);
    texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Guards against an empty proof: with hardly any records logged, the searches below would pass
  // without showing anything.
  ASSERT_GT(log.records().size(), 5u);
  for (const auto& pin : pins) {
    for (const auto& text : texts) EXPECT_FALSE(holdsPin(text, pin)) << pin << " in: " << text;
  }
}

}  // namespace
}  // namespace cashier
