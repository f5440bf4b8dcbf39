// Pictures of the payment and paid dialogs in their states, in the four
// languages, for people to look at (build/screenshots/payment_*.png).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <QtTest/qtestmouse.h>

#include "cashier/features/payment/presentation/paid_modal.h"
#include "cashier/features/payment/tests/payment_modal_fixture.h"
#include "cashier/l10n/app_locale.h"

namespace cashier {
namespace {

// One run of the gallery. The suffix ends the picture's file name and also names the test, so it
// has to differ between the languages.
struct Language {
  const char* suffix;
  AppLocale locale;
};

// GoogleTest finds this by the type's namespace and prints the suffix in its messages, not the raw
// bytes of the struct.
void PrintTo(const Language& language, std::ostream* out) {
  *out << language.suffix;
}

class PaymentGallery : public PaymentModalTest, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    PaymentModalTest::SetUp();
    // Only possible after the base set-up, which makes the container, and done before any dialog
    // is built.
    container->read(localeProvider.notifier()).setState(GetParam().locale);
    container->flush();
  }
  void snap(const std::string& name) {
    // Lets the dialog come to rest first, so the picture does not catch it halfway. The name
    // cash_change in English is saved as payment_cash_change_en.
    settle();
    EXPECT_FALSE(
        test_support::saveScreenshot(navigator, "payment_" + name + "_" + GetParam().suffix)
            .empty());
  }
};

TEST_P(PaymentGallery, OneTenderWithChange) {
  openOrder(85000);
  showModal(85000);
  // 100000 on an order of 85000 leaves 15000 of change in the picture.
  type(QStringLiteral("100000"));
  snap("cash_change");
}

TEST_P(PaymentGallery, SplitPersonsAfterTheFirstShare) {
  openOrder(85000);
  // Two shares of 50 percent, 42500 each, together make the 85000 of the order.
  showModal(85000, std::vector<SplitPerson>{{"Guest 1", 50, 42500}, {"Guest 2", 50, 42500}});
  tap(QStringLiteral("payment-person-0"));
  method("card");
  take();
  // The second person is chosen after the first has paid, so one picture holds a paid share and a
  // chosen one.
  tap(QStringLiteral("payment-person-1"));
  snap("split");
}

TEST_P(PaymentGallery, ADebtOnAnEmployee) {
  userPermissions = {"finance.debts.create"};
  // The container is made again after the permission is set, so it starts with it. The language
  // chosen in SetUp belonged to the old container and has to be set once more.
  container = makeContainer(client);
  container->read(localeProvider.notifier()).setState(GetParam().locale);
  answerStaff({{"e7", "Bekzod"}, {"e8", "Malika"}});
  openOrder(85000);
  showModal(85000);
  method("debt");
  // The choice of a debtor appears only after a while, so it is waited for before an employee is
  // picked.
  ASSERT_TRUE(test_support::waitUntil([&] { return shown("payment-debtor-employee"); }));
  pickEmployeeDebtor("Bekzod");
  snap("debt");
}

TEST_P(PaymentGallery, AfterTheCloseAskedForMoreAndAfterItFailed) {
  openOrder(85000);
  // Used up in order, one for each attempt to close. 50000 and 35000 cover the 85000 and bring the
  // first, which asks for more as the total grows to 100000. The missing 15000 brings the second,
  // which fails.
  outcomes = {PaymentCloseOutcome::needsMorePayment, PaymentCloseOutcome::failed};
  growsOnTheFirstClose(100000);
  showModal(85000);
  method("card");
  type(QStringLiteral("50000"));
  take();
  method("cash");
  type(QStringLiteral("35000"));
  take();
  snap("needs_more");
  type(QStringLiteral("15000"));
  take();
  snap("failed");
}

TEST_P(PaymentGallery, APhoneGetsBottomSheets) {
  // The size is set before either dialog opens, because the window decides between a sheet and a
  // centred dialog.
  navigator.resize(420, 900);
  openOrder(85000);
  showModal(85000);
  EXPECT_EQ(navigator.top()->kind(), Route::Kind::sheet);
  type(QStringLiteral("100000"));
  snap("phone");
  take();
  // The payment sheet has to be gone first, so that the top route's content is the page again when
  // the paid panel is opened on it.
  ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
  auto closed = test_support::startTask(showPaidModal(navigator.top()->content(), *container,
                                                      {QStringLiteral("Receipt sent to printer")}));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return navigator.findChild<QWidget*>(QStringLiteral("paid-modal")) != nullptr; }));
  EXPECT_EQ(navigator.top()->kind(), Route::Kind::sheet);
  snap("paid_phone");
  navigator.pop();
  ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
}

TEST_P(PaymentGallery, ThePaidPanel) {
  // Both forms are pictured from one test, with the line first, so the second showing also has to
  // drop it.
  for (const bool withLine : {true, false}) {
    QStringList lines;
    if (withLine) lines << QStringLiteral("Receipt sent to printer");
    auto closed =
        test_support::startTask(showPaidModal(navigator.top()->content(), *container, lines));
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return navigator.findChild<QWidget*>(QStringLiteral("paid-modal")) != nullptr; }));
    snap(withLine ? "paid_line" : "paid");
    auto* done = navigator.findChild<QAbstractButton*>(QStringLiteral("paid-close"));
    ASSERT_NE(done, nullptr);
    QTest::mouseClick(done, Qt::LeftButton, {}, done->rect().center());
    ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
    // The panel's closing is allowed to finish before the loop opens it again.
    settle();
  }
}

// Uzbek comes twice, the second time with the Cyrillic script. GoogleTest accepts only letters,
// digits and underscores in these names and wants them unique, which the suffixes satisfy.
INSTANTIATE_TEST_SUITE_P(Languages, PaymentGallery,
                         ::testing::Values(Language{"en", {"en", std::nullopt}},
                                           Language{"ru", {"ru", std::nullopt}},
                                           Language{"uz", {"uz", std::nullopt}},
                                           Language{"uz_cyrl", {"uz", "Cyrl"}}),
                         [](const auto& info) { return std::string(info.param.suffix); });

}  // namespace
}  // namespace cashier
