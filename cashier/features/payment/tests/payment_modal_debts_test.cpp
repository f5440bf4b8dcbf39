// The payment dialog's debt: on an employee chosen from the staff, on a
// customer of the directory, or on one made in the debtor picker.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include "cashier/features/payment/tests/payment_modal_fixture.h"
#include "cashier/features/pos/tests/terminal_json.h"
#include "core/constants/app_constants.h"

namespace cashier {
namespace {

// Taking a debt with nobody chosen is refused with a line and no POST. Once an employee is picked
// the same tender goes through, carrying that employee's id and type.
TEST_F(PaymentModalTest, ADebtGoesOnAChosenEmployeeOnceItsKeyIsHeld) {
  userPermissions = {"finance.debts.create"};
  // The container is made after the permission is set, so the dialog opens over one created with
  // the debt key held.
  container = makeContainer(client);
  answerStaff({{"e7", "Bekzod"}});
  openOrder(85000);
  showModal(85000);
  method("debt");
  ASSERT_TRUE(test_support::waitUntil([&] { return shown("payment-debtor-customer"); }));
  type(QStringLiteral("85000"));
  take();
  EXPECT_EQ(text("payment-error"), QStringLiteral("Choose who owes the debt"));
  EXPECT_TRUE(posts().empty());
  // Waited for apart from the customer choice, as one being visible says nothing about the other.
  ASSERT_TRUE(test_support::waitUntil([&] { return shown("payment-debtor-employee"); }));
  pickEmployeeDebtor("Bekzod");
  EXPECT_EQ(text("payment-debtor"), QStringLiteral("Debtor: Bekzod"));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "payment_modal_debt_en").empty());
  // The digits typed before the refusal are not typed again; picking a debtor is all that was
  // missing.
  take();

  ASSERT_EQ(posts().size(), 1U);
  const PosRequest body = posts()[0];
  EXPECT_EQ(textIn(body, "method"), "debt");
  EXPECT_EQ(textIn(body, "debtorId"), "e7");
  EXPECT_EQ(textIn(body, "debtorType"), "EMPLOYEE");
}

// Walks the customer picker through its ways out: a row chooses, close leaves the debtor as it
// was, remove clears it. The choice is then made once more, so that the payment sent shows the
// final debtor.
TEST_F(PaymentModalTest, ADebtGoesOnACustomerOfTheDirectory) {
  userPermissions = {"finance.debts.create"};
  container = makeContainer(client);
  answerStaff({{"e7", "Bekzod"}});
  server.route("GET", api("/customers"))
      .answer(PosAnswer::jsonText(
          200, R"({"items":[{"id":"c1","name":"Aziza","phone":"+998 90 123 45 67",)"
               R"("createdAt":"2025-03-01T08:00:00Z","updatedAt":"2025-03-01T08:00:00Z"}]})"));
  openOrder(85000);
  showModal(85000);
  method("debt");
  ASSERT_TRUE(test_support::waitUntil([&] { return shown("payment-debtor-customer"); }));
  // The picker is looked up from the navigator because part() searches the payment dialog alone.
  // It is looked up anew on each call, since it comes and goes during the test.
  const auto customers = [&] {
    return navigator.findChild<QWidget*>(QStringLiteral("attach-customer-modal"));
  };
  const auto inCustomers = [&](const char* key) {
    return customers() ? customers()->findChild<QAbstractButton*>(QLatin1String(key)) : nullptr;
  };
  // Fits only buttons that close the picker, since it waits for the picker to disappear after the
  // click. An ASSERT in here ends the lambda, not the test.
  const auto tapInCustomers = [&](const char* key) {
    ASSERT_TRUE(test_support::waitUntil([&] { return inCustomers(key) != nullptr; })) << key;
    QAbstractButton* button = inCustomers(key);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    ASSERT_TRUE(test_support::waitUntil([&] { return customers() == nullptr; }));
    settle();
  };

  tap(QStringLiteral("payment-debtor-customer"));
  ASSERT_TRUE(test_support::waitUntil([&] { return customers() != nullptr; }));
  // Nobody is chosen yet, so the picker has no current customer to show.
  EXPECT_EQ(customers()->findChild<QWidget*>(QStringLiteral("attach-customer-current")), nullptr);
  tapInCustomers("attach-customer-row-c1");
  EXPECT_EQ(text("payment-debtor"), QStringLiteral("Debtor: Aziza"));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "payment_debt_customer_en").empty());

  // The chosen customer is the dialog's current one; closing it keeps the
  // debtor, removing clears it.
  tap(QStringLiteral("payment-debtor-customer"));
  ASSERT_TRUE(test_support::waitUntil([&] { return customers() != nullptr; }));
  auto* current = customers()->findChild<QLabel*>(QStringLiteral("attach-customer-current-name"));
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->text(), QStringLiteral("Aziza"));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "attach_customer_debtor_en").empty());
  tapInCustomers("attach-customer-close");
  EXPECT_EQ(text("payment-debtor"), QStringLiteral("Debtor: Aziza"));
  tap(QStringLiteral("payment-debtor-customer"));
  tapInCustomers("attach-customer-remove");
  // Removing brings back the prompt in the debtor line; no error has to be raised for it.
  EXPECT_EQ(text("payment-debtor"), QStringLiteral("Choose who owes the debt"));

  tap(QStringLiteral("payment-debtor-customer"));
  tapInCustomers("attach-customer-row-c1");
  type(QStringLiteral("85000"));
  take();
  ASSERT_EQ(posts().size(), 1U);
  const PosRequest body = posts()[0];
  EXPECT_EQ(textIn(body, "debtorId"), "c1");
  EXPECT_EQ(textIn(body, "debtorType"), "CUSTOMER");
}

