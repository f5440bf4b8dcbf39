/*
 * Checks how a shop's name, address and phone are put together from three server answers, and how
 * the periodic syncs for identity, templates and logos behave over time. Reading the identity
 * provider returns an empty value first and starts a load that ends on a later turn. A refresh or
 * ensureLoaded can be waited for directly, while loads begun by a read or a timer are polled for.
 * Time is moved by hand through the till's timers, but the answers still need the event loop, so
 * an advance is followed by a wait.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/settings/tests/server_till.h"
#include "test_support/fine_logs.h"

using namespace std::chrono_literals;
using test_support::PosAnswer;
using test_support::waitUntil;

namespace cashier {
namespace {

// This names branch b-0 while the till has b-1 saved, so the resulting address tells which of the
// two was used.
constexpr const char* kMe = R"({"organizationName":"Bahor MChJ","branchId":"b-0"})";
// The blanks around Chilonzor, like those around the phone below, have to be gone from the
// identity.
constexpr const char* kBranches = R"([{"id":"b-0","name":"Yunusobod","address":"Amir Temur 1"},)"
                                  R"({"id":"b-1","name":" Chilonzor ","address":"Bunyodkor 7"}])";
constexpr const char* kConfig = R"({"shopPhone":" +998 71 200 00 00 ","onlyPin":false})";
constexpr const char* kPhone = "+998 71 200 00 00";

core::ShopReceiptIdentity identity(std::optional<std::string> name,
                                   std::optional<std::string> address,
                                   std::optional<std::string> phone) {
  return {std::move(name), std::move(address), std::move(phone)};
}

class ShopIdentitySync : public test_support::FineLogs {
 protected:
  // Clearing first leaves exactly one answer per path, so a case cannot be served by the one
  // before it.
  void serve(PosAnswer me, PosAnswer branches, PosAnswer config) {
    till.server.clearRoutes();
    till.route("/me").answer(std::move(me));
    till.route("/branches").answer(std::move(branches));
    till.route("/config").answer(std::move(config));
  }
  ShopIdentityNotifier& notifier() { return till.container->read(shopIdentityProvider.notifier()); }
  core::ShopReceiptIdentity shop() { return till.container->read(shopIdentityProvider); }

  ServerTill till;
};

TEST_F(ShopIdentitySync, EachOfTheThreeAnswersCountsOnItsOwn) {
  const auto json = [](const char* body) { return PosAnswer::jsonText(200, body); };
  struct Case {
    const char* name;
    PosAnswer me, branches, config;
    core::ShopReceiptIdentity shop;
  };
  // The name comes from the organisation, or from the branch when that is missing or blank.
  // Address and phone have no second source and stay unset when their answer is of no use.
  const std::vector<Case> cases{
      {"all three: the organisation names the shop, the saved branch gives the address", json(kMe),
       json(kBranches), json(kConfig), identity("Bahor MChJ", "Bunyodkor 7", kPhone)},
      {"/me failing: the branch's name and the configured phone", PosAnswer::jsonText(500, "{}"),
       json(kBranches), json(kConfig), identity("Chilonzor", "Bunyodkor 7", kPhone)},
      {"an organisation name of blanks", json(R"({"organizationName":"   "})"), json(kBranches),
       json(kConfig), identity("Chilonzor", "Bunyodkor 7", kPhone)},
      {"/me of the wrong shape, /config refused", json(R"(["Bahor MChJ"])"), json(kBranches),
       PosAnswer::jsonText(403, kConfig), identity("Chilonzor", "Bunyodkor 7", std::nullopt)},
      {"/branches no list, a phone that is no text", json(kMe), json(R"({"items":[]})"),
       json(R"({"shopPhone":998712000000})"), identity("Bahor MChJ", std::nullopt, std::nullopt)},
      {"only /config", PosAnswer::failing(PosAnswer::Fault::reset), json("[]"), json(kConfig),
       identity(std::nullopt, std::nullopt, kPhone)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    serve(c.me, c.branches, c.config);
    till.startProcess();
    // This read is also what starts the load that the next line waits for.
    EXPECT_EQ(shop(), core::ShopReceiptIdentity{}) << "read on the turn after first use";
    EXPECT_TRUE(waitUntil([&] { return shop() == c.shop; })) << shop().toString();
    // One usable answer is enough: the last case gets nothing but a phone and still counts as
    // loaded.
    EXPECT_TRUE(notifier().loaded());
  }
  // The two are the 500 and the reset. The /me that answered with a list adds no line.
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.print.shop_identity", "/me o'qilmadi: "), 2u)
      << "a failure is logged; another status is only no answer";
}

TEST_F(ShopIdentitySync, AReadWithNoAnswerKeepsTheIdentityAndLoadsAgainLater) {
  serve(PosAnswer::jsonText(200, kMe), PosAnswer::jsonText(200, kBranches),
        PosAnswer::jsonText(200, kConfig));
  EXPECT_EQ(shop(), core::ShopReceiptIdentity{}) << "empty until the server answers";
  ASSERT_TRUE(waitUntil([&] { return shop().name.has_value(); }));
  const core::ShopReceiptIdentity known = shop();
  EXPECT_TRUE(notifier().loaded());

  // Three ways of getting no answer at once. The 503 for /branches is the one that must show up in
  // the log below, while the 404 carries a valid phone that must not be used.
  serve(PosAnswer::failing(PosAnswer::Fault::reset), PosAnswer::jsonText(503, "{}"),
        PosAnswer::jsonText(404, kConfig));
  QCoro::waitFor(notifier().refresh());
  EXPECT_EQ(shop(), known);
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.print.shop_identity", "/branches o'qilmadi: "),
            1u);

  till.startProcess();
  EXPECT_EQ(shop(), core::ShopReceiptIdentity{}) << "never kept between starts";
  // The third request for /config belongs to the new start, after the first load and the refresh.
  // Setting new routes does not reset the count.
  ASSERT_TRUE(waitUntil([&] { return till.requestsTo("/config") >= 3; }));
  // The other answers may still be on their way, and loaded() being false would prove nothing
  // before they are in.
  ServerTill::settle();
  EXPECT_FALSE(notifier().loaded()) << "the read at first use found nothing";

  serve(PosAnswer::jsonText(200, kMe), PosAnswer::jsonText(200, kBranches),
        PosAnswer::jsonText(200, kConfig));
  // Nothing is loaded yet, so this call does ask the server, unlike the second one below.
  QCoro::waitFor(notifier().ensureLoaded());
  EXPECT_EQ(shop(), known);
  EXPECT_TRUE(notifier().loaded());
  const auto asked = till.requestsTo("/me");
  QCoro::waitFor(notifier().ensureLoaded());
  EXPECT_EQ(till.requestsTo("/me"), asked) << "loaded once is enough";
}

TEST_F(ShopIdentitySync, WithoutASavedBranchTheBranchOfMeIsTheShops) {
  serve(PosAnswer::jsonText(200, kMe), PosAnswer::jsonText(200, kBranches),
        PosAnswer::jsonText(200, kConfig));
  // The till's own client has a saved branch, so this test builds one without and puts it into a
  // container of its own. The address then comes from b-0, the branch in kMe.
  const auto api =
      std::make_shared<ApiClient>(ConnectionConfig{till.server.baseUrl().toString().toStdString(),
                                                   "srv-1", "", "till-1", std::nullopt, false},
                                  till.timers);
  ProviderContainer container(std::vector<Override>{
      timerFactoryProvider.overrideWithValue(till.timers),
      apiClientProvider.overrideWithValue(api),
  });
  QCoro::waitFor(container.read(shopIdentityProvider.notifier()).refresh());
  EXPECT_EQ(container.read(shopIdentityProvider), identity("Bahor MChJ", "Amir Temur 1", kPhone));
}

TEST(ReceiptSyncs, EachAsksEveryMinuteFromItsFirstMinuteOn) {
  ServerTill till;
  ProviderContainer& c = *till.container;
  // The subscriptions are held in variables because a sync runs only as long as something listens
  // to it.
  auto identitySync = c.listen(shopIdentityPeriodicSyncProvider, [](std::monostate) {});
  auto templatesSync = c.listen(receiptTemplatesPeriodicSyncProvider, [](std::monostate) {});
  auto logoSync = c.listen(receiptLogoPeriodicSyncProvider, [](std::monostate) {});
  // Six paths for three syncs: the identity asks the first three and the logo sync the last two.
  const char* paths[] = {"/me",           "/branches",           "/config", "/receipt-templates",
                         "/receipt-logo", "/receipt-footer-logo"};
  till.timers->advance(59s);
  ServerTill::settle();
  EXPECT_TRUE(till.server.requests().empty()) << "nothing before the first minute";

  for (int minute = 1; minute <= 3; ++minute) {
    SCOPED_TRACE(minute);
    // Without this the requests of an earlier minute would satisfy the checks of a later one.
    till.server.clearRequests();
    // The clock already stands at 59 s, so one second completes the first minute and the later
    // rounds need a full one.
    till.timers->advance(minute == 1 ? 1s : 60s);
    for (const char* path : paths) {
      EXPECT_TRUE(waitUntil([&] { return till.requestsTo(path) > 0; })) << path;
    }
    ServerTill::settle();  // the answers still on their way
  }
}

TEST(ReceiptSyncs, ADayOfTicksKeepsOneTimerPerSyncAndDisposalStopsThem) {
  // With no link to a server the ticks have nothing to ask, so a whole day passes without a
  // request and only the timers are watched.
  ServerTill till(ServerTill::Link::none);
  ProviderContainer& c = *till.container;
  const auto before = till.timers->activeCount();
  {
    auto identitySync = c.listen(shopIdentityPeriodicSyncProvider, [](std::monostate) {});
    auto templatesSync = c.listen(receiptTemplatesPeriodicSyncProvider, [](std::monostate) {});
    auto logoSync = c.listen(receiptLogoPeriodicSyncProvider, [](std::monostate) {});
    // One timer for each of the three syncs. A day is 1440 ticks, so a timer left behind per tick
    // would show at the first hourly check.
    EXPECT_EQ(till.timers->activeCount(), before + 3);
    for (int hour = 1; hour <= 24; ++hour) {
      till.timers->advance(1h);
      EXPECT_EQ(till.timers->activeCount(), before + 3) << "after hour " << hour;
    }
  }
  // The subscriptions ended with the block, but the timers may go only on a later turn, hence the
  // wait.
  EXPECT_TRUE(waitUntil([&] { return till.timers->activeCount() == before; }));
  EXPECT_TRUE(till.server.requests().empty());
}

}  // namespace
}  // namespace cashier
