/*
 * Runs a till against a scripted server and checks how receipt templates are fetched, filtered,
 * cached and seeded. A read of the provider starts empty, then fills from the cache or from the
 * server's answer on a later turn of the event loop, so the tests poll with waitUntil or wait for
 * a refresh. The till outlives startProcess, and its preferences carry the cached text from one
 * start to the next. Routes have to be set before the read or refresh that is to use them.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QFuture>
#include <string>

#include "cashier/features/print/data/receipt_template_repository.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/settings/tests/server_till.h"
#include "core/utils/json_text.h"
#include "test_support/fine_logs.h"

using printing::PrintJobType;
using test_support::PosAnswer;
using test_support::waitUntil;

namespace cashier {
namespace {

// A receipt template that hides the QR code and puts the logo after it, next
// to entries that are no template or under no job type.
constexpr const char* kMixedAnswer = R"({"templates":{
  "receipt":{"version":3,"type":"receipt","sections":[
    {"id":"qr","visible":false},{"id":"logo","align":"left"},{"id":"bogus"}]},
  "unknown":{"version":1,"sections":[]},
  "report":"not an object",
  "preReceipt":{"version":"3"},
  "kitchenTicket":{"sections":{"id":"station"}}}})";

class ReceiptTemplatesSync : public test_support::FineLogs {
 protected:
  // A first read after a start also sets the load going, so a test may call this and drop the
  // value.
  ReceiptTemplates templates() { return till.container->read(receiptTemplatesProvider); }
  void refresh() {
    QCoro::waitFor(till.container->read(receiptTemplatesProvider.notifier()).refresh());
  }
  // What the cache holds, read back as the seeding reads it.
  std::optional<ReceiptTemplates> kept() {
    // No text means that nothing was saved, which differs from a saved empty object.
    const auto text = till.preferences->getString(kReceiptTemplatesCacheKey);
    if (!text) return std::nullopt;
    return parseReceiptTemplatesCache(*text);
  }

  ServerTill till;
};

TEST_F(ReceiptTemplatesSync, EntriesOfNoJobTypeOrThatDoNotReadAreDroppedAlone) {
  till.route("/receipt-templates").answer(PosAnswer::jsonText(200, kMixedAnswer));
  EXPECT_TRUE(templates().empty()) << "empty until the server answers";
  ASSERT_TRUE(waitUntil([&] { return !templates().empty(); }));
  const ReceiptTemplates served = templates();
  // Of the five entries only receipt survives: unknown is no job type, report is a string,
  // preReceipt has its version as text and kitchenTicket has an object for its sections.
  ASSERT_EQ(served.size(), 1u);
  const printing::ReceiptTemplate& receipt = served.at(PrintJobType::receipt);
  EXPECT_EQ(receipt.version, 3);
  // The answer places qr and logo. The blocks it leaves out follow them, so shopHeader stands
  // third where the answer had bogus.
  ASSERT_EQ(receipt.sections.size(), 11u) << "with every block of a receipt";
  EXPECT_EQ(receipt.sections[0].id, "qr");
  EXPECT_EQ(receipt.sections[1].id, "logo");
  EXPECT_EQ(receipt.sections[2].id, "shopHeader");
  EXPECT_FALSE(receipt.shows("qr"));
  ASSERT_TRUE(receipt.sections[1].source);
  EXPECT_EQ(core::dumpJson(*receipt.sections[1].source), R"({"align":"left","id":"logo"})")
      << "a section keeps what the server put in it";
  // The cache may be written after the state changes, so it needs a wait of its own.
  ASSERT_TRUE(waitUntil([&] { return kept().has_value(); }));
  EXPECT_EQ(kept(), templates());

  till.server.clearRoutes();
  // With the connection reset, the templates seen after the restart can come only from the cache.
  till.route("/receipt-templates").answer(PosAnswer::failing(PosAnswer::Fault::reset));
  till.startProcess();
  EXPECT_TRUE(templates().empty()) << "seeded on the next turn";
  ASSERT_TRUE(waitUntil([&] { return !templates().empty(); }));
  EXPECT_EQ(templates(), served) << "offline, the kept templates lay receipts out";
}

TEST_F(ReceiptTemplatesSync, OnlyAnEmptyTemplatesObjectClearsThemAndItIsKeptEmpty) {
  till.route("/receipt-templates").answer(PosAnswer::jsonText(200, kMixedAnswer));
  refresh();
  const ReceiptTemplates served = templates();
  ASSERT_EQ(served.size(), 1u);

  struct Case {
    const char* name;
    PosAnswer answer;
  };
  // Two of these bodies hold a valid empty templates object, so there it is the status alone that
  // must protect what is kept.
  const Case kept[] = {
      {"another status", PosAnswer::jsonText(404, R"({"templates":{}})")},
      {"templates as a list", PosAnswer::jsonText(200, R"({"templates":[]})")},
      {"no templates", PosAnswer::jsonText(200, "{}")},
      {"not JSON", PosAnswer::bytes(200, "templates", "text/plain")},
      {"a server error", PosAnswer::jsonText(500, R"({"templates":{}})")},
      {"a reset", PosAnswer::failing(PosAnswer::Fault::reset)},
  };
  for (const Case& k : kept) {
    SCOPED_TRACE(k.name);
    till.server.clearRoutes();
    till.route("/receipt-templates").answer(k.answer);
    refresh();
    EXPECT_EQ(templates(), served);
    // The local array named kept hides the fixture's method, hence the explicit this.
    EXPECT_EQ(this->kept(), served);
  }

  till.server.clearRoutes();
  till.route("/receipt-templates").answer(PosAnswer::jsonText(200, R"({"templates":{}})"));
  refresh();
  EXPECT_TRUE(templates().empty());
  // The raw text is compared to show that an empty set is written down, not left out by removing
  // the key.
  EXPECT_EQ(till.preferences->getString(kReceiptTemplatesCacheKey), R"({"templates":{}})");
}

TEST_F(ReceiptTemplatesSync, ACorruptCacheIsLoggedAtSeedingAndOverwrittenByTheNextAnswer) {
  (void)till.preferences->setString(std::string(kReceiptTemplatesCacheKey), R"({"templates":)");
  // A 404 changes no templates, so the empty result below comes from the failed seeding.
  till.route("/receipt-templates").answer(PosAnswer::jsonText(404, "{}"));
  till.startProcess();
  (void)templates();
  ASSERT_TRUE(waitUntil([&] { return till.requestsTo("/receipt-templates") > 0; }));
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.receiptTemplates.provider",
                      "receipt templates cache seed failed: "),
            1u);
  EXPECT_TRUE(templates().empty());

  till.server.clearRoutes();
  till.route("/receipt-templates").answer(PosAnswer::jsonText(200, kMixedAnswer));
  refresh();
  EXPECT_EQ(kept(), templates());
  EXPECT_EQ(templates().size(), 1u);
}

}  // namespace
}  // namespace cashier
