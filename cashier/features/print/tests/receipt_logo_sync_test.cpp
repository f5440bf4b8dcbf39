/*
 * Checks how the till fetches, keeps and drops the receipt's header and footer logos, using a test
 * server and real preferences. Each test sets the server's answers, lets a provider fetch by a
 * first read or an explicit refresh, and compares the logo in memory with the text kept in the
 * preferences. A restart is played by startProcess, which replaces the container while the
 * preferences' content stays. Routes are cleared before new ones are set, so that each step meets
 * only its own answer.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QFuture>
#include <string>

#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/settings/tests/server_till.h"
#include "core/utils/json_text.h"
#include "test_support/fine_logs.h"
#include "test_support/quiet_loop.h"

using test_support::PosAnswer;
using test_support::waitUntil;

namespace cashier {
namespace {

// Two rows of eight dots, and one row of sixteen, as the server sends them,
// as the renderers read them and as the till keeps them.
constexpr const char* kLogoAnswer =
    R"({"ready":true,"logo":{"width":8,"height":2,"bitsBase64":"/wA="}})";
constexpr const char* kLogoMap = R"({"width":8,"height":2,"bits":[255,0]})";
constexpr const char* kLogoKept = R"({"width":8,"height":2,"bitsBase64":"/wA="})";
constexpr const char* kOtherAnswer =
    R"({"ready":true,"logo":{"width":16,"height":1,"bitsBase64":"D/A="}})";
constexpr const char* kOtherMap = R"({"width":16,"height":1,"bits":[15,240]})";
constexpr const char* kOtherKept = R"({"width":16,"height":1,"bitsBase64":"D/A="})";

// Gives "none" for a null logo, so a failed comparison prints a readable text instead of
// dereferencing null.
std::string text(const core::SharedJsonObject& logo) {
  return logo ? core::dumpJson(*logo) : std::string("none");
}

class ReceiptLogoSync : public test_support::FineLogs {
 protected:
  // Blocks until the fetch has finished, so the state and the preferences can be checked right
  // after it without polling.
  void refresh(const NotifierProvider<ReceiptLogoNotifier>& logo) {
    QCoro::waitFor(till.container->read(logo.notifier()).refresh());
  }

  ServerTill till;
};

// Three stages share one till: a first fetch fills both caches, a restart with a failing server
// shows the kept logo, and a refresh with the same bits must leave everything as it was.
TEST_F(ReceiptLogoSync, ALogoOutlivesARestartAndTheSameBitsChangeAndWriteNothing) {
  till.route("/receipt-logo").answer(PosAnswer::jsonText(200, kLogoAnswer));
  till.route("/receipt-footer-logo").answer(PosAnswer::jsonText(200, kOtherAnswer));
  ProviderContainer* c = till.container.get();
  // The first read starts the fetch and returns before the answer, hence null here and the wait
  // below.
  EXPECT_EQ(c->read(receiptLogoProvider), nullptr) << "none until the server answers";
  (void)c->read(receiptFooterLogoProvider);
  ASSERT_TRUE(waitUntil(
      [&] { return c->read(receiptLogoProvider) && c->read(receiptFooterLogoProvider); }));
  EXPECT_EQ(text(c->read(receiptLogoProvider)), kLogoMap);
  EXPECT_EQ(text(c->read(receiptFooterLogoProvider)), kOtherMap);
  // The kept copy is awaited apart from the logo in memory, since seeing one does not prove that
  // the other is written.
  ASSERT_TRUE(waitUntil([&] { return till.preferences->containsKey(kReceiptFooterLogoCacheKey); }));
  EXPECT_EQ(till.preferences->getString(kReceiptLogoCacheKey), kLogoKept);
  EXPECT_EQ(till.preferences->getString(kReceiptFooterLogoCacheKey), kOtherKept);

  // Both routes now break the connection, so after the restart the logo can come only from the
  // preferences.
  till.server.clearRoutes();
  till.route("/receipt-logo").answer(PosAnswer::failing(PosAnswer::Fault::reset));
  till.route("/receipt-footer-logo").answer(PosAnswer::failing(PosAnswer::Fault::reset));
  till.startProcess();
  // The pointer must be taken again, as startProcess has put a new container in place of the one
  // it pointed to.
  c = till.container.get();
  EXPECT_EQ(c->read(receiptLogoProvider), nullptr) << "seeded on the next turn";
  // The log line proves that the fetch was tried and had failed before the logo is checked.
  // Otherwise the check could pass while the request was still under way.
  ASSERT_TRUE(waitUntil([&] {
    return log.count(core::LogLevel::fine, "cashier.receiptLogo",
                     "/receipt-logo fetch failed (unknown, keep last): ") == 1;
  }));
  EXPECT_EQ(text(c->read(receiptLogoProvider)), kLogoMap) << "offline, the kept logo prints";

  till.server.clearRoutes();
  till.server.clearRequests();
  till.route("/receipt-logo").answer(PosAnswer::jsonText(200, kLogoAnswer));
  // Holds the object itself, so the comparison below is of pointers: a new object with equal bits
  // would fail it.
  const core::SharedJsonObject seeded = c->read(receiptLogoProvider);
  // Counted just before the refresh, so that the seeding after the restart is not included.
  const auto accesses = till.preferences->accessCount();
  refresh(receiptLogoProvider);
  ASSERT_EQ(till.requestsTo("/receipt-logo"), 1u);
  EXPECT_EQ(c->read(receiptLogoProvider), seeded) << "the same logo object: nothing changed";
  EXPECT_EQ(till.preferences->accessCount(), accesses) << "and nothing was written";
}

// A logo is fetched first, then met with answers that must not remove it, then with one that must.
// Every bad answer is checked against the same starting logo object.
TEST_F(ReceiptLogoSync, OnlyAnAnswerThatTheServerHasNoLogoRemovesIt) {
  till.route("/receipt-logo").answer(PosAnswer::jsonText(200, kLogoAnswer));
  refresh(receiptLogoProvider);
  ProviderContainer& c = *till.container;
  const core::SharedJsonObject logo = c.read(receiptLogoProvider);
  ASSERT_EQ(text(logo), kLogoMap);

  struct Case {
    const char* name;
    PosAnswer answer;
  };
  // Several cases carry a null logo, yet none counts as a removal: ready must be the boolean true,
  // the status 200 and the body complete. Where a logo is given, its size must fit its bits: 16 by
  // 2 dots need 2 bytes a row, 4 in all, but the same text holds only the 2 bytes of the 8 by 2
  // logo.
  const Case kept[] = {
      {"not ready", PosAnswer::jsonText(200, R"({"ready":false,"logo":null})")},
      {"ready as a text", PosAnswer::jsonText(200, R"({"ready":"true","logo":null})")},
      {"another status", PosAnswer::jsonText(404, R"({"ready":true,"logo":null})")},
      {"a server error", PosAnswer::jsonText(503, R"({"ready":true,"logo":null})")},
      {"bits too short",
       PosAnswer::jsonText(200,
                           R"({"ready":true,"logo":{"width":16,"height":2,"bitsBase64":"/wA="}})")},
      {"no base64",
       PosAnswer::jsonText(200,
                           R"({"ready":true,"logo":{"width":8,"height":2,"bitsBase64":"!!!!"}})")},
      {"no width",
       PosAnswer::jsonText(200, R"({"ready":true,"logo":{"height":2,"bitsBase64":"/wA="}})")},
      {"not JSON", PosAnswer::bytes(200, "ready", "text/plain")},
      {"a cut answer", PosAnswer::jsonText(200, R"({"ready":true,"logo":null})")
                           .withFault(PosAnswer::Fault::closeMidBody)},
  };
  for (const Case& k : kept) {
    SCOPED_TRACE(k.name);
    till.server.clearRoutes();
    till.route("/receipt-logo").answer(k.answer);
    refresh(receiptLogoProvider);
    // The same object must still be there, not just an equal one, so a bad answer does not even
    // cause a reload from the preferences.
    EXPECT_EQ(c.read(receiptLogoProvider), logo);
    EXPECT_EQ(till.preferences->getString(kReceiptLogoCacheKey), kLogoKept);
  }

  till.server.clearRoutes();
  // A missing logo key under ready true means that there is no logo. Both the value in memory and
  // the kept key go, so a restart would not bring the logo back.
  till.route("/receipt-logo").answer(PosAnswer::jsonText(200, R"({"ready":true})"));
  refresh(receiptLogoProvider);
  EXPECT_EQ(c.read(receiptLogoProvider), nullptr);
  EXPECT_FALSE(till.preferences->containsKey(kReceiptLogoCacheKey));

  till.server.clearRoutes();
  till.route("/receipt-logo").answer(PosAnswer::jsonText(200, kOtherAnswer));
  refresh(receiptLogoProvider);
  EXPECT_EQ(text(c.read(receiptLogoProvider)), kOtherMap) << "a logo again after none";
  EXPECT_EQ(till.preferences->getString(kReceiptLogoCacheKey), kOtherKept);
  EXPECT_EQ(text(c.read(receiptFooterLogoProvider)), "none") << "the footer logo is its own";
  // That first read set the footer's own fetch going: it ends before the test does.
  EXPECT_TRUE(test_support::waitUntilQuiet());
}

// The two stored texts fail at different points: the first is cut JSON, the second parses but its
// bits are no base64. Both must end as no logo and one log line, not as an error that stops the
// fetch.
TEST_F(ReceiptLogoSync, ACorruptKeptLogoIsLoggedAndReplacedByTheNextAnswer) {
  const char* corrupt[] = {"{\"width\":8,", R"({"width":8,"height":2,"bitsBase64":"!!!!"})"};
  for (const char* stored : corrupt) {
    SCOPED_TRACE(stored);
    till.server.clearRoutes();
    // A 404 neither sets nor removes a logo, so what is read afterwards depends on the seed alone.
    till.route("/receipt-logo").answer(PosAnswer::jsonText(404, "{}"));
    (void)till.preferences->setString(std::string(kReceiptLogoCacheKey), stored);
    // The corrupt text has to be stored first, since the seed is read by the provider of the new
    // container.
    till.startProcess();
    // The log keeps its lines from one round to the next, so each round compares with the count
    // taken before its own read.
    const auto before = log.count(core::LogLevel::fine, "cashier.receiptLogo.provider",
                                  "pos.print.receiptLogo seed failed: ");
    (void)till.container->read(receiptLogoProvider);
    // The request reaching the server shows that the failed seed did not keep the provider from
    // fetching.
    ASSERT_TRUE(waitUntil([&] { return till.requestsTo("/receipt-logo") > 0; }));
    EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.receiptLogo.provider",
                        "pos.print.receiptLogo seed failed: "),
              before + 1);
    EXPECT_EQ(till.container->read(receiptLogoProvider), nullptr);
    // Without this the next round's wait would be met at once by this round's request.
    till.server.clearRequests();
  }
  till.server.clearRoutes();
  till.route("/receipt-logo").answer(PosAnswer::jsonText(200, kLogoAnswer));
  // A good answer writes over the corrupt text, so the next start would find a logo it can read.
  refresh(receiptLogoProvider);
  EXPECT_EQ(till.preferences->getString(kReceiptLogoCacheKey), kLogoKept);
}

}  // namespace
}  // namespace cashier
