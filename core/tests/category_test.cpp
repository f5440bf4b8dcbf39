/*
 * Pins how categories, modifier groups and options are read from JSON and written back, and how a
 * tap changes a group's selection. The reading tests start from a smallest accepted object, built
 * anew for each call so that a test can alter its own copy. The tap rules are a table: a TapCase
 * row goes through ModifierTap's test, which builds the same four options under the row's type and
 * limit and compares the whole resulting selection.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/models/category.h"
#include "core/models/modifier_group.h"
#include "record_contract_checks.h"

using core::Category;
using core::ModifierGroup;
using core::ModifierOption;
using nlohmann::json;

namespace {

// Holds just the keys a category cannot be read without. An optional key added here would hide its
// default from the tests that start from this object.
json minimalCategory() {
  return json::parse(
      R"({"id":"c1","deviceId":"d1","name":"Drinks",)"
      R"("createdAt":"2025-03-05T14:07:09.120Z","updatedAt":"2025-03-05T14:07:09.120Z"})");
}

json minimalGroup() {
  return json::parse(R"({"id":"g1","name":"Size","options":[]})");
}

TEST(CategoryRead, MinimalObjectTakesEveryDefault) {
  EXPECT_EQ(contract::writtenText(Category::fromJson(minimalCategory())),
            R"({"id":"c1","deviceId":"d1","name":"Drinks","nameEn":null,"nameRu":null,)"
            R"("icon":null,"image":null,"sortOrder":null,"isActive":true,)"
            R"("createdAt":"2025-03-05T14:07:09.120Z","updatedAt":"2025-03-05T14:07:09.120Z",)"
            R"("syncedAt":null})");
  contract::expectRequiredKeys<Category>(minimalCategory(),
                                         {"id", "deviceId", "name", "createdAt", "updatedAt"});
}

// The values differ from the defaults, such as isActive false where an absent key gives true, so a
// field lost on the way shows up. createdAt has no trailing Z while updatedAt has one: a time must
// keep its form.
TEST(CategoryRead, EveryFieldSurvivesTheRoundTrip) {
  contract::expectTextRoundTrip<Category>(
      R"({"id":"c2","deviceId":"d1","name":"Ichimliklar","nameEn":"Drinks","nameRu":"Napitki",)"
      R"("icon":"local_bar","image":"img/d.png","sortOrder":3,"isActive":false,)"
      R"("createdAt":"2025-03-05T14:07:09.120","updatedAt":"2025-03-06T00:00:00.000Z",)"
      R"("syncedAt":"2025-03-06T00:00:01.500Z"})");
}

TEST(CategoryRead, IsActiveDefaultsToTrueForAbsentAndNull) {
  json j = minimalCategory();
  EXPECT_TRUE(Category::fromJson(j).isActive);
  j["isActive"] = nullptr;
  EXPECT_TRUE(Category::fromJson(j).isActive);
  j["isActive"] = false;
  EXPECT_FALSE(Category::fromJson(j).isActive);
  // Zero is refused rather than taken as false, and the message names both the key and the JSON
  // type found.
  j["isActive"] = 0;
  EXPECT_EQ(contract::readFailure<Category>(j), "isActive: expected true or false, got number");
}

TEST(ModifierGroupRead, DefaultsAndRequiredOptions) {
  EXPECT_EQ(contract::writtenText(ModifierGroup::fromJson(minimalGroup())),
            R"({"id":"g1","name":"Size","nameEn":null,"nameRu":null,"type":"single",)"
            R"("required":false,"maxSelection":null,"options":[]})");
  contract::expectRequiredKeys<ModifierGroup>(minimalGroup(), {"id", "name", "options"});

  const json option = json::parse(R"({"id":"o1","name":"Large"})");
  EXPECT_EQ(contract::writtenText(ModifierOption::fromJson(option)),
            R"({"id":"o1","name":"Large","nameEn":null,"nameRu":null,"price":0.0,)"
            R"("isAvailable":true,"isDefault":false})");
  contract::expectRequiredKeys<ModifierOption>(option, {"id", "name"});
}

// The first option departs from the defaults and the second spells them out, so nested values,
// explicit nulls and the order of the list are all compared.
TEST(ModifierGroupRead, EveryFieldSurvivesTheRoundTrip) {
  contract::expectTextRoundTrip<ModifierGroup>(
      R"({"id":"g2","name":"Sauces","nameEn":"Sauces EN","nameRu":"Sousy","type":"multiple",)"
      R"("required":true,"maxSelection":2,"options":[)"
      R"({"id":"o1","name":"Ketchup","nameEn":"Ketchup EN","nameRu":"Ketchup RU","price":1500.5,)"
      R"("isAvailable":false,"isDefault":true},)"
      R"({"id":"o2","name":"Mayo","nameEn":null,"nameRu":null,"price":0.0,"isAvailable":true,)"
      R"("isDefault":false}]})");
}

TEST(ModifierGroupRead, TypeIsFreeTextAndMaxSelectionTruncates) {
  // The empty text stays empty; it does not fall back to "single", which is what an absent type
  // gives.
  for (const char* type : {"multiple", "MULTI", ""}) {
    SCOPED_TRACE(type);
    json j = minimalGroup();
    j["type"] = type;
    EXPECT_EQ(ModifierGroup::fromJson(j).type, type);
  }
  json j = minimalGroup();
  // The fraction is cut off, so 2.7 becomes 2 where rounding would give 3.
  j["maxSelection"] = 2.7;
  EXPECT_EQ(ModifierGroup::fromJson(j).maxSelection, 2);
  // A price given as text is not converted, and the message carries the index of the option inside
  // the list.
  j["options"] = json::array({json::parse(R"({"id":"o1","name":"A","price":"100"})")});
  EXPECT_EQ(contract::readFailure<ModifierGroup>(j),
            "options[0].price: expected a number, got string");
}

ModifierGroup group(std::string type, std::optional<int64_t> maxSelection) {
  ModifierGroup g;
  g.id = "g";
  g.name = "G";
  g.type = std::move(type);
  g.maxSelection = maxSelection;
  // Values go in by member order. The last two flags are isAvailable and isDefault, and swapping
  // them would still compile: "a" and "c" are defaults, "b" is merely available, "off" is neither.
  g.options = {ModifierOption{"a", "A", {}, {}, 0, true, true},
               ModifierOption{"b", "B", {}, {}, 0, true, false},
               ModifierOption{"c", "C", {}, {}, 0, true, true},
               ModifierOption{"off", "Off", {}, {}, 0, false, false}};
  return g;
}

struct TapCase {
  const char* name;
  std::string type;
  std::optional<int64_t> maxSelection;
  std::vector<std::string> before;
  const char* tapped;
  std::vector<std::string> after;
};

// googletest finds this through the namespace of TapCase, so the two must stay together.
void PrintTo(const TapCase& c, std::ostream* os) {
  *os << c.name;
}

class ModifierTap : public testing::TestWithParam<TapCase> {};

// Vectors are compared, so order counts: an added option goes to the end.
TEST_P(ModifierTap, FollowsTheGroupRule) {
  const auto& c = GetParam();
  EXPECT_EQ(group(c.type, c.maxSelection).selectionAfterTap(c.before, c.tapped), c.after);
}

// With a limit of 2 and "a", "b" selected, tapping "c" changes nothing, while tapping "b" leaves
// {"a"}. "free text" behaves like "multiple": one of two places is taken, so "c" is added. The row
// names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Rules, ModifierTap,
    testing::Values(
        TapCase{"SingleReplaces", "single", std::nullopt, {"a"}, "b", {"b"}},
        TapCase{"SingleTappedAgainStays", "single", std::nullopt, {"a"}, "a", {"a"}},
        TapCase{"SingleIgnoresTheLimit", "single", 0, {}, "b", {"b"}},
        TapCase{"MultipleAdds", "multiple", std::nullopt, {"a"}, "b", {"a", "b"}},
        TapCase{"MultipleRemoves", "multiple", std::nullopt, {"a", "b"}, "a", {"b"}},
        TapCase{"FullGroupRefusesAThird", "multiple", 2, {"a", "b"}, "c", {"a", "b"}},
        TapCase{"FullGroupFreesAPlace", "multiple", 2, {"a", "b"}, "b", {"a"}},
        TapCase{"AnyOtherTypeToggles", "free text", 2, {"a"}, "c", {"a", "c"}},
        TapCase{"UnavailableCannotBeTapped", "multiple", std::nullopt, {"a"}, "off", {"a"}},
        TapCase{"UnavailableCannotReplace", "single", std::nullopt, {"a"}, "off", {"a"}},
        TapCase{"UnknownOptionChangesNothing", "single", std::nullopt, {"a"}, "zz", {"a"}}),
    [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST(ModifierSelection, DefaultsStartSelectedAndRequiredGroupsNeedOne) {
  ModifierGroup g = group("multiple", std::nullopt);
  EXPECT_EQ(g.defaultSelection(), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(g.isSatisfiedBy({}));
  // The same empty selection passes before this line and fails after it; any one option, default
  // or not, then satisfies the group.
  g.required = true;
  EXPECT_FALSE(g.isSatisfiedBy({}));
  EXPECT_TRUE(g.isSatisfiedBy({"b"}));
}

}  // namespace
