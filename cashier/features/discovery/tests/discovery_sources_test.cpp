// How each source turns into a server, and the pure rules behind it.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QHostAddress>

#include "cashier/features/discovery/data/discovery_service.h"
#include "cashier/features/discovery/data/udp_discovery_probe.h"
#include "test_support/fine_logs.h"

namespace cashier {
namespace {

using Txt = std::map<std::string, std::optional<std::string>>;

// Builds address lists from text, IPv4 or IPv6, and keeps the order given, which the address rules
// depend on.
std::vector<QHostAddress> addresses(std::initializer_list<const char*> texts) {
  std::vector<QHostAddress> out;
  for (const char* t : texts) out.emplace_back(QString::fromLatin1(t));
  return out;
}

TEST(BroadcastTargets, LimitedBroadcastThenEachSlash24OnceInOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> local;
    std::vector<std::string> targets;
  };
  const std::vector<Case> cases{
      {"the example",
       {"192.168.1.23", "10.0.0.5", "192.168.1.40"},
       {"255.255.255.255", "192.168.1.255", "10.0.0.255"}},
      {"no IPv4 interface", {}, {"255.255.255.255"}},
      {"a /16 interface still gets its /24", {"172.16.4.9"}, {"255.255.255.255", "172.16.4.255"}},
      {"texts that are not four numbers",
       {"fe80::1", "10.0.0", "a.b.c.d", "1.2.3.4.5"},
       {"255.255.255.255"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UdpDiscoveryProbe::broadcastTargets(c.local), c.targets);
  }
}

TEST(LocalAddresses, OnlyIpv4ThatIsNeitherLoopbackNorLinkLocal) {
  QList<QHostAddress> listed;
  // Two of the seven survive, in their listed order. 2001:db8::7 is neither loopback nor
  // link-local and is dropped just for being IPv6.
  for (const auto& a : addresses({"127.0.0.1", "192.168.1.23", "169.254.1.5", "::1", "fe80::1",
                                  "2001:db8::7", "10.0.0.5"})) {
    listed.push_back(a);
  }
  EXPECT_EQ(UdpDiscoveryProbe::usableIpv4Addresses(listed),
            (std::vector<std::string>{"192.168.1.23", "10.0.0.5"}));
}

TEST(ChooseBestAddress, PrefersUsableIpv4ThenUsableThenAnyIpv4ThenTheFirst) {
  struct Case {
    const char* name;
    // No list and an empty list are separate inputs, and both must give no address.
    std::optional<std::vector<QHostAddress>> list;
    std::optional<const char*> chosen;
  };
  const std::vector<Case> cases{
      {"no list", std::nullopt, std::nullopt},
      {"an empty list", std::vector<QHostAddress>{}, std::nullopt},
      {"usable IPv4 behind others", addresses({"fe80::1", "2001:db8::5", "192.168.1.9"}),
       "192.168.1.9"},
      {"only a usable IPv6", addresses({"127.0.0.1", "2001:db8::5"}), "2001:db8::5"},
      {"only loopback and link-local", addresses({"127.0.0.1", "169.254.1.5"}), "127.0.0.1"},
      {"link-local IPv6 before link-local IPv4", addresses({"fe80::1", "169.254.1.5"}),
       "169.254.1.5"},
      {"nothing usable and no IPv4", addresses({"::1", "fe80::1"}), "::1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto chosen = DiscoveryService::chooseBestAddress(c.list);
    // Stops the test on a mismatch, so that the comparison below can read both values once chosen
    // is set.
    ASSERT_EQ(chosen.has_value(), c.chosen.has_value());
    if (chosen) {
      EXPECT_EQ(*chosen, QHostAddress(QString::fromLatin1(*c.chosen)));
    }
  }
}

TEST(ManualEntry, TrimsBlanksAndEveryTrailingSlash) {
  struct Case {
    const char* typed;
    std::optional<std::string> branch;
    DiscoveredServer server;
  };
  // A no-break space and a tab are trimmed like ordinary blanks, and all three slashes go in the
  // first row. A typed address names no device, so the id is "unknown", the one the connection
  // repair refuses to match on. The server's name is the host without the port, and the branch is
  // passed through as given.
  const std::vector<Case> cases{
      {"  http://192.168.1.5:8080///  ",
       std::nullopt,
       {"http://192.168.1.5:8080", "unknown", std::nullopt, "192.168.1.5"}},
      {"https://pos.example:8443/",
       "b-7",
       {"https://pos.example:8443", "unknown", "b-7", "pos.example"}},
      {"\u00a0http://10.0.0.2\t",
       std::nullopt,
       {"http://10.0.0.2", "unknown", std::nullopt, "10.0.0.2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(DiscoveryService::manual(c.typed, c.branch), c.server);
  }
}

TEST(QrPayload, ReadsAnHttpServerAndNothingElse) {
  const std::vector<std::pair<const char*, std::optional<DiscoveredServer>>> cases{
      {R"({"url":"http://10.0.0.2:8080/","deviceId":"srv-1","branchId":"b-1","x":1})",
       DiscoveredServer{"http://10.0.0.2:8080/", "srv-1", "b-1", "10.0.0.2"}},
      {R"({"url":"https://pos.local","deviceId":"srv-1","branchId":null})",
       DiscoveredServer{"https://pos.local", "srv-1", std::nullopt, "pos.local"}},
      {"not json", std::nullopt},
      {R"(["http://10.0.0.2","srv-1"])", std::nullopt},
      {R"({"url":"http://10.0.0.2"})", std::nullopt},
      {R"({"url":"","deviceId":"srv-1"})", std::nullopt},
      {R"({"url":"http://10.0.0.2","deviceId":""})", std::nullopt},
      {R"({"url":"http://10.0.0.2","deviceId":7})", std::nullopt},
      {R"({"url":"http://10.0.0.2","deviceId":"srv-1","branchId":5})", std::nullopt},
      {R"({"url":"file:///etc/passwd","deviceId":"srv-1"})", std::nullopt},
      {R"({"url":"javascript:x","deviceId":"srv-1"})", std::nullopt},
      {R"({"url":"ftp://10.0.0.2","deviceId":"srv-1"})", std::nullopt},
      {R"({"url":"http://","deviceId":"srv-1"})", std::nullopt},
      {R"({"url":"/api","deviceId":"srv-1"})", std::nullopt},
  };
  for (const auto& [text, server] : cases) {
    SCOPED_TRACE(text);
    // A bad payload gives an empty result and no exception, whether it is not JSON at all or only
    // has a wrong field.
    EXPECT_EQ(DiscoveryService::parseQrPayload(text), server);
  }
}

using UdpAnswerParsing = test_support::FineLogs;

TEST_F(UdpAnswerParsing, KeepsTheBaseUrlAsSentAndNamesTheServerByItsHost) {
  const auto server = UdpDiscoveryProbe::_parseResponse(
      R"({"baseUrl":"http://192.168.1.9:8080/","deviceId":"srv-1","branchId":"b-1","v":2})");
  // The trailing slash stays and the extra key "v" is ignored.
  EXPECT_EQ(server, (DiscoveredServer{"http://192.168.1.9:8080/", "srv-1", "b-1", "192.168.1.9"}));
  // The URL keeps the brackets that an IPv6 host needs there, while the name drops them: [fe80::1]
  // becomes fe80::1.
  EXPECT_EQ(UdpDiscoveryProbe::_parseResponse(
                R"({"baseUrl":"http://[fe80::1]:8080","deviceId":"srv-2","branchId":null})"),
            (DiscoveredServer{"http://[fe80::1]:8080", "srv-2", std::nullopt, "fe80::1"}));
  // A good answer leaves no line, so a failure line in the log points to a bad one.
  EXPECT_EQ(log.records().size(), 0U);
}

TEST_F(UdpAnswerParsing, DropsEveryBadAnswerWithItsFineLine) {
  const std::vector<std::pair<const char*, std::string>> cases{
      {"a JSON array", R"(["http://10.0.0.2","srv-1"])"},
      {"a numeric deviceId", R"({"baseUrl":"http://10.0.0.2","deviceId":5})"},
      {"no deviceId", R"({"baseUrl":"http://10.0.0.2"})"},
      {"an empty baseUrl", R"({"baseUrl":"","deviceId":"srv-1"})"},
      {"an empty deviceId", R"({"baseUrl":"http://10.0.0.2","deviceId":""})"},
      {"a branchId of 5", R"({"baseUrl":"http://10.0.0.2","deviceId":"srv-1","branchId":5})"},
      {"invalid UTF-8", "{\"baseUrl\":\"http://10.0.0.2\",\"deviceId\":\"srv-\xff\"}"},
      {"60 KB of junk", std::string(60 * 1024, '\x07')},
      {"a file URL", R"({"baseUrl":"file:///etc/passwd","deviceId":"srv-1"})"},
      {"a script URL", R"({"baseUrl":"javascript:x","deviceId":"srv-1"})"},
      {"a URL without a host", R"({"baseUrl":"http:///api","deviceId":"srv-1"})"},
      {"a relative URL", R"({"baseUrl":"10.0.0.2:8080","deviceId":"srv-1"})"},
  };
  for (const auto& [name, payload] : cases) {
    SCOPED_TRACE(name);
    // The log collects lines over the whole table, so each case is measured against the count
    // before it. Exactly one more line means the answer was neither dropped silently nor reported
    // twice.
    const size_t before =
        log.count(core::LogLevel::fine, "cashier.udp_discovery", "udp response parse failed: ");
    EXPECT_EQ(UdpDiscoveryProbe::_parseResponse(payload), std::nullopt);
    EXPECT_EQ(
        log.count(core::LogLevel::fine, "cashier.udp_discovery", "udp response parse failed: "),
        before + 1);
  }
}

TEST(DecodeTxt, KeepsValuedStrictUtf8Entries) {
  EXPECT_TRUE(DiscoveryService::_decodeTxt(std::nullopt).empty());
  // Entries are judged one by one: "flag" has no value and "bad" is not valid UTF-8, so those two
  // go and the other three stay. An empty value is still a value and is kept, which leaves it to
  // the caller to refuse an empty deviceId.
  const Txt txt{{"deviceId", "srv-1"},
                {"flag", std::nullopt},
                {"bad", std::string("\xff\xfe", 2)},
                {"name", "Филиал"},
                {"empty", ""}};
  EXPECT_EQ(DiscoveryService::_decodeTxt(txt),
            (std::map<std::string, std::string>{
                {"deviceId", "srv-1"}, {"name", "Филиал"}, {"empty", ""}}));
}

using BrowsedServices = test_support::FineLogs;

TEST_F(BrowsedServices, BecomeServersAtTheirBestAddress) {
  const Txt full{{"deviceId", "srv-1"}, {"branchId", "b-1"}};
  const Txt idOnly{{"deviceId", "srv-1"}};
  struct Case {
    const char* name;
    BrowsedService service;
    std::optional<DiscoveredServer> server;
  };
  // An IPv6 address is put in brackets in the URL, as its colons could not be told from the one
  // before the port. Without a service name the chosen address serves as the name. A loopback
  // address is still used when there is no better one. Port 0 is treated like a port not yet
  // known, and neither gives a server.
  const std::vector<Case> cases{
      {"resolved",
       {"Branch", 8080, full, addresses({"192.168.1.9"})},
       DiscoveredServer{"http://192.168.1.9:8080", "srv-1", "b-1", "Branch"}},
      {"without a name",
       {"", 8080, idOnly, addresses({"192.168.1.9"})},
       DiscoveredServer{"http://192.168.1.9:8080", "srv-1", std::nullopt, "192.168.1.9"}},
      {"only loopback and link-local",
       {"Branch", 8080, idOnly, addresses({"127.0.0.1", "169.254.1.5"})},
       DiscoveredServer{"http://127.0.0.1:8080", "srv-1", std::nullopt, "Branch"}},
      {"only IPv6",
       {"Branch", 8080, idOnly, addresses({"2001:db8::5"})},
       DiscoveredServer{"http://[2001:db8::5]:8080", "srv-1", std::nullopt, "Branch"}},
      {"port 0", {"Branch", 0, idOnly, addresses({"192.168.1.9"})}, std::nullopt},
      {"no port yet", {"Branch", std::nullopt, idOnly, addresses({"192.168.1.9"})}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DiscoveryService::_serviceToDiscovered(c.service), c.server);
  }
  // Checked after the whole table, so it covers the servers that were built as well as the two
  // that were skipped.
  EXPECT_EQ(log.records().size(), 0U) << "a service without a port is skipped silently";
}

TEST_F(BrowsedServices, WithoutAddressOrDeviceIdAreSkippedWithTheirLine) {
  struct Case {
    BrowsedService service;
    const char* line;
  };
  // B has no TXT record at all, C has a deviceId that is not valid UTF-8 and is lost in decoding,
  // and D has an empty one that survives decoding. All three end with the same line, because none
  // leaves an id to recognise the server by.
  const std::vector<Case> cases{
      {{"A", 8080, Txt{{"deviceId", "srv-1"}}, std::nullopt},
       "Service A has no resolved address — skip"},
      {{"B", 8080, std::nullopt, addresses({"192.168.1.9"})},
       "Service B has no deviceId TXT — skip"},
      {{"C", 8080, Txt{{"deviceId", std::string("\xc3\x28", 2)}}, addresses({"192.168.1.9"})},
       "Service C has no deviceId TXT — skip"},
      {{"D", 8080, Txt{{"deviceId", ""}}, addresses({"192.168.1.9"})},
       "Service D has no deviceId TXT — skip"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(DiscoveryService::_serviceToDiscovered(c.service), std::nullopt);
    // Calling back() on an empty list is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(log.records().empty());
    // The log grows from case to case, so the last record is the one to read. The service name in
    // the text keeps a line left by an earlier case from passing for this one.
    EXPECT_EQ(log.records().back().message, c.line);
    EXPECT_EQ(log.records().back().level, core::LogLevel::fine);
    EXPECT_EQ(log.records().back().loggerName, "cashier.discovery");
  }
}

}  // namespace
}  // namespace cashier
