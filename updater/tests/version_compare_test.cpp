// The version rules that decide whether a release is an update.
#include <gtest/gtest.h>

#include <vector>

#include "updater/version_compare.h"

namespace updater {
namespace {

TEST(VersionCompare, TellsWhetherACandidateIsNewer) {
  struct Case {
    const char* candidate;
    const char* current;
    bool newer;
  };
  const std::vector<Case> cases{
      {"1.103.14", "1.103.13", true},
      {"1.104", "1.103.13", true},
      {"1.103.13", "1.103.14", false},
      {"1.10", "1.9", true},
      {"1.9", "1.10", false},
      {"1.103", "1.103.0", false},
      {"1.103.0", "1.103", false},
      {"1.103.0.1", "1.103", true},
      {"1.103.13", "1.103.13", false},
      {"01.2", "1.1", true},
      {"1.01", "1.1", false},
      {" 1.2.1 ", "1.2", true},
      {"2.0.0-beta", "2.0.0", false},
      {"2.0.0+5", "2.0.0", false},
      {"2.0.0", "2.0.0-beta", false},
      {"2.0.0", "2.0.0+5", false},
      {"2.0.1-rc.1+7", "2.0.0", true},
      // 25 digits: past every integer type.
      {"1.9999999999999999999999999", "1.9999999999999999999999998", true},
      {"1.9999999999999999999999998", "1.9999999999999999999999999", false},
      {"1.10000000000000000000000000", "1.9999999999999999999999999", true},
      {"1.00000000000000000000000009", "1.9", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.candidate) + " against " + c.current);
    EXPECT_EQ(isNewerVersion(QString::fromUtf8(c.candidate), QString::fromUtf8(c.current)),
              c.newer);
  }
}

// Each text is tried on both sides. Against 0.0.1 even a small version would win, and 99.0 would
// beat nearly any, so false both times shows that the text takes no part in the ordering.
TEST(VersionCompare, ATextWithoutNumbersIsNeverNewerNorOlder) {
  for (const char* text : {"v1.2", "1..2", "1.2.", "", "+5", "-1", "1.2a", ".1", "1. 2", "1,2"}) {
    SCOPED_TRACE(text);
    const QString version = QString::fromUtf8(text);
    EXPECT_FALSE(isNewerVersion(version, QStringLiteral("0.0.1")));
    EXPECT_FALSE(isNewerVersion(QStringLiteral("99.0"), version));
  }
}

TEST(VersionCompare, TheLatestOfAListKeepsTheFirstOfEqualsAndNeverTakesANonVersion) {
  struct Case {
    const char* name;
    std::vector<const char*> versions;
    // Empty only for an empty list. A list holding a non-version still has a latest.
    std::optional<const char*> latest;
  };
  // A later entry replaces the kept one only if it is newer. That explains the last row: 1.3 and
  // 9.9 are not newer than "latest", which is no version, so the first entry stays.
  const std::vector<Case> cases{
      {"empty", {}, std::nullopt},
      {"answer order does not matter", {"1.2", "1.10", "1.9"}, "1.10"},
      {"equal versions keep the first", {"1.2.0", "1.2", "1.1"}, "1.2.0"},
      {"suffixes are ignored", {"2.0.0", "2.0.0+9"}, "2.0.0"},
      {"a non-version is never taken", {"1.2", "latest", "1.3"}, "1.3"},
      {"a non-version that comes first stays", {"latest", "1.3", "9.9"}, "latest"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ReleaseVersion> releases;
    for (const char* v : c.versions) releases.push_back({QString::fromUtf8(v), {}, {}});
    const auto latest = latestVersion(releases);
    // Must be an ASSERT, since the expected value is dereferenced below.
    ASSERT_EQ(latest.has_value(), c.latest.has_value());
    if (latest) {
      EXPECT_EQ(*latest, QString::fromUtf8(*c.latest));
    }
  }
}

TEST(VersionCompare, TheRollbackChannelNamesTheVersion) {
  EXPECT_EQ(rollbackChannel(QStringLiteral("1.2.3")), QStringLiteral("win-v1.2.3"));
}

TEST(VersionCompare, OnlyPlainVersionsMayNameAChannel) {
  struct Case {
    const char* version;
    bool safe;
  };
  // One suffix is allowed, after either - or +, and it may not be empty: "1.2-" and "1.2-beta+5"
  // fail. The row with the line feed matters because a $ in a regular expression also matches just
  // before a final line feed.
  const std::vector<Case> cases{
      {"1.103.13", true},    {"2", true},         {"1.2.3-beta.1", true}, {"1.2.3+build-7", true},
      {"../x", false},       {"1.2; rm", false},  {"1.2 3", false},       {"", false},
      {"1.2.3\n", false},    {"1.2/../3", false}, {"v1.2", false},        {"1.2-", false},
      {"1.2-beta+5", false}, {"1.2-ä", false},    {"-1.2", false},        {"1..2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(isChannelSafeVersion(QString::fromUtf8(c.version)), c.safe);
  }
}

}  // namespace
}  // namespace updater
