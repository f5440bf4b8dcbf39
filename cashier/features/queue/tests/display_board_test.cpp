// The customer display board's address, and its launcher over a saved server
// link: what it offers without an address, the theme toggle, the copy and
// the three answers of the browser.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/queue/domain/display_board_url.h"
#include "cashier/features/queue/presentation/display_launcher_sheet.h"
#include "cashier/features/queue/tests/queue_screen_fixture.h"
#include "core/utils/logger.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_color_tokens.h"

namespace cashier {
namespace {

using core::QueueKind;

// Has no slash at the end, because the tails given to boardAt() begin with one.
constexpr const char* kBase = "http://127.0.0.1:8080";

// Appended rather than added: g++ 12 takes a chain of string temporaries for
// an overflow in the build with warnings as errors.
std::string boardAt(const char* tail) {
  std::string url(kBase);
  url.append(tail);
  return url;
}

// Walks a table of the address rules: no kind becomes queue=all, the light theme adds a parameter,
// and min and max appear only when they differ from 2.4 and 24. A base that is not http or https
// with a host must give no address at all.
TEST(DisplayBoardUrl, BuildsTheBoardsAddressFromTheLinkAndTheLook) {
  struct Case {
    const char* name;
    std::string base;
    std::optional<QueueKind> kind;
    bool light;
    double max;
    double min;
    std::optional<std::string> url;
  };
  const std::string all = boardAt("/display?queue=all");
  const Case cases[] = {
      {"defaults", kBase, std::nullopt, false, 24, 2.4, all},
      {"light, 3 and 30 for dine-in", kBase, QueueKind::dineIn, true, 30, 3,
       boardAt("/display?queue=dineIn&theme=light&min=3&max=30")},
      {"fractions as written", kBase, QueueKind::takeaway, false, 24.5, 2.25,
       boardAt("/display?queue=takeaway&min=2.25&max=24.5")},
      {"exactly 24 adds nothing", kBase, QueueKind::delivery, false, 24, 6.5,
       boardAt("/display?queue=delivery&min=6.5")},
      {"spaces and three slashes", "  http://127.0.0.1:8080///  ", std::nullopt, false, 24, 2.4,
       all},
      {"https with a path", "https://127.0.0.1/branch/", std::nullopt, false, 24, 2.4,
       "https://127.0.0.1/branch/display?queue=all"},
      {"spaces only", "   ", std::nullopt, false, 24, 2.4, std::nullopt},
      {"slashes only", "///", std::nullopt, false, 24, 2.4, std::nullopt},
      {"a file", "file:///etc", std::nullopt, false, 24, 2.4, std::nullopt},
      {"a custom scheme", "intent://x", std::nullopt, false, 24, 2.4, std::nullopt},
      {"demo mode", "demo://local", std::nullopt, false, 24, 2.4, std::nullopt},
      {"no host", "http://", std::nullopt, false, 24, 2.4, std::nullopt},
  };
  for (const Case& c : cases) {
    // Names the row in a failure; with EXPECT_EQ below, one failing row does not keep the others
    // from running.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(displayBoardUrl(c.base, c.kind, c.light, c.max, c.min), c.url);
  }
}

class DisplayLauncherTest : public QueueScreenTest {
 protected:
  // Reads the address from the label, so the tests check what the user sees and not the sheet's
  // own value. The label has to exist, as the result of findChild is used unchecked.
  QString urlRow(DisplayLauncherSheet* sheet) {
    return sheet->findChild<QLabel*>(QStringLiteral("board-url"))->text();
  }
};

TEST_F(DisplayLauncherTest, WithoutAServerAddressItSaysSoAndOffersNothing) {
  for (const char* base : {"", "   ", "file:///etc", "intent://x", "demo://local"}) {
    SCOPED_TRACE(base);
    // The empty base saves nothing, so it has to stay first in the list: after another row it
    // would run with that row's link.
    if (*base != '\0') saveLink(base);
    DisplayLauncherSheet* sheet = openLauncher();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->address());
    auto* line = sheet->findChild<QLabel*>(QStringLiteral("board-no-address"));
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), QStringLiteral("Server not found — no board address"));
    for (const char* key :
         {"open-board-all", "open-board-dineIn", "copy-board-url", "board-theme-toggle"}) {
      // The controls must exist and be hidden, not be left out, since isVisible() is called on
      // whatever findChild returns.
      EXPECT_FALSE(sheet->findChild<QWidget*>(QLatin1String(key))->isVisible()) << key;
    }
    // Each row closes its sheet, so the next one opens a new sheet over the link it has just
    // saved.
    navigator->pop();
    settle();
  }
  // Checked once after all rows, as not one of them may have reached the browser.
  EXPECT_TRUE(opener.urls.empty());
}

