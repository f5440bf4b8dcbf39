// The versions page over the release list of the POS-server double and a fake
// update framework: the list in the service's order, its failures, and the
// switch to a release on its own channel.
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QLabel>
#include <chrono>
#include <string>
#include <vector>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/settings/presentation/page/tests/maintenance_till.h"
#include "cashier/features/settings/presentation/page/versions_screen.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;
using test_support::PosAnswer;

namespace cashier {
namespace {

// A list of releases with nothing but their versions, as the service writes
// it; the versions need no escaping.
PosAnswer releases(std::initializer_list<const char*> versions) {
  // The list is longer than 1 only once an entry follows the bracket, so the comma goes between
  // entries and not before the first. No versions give [], and "1.104.0" with "1.103.13" gives
  // [{"version":"1.104.0"},{"version":"1.103.13"}].
  std::string list = "[";
  for (const char* v : versions) {
    if (list.size() > 1) list += ",";
    list += std::string(R"({"version":")") + v + R"("})";
  }
  return PosAnswer::jsonText(200, list + "]");
}

// The helpers find widgets by object name below `screen`, which is null until open() has run, so
// open() comes first in every test. A test may call open() again: `screen` then points to the new
// page.
class VersionsScreenTest : public MaintenanceTill {
 protected:
  // The page over the list the double answers, once it has left its spinner.
  VersionsScreen* open(const PosAnswer& answer, std::optional<AppLocale> locale = std::nullopt) {
    // A test may open the page several times with different answers; clearing first leaves the new
    // route as the only one.
    server.clearRoutes();
    server.route("GET", kVersionsPath).answer(answer);
    start({}, std::move(locale));
    screen = makeConsumerWidget<VersionsScreen>(*container);
    show(screen);
    // The spinner's page is hidden as soon as the stack turns to the error or the list, so this
    // wait ends for a failed load as well. It is an EXPECT because gtest's ASSERT macros need a
    // function that returns void.
    EXPECT_TRUE(test_support::waitUntil([&] {
      auto* loading = find("versions_loading");
      return loading != nullptr && !loading->isVisible();
    }));
    return screen;
  }

  std::vector<QWidget*> rows() const {
    std::vector<QWidget*> found;
    // Rows are named from 0 without gaps, so the first name that is not found marks the end of the
    // list.
    for (int i = 0;; ++i) {
      auto* row = screen->findChild<QWidget*>(QStringLiteral("version_row_") + QString::number(i));
      if (row == nullptr) return found;
      found.push_back(row);
    }
  }
  QAbstractButton* switchOf(int row) const {
    return rows().at(row)->findChild<QAbstractButton*>(QStringLiteral("version_switch"));
  }
  std::vector<bool> enabled() const {
    std::vector<bool> states;
    for (QWidget* row : rows()) {
      states.push_back(
          row->findChild<QAbstractButton*>(QStringLiteral("version_switch"))->isEnabled());
    }
    return states;
  }
  QWidget* dialog() const { return find("confirm-dialog"); }
  // Taps row `row`'s switch and waits for the question.
  void ask(int row) {
    // The first wait lets the page settle before the tap, the second lets the dialog settle before
    // a caller clicks in it. A failed ASSERT in between leaves only this helper, not the test.
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    tap(switchOf(row));
    ASSERT_TRUE(test_support::waitUntil([&] { return dialog() != nullptr; }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
  }
  void answer(const char* key) {
    tap(key);
    ASSERT_TRUE(test_support::waitUntil([&] { return dialog() == nullptr; }));
  }

  // Borrowed: the page goes with `window`, so this must not be used after window.reset().
  VersionsScreen* screen = nullptr;
};

TEST_F(VersionsScreenTest, ListsTheReleasesInTheServicesOrderWithTheirDatesAndNotes) {
  // The versions are in neither ascending nor descending order, by number or by text, so any
  // sorting would show. The rows cover a date with notes, empty notes without a date, and a date
  // with an offset and no notes field.
  open(PosAnswer::jsonText(200,
                           R"([{"version":"1.103.9","publishedAt":"2025-03-01T12:00:00Z",)"
                           R"("notesMd":"**Fixes**\n- printing"},)"
                           R"({"version":"1.104.0","notesMd":""},)"
                           R"({"version":"1.103.13","publishedAt":"2025-02-14T09:30:00+05:00"}])"));
  EXPECT_EQ(label("versions_title"), QStringLiteral("App versions"));
  const auto shown = rows();
  ASSERT_EQ(shown.size(), 3u);
  struct Row {
    QString version;
    QString date;   // empty: no date shown
    QString notes;  // empty: no notes line
  };
  const std::vector<Row> expected{
      {QStringLiteral("v1.103.9"), QStringLiteral("2025-03-01"),
       QStringLiteral("**Fixes**\n- printing")},
      {QStringLiteral("v1.104.0"), {}, {}},
      {QStringLiteral("v1.103.13"), QStringLiteral("2025-02-14"), {}},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    // A label that was not made gives a null QString, which compares equal to the empty strings in
    // the table.
    const auto text = [&](const char* key) {
      auto* found = shown[i]->findChild<QLabel*>(QString::fromUtf8(key));
      return found ? found->text() : QString();
    };
    EXPECT_EQ(text("version_label"), expected[i].version);
    EXPECT_EQ(text("version_date"), expected[i].date);
    EXPECT_EQ(text("version_notes"), expected[i].notes);
    auto* notes = shown[i]->findChild<QLabel*>(QStringLiteral("version_notes"));
    if (notes) {
      EXPECT_EQ(notes->textFormat(), Qt::PlainText) << "Markdown is shown as it is";
    }
    EXPECT_TRUE(switchOf(static_cast<int>(i))->isEnabled());
  }
  // Counted before the page is opened again below, since that opening sends a request of its own.
  EXPECT_EQ(server.requests().size(), 1u) << "asked once per opening";
  test_support::saveScreenshot(*window, "settings_versions_page");

  // The body is [], a valid list: the page must turn to its list with no rows and not to the
  // error.
  open(releases({}));
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(find("versions_list")->isVisible()) << "an empty list is an empty page";
  EXPECT_FALSE(find("versions_error")->isVisible());
}

TEST_F(VersionsScreenTest, EveryFailureOfTheListReadsTheSame) {
  // Only the first is a failure by its status. The other four come with a 2xx status and have to
  // be told from a list by their body.
  const std::vector<std::pair<const char*, PosAnswer>> failures{
      {"a server error", PosAnswer::jsonText(500, R"({"detail":"down"})")},
      {"an empty body", PosAnswer::bytes(200, {})},
      {"no content", PosAnswer::bytes(204, {})},
      {"not a list", PosAnswer::jsonText(200, R"({"versions":[{"version":"1.104.0"}]})")},
      {"not JSON", PosAnswer::bytes(200, "<html>", "text/html")},
  };
  for (const auto& [name, failure] : failures) {
    SCOPED_TRACE(name);
    open(failure, AppLocale{"uz", std::nullopt});
    EXPECT_TRUE(find("versions_error")->isVisible());
    EXPECT_EQ(label("versions_error_text"), QStringLiteral("Versiyalarni yuklab bo'lmadi"));
    EXPECT_TRUE(rows().empty());
  }
  test_support::saveScreenshot(*window, "settings_versions_failed_uz");
}

TEST_F(VersionsScreenTest, ASwitchDownloadsAndRestartsOnTheReleasesOwnChannel) {
  port->checkAnswer = QStringLiteral("1.103.13");
  open(releases({"1.104.0", "1.103.13"}));

  // Cancelled, then dismissed by a tap outside: nothing happens.
  ask(1);
  EXPECT_EQ(label("confirm-dialog-title"), QStringLiteral("Switch version"));
  EXPECT_EQ(label("confirm-dialog-body"),
            QStringLiteral("Switch to version 1.103.13? The app will restart."));
  EXPECT_EQ(button("confirm-dialog-cancel")->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(button("confirm-dialog-confirm")->text(), QStringLiteral("Switch"));
  answer("confirm-dialog-cancel");
  ask(1);
  // The dialog's parent covers the area around it, so a click 5 pixels from its corner lands
  // outside the dialog. Cancel and this click both leave rollbackTo() without a yes.
  QWidget* barrier = dialog()->parentWidget();
  QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog() == nullptr; }));
  test_support::waitUntilQuiet();
  EXPECT_TRUE(port->checks.empty());
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true}));