// The directory starts empty, so the debtor can only come from the customer created here. The id
// c5 appears nowhere but in the answer to the POST, so finding it in the payment shows that the
// answer was used.
TEST_F(PaymentModalTest, ACustomerMadeInTheDebtorPickerBecomesTheDebtor) {
  userPermissions = {"finance.debts.create"};
  container = makeContainer(client);
  answerStaff({{"e7", "Bekzod"}});
  server.route("GET", api("/customers")).answer(PosAnswer::jsonText(200, R"({"items":[]})"));
  server.route("POST", api("/customers"))
      .answer(PosAnswer::jsonText(
          201, R"({"id":"c5","name":"Aziza Karimova","phone":"+998901234567",)"
               R"("createdAt":"2025-03-01T08:00:00Z","updatedAt":"2025-03-01T08:00:00Z"})"));
  openOrder(85000);
  showModal(85000);
  method("debt");
  ASSERT_TRUE(test_support::waitUntil([&] { return shown("payment-debtor-customer"); }));
  tap(QStringLiteral("payment-debtor-customer"));
  // Searches everything under the navigator, as the picker and the creation sheet both lie outside
  // the payment dialog.
  const auto find = [&](const char* key) {
    return navigator.findChild<QWidget*>(QLatin1String(key));
  };
  // Waits for its button but not for anything to close after the click: "add" leads on to another
  // sheet, and what "save" does is waited for separately below.
  const auto pressKey = [&](const char* key) {
    ASSERT_TRUE(test_support::waitUntil([&] { return find(key) != nullptr; })) << key;
    auto* button = qobject_cast<QAbstractButton*>(find(key));
    ASSERT_NE(button, nullptr) << key;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  };
  pressKey("attach-customer-add");
  ASSERT_TRUE(test_support::waitUntil([&] { return find("create-customer-name") != nullptr; }));
  // setText fills the field at once, with no key events; Qt emits textChanged for it but not
  // textEdited. Only the name field was waited for, so the phone field has to appear together with
  // it.
  qobject_cast<QLineEdit*>(find("create-customer-name"))->setText(QStringLiteral("Aziza Karimova"));
  qobject_cast<QLineEdit*>(find("create-customer-phone"))->setText(QStringLiteral("+998901234567"));
  pressKey("create-customer-save");
  // One save must take away the picker as well as the sheet, and leave the new customer as debtor
  // with no further tap.
  ASSERT_TRUE(test_support::waitUntil([&] { return find("attach-customer-modal") == nullptr; }));
  settle();
  EXPECT_EQ(find("create-customer-sheet"), nullptr);
  EXPECT_EQ(text("payment-debtor"), QStringLiteral("Debtor: Aziza Karimova"));

  type(QStringLiteral("85000"));
  take();
  ASSERT_EQ(posts().size(), 1U);
  EXPECT_EQ(textIn(posts()[0], "debtorId"), "c5");
  EXPECT_EQ(textIn(posts()[0], "debtorType"), "CUSTOMER");
}

}  // namespace
}  // namespace cashier
