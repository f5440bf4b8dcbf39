/*
 * Checks how the shop name, address and phone for a receipt are gathered from a branch record, an
 * organisation name and a phone text, and how they are turned into a payload. Raw values are first
 * trimmed and blank ones dropped, which decides when a fallback applies. The branch itself is
 * looked up by id in a list of JSON objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/models/shop_receipt_identity.h"
#include "core/utils/json_text.h"

namespace {

using core::ShopReceiptIdentity;
using nlohmann::json;

// Blank text and null both give no value. Numbers and booleans become text, and a floating-point
// 3.0 keeps its decimal part, so it differs from the integer 3.
TEST(NonEmpty, TrimsTextsAndSpellsNumbers) {
  const std::pair<json, std::optional<std::string>> cases[] = {
      {json(nullptr), std::nullopt},
      {json(""), std::nullopt},
      {json(" \t\n"), std::nullopt},
      {json("\xC2\xA0Tashkent\xC2\xA0"), "Tashkent"},  // no-break spaces are trimmed too
      {json("  Central  "), "Central"},
      {json(42), "42"},
      {json(-7), "-7"},
      {json(12.5), "12.5"},
      {json(3.0), "3.0"},
      {json(true), "true"},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value.dump());
    EXPECT_EQ(core::nonEmpty(value), expected);
  }
}

TEST(BuildShopReceiptIdentity, TakesEachFieldFromItsOwnSource) {
  const json branch{{"id", "b1"}, {"name", "Central"}, {"address", " Navoi 12 "}};
  struct Case {
    const char* name;
    std::optional<json> branch;
    std::optional<std::string> organisation, phone;
    ShopReceiptIdentity expected;
  };
  // The organisation supplies the name, and the branch name is used when the organisation is
  // missing or blank. The address comes just from the branch and the phone just from its own
  // argument. A numeric address of 17 is spelled as "17", and fields with no usable source stay
  // empty.
  const Case cases[] = {
      {"OrganisationWins", branch, "Oqtepa", "+998 71 200", {"Oqtepa", "Navoi 12", "+998 71 200"}},
      {"BlankOrganisationFallsBackToBranch",
       branch,
       "   ",
       " 1234 ",
       {"Central", "Navoi 12", "1234"}},
      {"NoOrganisation", branch, std::nullopt, std::nullopt, {"Central", "Navoi 12", std::nullopt}},
      {"NoBranch", std::nullopt, "Oqtepa", std::nullopt, {"Oqtepa", std::nullopt, std::nullopt}},
      {"NumericAddress",
       json{{"address", 17}},
       std::nullopt,
       std::nullopt,
       {std::nullopt, "17", std::nullopt}},
      {"BlankBranchName", json{{"name", " "}}, std::nullopt, "", {}},
      {"NothingKnown", std::nullopt, std::nullopt, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto identity = core::buildShopReceiptIdentity(c.branch, c.organisation, c.phone);
    EXPECT_EQ(identity, c.expected) << identity.toString();
  }
}

// An unset field leaves its key out altogether instead of writing null, so an identity with
// nothing set gives an empty object.
TEST(ShopReceiptIdentityPayload, HoldsOnlyTheFieldsThatAreSet) {
  EXPECT_EQ(core::dumpJson(ShopReceiptIdentity{}.toPayload()), "{}");
  EXPECT_EQ(core::dumpJson(ShopReceiptIdentity{"Oqtepa", "Navoi 12", std::nullopt}.toPayload()),
            R"({"shopName":"Oqtepa","shopAddress":"Navoi 12"})");
  EXPECT_EQ(core::dumpJson(ShopReceiptIdentity{"A", "B", "C"}.toPayload()),
            R"({"shopName":"A","shopAddress":"B","shopPhone":"C"})");
  EXPECT_EQ(core::dumpJson(ShopReceiptIdentity{std::nullopt, std::nullopt, "1"}.toPayload()),
            R"({"shopPhone":"1"})");
}

TEST(ShopReceiptIdentityText, WritesNoneAsNull) {
  EXPECT_EQ((ShopReceiptIdentity{"Oqtepa", std::nullopt, "123"}.toString()),
            "ShopReceiptIdentity(name: Oqtepa, address: null, phone: 123)");
}

// Ids match by exact text: the number 5 is not found by "5", and "b2" does not find "B2". When an
// id occurs twice, the earlier entry in the list wins.
TEST(FindActiveBranch, ReturnsTheFirstBranchWhoseTextIdMatches) {
  const std::vector<json> branches{
      json{{"id", 5}, {"name", "numeric id"}},
      json{{"id", "b1"}, {"name", "first"}},
      json{{"id", "b1"}, {"name", "second"}},
      json{{"id", "B2"}, {"name", "other"}},
  };
  const auto found = core::findActiveBranch(branches, "b1");
  // Stops the test here if nothing was found, because the next line dereferences the result.
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ((*found)["name"], "first");

  EXPECT_EQ(core::findActiveBranch(branches, "5"), std::nullopt);
  EXPECT_EQ(core::findActiveBranch(branches, "b2"), std::nullopt);
  // A missing id, a missing list and an empty list all end in no branch, not in an error.
  EXPECT_EQ(core::findActiveBranch(branches, std::nullopt), std::nullopt);
  EXPECT_EQ(core::findActiveBranch(std::nullopt, "b1"), std::nullopt);
  EXPECT_EQ(core::findActiveBranch(std::vector<json>{}, "b1"), std::nullopt);
}

}  // namespace