TEST_F(DisplayLauncherTest, TheThemeToggleChangesTheAddressAtOnceAndCopyLeavesItOnTheClipboard) {
  // The saved link ends in a slash, yet the address expected below has just one before "display".
  saveLink(boardAt("/"));
  DisplayLauncherSheet* sheet = openLauncher();
  ASSERT_NE(sheet, nullptr);
  const QString all = QString::fromLatin1(kBase) + QStringLiteral("/display?queue=all");
  EXPECT_EQ(urlRow(sheet), all);
  tapKey(sheet, "board-theme-light");
  // The stored setting and the shown address are both checked after the tap, so a toggle that
  // changed only one of them would fail.
  EXPECT_TRUE(stored().queueBoardLightTheme);
  EXPECT_EQ(urlRow(sheet), all + QStringLiteral("&theme=light"));
  test_support::saveScreenshot(window, "display_launcher_light_en");

  tapKey(sheet, "copy-board-url");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), all + QStringLiteral("&theme=light"));
  // The clipboard is read straight after the tap, but the notice may come later and is waited for.
  ASSERT_TRUE(test_support::waitUntil([&] { return !bar().isEmpty(); }));
  EXPECT_EQ(bar(), QStringLiteral("Address copied"));

  tapKey(sheet, "board-theme-dark");
  EXPECT_FALSE(stored().queueBoardLightTheme);
  // Dark is the default and adds no parameter, so the address has to return to exactly its first
  // form.
  EXPECT_EQ(urlRow(sheet), all);
  // Takes the copy notice down first, so that it does not show in the picture.
  navigator->messageBars().hideCurrent();
  settle();
  test_support::saveScreenshot(window, "display_launcher_dark_en");
}

TEST_F(DisplayLauncherTest, EachButtonOpensItsQueueAndABrowserThatFailsIsReported) {
  saveLink(kBase);
  // Both sizes differ from their defaults, so every address expected below has to carry min and
  // max.
  change([](PosSettings& c) {
    c.queueBoardMinSize = 3;
    c.queueBoardMaxSize = 30;
  });
  DisplayLauncherSheet* sheet = openLauncher();
  ASSERT_NE(sheet, nullptr);
  const std::string dineIn = boardAt("/display?queue=dineIn&min=3&max=30");
  // One row for each answer of the browser. In the row that throws, warning and message end in ":
  // " because the error's own text follows there; that text is checked separately below.
  struct Case {
    const char* name;
    RecordingOpener::Answer answer;
    const char* button;
    std::string url;
    std::string warning;  // empty: none
    QString message;      // empty: none
  };
  const Case cases[] = {
      {"opened",
       RecordingOpener::Answer::opened,
       "open-board-takeaway",
       boardAt("/display?queue=takeaway&min=3&max=30"),
       "",
       {}},
      {"refused", RecordingOpener::Answer::refused, "open-board-dineIn", dineIn,
       "tablo ochilmadi (opener false qaytardi) url|" + dineIn,
       QStringLiteral("Browser did not open")},
      {"throws", RecordingOpener::Answer::throws, "open-board-dineIn", dineIn,
       "tablo ochilmadi url|" + dineIn + ": ", QStringLiteral("Browser did not open: ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each row, so the counts of 0 and 1 refer to this tap alone; clearing the
    // opener's list does the same for the addresses.
    core::ScopedLogCapture logs;
    opener.answer = c.answer;
    opener.urls.clear();
    tapKey(sheet, c.button);
    ASSERT_EQ(opener.urls.size(), 1U);
    EXPECT_EQ(opener.urls.front().toStdString(), c.url);
    if (c.warning.empty()) {
      // Success is silent: neither a warning nor a notice. The row ends here, as the checks below
      // need a notice to look at.
      EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.queue.display"), 0U);
      EXPECT_EQ(bar(), QString());
      continue;
    }
    EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.queue.display", c.warning), 1U);
    ASSERT_TRUE(test_support::waitUntil([&] { return !bar().isEmpty(); }));
    EXPECT_TRUE(bar().startsWith(c.message)) << bar().toStdString();
    // Only a thrown error brings a text of its own, which has to reach the log message, the
    // record's error field and the notice.
    if (c.answer == RecordingOpener::Answer::throws) {
      const auto records = logs.records();
      ASSERT_FALSE(records.empty());
      // Takes the last record, so the warning has to be the final thing logged by the tap.
      const core::LogRecord& record = records.back();
      EXPECT_NE(record.message.find("no handler for the address"), std::string::npos);
      EXPECT_NE(record.error.find("no handler for the address"), std::string::npos);
      EXPECT_FALSE(record.stackTrace.empty());
      EXPECT_TRUE(bar().contains(QStringLiteral("no handler for the address")));
      // Longer than an ordinary notice's four seconds.
      timers->advance(std::chrono::seconds(6));
      settle();
      EXPECT_TRUE(bar().contains(QStringLiteral("no handler for the address")));
    }
    // A notice left standing would satisfy the next row's wait at once, before that row's own had
    // come.
    navigator->messageBars().hideCurrent();
    settle();
  }
  EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("open-board-all")), nullptr)
      << "the sheet stays open";
}

}  // namespace
}  // namespace cashier
