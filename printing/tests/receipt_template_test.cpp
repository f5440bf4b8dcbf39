/*
 * Checks how a receipt template is read from JSON, written back, and fitted to the blocks that a
 * print job type knows. Reading gives an optional, so a refused document shows as an empty result.
 * Reconciling takes a template and the wanted job type, and its outcome is flattened to strings so
 * that one comparison covers both order and visibility.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/utils/json_parse.h"
#include "core/utils/json_text.h"
#include "printing/receipt_template.h"

namespace {

using printing::PrintJobType;
using printing::ReceiptTemplate;
using printing::ReceiptTemplateCatalog;

/// The sections as "id" or "-id" for a hidden one.
std::vector<std::string> order(const ReceiptTemplate& tmpl) {
  std::vector<std::string> ids;
  for (const auto& s : tmpl.sections) ids.push_back((s.visible ? "" : "-") + s.id);
  return ids;
}

TEST(ReceiptTemplateJson, KeepsASectionsOtherKeysAsTheyCame) {
  // The entry without an id and the bare 7 are dropped, while a "visible" that is absent or no
  // boolean ("no") counts as true.
  const auto tmpl = ReceiptTemplate::fromJson(core::parseOrderedJson(
      R"({"version":3,"type":"preReceipt","sections":[)"
      R"({"font":"large","id":"thanks","visible":false,"text":{"uz":"Rahmat"}},)"
      R"({"id":"logo"},{"visible":true},7,)"
      R"({"id":"footer","visible":"no"}]})"));
  ASSERT_TRUE(tmpl.has_value());
  EXPECT_EQ(tmpl->version, 3);
  EXPECT_EQ(tmpl->type, PrintJobType::preReceipt);
  // The text is compared, so key order counts: id and visible are written first, then the other
  // keys in the order they came.
  EXPECT_EQ(core::dumpJson(tmpl->toJson()),
            R"({"version":3,"type":"preReceipt","sections":[)"
            R"({"id":"thanks","visible":false,"font":"large","text":{"uz":"Rahmat"}},)"
            R"({"id":"logo","visible":true},{"id":"footer","visible":true}]})");
  // Reading what was written must change nothing, or a template would drift with each load and
  // save.
  EXPECT_EQ(ReceiptTemplate::fromJson(tmpl->toJson())->toJson(), tmpl->toJson());
}

TEST(ReceiptTemplateJson, RefusesWhatIsNoTemplate) {
  const char* refused[] = {
      R"([])",
      R"({"version":"3","sections":[]})",
      R"({"version":1.5,"sections":[]})",
      R"({"type":"invoice","sections":[]})",
      R"({"type":7,"sections":[]})",
      R"({"sections":{"id":"logo"}})",
  };
  for (const char* text : refused) {
    EXPECT_FALSE(ReceiptTemplate::fromJson(core::parseJson(text)).has_value()) << text;
  }
  // A missing key is no error, unlike one of the wrong type: it takes its default.
  const auto bare = ReceiptTemplate::fromJson(core::parseJson(R"({})"));
  ASSERT_TRUE(bare.has_value());
  EXPECT_EQ(bare->version, 0);
  EXPECT_EQ(bare->type, PrintJobType::receipt);
  EXPECT_TRUE(bare->sections.empty());
}

TEST(ReceiptTemplateCatalog, ReconcileKeepsKnownOrderDropsTheRestAndAppendsWhatIsMissing) {
  struct Case {
    const char* name;
    PrintJobType type;
    std::vector<std::pair<std::string, bool>> sections;
    std::vector<std::string> expected;
  };
  // Traced on the kitchen ticket: barcode is unknown and dropped, the second items loses to the
  // first, station stays hidden, and the missing orderDetails is appended as visible.
  const Case cases[] = {
      {"Empty", PrintJobType::report, {}, {"title", "lines"}},
      {"ReorderedAndHidden",
       PrintJobType::report,
       {{"lines", true}, {"title", false}},
       {"lines", "-title"}},
      {"UnknownAndRepeatedDropped",
       PrintJobType::kitchenTicket,
       {{"items", true}, {"barcode", true}, {"items", false}, {"station", false}},
       {"items", "-station", "orderDetails"}},
      {"ReceiptBlocksNotOnAPreCheck",
       PrintJobType::preReceipt,
       {{"fiscal", true}, {"qr", true}, {"thanks", false}, {"preheader", true}},
       {"-thanks", "preheader", "logo", "shopHeader", "orderDetails", "items", "totals", "payments",
        "footer", "footerLogo"}},
      {"FullReceipt",
       PrintJobType::receipt,
       {{"footerLogo", true}, {"totals", true}},
       {"footerLogo", "totals", "logo", "shopHeader", "orderDetails", "items", "payments", "fiscal",
        "qr", "footer", "thanks"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReceiptTemplate tmpl;
    // A bare template has version 0, so finding 4 again shows that it was carried over.
    tmpl.version = 4;
    tmpl.type = PrintJobType::custom;  // the catalog's type wins
    for (const auto& [id, visible] : c.sections) tmpl.sections.push_back({id, visible, nullptr});
    const ReceiptTemplate reconciled = ReceiptTemplateCatalog::reconcile(tmpl, c.type);
    EXPECT_EQ(order(reconciled), c.expected);
    EXPECT_EQ(reconciled.type, c.type);
    EXPECT_EQ(reconciled.version, 4);
  }
}

}  // namespace
