/*
 * Runs the update framework end to end against a local server double: choosing a feed, reading it,
 * downloading, installing, restarting and going back. Most tests publish something through offer()
 * or a route of their own, run one framework call to its end and then look at the result, the
 * requests made and the files under `root`. The refusal tests change one thing at a time in
 * otherwise good input and expect an error with nothing offered or installed. The last test goes
 * through the adapter on top of the same framework.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <nlohmann/json.hpp>

#include "cashier/core/network/network_transport.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/update_feed.h"
#include "updater/tests/update_framework_fixture.h"
#include "updater/update_framework.h"
#include "updater/velopack_adapter.h"

using namespace std::chrono_literals;
using nlohmann::ordered_json;
using test_support::PosAnswer;

namespace updater {
namespace {

TEST_F(UpdateFrameworkTest, TrustsOnlyHttpsAndLoopbackFeeds) {
  struct Case {
    const char* address;
    bool trusted;
  };
  const std::vector<Case> cases{
      {"https://updates.example.test/api/", true},
      {"http://127.0.0.1:9/feed/", true},
      {"http://[::1]:9/feed/", true},
      {"http://127.8.0.1/feed/", true},
      {"http://192.0.2.10/feed/", false},
      {"http://localhost/feed/", false},
      {"ftp://127.0.0.1/feed/", false},
      {"file:///tmp/feed/", false},
      {"https:///feed/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // No request is sent in this loop, so the framework gets no transport.
    auto fresh = std::make_shared<UpdateFramework>(UpdateFramework::Options{}, nullptr);
    if (c.trusted) {
      EXPECT_NO_THROW(fresh->initialize(QUrl(QString::fromUtf8(c.address))));
      EXPECT_TRUE(fresh->isInitialized());
    } else {
      EXPECT_THROW(fresh->initialize(QUrl(QString::fromUtf8(c.address))), UpdateError);
      EXPECT_FALSE(fresh->isInitialized());
    }
  }
  // This one has a working transport, so the error can be put down to the initialize() call that
  // was left out.
  auto uninitialised = std::make_shared<UpdateFramework>(
      UpdateFramework::Options{}, std::make_shared<cashier::NetworkTransport>(timers));
  const auto info = run(uninitialised->latestUpdateInfo(QStringLiteral("win"), false));
  EXPECT_NE(errorOf(info->error).find("not initialised"), std::string::npos);
}

TEST_F(UpdateFrameworkTest, OffersTheNewestReleaseOnlyWhenItIsAnUpdate) {
  offer(programPackage());
  const auto latest = run(framework->latestUpdateInfo(QStringLiteral("win"), false));
  ASSERT_TRUE(latest->value) << errorOf(latest->error);
  ASSERT_TRUE(latest->value->has_value());
  EXPECT_EQ((*latest->value)->version, QStringLiteral("1.104.0"));
  // The feed gives a bare file name, which is resolved against the feed's address.
  EXPECT_EQ((*latest->value)->packageUrl.path(), QStringLiteral("/feed/cashier-1.104.0.pkg"));

  // The channel name becomes part of the file name: "win-v1.103.0" asks for
  // releases.win-v1.103.0.json. Its one release, 1.103.0, is older than the installed 1.103.13.
  server.route("GET", u"/feed/releases.win-v1.103.0.json")
      .answer(
          PosAnswer::json(200, test_support::feedOf({test_support::feedRelease(
                                   QStringLiteral("1.103.0"), QStringLiteral("old.pkg"), "x")})));
  const auto older = run(framework->latestUpdateInfo(QStringLiteral("win-v1.103.0"), false));
  ASSERT_TRUE(older->value);
  EXPECT_FALSE(older->value->has_value()) << "an older release is no update";
  // Same channel and same feed; the second argument alone turns the older release into an offer.
  const auto rollback = run(framework->latestUpdateInfo(QStringLiteral("win-v1.103.0"), true));
  ASSERT_TRUE(rollback->value);
  ASSERT_TRUE(rollback->value->has_value()) << "unless a downgrade is allowed";
  EXPECT_EQ((*rollback->value)->version, QStringLiteral("1.103.0"));

  const auto unsafe = run(framework->latestUpdateInfo(QStringLiteral("../win"), false));
  EXPECT_TRUE(unsafe->error) << "a channel is a plain name, never a path";
}

TEST_F(UpdateFrameworkTest, RefusesAMalformedFeed) {
  const QByteArray package = programPackage();
  const auto good =
      test_support::feedRelease(QStringLiteral("1.104.0"), QStringLiteral("p"), package);
  // Copies the good release and replaces a single field, so a refusal can come from that field
  // alone.
  const auto with = [&](const char* key, ordered_json value) {
    ordered_json release = good;
    release[key] = std::move(value);
    return release;
  };
  // The version matters because it names the install folder, as in app-1.104.0. The digests fail
  // in two ways: 64 times "z" has the length of a SHA-256 in hex but not its alphabet, and "abcd"
  // has the alphabet but not the length.
  const std::vector<std::pair<const char*, ordered_json>> cases{
      {"no releases", ordered_json::object()},
      {"a version that is a path", test_support::feedOf({with("version", "../1.104.0")})},
      {"a digest that is not hex", test_support::feedOf({with("sha256", std::string(64, 'z'))})},
      {"a short digest", test_support::feedOf({with("sha256", "abcd")})},
      {"a negative size", test_support::feedOf({with("size", -1)})},
      {"a size that is text", test_support::feedOf({with("size", "12")})},
  };
  for (const auto& [name, feed] : cases) {
    SCOPED_TRACE(name);
    server.clearRoutes();
    server.route("GET", u"/feed/releases.win.json").answer(PosAnswer::json(200, feed));
    const auto latest = run(framework->latestUpdateInfo(QStringLiteral("win"), false));
    // The word "malformed" shows that the feed was read and then refused, and that the request
    // itself did not fail.
    EXPECT_NE(errorOf(latest->error).find("malformed"), std::string::npos)
        << errorOf(latest->error);
  }
}

TEST_F(UpdateFrameworkTest, ABrokenFeedFailsTheCheckAndOffersNothing) {
  using Fault = PosAnswer::Fault;
  // The brackets of the first case balance, so its depth is the problem and not its syntax. The
  // byte 0xFF can't occur in UTF-8. The last body is 50 << 20 = 52,428,800 spaces.
  const std::vector<std::pair<const char*, PosAnswer>> cases{
      {"nested a hundred thousand levels deep",
       PosAnswer::bytes(
           200, R"({"releases":)" + QByteArray(100'000, '[') + QByteArray(100'000, ']') + "}")},
      {"cut short", PosAnswer::bytes(200, QByteArray(4000, ' ')).withFault(Fault::closeMidBody)},
      {"not UTF-8", PosAnswer::bytes(200, "{\"releases\":[\"\xff\"]}")},
      {"50 MB", PosAnswer::bytes(200, QByteArray(50 << 20, ' '))},
  };
  for (const auto& [name, answer] : cases) {
    SCOPED_TRACE(name);
    server.clearRoutes();
    server.route("GET", u"/feed/releases.win.json").answer(answer);
    const auto latest = run(framework->latestUpdateInfo(QStringLiteral("win"), false));
    // These cases may fail at different stages, so the test asks for an error and no value without
    // looking at the text.
    EXPECT_FALSE(latest->value);
    EXPECT_NE(latest->error, nullptr);
  }
}

TEST_F(UpdateFrameworkTest, DownloadsWithWholePercentsChecksAndStages) {
  QByteArray big(3 * 1024 * 1024, '\0');
  // Since 7 is odd, the bytes run through all 256 values before they repeat: i = 36 gives 252 and
  // i = 37 gives 259, stored as 3. A lost or shifted piece of the download would thus change the
  // content, which a file of zeros could hide.
  for (qsizetype i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  const QByteArray package = programPackage(big);
  offer(package);
  std::vector<int> progress;
  const auto done = run(framework->checkAndDownload(QStringLiteral("win"), false,
                                                    [&](int p) { progress.push_back(p); }));
  ASSERT_TRUE(done->value) << errorOf(done->error);
  // Asks for at least one step between 0 and 100, so reporting just the start and the end is not
  // enough.
  ASSERT_GE(progress.size(), 3U);
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 100);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // In a sorted list equal values are neighbours, so finding no equal pair means that no percent
  // was reported twice.
  EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end()), progress.end())
      << "each percent once";
  EXPECT_EQ(readFile(framework->stagedPackagePath(QStringLiteral("1.104.0"))), package);

  // Forgets the first download, so the check below sees the requests of the second run alone.
  server.clearRequests();
  const auto again = run(framework->checkAndDownload(QStringLiteral("win"), false, {}));
  ASSERT_TRUE(again->value);
  EXPECT_TRUE(server.requests("GET", u"/feed/cashier-1.104.0.pkg").empty())
      << "a kept package that passes its checks is not fetched again";
}

TEST_F(UpdateFrameworkTest, InstallsIntoANewFolderSwitchesAndRestarts) {
  offer(programPackage());
  // Taken before the update, to show below that the old version's folder stays exactly as it was.
  const auto before = snapshot(root + QStringLiteral("/app-1.103.13"));
  const auto done = run(framework->updateAndRestart(false, QStringLiteral("win")));
  ASSERT_TRUE(done->value) << errorOf(done->error);

  const QString installed = root + QStringLiteral("/app-1.104.0");
  EXPECT_EQ(readFile(installed + QStringLiteral("/cashier")), QByteArray("new program"));
  EXPECT_EQ(readFile(installed + QStringLiteral("/lib/plugins/platform.so")), QByteArray("plugin"));
  // The executable mark comes from the package entry: the program has it, the text file does not.
  EXPECT_TRUE(QFileInfo(installed + QStringLiteral("/cashier")).isExecutable());
  EXPECT_FALSE(QFileInfo(installed + QStringLiteral("/README.txt")).isExecutable());
  EXPECT_EQ(readFile(root + QStringLiteral("/current")), QByteArray("app-1.104.0\n"));
  EXPECT_EQ(snapshot(root + QStringLiteral("/app-1.103.13")), before);
  ASSERT_EQ(restarts.size(), 1U);
  EXPECT_EQ(restarts[0].first, installed + QStringLiteral("/cashier"));
  EXPECT_EQ(restarts[0].second, installed);
  // Looks for remains of unpacking. QDir::Hidden is needed to list names that begin with a dot.
  EXPECT_FALSE(QDir(root).entryList(QDir::Dirs | QDir::Hidden).join(u' ').contains(u".unpack"));
}

TEST_F(UpdateFrameworkTest, RefusesWhatItCannotCheckAndReplacesNothing) {
  const QByteArray good = programPackage();
  // `described` is what the feed claims about the package. It is separate from the bytes served,
  // so a case can let the two differ.
  const auto release = [&](const QString& address, const QByteArray& described) {
    return test_support::feedRelease(QStringLiteral("1.104.0"), address, described);
  };
  const QString name = QStringLiteral("cashier-1.104.0.pkg");
  struct Case {
    const char* name;
    QByteArray served;
    ordered_json release;
    PosAnswer::Fault fault = PosAnswer::Fault::none;
  };
  QByteArray otherBytes = good;
  // Changes a byte without changing the length, so the size still agrees and the checksum has to
  // catch it.
  otherBytes[otherBytes.size() - 1] = 'X';
  // Beside the install folder: absolute, and no other run's (another "/tmp/x" may well be there).
  const QString outside = root + QStringLiteral("-x");
  const QByteArray outsideEntry = outside.toUtf8();
  // From the entry that climbs out onwards, each release describes the very bytes served. Size and
  // checksum agree there, so the refusal has to come from the package's own content.
  const std::vector<Case> cases{
      {"plain HTTP from another host", good,
       release(QStringLiteral("http://192.0.2.10/cashier-1.104.0.pkg"), good)},
      {"a wrong checksum", otherBytes, release(name, good)},
      {"cut short", good.left(good.size() / 2), release(name, good)},
      {"closed mid-body", good, release(name, good), PosAnswer::Fault::closeMidBody},
      {"an entry that climbs out",
       test_support::updatePackage({{"cashier", "p", true}, {"../x", "escaped"}}),
       release(name, test_support::updatePackage({{"cashier", "p", true}, {"../x", "escaped"}}))},
      {"an absolute entry",
       test_support::updatePackage({{"cashier", "p", true}, {outsideEntry, "escaped"}}),
       release(name,
               test_support::updatePackage({{"cashier", "p", true}, {outsideEntry, "escaped"}}))},
      {"a package without the program", test_support::updatePackage({{"other", "p", true}}),
       release(name, test_support::updatePackage({{"other", "p", true}}))},
      {"not a package", QByteArray("PK\x03\x04 zip"), release(name, QByteArray("PK\x03\x04 zip"))},
  };
  // Taken once for the whole loop: whatever one case leaves behind fails that case and the ones
  // after it.
  const auto before = snapshot(root);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    offer(c.served, c.release);
    if (c.fault != PosAnswer::Fault::none) {
      // offer() has already set a complete answer for this address; a case with a fault sets it
      // again with the connection cut during the body.
      server.route("GET", u"/feed/cashier-1.104.0.pkg")
          .answer(PosAnswer::bytes(200, c.served).withFault(c.fault));
    }
    const auto done = run(framework->updateAndRestart(false, QStringLiteral("win")));
    EXPECT_TRUE(done->error);
    EXPECT_TRUE(restarts.empty());
    auto after = snapshot(root);
    // A package that passed its checks may be kept for the next try.
    std::erase_if(after, [](const auto& e) { return e.first.startsWith(u"packages/"); });
    EXPECT_EQ(after, before) << errorOf(done->error);
    // An entry "../x" unpacked in a folder directly under `root` would land here.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/x")));
    EXPECT_FALSE(QFileInfo::exists(outside));
  }
}

TEST_F(UpdateFrameworkTest, AFailedRestartSwitchesBack) {
  offer(programPackage());
  // Has the fixture's options except for the hook, which throws in place of recording a restart.
  auto failing = std::make_shared<UpdateFramework>(
      UpdateFramework::Options{
          root, root + QStringLiteral("/app-1.103.13"), QStringLiteral("1.103.13"),
          QStringLiteral("cashier"),
          [](const QString&, const QString&) { throw UpdateError("could not start"); }},
      std::make_shared<cashier::NetworkTransport>(timers));
  failing->initialize(QUrl(server.baseUrl().toString() + QStringLiteral("/feed/")));
  const auto done = run(failing->updateAndRestart(false, QStringLiteral("win")));
  // The hook's own error reaches the caller unchanged, even though the switch has to be undone on
  // the way.
  EXPECT_EQ(errorOf(done->error), "could not start");
  // The file names the old version again, so the next start would not pick the version that failed
  // to restart.
  EXPECT_EQ(readFile(root + QStringLiteral("/current")), QByteArray("app-1.103.13\n"));
}

TEST_F(UpdateFrameworkTest, TheAdapterDownloadsAndAppliesOnTheDefaultChannel) {
  offer(programPackage());
  VelopackAdapter adapter(framework);
  // Empty options name no channel. offer() publishes on "win" alone, so a result here means that
  // this is the default.
  const auto version = run(adapter.checkAndDownload({}));
  ASSERT_TRUE(version->value) << errorOf(version->error);
  EXPECT_EQ(*version->value, std::optional(QStringLiteral("1.104.0")));
  EXPECT_TRUE(QFileInfo::exists(framework->stagedPackagePath(QStringLiteral("1.104.0"))));

  // With the earlier requests forgotten, another fetch of the package while applying would show up
  // below.
  server.clearRequests();
  const auto applied = run(adapter.applyAndRestart({}));
  ASSERT_TRUE(applied->value) << errorOf(applied->error);
  EXPECT_EQ(restarts.size(), 1U);
  EXPECT_TRUE(server.requests("GET", u"/feed/cashier-1.104.0.pkg").empty())
      << "the kept package is installed";

  // No route exists for this channel's feed. That must come back as an error and not as "no
  // update", which would be a value holding an empty optional.
  const auto nothing = run(adapter.checkAndDownload({.channel = QStringLiteral("win-v9")}));
  EXPECT_TRUE(nothing->error) << "a channel without a feed fails";
}

}  // namespace
}  // namespace updater
