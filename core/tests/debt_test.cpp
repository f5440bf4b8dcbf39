/*
 * Checks the debt records: their enum words, the calendar-day rules for due dates, and the JSON
 * form of single transactions and of per-debtor summaries. Transactions are read with a given
 * current time, which fills in a missing or unreadable time of the event; summaries need none.
 * Readers are lenient about unknown enum words and malformed times, but a value of the wrong JSON
 * type elsewhere, or a missing id, throws. Both records write instants in UTC and due dates as
 * bare days.
 */
#include <gtest/gtest.h>

#include <concepts>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/models/debt.h"
#include "core/records/record_error.h"
#include "core/utils/logger.h"
#include "record_contract_checks.h"

namespace {

using core::DateTime;
using core::DebtDirection;
using core::DebtorSummary;
using core::DebtorType;
using core::DebtTransaction;
using nlohmann::json;

// A fixed local time handed to the readers, so that fallback times can be compared exactly.
const DateTime kNow = DateTime::local(2025, 3, 5, 12, 0, 0);

// Neither record may gain an equality operator, which is why the tests below compare field by
// field.
static_assert(!std::equality_comparable<DebtorSummary>);
static_assert(!std::equality_comparable<DebtTransaction>);

TEST(DebtEnums, ParseWithoutRegardToCaseAndFallBack) {
  // An unknown word such as "refund" and a missing one both give charge, so neither is an error at
  // this level.
  const std::pair<std::optional<std::string_view>, DebtDirection> directions[] = {
      {"REPAYMENT", DebtDirection::repayment},
      {"repayment", DebtDirection::repayment},
      {"Reversal", DebtDirection::reversal},
      {"payroll_deduction", DebtDirection::payrollDeduction},
      {"CHARGE", DebtDirection::charge},
      {"refund", DebtDirection::charge},
      {std::nullopt, DebtDirection::charge},
  };
  for (const auto& [text, expected] : directions) {
    SCOPED_TRACE(text.value_or("<none>"));
    EXPECT_EQ(core::parseDebtDirection(text), expected);
  }
  // Customer is the fallback here, for empty, unknown and missing words alike.
  const std::pair<std::optional<std::string_view>, DebtorType> types[] = {
      {"EMPLOYEE", DebtorType::employee}, {"employee", DebtorType::employee},
      {"CUSTOMER", DebtorType::customer}, {"staff", DebtorType::customer},
      {"", DebtorType::customer},         {std::nullopt, DebtorType::customer},
  };
  for (const auto& [text, expected] : types) {
    SCOPED_TRACE(text.value_or("<none>"));
    EXPECT_EQ(core::parseDebtorType(text), expected);
  }
  // Writing uses upper case whatever the case of the word that was read.
  EXPECT_EQ(core::enumWire(core::DebtorStatus::open), "OPEN");
  EXPECT_EQ(core::enumWire(core::DebtorStatus::settled), "SETTLED");
  EXPECT_EQ(core::enumWire(DebtDirection::payrollDeduction), "PAYROLL_DEDUCTION");
}

TEST(DayText, WritesTheCalendarDayInTheValuesOwnZone) {
  // No conversion takes place: 23:59 gives the 5th for a local value and for a UTC one.
  EXPECT_EQ(core::dayText(DateTime::local(2025, 3, 5, 23, 59)), "2025-03-05");
  EXPECT_EQ(core::dayText(DateTime::utc(2025, 3, 5, 23, 59)), "2025-03-05");
  // Years are padded to four digits with the sign in front, so 987 gives 0987 and -5 gives -0005.
  // A longer year gets no plus sign, unlike in toIso8601.
  EXPECT_EQ(core::dayText(DateTime::local(987, 1, 2)), "0987-01-02");
  EXPECT_EQ(core::dayText(DateTime::local(12345, 12, 31)), "12345-12-31");
  EXPECT_EQ(core::dayText(DateTime::utc(-5, 6, 7)), "-0005-06-07");
}

TEST(IsDebtOverdue, ComparesCalendarDaysOnly) {
  struct Case {
    DateTime due, now;
    bool overdue;
  };
  // A debt is overdue from the first minute of the day after it was due, and the time of day on
  // either side doesn't count. The last three rows cross a month or year end, where comparing day
  // numbers alone fails: 1 April is not overdue on 31 March, though 1 is less than 31.
  const Case cases[] = {
      {DateTime::local(2025, 3, 10, 23, 59), DateTime::local(2025, 3, 10, 0, 1), false},
      {DateTime::local(2025, 3, 10, 23, 59), DateTime::local(2025, 3, 11, 0, 0), true},
      {DateTime::local(2025, 3, 10), DateTime::local(2025, 3, 10, 23, 59, 59), false},
      {DateTime::local(2025, 3, 11), DateTime::local(2025, 3, 10, 23, 59), false},
      {DateTime::local(2024, 12, 31), DateTime::local(2025, 1, 1), true},
      {DateTime::local(2025, 2, 28), DateTime::local(2025, 3, 1), true},
      {DateTime::local(2025, 4, 1), DateTime::local(2025, 3, 31), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.due.toText() + " at " + c.now.toText());
    EXPECT_EQ(core::isDebtOverdue(c.due, c.now), c.overdue);
  }
}

TEST(DebtTransactionJson, AnEntryWithOnlyAnIdIsAChargeOfZeroNow) {
  const auto t = DebtTransaction::fromJson(json{{"id", "x1"}}, kNow);
  EXPECT_EQ(t.direction, DebtDirection::charge);
  EXPECT_EQ(t.amount, 0.0);
  // A missing debtor type stays empty here, although the word parser would turn a missing word
  // into customer.
  EXPECT_EQ(t.debtorType, std::nullopt);
  EXPECT_EQ(t.occurredAt, kNow);
  const auto written = t.toJson();
  // Empty optional fields are left out instead of being written as null.
  EXPECT_EQ(contract::keysOf(written),
            (std::vector<std::string>{"id", "direction", "amount", "occurredAt"}));
  EXPECT_EQ(written["direction"], "CHARGE");
  // The local time is converted on writing; in Tashkent, noon is written as 07:00 UTC.
  EXPECT_EQ(written["occurredAt"], kNow.toUtc().toIso8601());
}

TEST(DebtTransactionJson, AFullEntryWritesEveryKeyInOrder) {
  const json j{{"id", "x2"},
               {"direction", "repayment"},
               {"debtorId", "c9"},
               {"debtorType", "employee"},
               {"amount", 15000},
               {"orderId", "o1"},
               {"paymentId", "p1"},
               {"method", "cash"},
               {"cashierSessionId", "s1"},
               {"employeeId", "e1"},
               {"occurredAt", "2025-03-05T07:00:00Z"},
               {"dueDate", "2025-03-10"},
               {"note", "paid at the till"}};
  const auto t = DebtTransaction::fromJson(j, kNow);
  EXPECT_EQ(t.direction, DebtDirection::repayment);
  EXPECT_EQ(t.debtorType, DebtorType::employee);
  // A bare date is read as local midnight, so the day can't shift when it is written back.
  EXPECT_EQ(t.dueDate, DateTime::local(2025, 3, 10));
  const auto written = t.toJson();
  // The input is a nlohmann::json object, which sorts its keys by name, so the order checked here
  // can only come from the record's own field list.
  EXPECT_EQ(contract::keysOf(written),
            (std::vector<std::string>{"id", "direction", "debtorId", "debtorType", "amount",
                                      "orderId", "paymentId", "method", "cashierSessionId",
                                      "employeeId", "occurredAt", "dueDate", "note"}));
  EXPECT_EQ(written["direction"], "REPAYMENT");
  EXPECT_EQ(written["debtorType"], "EMPLOYEE");
  EXPECT_EQ(written["amount"], 15000.0);
  EXPECT_EQ(written["occurredAt"], "2025-03-05T07:00:00.000Z");
  EXPECT_EQ(written["dueDate"], "2025-03-10");
}

TEST(DebtTransactionJson, ADueDateIsWrittenAsTheLocalDayOfItsInstant) {
  // 23:30 UTC is already the next day in Tashkent and in Berlin.
  const auto t =
      DebtTransaction::fromJson(json{{"id", "x3"}, {"dueDate", "2025-03-10T23:30:00Z"}}, kNow);
  // The instant is converted to local time before its day is taken: 04:30 on the 11th in Tashkent,
  // 00:30 in Berlin. The expected day therefore holds only in zones at least half an hour ahead of
  // UTC.
  EXPECT_EQ(t.toJson()["dueDate"], "2025-03-11");
}

TEST(DebtTransactionJson, AnUnknownDebtorTypeWordIsACustomer) {
  const auto t = DebtTransaction::fromJson(json{{"id", "x4"}, {"debtorType", "vendor"}}, kNow);
  // A word that is present but unknown falls back to customer, while an absent key leaves the type
  // empty.
  EXPECT_EQ(t.debtorType, DebtorType::customer);
}

TEST(DebtTransactionJson, AnUnreadableTimeIsTheTimeOfReadingAndWarnsOncePerEntry) {
  // Must exist before the first read, or the single warning would be missed.
  core::ScopedLogCapture logs;
  for (int i = 0; i < 3; ++i) {
    const auto t =
        DebtTransaction::fromJson(json{{"id", "debt-warn"}, {"occurredAt", "soon"}}, kNow.toUtc());
    // The fallback time was passed in as UTC, yet the result equals the local kNow. Equality
    // includes the marker, so the reader must have converted it.
    EXPECT_EQ(t.occurredAt, kNow);
  }
  // Three reads of the same entry give one warning, so reading a list again doesn't flood the log.
  EXPECT_EQ(logs.count(core::LogLevel::warning, "core.debt", "debt-warn"), 1u);
}

TEST(DebtorSummaryJson, AbsentValuesTakeTheirDefaults) {
  const auto s = DebtorSummary::fromJson(json{{"debtorId", "c1"}});
  EXPECT_EQ(s.debtorType, DebtorType::customer);
  EXPECT_EQ(s.balance, 0.0);
  EXPECT_FALSE(s.lastActivityAt || s.name || s.oldestDueDate || s.settledAt ||
               s.settledByEmployeeId || s.settledByName);
  const auto written = s.toJson();
  EXPECT_EQ(contract::keysOf(written),
            (std::vector<std::string>{"debtorId", "debtorType", "balance", "lastActivityAt",
                                      "totalCharged", "totalRepaid"}));
  // The one empty optional that is written, as null; the other five are left out.
  EXPECT_TRUE(written["lastActivityAt"].is_null());
  EXPECT_EQ(written["debtorType"], "CUSTOMER");
}

TEST(DebtorSummaryJson, AFullSummaryWritesEveryKeyInOrder) {
  const json j{{"debtorId", "e1"},
               {"debtorType", "Employee"},
               {"balance", 120000.5},
               {"lastActivityAt", "2025-03-04T10:00:00Z"},
               {"name", "Aziz"},
               {"oldestDueDate", "2025-02-28"},
               {"totalCharged", 200000},
               {"totalRepaid", 79999.5},
               {"settledAt", "2025-03-05T08:00:00"},
               {"settledByEmployeeId", "m1"},
               {"settledByName", "Manager"}};
  // "Employee" in mixed case and whole-number totals are accepted. Keys are written in the
  // record's own order, as with transactions.
  const auto s = DebtorSummary::fromJson(j);
  EXPECT_EQ(s.debtorType, DebtorType::employee);
  EXPECT_EQ(s.oldestDueDate, DateTime::local(2025, 2, 28));
  const auto written = s.toJson();
  EXPECT_EQ(contract::keysOf(written),
            (std::vector<std::string>{"debtorId", "debtorType", "balance", "lastActivityAt", "name",
                                      "oldestDueDate", "totalCharged", "totalRepaid", "settledAt",
                                      "settledByEmployeeId", "settledByName"}));
  EXPECT_EQ(written["lastActivityAt"], "2025-03-04T10:00:00.000Z");
  EXPECT_EQ(written["oldestDueDate"], "2025-02-28");
  // settledAt came without a zone, so it is taken as local 08:00 and written as that instant in
  // UTC.
  EXPECT_EQ(written["settledAt"], DateTime::local(2025, 3, 5, 8, 0).toUtc().toIso8601());
}

TEST(DebtorSummaryJson, MalformedTimesReadAsNone) {
  // An empty text, a number and a word that isn't a time all give none without throwing. The
  // number 20250301 is not taken for a date, though the same digits as text would be one.
  const auto s = DebtorSummary::fromJson(json{{"debtorId", "c2"},
                                              {"lastActivityAt", ""},
                                              {"oldestDueDate", 20250301},
                                              {"settledAt", "later"}});
  EXPECT_FALSE(s.lastActivityAt || s.oldestDueDate || s.settledAt);
}

// Tells the parameterised test which record's reader a case is meant for.
enum class Reader { summary, transaction };

// A JSON value that must be refused. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct BadJson {
  const char* name;
  Reader reader;
  json value;
};

