// The settings page's fiscal, open sessions, updates, about and diagnostics
// cards, in a column as the page shows them: the tax flag and the version
// overridden, the real manager approval, and the updater's states moved by
// the test through the scheduler.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoroSignal>
#include <QLabel>
#include <QVBoxLayout>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/logging/file_logging.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/utils/app_version.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/settings/presentation/page/manage_sessions_section.h"
#include "cashier/features/settings/presentation/page/settings_info_sections.h"
#include "cashier/features/settings/presentation/page/tests/maintenance_till.h"
#include "cashier/features/settings/presentation/page/updates_section.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/pos_button.h"

using namespace std::chrono_literals;
using updater::UpdatePhase;
using updater::UpdaterState;

namespace cashier {
namespace {

// Adds the five cards and lookups by object name to the base till. A test may call openCards()
// more than once: each call replaces the window and the container, so widget pointers from an
// earlier call are stale and `fiscal` means the newest card.
class MaintenanceSectionsTest : public MaintenanceTill {
 protected:
  // The five cards in the page's order, 16 apart.
  void openCards(std::vector<Override> extra = {}, std::optional<AppLocale> locale = std::nullopt,
                 DiagnosticsSection::FolderOpener opener = {}) {
    // Has to come first: it replaces the container that the cards below are made with.
    start(std::move(extra), std::move(locale));
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    fiscal = makeConsumerWidget<FiscalSection>(*container);
    column->addWidget(fiscal);
    column->addWidget(makeConsumerWidget<ManageSessionsSection>(*container));
    column->addWidget(makeConsumerWidget<UpdatesSection>(*container));
    column->addWidget(makeConsumerWidget<AboutSection>(*container));
    column->addWidget(makeConsumerWidget<DiagnosticsSection>(*container, std::move(opener)));
    column->addStretch();
    // `page` has no parent until here, where show() hands it to a route of the navigator.
    show(page);
  }

  // Both roles share the user and device ids, so a switch between them changes only the role and
  // the name.
  static core::User signedIn(core::UserRole role) {
    core::User user;
    user.id = "u1";
    user.deviceId = "d1";
    user.name = role == core::UserRole::admin ? "Zarina" : "Dilnoza";
    user.role = role;
    return user;
  }

  // Returns null for an unknown name, and the callers use the result unchecked, so the name must
  // belong to a card on the page.
  ui_kit::PosButton* posButton(const char* name) const {
    return navigator->findChild<ui_kit::PosButton*>(QString::fromUtf8(name));
  }
  bool checkSpins() const { return posButton("updates-check")->options().loading; }
  // isVisibleTo asks whether the button would show if the window did, so a hidden parent counts
  // but the window's own state does not.
  bool applyShown() const { return find("updates-apply")->isVisibleTo(window.get()); }
  // Waits until the updater's `phase` reaches the card.
  void settle(UpdatePhase phase) {
    // The scheduler changes state before the card has redrawn, hence the second wait for the loop
    // to go quiet. A timeout here leaves only this helper; the test goes on, marked as failed.
    ASSERT_TRUE(test_support::waitUntil([&] { return scheduler->state().phase == phase; }));
    test_support::waitUntilQuiet();
  }