  // The running version is asked for like any other.
  ask(1);
  answer("confirm-dialog-confirm");
  ASSERT_TRUE(test_support::waitUntil([&] { return port->applies.size() == 1; }));
  // Version 1.103.13 must become channel win-v1.103.13 in the check and in the apply alike, and
  // both must allow a downgrade.
  ASSERT_EQ(port->checks.size(), 1u);
  EXPECT_EQ(port->checks[0].channel, QStringLiteral("win-v1.103.13"));
  EXPECT_TRUE(port->checks[0].allowDowngrade);
  EXPECT_EQ(port->applies[0].channel, QStringLiteral("win-v1.103.13"));
  EXPECT_TRUE(port->applies[0].allowDowngrade);
  // The apply is recorded while the switch still runs; the page stops being busy only when the
  // coroutine has resumed.
  ASSERT_TRUE(test_support::waitUntil([&] { return !screen->busy(); }));
  EXPECT_TRUE(messageBar().isEmpty());

  // A channel without a release ends the switch without a word.
  port->checkAnswer.reset();
  ask(0);
  answer("confirm-dialog-confirm");
  // Both conditions are needed: the page may not be busy yet just after the answer, and the second
  // check is recorded before the switch has ended.
  ASSERT_TRUE(test_support::waitUntil([&] { return port->checks.size() == 2 && !screen->busy(); }));
  EXPECT_EQ(port->checks[1].channel, QStringLiteral("win-v1.104.0"));
  // The one apply is still that of the first switch.
  EXPECT_EQ(port->applies.size(), 1u);
  test_support::waitUntilQuiet();
  EXPECT_TRUE(messageBar().isEmpty());
}