class DebtRecordsReject : public testing::TestWithParam<BadJson> {};

TEST_P(DebtRecordsReject, WronglyTypedValues) {
  const json& j = GetParam().value;
  if (GetParam().reader == Reader::summary) {
    EXPECT_THROW(DebtorSummary::fromJson(j), core::RecordReadError);
  } else {
    // The current time is passed as usual, but it can't make up for a missing id or a wrong type.
    EXPECT_THROW(DebtTransaction::fromJson(j, kNow), core::RecordReadError);
  }
}

constexpr Reader kTx = Reader::transaction;
constexpr Reader kSum = Reader::summary;

// Covers missing ids and wrong JSON types in numbers, texts and enum words. An unknown enum word
// falls back to a default, but a number or flag in its place is an error. Each inner pair starts
// with a text, which is what makes nlohmann::json build an object and not an array.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebtRecordsReject,
    testing::Values(
        BadJson{"TransactionWithoutId", kTx, json{{"amount", 1}}},
        BadJson{"TransactionNumericId", kTx, json{{"id", 7}}},
        BadJson{"TransactionAmountAsText", kTx, json{{"id", "x"}, {"amount", "100"}}},
        BadJson{"TransactionDirectionAsNumber", kTx, json{{"id", "x"}, {"direction", 1}}},
        BadJson{"TransactionDebtorTypeAsNumber", kTx, json{{"id", "x"}, {"debtorType", 0}}},
        BadJson{"TransactionOrderIdAsNumber", kTx, json{{"id", "x"}, {"orderId", 5}}},
        BadJson{"TransactionNoteAsArray", kTx, json{{"id", "x"}, {"note", json::array()}}},
        BadJson{"SummaryWithoutDebtorId", kSum, json{{"balance", 1}}},
        BadJson{"SummaryNumericDebtorId", kSum, json{{"debtorId", 3}}},
        BadJson{"SummaryBalanceAsText", kSum, json{{"debtorId", "c"}, {"balance", "10"}}},
        BadJson{"SummaryNameAsNumber", kSum, json{{"debtorId", "c"}, {"name", 1}}},
        BadJson{"SummaryTypeAsFlag", kSum, json{{"debtorId", "c"}, {"debtorType", true}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