  FiscalSection* fiscal = nullptr;
  // A member and not a local, so it still exists when TearDown destroys a container whose
  // providers may be waiting on it.
  Gate gate;
};

// Opens the page once per state of the flag: still loading, failed, false and true. The first
// three must look alike, with no card and no height.
TEST_F(MaintenanceSectionsTest, TheFiscalCardStandsOnlyOnATrueFlag) {
  Gate* pending = &gate;
  struct Case {
    const char* name;
    Override flag;
    bool shown;
  };
  const std::vector<Case> cases{
      {"pending", taxIntegrationEnabledProvider.overrideWith([pending](Ref&) -> QCoro::Task<bool> {
         // Keeps the provider loading until the gate opens at the end of the test.
         co_await qCoro(pending, &Gate::opened);
         co_return true;
       }),
       false},
      {"failed", taxIntegrationEnabledProvider.overrideWith([](Ref&) -> QCoro::Task<bool> {
         // With no co_ keyword in its body this lambda is a plain function, so the exception
         // leaves the call itself instead of being kept in a task.
         throw std::runtime_error("no tenant");
       }),
       false},
      {"false", taxIntegrationEnabledProvider.overrideWithValue(false), false},
      {"true", taxIntegrationEnabledProvider.overrideWithValue(true), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openCards({c.flag});
    // Lets the flag's answer reach the card; without the wait a card that appears late would pass
    // as hidden.
    test_support::waitUntilQuiet();
    EXPECT_EQ(fiscal->cardShown(), c.shown);
    EXPECT_EQ(fiscal->sizeHint().height() > 0, c.shown) << "a box of no size while hidden";
    if (c.shown) {
      EXPECT_EQ(label("fiscal-text"),
                QStringLiteral("MXIK and fiscal integration are enabled. Settings are managed on "
                               "the server."));
    }
  }
  // The window still holds the last case, the true flag, so the picture has the fiscal card in it.
  test_support::saveScreenshot(*window, "settings_maintenance_fiscal");
  // The pending case's read ends too: a test leaves nothing waiting at its end.
  gate.open();
}

TEST_F(MaintenanceSectionsTest, AnAdministratorGoesStraightToTheSessionsAndAnyoneElseIsAsked) {
  openCards({taxIntegrationEnabledProvider.overrideWithValue(false)});
  auto& users = container->read(currentUserProvider.notifier());

  // An administrator first: the tap leads to the sessions screen with no approval between. The
  // page of cards is one route, so a size of 2 means one screen was opened over it.
  users.setUser(signedIn(core::UserRole::admin));
  tap("sessions-manage");
  ASSERT_TRUE(test_support::waitUntil([&] { return navigator->routes().size() == 2; }));
  EXPECT_EQ(top()->objectName(), QStringLiteral("ManageSessionsScreen"));
  // The opening transition ends before the pop, so that the two do not overlap.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  navigator->pop();
  ASSERT_TRUE(test_support::waitUntil([&] { return navigator->routes().size() == 1; }));

  // The same page and button again; only the signed-in user has changed.
  users.setUser(signedIn(core::UserRole::cashier));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  tap("sessions-manage");
  ASSERT_TRUE(test_support::waitUntil([&] { return find("manager-approval-modal") != nullptr; }));
  EXPECT_EQ(label("approval-title"), QStringLiteral("Close anyway?"));
  EXPECT_EQ(label("approval-message"),
            QStringLiteral("Force-close open sessions on other terminals"));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  test_support::saveScreenshot(*window, "settings_maintenance_sessions_approval");
  tap("approval-cancel");
  // The modal's removal is awaited first and the quiet loop after it, so a screen opened late by
  // the refusal would still be counted below.
  ASSERT_TRUE(test_support::waitUntil([&] { return find("manager-approval-modal") == nullptr; }));
  test_support::waitUntilQuiet();
  EXPECT_EQ(navigator->routes().size(), 1u) << "a refused approval opens nothing";
}

// Calls updateStatusText directly, with no window or container, so a phase needs only a state
// value.
TEST_F(MaintenanceSectionsTest, TheStatusLineNamesEachPhaseOfTheUpdater) {
  struct Case {
    std::optional<UpdaterState> state;
    const char* english;
    const char* uzbek;
  };
  // No state yet reads the same as an idle one. A ready state without a version keeps the text up
  // to the colon and space, and an error's own message is left out of the line.
  const std::vector<Case> cases{
      {std::nullopt, "Up to date", "Yangilanish yo'q"},
      {UpdaterState{}, "Up to date", "Yangilanish yo'q"},
      {UpdaterState{.phase = UpdatePhase::checking}, "Checking...", "Tekshirilmoqda..."},
      {UpdaterState{.phase = UpdatePhase::downloading, .progressPercent = 40}, "Downloading... 40%",
       "Yuklab olinmoqda... 40%"},
      {UpdaterState{.phase = UpdatePhase::readyToApply, .version = QStringLiteral("1.104.0")},
       "New version ready: 1.104.0", "Yangi versiya tayyor: 1.104.0"},
      {UpdaterState{.phase = UpdatePhase::readyToApply, .progressPercent = 100},
       "New version ready: ", "Yangi versiya tayyor: "},
      {UpdaterState{.phase = UpdatePhase::error, .error = QStringLiteral("timeout")},
       "Check failed", "Tekshirib bo'lmadi"},
  };
  const AppLocalizationsEn english;
  const AppLocalizationsUz uzbek;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(updateStatusText(english, c.state), QString::fromUtf8(c.english));
    EXPECT_EQ(updateStatusText(uzbek, c.state), QString::fromUtf8(c.uzbek));
  }
}

// Takes one card through a whole round: idle, checking, downloading at 40%, ready, then an install
// that fails. The steps depend on each other, as each starts from the phase the one before left.
TEST_F(MaintenanceSectionsTest, TheUpdatesCardFollowsTheUpdaterThroughACheck) {
  openCards({taxIntegrationEnabledProvider.overrideWithValue(true)});
  // Saves a picture per step, so "idle" becomes settings_maintenance_updates_idle.
  const auto phase = [&](const char* name) {
    SCOPED_TRACE(name);
    test_support::saveScreenshot(*window, std::string("settings_maintenance_updates_") + name);
  };
  EXPECT_EQ(label("updates-status"), QStringLiteral("Up to date"));
  EXPECT_FALSE(applyShown());
  EXPECT_FALSE(checkSpins());
  phase("idle");

  tap("updates-check");
  // The fake holds its checks, so the phase stays at checking until the test reports progress or
  // finishes the check.
  settle(UpdatePhase::checking);
  EXPECT_EQ(label("updates-status"), QStringLiteral("Checking..."));
  EXPECT_TRUE(checkSpins());
  EXPECT_FALSE(applyShown());
  phase("checking");
  tap("updates-check");
  // Gives a wrongly accepted press time to reach the fake before the checks are counted.
  test_support::waitUntilQuiet();
  EXPECT_EQ(check->checks.size(), 1u) << "a spinning check takes no press";

  // `progress` is the callback the scheduler handed over when the check began, so it can be called
  // only after the first tap.
  progress(40);
  settle(UpdatePhase::downloading);
  EXPECT_EQ(label("updates-status"), QStringLiteral("Downloading... 40%"));
  EXPECT_TRUE(checkSpins());
  EXPECT_FALSE(applyShown());
  phase("downloading");

  // The answer is set before the check is finished; nullopt then means it ended without an error,
  // where a string would be the reason of a failure.
  check->checkAnswer = QStringLiteral("1.104.0");
  check->finishCheck(std::nullopt);
  settle(UpdatePhase::readyToApply);
  EXPECT_EQ(label("updates-status"), QStringLiteral("New version ready: 1.104.0"));
  EXPECT_TRUE(applyShown());
  EXPECT_FALSE(checkSpins()) << "the updater itself ignores the press now";
  phase("ready");
  // The button no longer spins, so this press gets past it; the scheduler must start no second
  // check and must keep the ready phase.
  tap("updates-check");
  test_support::waitUntilQuiet();
  EXPECT_EQ(check->checks.size(), 1u);
  EXPECT_EQ(scheduler->state().phase, UpdatePhase::readyToApply);

  // The install: no downgrade, the default channel; a failure says so.
  port->applyFailure = QStringLiteral("locked file");
  tap("updates-apply");
  ASSERT_TRUE(test_support::waitUntil([&] { return !messageBar().isEmpty(); }));
  EXPECT_EQ(messageBar(),
            QStringLiteral("Could not install the update — reinstall the app via Setup"));
  ASSERT_EQ(port->applies.size(), 1u);
  EXPECT_EQ(port->applies[0].channel, std::nullopt);
  EXPECT_FALSE(port->applies[0].allowDowngrade);
  // The failure is told in the message bar only; the card still names the version that is ready.
  EXPECT_EQ(label("updates-status"), QStringLiteral("New version ready: 1.104.0"));
  phase("apply_failed");
}

TEST_F(MaintenanceSectionsTest, TheCardsFollowTheSettingsScaleOnceUnderTheHolder) {
  openCards({taxIntegrationEnabledProvider.overrideWithValue(true)});
  // Looks the widgets up on each call, so the wait below also holds if a card replaces them when
  // the scale changes.
  const auto sizes = [&] {
    return std::vector<qreal>{
        qreal(navigator->findChild<QLabel*>(QStringLiteral("updates-status"))->font().pixelSize()),
        qreal(navigator->findChild<QLabel*>(QStringLiteral("fiscal-text"))->font().pixelSize()),
        qreal(navigator->findChild<QLabel*>(QStringLiteral("about-version"))->font().pixelSize()),
        posButton("updates-check")->options().height,
        posButton("sessions-manage")->options().fontSize,
    };
  };
  // The window's own size sets a scale as well; the user's choice multiplies it.
  const auto expected = [](qreal scale) {
    // Text is rounded to whole pixels and the button sizes are not: at a scale of 1.2 the text is
    // 15.6, so 16, while the height is 67.2 and the font size 19.2.
    const qreal text = qRound(13 * scale);
    return std::vector<qreal>{text, text, text, 56 * scale, 16 * scale};
  };
  // Read from the holder and not assumed to be 1, because the window's size has a part in it.
  const qreal before = ps(navigator).globalScale;
  EXPECT_EQ(sizes(), expected(before));
  updateSettings(navigator, [](const PosSettings& stored) {
    // The stored settings are const, so a copy is changed and the other choices stay as they were.
    PosSettings larger = stored;
    larger.userScale = 1.2;
    return larger;
  });
  ASSERT_TRUE(test_support::waitUntil([&] { return sizes() == expected(before * 1.2); }))
      << sizes()[0] << " " << sizes()[3];
  // The new size must not cost the version label its monospace family.
  EXPECT_EQ(find("about-version")->font().family(), QStringLiteral("monospace"));
}

// Ends a check with an error and looks in both places that could tell of it: the status line has a
// general text and the message bar stays empty.
TEST_F(MaintenanceSectionsTest, AFailedCheckShowsOnlyInTheStatusLine) {
  openCards({taxIntegrationEnabledProvider.overrideWithValue(false)},
            AppLocale{"ru", std::nullopt});
  tap("updates-check");
  settle(UpdatePhase::checking);
  // The reason is a string here, which moves the scheduler to the error phase; its wording does
  // not appear in the label.
  check->finishCheck(QStringLiteral("timeout"));
  settle(UpdatePhase::error);
  EXPECT_EQ(label("updates-status"), QStringLiteral("Не удалось проверить"));
  EXPECT_FALSE(checkSpins());
  EXPECT_FALSE(applyShown());
  EXPECT_TRUE(messageBar().isEmpty());
  test_support::saveScreenshot(*window, "settings_maintenance_updates_error_ru");

  // The list of versions still opens after a failed check.
  tap("updates-versions");
  ASSERT_TRUE(test_support::waitUntil([&] { return navigator->routes().size() == 2; }));
  EXPECT_EQ(top()->objectName(), QStringLiteral("VersionsScreen"));
}

TEST_F(MaintenanceSectionsTest, TheVersionReadsAnEllipsisUntilItIsKnown) {
  Gate* known = &gate;
  openCards({taxIntegrationEnabledProvider.overrideWithValue(false),
             currentAppVersionProvider.overrideWith([known](Ref&) -> QCoro::Task<QString> {
               // Until the gate opens the version is unknown, and the label has to show the
               // ellipsis.
               co_await qCoro(known, &Gate::opened);
               co_return QStringLiteral("1.103.13");
             })},
            AppLocale{"uz", "Cyrl"});
  test_support::waitUntilQuiet();
  EXPECT_EQ(label("about-version"), QStringLiteral("…"));
  EXPECT_EQ(label("about-product"), QStringLiteral("Ravelt POS — Кассир"));
  EXPECT_EQ(find("about-version")->font().family(), QStringLiteral("monospace"));
  // Resumes the waiting provider; the label on the page already open must change without the page
  // being made again.
  gate.open();
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return label("about-version") == QStringLiteral("1.103.13"); }));
  test_support::saveScreenshot(*window, "settings_maintenance_about_uz_cyrl");

  // A second page, now in the default language, whose version can't be read: it shows the same
  // ellipsis as one still loading. This lambda too throws from the call itself.
  openCards({taxIntegrationEnabledProvider.overrideWithValue(false),
             currentAppVersionProvider.overrideWith(
                 [](Ref&) -> QCoro::Task<QString> { throw std::runtime_error("unreadable"); })});
  test_support::waitUntilQuiet();
  EXPECT_EQ(label("about-version"), QStringLiteral("…"));
  EXPECT_EQ(label("about-product"), QStringLiteral("Ravelt POS — Cashier"));
}

