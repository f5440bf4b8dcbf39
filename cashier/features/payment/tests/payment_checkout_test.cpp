/*
 * Checks how PaymentCheckout judges a typed amount before it becomes a tender, with no dialog
 * involved. Each case gets a new checkout over 85000, so no earlier tender lowers the remainder.
 * The currency code is static state that decides how many decimals are allowed, so it is set
 * before each check and put back after the test. The second test goes through add and shows that a
 * refusal leaves both the tenders and the server untouched.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cashier/features/payment/application/payment_checkout.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "core/constants/app_constants.h"

namespace cashier {
namespace {

using core::PaymentType;

class PaymentCheckoutTest : public PosServerTest {
 protected:
  void TearDown() override {
    // The cases leave the code of whichever ran last, which would otherwise reach the tests that
    // follow.
    core::AppConstants::setCurrencyCode("UZS");
    PosServerTest::TearDown();
  }

  PaymentCheckout checkout(double total) {
    PaymentCheckout::Setup setup;
    setup.orderId = "o1";
    // Built on the fixture's client, so anything the checkout sends would show up among the test
    // server's requests.
    setup.payments = std::make_shared<PaymentRepository>(client, timers);
    setup.timers = timers;
    return PaymentCheckout(std::move(setup), total);
  }
};

TEST_F(PaymentCheckoutTest, ATenderIsCheckedBeforeItIsEntered) {
  struct Case {
    const char* name;
    const char* currency;
    PaymentType method;
    std::string text;
    std::optional<DebtorRef> debtor;
    TenderRefusal refusal;
    double amount;
    std::optional<double> change;
  };
  const DebtorRef bekzod{"e7", "Bekzod", core::DebtorType::employee};
  // Cash may exceed the remainder: 100000 on 85000 enters 85000 and gives 15000 back. A card gives
  // no change, so 85001 is refused. UZS takes no decimals and USD two, but only digits that count
  // are judged: 10.505 is refused while 10.500 enters 10.5. The text is judged before the debtor,
  // and a debt needs one.
  const std::vector<Case> cases = {
      {"empty", "UZS", PaymentType::cash, "  ", {}, TenderRefusal::empty, 0, {}},
      {"letters", "UZS", PaymentType::cash, "12a", {}, TenderRefusal::notANumber, 0, {}},
      {"a lone point", "USD", PaymentType::cash, ".", {}, TenderRefusal::notANumber, 0, {}},
      // Beyond what a double holds: refused, never thrown out of a render.
      {"three hundred and ten digits",
       "UZS",
       PaymentType::card,
       std::string(310, '9'),
       {},
       TenderRefusal::notANumber,
       0,
       {}},
      {"negative", "UZS", PaymentType::card, "-5000", {}, TenderRefusal::notPositive, 0, {}},
      {"zero", "UZS", PaymentType::card, "0", {}, TenderRefusal::notPositive, 0, {}},
      {"cents in sum",
       "UZS",
       PaymentType::cash,
       "100.5",
       {},
       TenderRefusal::tooManyDecimals,
       0,
       {}},
      {"a third decimal",
       "USD",
       PaymentType::card,
       "10.505",
       {},
       TenderRefusal::tooManyDecimals,
       0,
       {}},
      {"zeros past the cents say nothing",
       "USD",
       PaymentType::card,
       "10.500",
       {},
       TenderRefusal::none,
       10.5,
       {}},
      {"a comma for the point",
       "USD",
       PaymentType::card,
       "10,25",
       {},
       TenderRefusal::none,
       10.25,
       {}},
      {"card above the remainder",
       "UZS",
       PaymentType::card,
       "85001",
       {},
       TenderRefusal::aboveRemainder,
       85001,
       {}},
      {"cash above the remainder gives change",
       "UZS",
       PaymentType::cash,
       "100000",
       {},
       TenderRefusal::none,
       85000,
       15000},
      {"a debt without a debtor",
       "UZS",
       PaymentType::debt,
       "85000",
       {},
       TenderRefusal::noDebtor,
       85000,
       {}},
      {"a debt with one",
       "UZS",
       PaymentType::debt,
       "85000",
       bekzod,
       TenderRefusal::none,
       85000,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The currency has to be in place before the checkout is made and the text is read.
    core::AppConstants::setCurrencyCode(c.currency);
    const TenderCheck check = checkout(85000).check(c.method, c.text, c.debtor);
    EXPECT_EQ(check.refusal, c.refusal);
    // The amount and change are compared only for an accepted tender and for one above the
    // remainder, where the amount typed is kept beside the refusal. For the other refusals the
    // table's figures are not looked at.
    if (c.refusal == TenderRefusal::none || c.refusal == TenderRefusal::aboveRemainder) {
      EXPECT_EQ(check.amount, c.amount);
      EXPECT_EQ(check.change, c.change);
    }
  }
}

TEST_F(PaymentCheckoutTest, ARefusedTenderIsNotEnteredAndNothingIsSent) {
  auto pay = checkout(85000);
  // A card for 90000 is above the remainder of 85000. An empty request list afterwards shows that
  // it was turned down before anything reached the repository.
  const auto outcome = finish(pay.add(PaymentType::card, "90000", std::nullopt, std::nullopt));
  EXPECT_TRUE(outcome.has_value());
  EXPECT_TRUE(pay.tenders().empty());
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace cashier
