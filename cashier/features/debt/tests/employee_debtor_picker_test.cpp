// The staff picker that names an employee as the debtor, as a cashier uses it.
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QLineEdit>
#include <QListView>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/debt/presentation/debt_dialogs.h"
#include "cashier/features/debt/tests/debts_fixture.h"
#include "cashier/l10n/app_locale.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// Opens the picker over a page and keeps its pending result, so a test can act in the dialog first
// and look at the outcome afterwards.
class PickerTest : public DebtsTest {
 protected:
  // The fixture's own SetUp has to come first. The page pushed after it is the one open() takes
  // from navigator.top() to show the dialog over.
  void SetUp() override {
    DebtsTest::SetUp();
    (void)navigator.push(pageRoute(new QWidget, QStringLiteral("payment")));
  }
  // Starts the dialog's task without waiting for its end, and returns once the dialog is found.
  // picked->done turns true only when the dialog has been answered or closed.
  void open() {
    picked =
        test_support::startTask(showEmployeeDebtorDialog(navigator.top()->content(), *container));
    ASSERT_TRUE(
        test_support::waitUntil([&] { return dialog("employee-debtor-dialog") != nullptr; }));
  }
  // A missing or hidden list counts as no names, so an empty result alone does not tell why. The
  // tests also check the label shown in its place.
  QStringList names() const {
    auto* list = find<QListView>("employee-debtor-list");
    QStringList out;
    if (list == nullptr || !list->isVisible()) return out;
    for (int i = 0; i < list->model()->rowCount(); ++i) {
      out << list->model()->index(i, 0).data().toString();
    }
    return out;
  }
  // Two levels of optional: the outer one is empty until the task has given a result, the inner
  // one is empty when no employee was chosen.
  std::shared_ptr<test_support::TaskResult<std::optional<DebtorRef>>> picked;
};

TEST_F(PickerTest, TheSearchNarrowsTheStaffListAndATapGivesTheEmployee) {
  server.route("GET", api("/employees"))
      .answer(PosAnswer::jsonText(200, staffText({{"e1", "Bekzod Aliyev"},
                                                  {"e2", "Malika"},
                                                  {"e3", "Oshpaz", "kitchen"},
                                                  {"e4", "Ketgan", "cashier", false}})));
  open();
  // Four employees are sent and two are listed: the one with the kitchen role and the one marked
  // false are left out.
  ASSERT_TRUE(test_support::waitUntil([&] { return names().size() == 2; }));
  auto* search = find<QLineEdit>("employee-debtor-search");
  ASSERT_TRUE(test_support::waitUntil([&] { return search->hasFocus(); }));
  snap("employee_debtor");
  struct Case {
    const char* typed;
    QStringList shown;
    const char* empty;
  };
  const QString bekzod = QStringLiteral("Bekzod Aliyev");
  const QString malika = QStringLiteral("Malika");
  // "ALI" is found in Aliyev and also inside Malika, while "aliy" leaves only the first. "oshpaz"
  // finds nothing although the server sent that name, since the search sees only the employees
  // listed.
  for (const Case& c : std::vector<Case>{{"   ", {bekzod, malika}, nullptr},
                                         {"ALI", {bekzod, malika}, nullptr},
                                         {"aliy", {bekzod}, nullptr},
                                         {"oshpaz", {}, "Topilmadi"}}) {
    SCOPED_TRACE(c.typed);
    search->setText(QString::fromUtf8(c.typed));
    settle();
    EXPECT_EQ(names(), c.shown);
    EXPECT_EQ(labelText("employee-debtor-empty"),
              c.empty ? QString::fromUtf8(c.empty) : QStringLiteral("<none>"));
  }
  search->setText(QStringLiteral("bek"));
  settle();
  auto* list = find<QListView>("employee-debtor-list");
  // After "bek" row 0 is Bekzod, so the click in the middle of that row must give e1.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualRect(list->model()->index(0, 0)).center());
  ASSERT_TRUE(test_support::waitUntil([&] { return picked->done; }));
  ASSERT_TRUE(picked->value && picked->value->has_value());
  EXPECT_EQ(**picked->value, (DebtorRef{"e1", "Bekzod Aliyev", core::DebtorType::employee}));
}

TEST_F(PickerTest, ClosingGivesNoneAndAFailedListOffersARetry) {
  int reads = 0;
  // Only the first read fails; the retry gets an empty staff list.
  server.route("GET", api("/employees")).handle([&reads](const PosRequest&) {
    if (reads++ == 0) return PosAnswer::jsonText(503, "{}");
    return PosAnswer::jsonText(200, "[]");
  });
  open();
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog("employee-debtor-error") != nullptr; }));
  click("employee-debtor-retry");
  // An empty staff list has its own text, different from the "Topilmadi" of a search without a
  // match.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return labelText("employee-debtor-empty") == QStringLiteral("Xodimlar yo'q"); }));
  click("employee-debtor-close");
  ASSERT_TRUE(test_support::waitUntil([&] { return picked->done; }));
  // Closing still finishes the task with a result; it is the inner optional that is empty.
  ASSERT_TRUE(picked->value);
  EXPECT_EQ(*picked->value, std::nullopt);
}

TEST_F(PickerTest, TheRoleLabelFollowsTheLanguage) {
  server.route("GET", api("/employees"))
      .answer(PosAnswer::jsonText(200, staffText({{"e1", "Bekzod"}})));
  // In the order of supportedLocales(), as both are read with the same index.
  const char* roles[] = {"Waiter", "Официант", "Ofitsiant", "Официант"};
  for (std::size_t i = 0; i < supportedLocales().size(); ++i) {
    SCOPED_TRACE(roles[i]);
    // The language is set before the dialog opens, so each round checks a newly built list.
    container->read(localeProvider.notifier()).setState(supportedLocales()[i]);
    open();
    ASSERT_TRUE(test_support::waitUntil([&] { return names().size() == 1; }));
    auto* list = find<QListView>("employee-debtor-list");
    EXPECT_EQ(list->model()->index(0, 0).data(Qt::UserRole).toString(),
              QString::fromUtf8(roles[i]));
    // The task has to end before the next round, where open() replaces picked and looks for a
    // dialog of the same name.
    click("employee-debtor-close");
    ASSERT_TRUE(test_support::waitUntil([&] { return picked->done; }));
  }
}

}  // namespace
}  // namespace cashier