TEST_F(MaintenanceSectionsTest, TheLogsRowOpensTheFolderItShowedWhenThePageWasMade) {
  int opened = 0;
  // Counts the taps in place of opening a folder, so the test sees that the row reached its
  // opener.
  const auto opener = [&opened]() -> QCoro::Task<> {
    ++opened;
    co_return;
  };
  openCards({taxIntegrationEnabledProvider.overrideWithValue(false)}, std::nullopt, opener);
  // No log folder is installed yet, so the path is a dash, but the tap still runs the opener.
  EXPECT_EQ(label("diagnostics-logs-path"), QStringLiteral("—"));
  tap("diagnostics-open-logs");
  EXPECT_EQ(opened, 1) << "without a folder the opener itself does nothing";

  test_support::TempDir support;
  // Blocks until logging is installed, because the folder's path is asked for on the next line.
  QCoro::waitFor(installFileLogging(support.path(), clock));
  const std::optional<std::filesystem::path> folder = logsFolderPath();
  ASSERT_TRUE(folder);
  openCards({taxIntegrationEnabledProvider.overrideWithValue(false)}, std::nullopt, opener);
  // Logging ends before the label is checked, which shows that the card keeps the path it read
  // when made and does not ask again.
  uninstallFileLogging();
  EXPECT_EQ(label("diagnostics-logs-path"), QString::fromStdString(folder->string()))
      << "the path as it was when the page was made";
  tap("diagnostics-open-logs");
  // One tap on each of the two pages, counted by the same opener.
  EXPECT_EQ(opened, 2);
  test_support::saveScreenshot(*window, "settings_maintenance_diagnostics");
}

}  // namespace
}  // namespace cashier
