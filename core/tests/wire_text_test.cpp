/*
 * Fixes the exact texts that the core helpers produce and accept: real numbers, JSON strings,
 * trimmed texts, integers and enumeration names. The tests are mostly tables of input and expected
 * output, with the edge of each rule next to its ordinary cases. realText sets the form of a real,
 * and dumpJson must show the same form inside a document. Some readers refuse bad input and others
 * fall back to a default, and the tables record which does which.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/enums/order_enums.h"
#include "core/utils/json_text.h"
#include "core/utils/real_text.h"
#include "core/utils/text.h"

using nlohmann::json;

namespace {

TEST(RealText, ShortestRoundTripWithWholeAndExponentRules) {
  struct Case {
    double value;
    const char* text;
  };
  // Whole values keep a .0 so they still read as reals. Plain digits are used from 0.000001 up to
  // just below 1e21; outside that range the exponent form takes over, so 1e16 is written out in
  // full while 1e21 and 1e-7 are not. Negative zero keeps its sign.
  const Case cases[] = {
      {12000.0, "12000.0"},
      {0.1, "0.1"},
      {1e21, "1e+21"},
      {1e-7, "1e-7"},
      {1e16, "10000000000000000.0"},
      {0.000001, "0.000001"},
      {1.2345678901234568e20, "123456789012345680000.0"},
      {-0.0, "-0.0"},
      {0.0, "0.0"},
      {5.0, "5.0"},
      {-2.5, "-2.5"},
      {1.5e-7, "1.5e-7"},
      {123456789012345678901234.0, "1.2345678901234569e+23"},
      {999999999999999900000.0, "999999999999999900000.0"},
      {0.1 + 0.2, "0.30000000000000004"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::nan(""), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(core::realText(c.value), c.text);
    // NaN never equals itself, so the parse-back check is limited to finite values. It also cannot
    // tell -0.0 from 0.0, which compare equal; the text comparison above does that.
    if (std::isfinite(c.value)) {
      EXPECT_EQ(std::strtod(c.text, nullptr), c.value);
    }
  }
}

TEST(JsonText, WritesRealsOurWayAndEscapesTexts) {
  nlohmann::ordered_json j;
  // The key b goes in before a to show that insertion order is kept and keys are not sorted.
  j["b"] = 1e-7;
  j["a"] = 12000.0;
  j["i"] = 5;
  // A hex escape takes in as many hex digits as follow it, so the slash also ends \x01. The slash
  // itself is written without an escape.
  j["t"] = "q\"\\\n\x01/é";
  j["l"] = json::array({1e16, nullptr, true});
  EXPECT_EQ(
      core::dumpJson(j),
      R"({"b":1e-7,"a":12000.0,"i":5,"t":"q\"\\\n\u0001/é","l":[10000000000000000.0,null,true]})");
  // JSON has no form for NaN, so writing must throw rather than emit an unreadable document.
  j["bad"] = std::nan("");
  EXPECT_THROW(core::dumpJson(j), core::JsonWriteError);
  EXPECT_THROW(core::dumpJson(nlohmann::ordered_json(std::string("\xc3"))), core::JsonWriteError);
}

TEST(JsonText, EscapesEveryControlCharacterAndCopiesUtf8) {
  // The explicit length 4 is needed because a plain C string would end at the zero byte. Byte 0x7f
  // is copied unchanged, as JSON requires escapes just below 0x20, for quotes and for backslashes.
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("a\0b\x1f", 4), R"("a\u0000b\u001f")"},
      {R"({"k":"v\"w"})", R"("{\"k\":\"v\\\"w\"}")"},
      {"\x7f/\u00e9\u4e2d\U0001F600", "\"\x7f/\u00e9\u4e2d\U0001F600\""},
  };
  for (const auto& [text, written] : cases) {
    SCOPED_TRACE(written);
    // The starting x proves that the function appends and does not clear what the caller has
    // already built.
    std::string out = "x";
    core::appendJsonString(out, text);
    EXPECT_EQ(out, "x" + written);
  }
  // In order: a byte that never occurs in UTF-8, a three-byte letter cut after two, an overlong
  // slash, and an encoded surrogate.
  for (const char* bad : {"\xff", "a\xe4\xb8", "\xc0\xaf", "\xed\xa0\x80"}) {
    std::string out;
    EXPECT_THROW(core::appendJsonString(out, bad), core::JsonWriteError) << bad;
  }
}

TEST(TextUtils, TrimsUnicodeWhiteSpace) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"  a b  ", "a b"},
      {"\t\n\r\v\fx", "x"},
      {"\u00a0x\u3000", "x"},
      {"\ufeffBOM", "BOM"},
      {"\u2028\u2029\u202f\u205f\u1680\u0085y", "y"},
      {"\u200bz", "\u200bz"},  // zero-width space is not white space
      {"", ""},
      {" \u00a0 ", ""},
      {"é", "é"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(core::trimText(c.in), c.out);
  }
}

TEST(TextUtils, ParsesIntegersLikeThePlatform) {
  struct Case {
    const char* in;
    std::optional<int64_t> out;
  };
  // Surrounding white space is trimmed, then the whole text must be one integer, with an optional
  // sign before the 0x prefix. Both ends of the 64-bit range are accepted and one step beyond
  // gives nothing, not a clamped value. Digits outside ASCII are refused.
  const Case cases[] = {
      {"12", 12},
      {" 7 ", 7},
      {"+3", 3},
      {"-0", 0},
      {"-12", -12},
      {"0x1F", 31},
      {"-0xff", -255},
      {"\u00a042\u00a0", 42},
      {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"0x", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"1.0", std::nullopt},
      {"1e3", std::nullopt},
      {"12a", std::nullopt},
      {"- 1", std::nullopt},
      {"++1", std::nullopt},
      {"Terrace", std::nullopt},
      {"٣", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(core::parseInteger(c.in), c.out);
  }
}

TEST(Enumerations, WireTextsAndTextForms) {
  EXPECT_EQ(core::enumWireList<core::OrderSource>(), "own, uzumTezkor, telegram, yandexEats");
  EXPECT_EQ(core::enumText(core::OrderStatus::paymentWaiting), "OrderStatus.paymentWaiting");
  // The wire text and the text form differ here: FASTFOOD is sent, while the text form uses the
  // identifier.
  EXPECT_EQ(core::enumWire(core::ServiceMode::fastfood), "FASTFOOD");
  EXPECT_EQ(core::enumText(core::ServiceMode::fastfood), "ServiceMode.fastfood");
  // Wire matching is exact about case, so the capital T gives no value.
  EXPECT_EQ(core::enumFromWire<core::OrderSource>("Telegram"), std::nullopt);
  EXPECT_EQ(core::enumFromWire<core::OrderSource>("telegram"), core::OrderSource::telegram);
  EXPECT_EQ(core::enumWireList<core::PaymentType>(),
            "cash, card, transfer, payme, click, debt, qr, aggregator");
}

TEST(Enumerations, ServiceModeFromAnyValue) {
  struct Case {
    json value;
    core::ServiceMode mode;
  };
  // Unlike enumFromWire, this reader trims, ignores case and never fails: unknown texts and other
  // JSON kinds become restaurant. A one-element list is not unwrapped.
  const Case cases[] = {
      {" fastfood ", core::ServiceMode::fastfood},
      {"Bistro", core::ServiceMode::bistro},
      {"RESTAURANT", core::ServiceMode::restaurant},
      {"\u00a0FASTFOOD\t", core::ServiceMode::fastfood},
      {"cafe", core::ServiceMode::restaurant},
      {"", core::ServiceMode::restaurant},
      {1, core::ServiceMode::restaurant},
      {true, core::ServiceMode::restaurant},
      {nullptr, core::ServiceMode::restaurant},
      {json::array({"fastfood"}), core::ServiceMode::restaurant},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    EXPECT_EQ(core::serviceModeFromWire(c.value), c.mode);
  }
  EXPECT_EQ(core::branchServiceMode(json::object({{"serviceMode", "bistro"}})),
            core::ServiceMode::bistro);
  EXPECT_EQ(core::branchServiceMode(json::object()), core::ServiceMode::restaurant);
  // The mode is looked up under a key of an object, so a bare text falls back to the default even
  // though it names a mode.
  EXPECT_EQ(core::branchServiceMode(json("fastfood")), core::ServiceMode::restaurant);
}

TEST(Enumerations, KitchenStatusNormalises) {
  struct Case {
    std::optional<std::string_view> in;
    const char* out;
  };
  // The status is trimmed and upper-cased before it is matched; an absent, empty or unknown one
  // becomes PENDING.
  const Case cases[] = {
      {std::nullopt, "PENDING"}, {"ready", "READY"},  {" cooking", "COOKING"}, {"READY ", "READY"},
      {"", "PENDING"},           {"done", "PENDING"}, {"pending", "PENDING"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in.value_or("<none>"));
    EXPECT_EQ(core::normalizeKitchenStatus(c.in), c.out);
  }
}

}  // namespace
