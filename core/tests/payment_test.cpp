/*
 * Checks how payments and payment method options are turned into JSON and back, mostly by
 * comparing whole values or exact text. A payment is read strictly, so a missing or mistyped field
 * throws. Reading an option has three outcomes: a value, nothing when it has no usable id or base
 * method, or an exception for a wrong type. The list reader builds on that and keeps going past
 * bad elements, and the last tests cover writing, equality and hashing.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/models/payment.h"
#include "core/records/record_error.h"
#include "core/utils/json_text.h"
#include "core/utils/logger.h"

using core::Payment;
using core::PaymentMethodOption;
using core::PaymentType;
using core::RecordReadError;
using nlohmann::json;

namespace {

// The text is compared byte for byte after a round trip, so key order, the explicit nulls and the
// .0 on whole amounts are part of the expectation.
const std::string kPayment =
    R"({"id":"pay1","deviceId":"d1","orderId":"o1","cashierSessionId":"s1","amount":50000.0,)"
    R"("method":"cash","receivedAmount":60000.0,"changeAmount":10000.0,"cardType":null,)"
    R"("referenceNumber":null,"personName":"Aziza","debtorId":null,"debtorType":null,)"
    R"("debtDueDate":null,"debtNote":null,"paymentMethodOptionId":"pm7",)"
    R"("paymentMethodOptionName":"Second till","createdAt":"2025-03-05T09:07:09.120Z",)"
    R"("syncedAt":null})";

// Holds just the six keys that a payment cannot do without. The amount is a JSON integer and
// deviceId is empty, so both forms are shown to be accepted. Callers get their own copy to alter.
json minimalPayment() {
  return json::parse(R"({"id":"pay1","deviceId":"","orderId":"o1","amount":50000,"method":"debt",)"
                     R"("createdAt":"2025-03-05T14:07:09.120"})");
}

// The name is the id with a blank on each side, so a reader that trims gives "pm1" for " pm1 ".
json option(const char* id, const char* base) {
  return json{{"id", id}, {"name", std::string(" ") + id + " "}, {"baseMethod", base}};
}

TEST(PaymentRecord, WritesAll19KeysByteForByte) {
  const Payment p = Payment::fromJson(json::parse(kPayment));
  // Comparing parsed values instead would miss a changed key order, or 50000 written in place of
  // 50000.0.
  EXPECT_EQ(core::dumpJson(p.toJson()), kPayment);
  EXPECT_EQ(p.toJson().size(), 19u);
  EXPECT_EQ(Payment::fromJson(json::parse(core::dumpJson(p.toJson()))), p);
  // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
  // check that leaves the rest of the text open.
  EXPECT_EQ(p.toString().rfind("Payment(id: pay1, deviceId: d1, orderId: o1, ", 0), 0u);
}

TEST(PaymentRecord, ReadingRules) {
  const Payment p = Payment::fromJson(minimalPayment());
  EXPECT_EQ(p.amount, 50000.0);
  EXPECT_EQ(p.method, PaymentType::debt);
  EXPECT_EQ(p.deviceId, "");
  EXPECT_FALSE(p.receivedAmount.has_value());

  // Each round erases one key from a fresh copy, so the exception can come only from that key. An
  // empty deviceId is accepted above, but an absent one is not.
  for (const char* key : {"id", "deviceId", "orderId", "amount", "method", "createdAt"}) {
    SCOPED_TRACE(key);
    json j = minimalPayment();
    j.erase(key);
    EXPECT_THROW(Payment::fromJson(j), RecordReadError);
  }
  // Option names map onto base methods; the payment carries only a base method.
  json j = minimalPayment();
  j["method"] = "humo";
  try {
    (void)Payment::fromJson(j);
    // Reached only when nothing was thrown. Without it, a reader that accepted the value would
    // pass, since the message is checked only in the handler.
    ADD_FAILURE() << "no error";
  } catch (const RecordReadError& e) {
    EXPECT_STREQ(e.what(),
                 "`humo` is not one of the supported values: cash, card, transfer, payme, click, "
                 "debt, qr, aggregator");
  }
  j = minimalPayment();
  // Text that looks like a number is not converted, although the integer 50000 reads as 50000.0.
  j["amount"] = "50000";
  EXPECT_THROW(Payment::fromJson(j), RecordReadError);
  j = minimalPayment();
  j["debtDueDate"] = "2025-04-01";
  EXPECT_EQ(Payment::fromJson(j).debtDueDate, "2025-04-01");  // a day text, kept as text
}

TEST(PaymentMethodOptionRead, Cases) {
  struct Case {
    const char* name;
    json input;
    std::optional<PaymentMethodOption> expected;
  };
  // The full case sets both flags opposite to their defaults (system false, active true), so a
  // reader that ignored them would fail. A null counts as absent: name becomes empty and sort
  // order 0. Fractions are cut, 3.9 to 3 and -2.7 to -2.
  const Case cases[] = {
      {"full",
       json{{"id", "pm1"},
            {"name", "  Humo  "},
            {"baseMethod", "CARD"},
            {"isSystem", true},
            {"isActive", false},
            {"sortOrder", 3.9}},
       PaymentMethodOption{"pm1", "Humo", PaymentType::card, true, false, 3}},
      {"defaults", json{{"id", "pm2"}, {"baseMethod", "Payme"}},
       PaymentMethodOption{"pm2", "", PaymentType::payme, false, true, 0}},
      {"nulls",
       json{{"id", "pm3"},
            {"baseMethod", "aggregator"},
            {"name", nullptr},
            {"isSystem", nullptr},
            {"isActive", nullptr},
            {"sortOrder", nullptr}},
       PaymentMethodOption{"pm3", "", PaymentType::aggregator, false, true, 0}},
      {"negative sort order truncates toward zero",
       json{{"id", "pm4"}, {"baseMethod", "qr"}, {"sortOrder", -2.7}},
       PaymentMethodOption{"pm4", "", PaymentType::qr, false, true, -2}},
      // Lower-cased but not trimmed.
      {"base method with a blank", json{{"id", "pm5"}, {"baseMethod", "Payme "}}, std::nullopt},
      {"unknown base method", json{{"id", "pm6"}, {"baseMethod", "humo"}}, std::nullopt},
      {"no base method", json{{"id", "pm7"}}, std::nullopt},
      {"no id", json{{"baseMethod", "cash"}}, std::nullopt},
      {"null id", json{{"id", nullptr}, {"baseMethod", "cash"}}, std::nullopt},
      // Nothing after an unusable base method is read, so its wrong types do not matter.
      {"wrong types after no base method", json{{"id", 7}, {"isActive", "yes"}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PaymentMethodOption::tryFromJson(c.input), c.expected);
  }
}

TEST(PaymentMethodOptionRead, WrongTypesFail) {
  struct Case {
    const char* key;
    json value;
  };
  // 1e300 is a number but far outside the range of built-in integers, so it has to be refused
  // before any conversion.
  const Case cases[] = {
      {"baseMethod", 1},    {"id", 7},          {"name", 5},          {"isSystem", 1},
      {"isActive", "true"}, {"sortOrder", "3"}, {"sortOrder", 1e300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    // The base method is usable here, so reading goes on to the id. That is why an id of 7 throws,
    // while the same id without a base method gives nothing.
    json j = option("pm1", "cash");
    j[c.key] = c.value;
    EXPECT_THROW(PaymentMethodOption::tryFromJson(j), RecordReadError);
  }
  EXPECT_THROW(PaymentMethodOption::tryFromJson(json::array()), RecordReadError);
}

TEST(PaymentMethodOptionRead, OneBadElementCostsOnlyItself) {
  json bad = option("pm2", "card");
  // The base method stays valid, so this element fails on its id and is not skipped quietly.
  bad["id"] = 7;
  const json list = json::array(
      {option("pm1", "cash"), bad, option("pm3", "nope"), "not an object", option("pm4", "CLICK")});
  // Must exist before the list is read, so that the warnings of that call are counted.
  core::ScopedLogCapture logs;
  const std::vector<PaymentMethodOption> options = PaymentMethodOption::listFromJson(list);
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[0].id, "pm1");
  EXPECT_EQ(options[0].name, "pm1");
  EXPECT_EQ(options[1].id, "pm4");
  EXPECT_EQ(options[1].baseMethod, PaymentType::click);
  // The malformed ones are logged; the one that simply gives none is not.
  EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.payments", "option 1"), 1u);
  // The number in the message is the zero-based position in the input, not in the result.
  EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.payments", "option 3"), 1u);
  EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.payments"), 2u);

  // Input that is not an array gives an empty list without throwing, unlike the single reader,
  // which throws on an array.
  EXPECT_TRUE(PaymentMethodOption::listFromJson(json::object()).empty());
  EXPECT_TRUE(PaymentMethodOption::listFromJson(json(nullptr)).empty());
  EXPECT_TRUE(PaymentMethodOption::listFromJson(json::array()).empty());
}

TEST(PaymentMethodOptionWrite, UpperCaseBaseMethodReadsBack) {
  for (const PaymentType type : core::enumValues<PaymentType>()) {
    const PaymentMethodOption o{"pm1", "Named", type, false, true, 4};
    SCOPED_TRACE(o.toString());
    const auto j = o.toJson();
    std::string upper(core::enumName(type));
    // Shifts by the distance between the cases, as 'c' (99) - 97 + 65 = 67, 'C'. This holds only
    // for the letters a to z, so an enum name with a digit or underscore would need another
    // method.
    for (char& ch : upper) ch = static_cast<char>(ch - 'a' + 'A');
    EXPECT_EQ(core::dumpJson(j), R"({"id":"pm1","name":"Named","baseMethod":")" + upper +
                                     R"(","isSystem":false,"isActive":true,"sortOrder":4})");
    EXPECT_EQ(PaymentMethodOption::tryFromJson(json::parse(core::dumpJson(j))), o);
  }
}

TEST(PaymentMethodOptionWrite, TextEqualityAndHash) {
  const PaymentMethodOption a{"pm1", "Humo", PaymentType::card, false, true, 2};
  EXPECT_EQ(a.toString(), "PaymentMethodOption(pm1, Humo, card, system: false, active: true)");
  PaymentMethodOption b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<PaymentMethodOption>{}(a), std::hash<PaymentMethodOption>{}(b));
  // The sort order does not appear in toString, yet it takes part in equality.
  b.sortOrder = 3;
  EXPECT_NE(a, b);
  std::unordered_set<PaymentMethodOption> set{a, a, b};
  // The second a is dropped as a duplicate, while b stays because it differs in sort order alone.
  EXPECT_EQ(set.size(), 2u);
}

}  // namespace