TEST_F(VersionsScreenTest, EveryButtonWaitsWhileASwitchRunsAndAFailureSaysSo) {
  // Held checks stay pending until finishCheck(), which gives the test time to look at the page
  // while it is busy.
  port->holdChecks = true;
  open(releases({"1.104.0", "1.103.13", "1.103.9"}));
  struct Case {
    const char* name;
    std::optional<QString> checkFailure;  // else the download succeeds
    std::optional<QString> applyFailure;
  };
  // Each case sets one of the two failures, so the first stops at the download and the second gets
  // past it and stops at the install.
  const std::vector<Case> cases{
      {"the download fails", QStringLiteral("network down"), std::nullopt},
      {"the install fails", std::nullopt, QStringLiteral("disk full")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the bar left by the first case would end the second case's wait for a message
    // at once.
    navigator->messageBars().hideCurrent();
    port->checkAnswer = QStringLiteral("1.103.9");
    port->applyFailure = c.applyFailure;
    // The port keeps its checks across the cases, so the new one is counted from here: from 0 to
    // 1, then from 1 to 2.
    const size_t before = port->checks.size();
    ask(2);
    answer("confirm-dialog-confirm");
    ASSERT_TRUE(test_support::waitUntil([&] { return port->checks.size() == before + 1; }));
    EXPECT_TRUE(screen->busy());
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
    test_support::saveScreenshot(*window, "settings_versions_switching");
    port->finishCheck(c.checkFailure);
    ASSERT_TRUE(test_support::waitUntil([&] { return !messageBar().isEmpty(); }));
    EXPECT_EQ(messageBar(), QStringLiteral("Could not switch version"));
    // No wait is needed: rollbackTo() shows the bar and frees the buttons without suspending in
    // between.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
  }
  // The apply counted here is the second case's, which is recorded although it fails.
  EXPECT_EQ(port->applies.size(), 1u) << "no install after a failed download";
}

TEST_F(VersionsScreenTest, TheUzbekQuestionStartsWithTheBareVersion) {
  // The question is a text before the version, the version and a text after it. In Uzbek nothing
  // comes before the version, while Russian has words on both sides.
  const std::vector<std::pair<AppLocale, const char*>> questions{
      {AppLocale{"uz", std::nullopt}, "1.103.9 versiyasiga o'tilsinmi? Ilova qayta ishga tushadi."},
      {AppLocale{"uz", "Cyrl"}, "1.103.9 версиясига ўтилсинми? Илова қайта ишга тушади."},
      {AppLocale{"ru", std::nullopt},
       "Переключиться на версию 1.103.9? Приложение перезапустится."},
  };
  for (const auto& [locale, question] : questions) {
    SCOPED_TRACE(question);
    open(releases({"1.103.9"}), locale);
    ask(0);
    EXPECT_EQ(label("confirm-dialog-body"), QString::fromUtf8(question));
    // Uzbek without a script is the Latin one; the Cyrillic locale has the same language code and
    // is told apart by its script.
    if (locale.languageCode == "uz" && !locale.scriptCode) {
      EXPECT_EQ(label("versions_title"), QStringLiteral("Ilova versiyalari"));
      EXPECT_EQ(switchOf(0)->text(), QStringLiteral("Shu versiyaga o'tish"));
      test_support::saveScreenshot(*window, "settings_versions_question_uz");
    }
    answer("confirm-dialog-cancel");
  }
  EXPECT_TRUE(port->checks.empty());
}

TEST_F(VersionsScreenTest, AVersionThatCannotNameAChannelIsNeverOffered) {
  // The first two versions are still listed, but their switches are off because they do not pass
  // isChannelSafeVersion().
  open(releases({"../x", "1.2; rm", "1.104.0"}));
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true}));
  for (int row : {0, 1}) {
    tap(switchOf(row));
    // A dialog would open only some time after the tap, so its absence means something only once
    // the loop is quiet.
    test_support::waitUntilQuiet();
    EXPECT_EQ(dialog(), nullptr);
  }
  EXPECT_TRUE(port->checks.empty());
  test_support::saveScreenshot(*window, "settings_versions_unsafe");
}

TEST_F(VersionsScreenTest, LeavingThePageLetsTheSwitchRunToTheRestart) {
  port->holdChecks = true;
  port->checkAnswer = QStringLiteral("1.103.9");
  open(releases({"1.103.9"}));
  ask(0);
  answer("confirm-dialog-confirm");
  // The switch must have reached the port before the window goes, or there would be nothing left
  // to run on.
  ASSERT_TRUE(test_support::waitUntil([&] { return port->checks.size() == 1; }));
  // The page itself is the navigator's first route here: it goes with the window.
  window.reset();
  port->finishCheck(std::nullopt);
  // switchRelease() holds the port and the channel itself, so the finished download is followed by
  // the apply although the page is gone.
  ASSERT_TRUE(test_support::waitUntil([&] { return port->applies.size() == 1; }));
  EXPECT_EQ(port->applies[0].channel, QStringLiteral("win-v1.103.9"));
}

}  // namespace
}  // namespace cashier
