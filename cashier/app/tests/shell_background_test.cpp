// What the shell keeps running and the events it turns into notices or shift
// updates: pushed by the server double's WebSocket, or by the till's own
// printer and order lists.
#include <gtest/gtest.h>

#include <QLabel>
#include <chrono>
#include <memory>
#include <string>

#include "cashier/app/app_shell.h"
#include "cashier/app/tests/shell_events.h"
#include "cashier/app/tests/shell_till.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/ws/ws_connection_state.h"
#include "cashier/features/shifts/application/shift_watchdog.h"
#include "cashier/l10n/app_locale.h"
#include "core/utils/logger.h"
#include "test_support/quiet_loop.h"
#include "test_support/recording_queue_announcer.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_color_tokens.h"

namespace cashier {
namespace {

using core::UserRole;

constexpr const char* kDisplayId = "cfd-7";
// Notices name a job by its first eight characters, so this id must appear as "#job-4f1c". It is
// longer than eight so that the shortening shows.
const std::string kLocalJob = "job-4f1c2a9e-77";

// The bar on screen and its text, or empty.
QString barText(ShellTill& till) {
  // An empty result stands for both no bar and a bar without a label; the waits below take it to
  // mean that nothing is on screen.
  QWidget* bar = till.navigator.messageBars().current();
  auto* label = bar ? bar->findChild<QLabel*>() : nullptr;
  return label ? label->text() : QString();
}

// Lets the till's socket open (its first attempt is due at once).
void openSocket(ShellTill& till) {
  till.timers->advance(std::chrono::milliseconds(0));
  // The double counts connections since the start of the test rather than the open ones: the test
  // that reconnects waits for 2 after the first was aborted.
  ASSERT_TRUE(till.server.waitForWsConnections(1));
}

// Pushes `type` with the JSON text `payload` (none when empty) once the till's
// socket is up.
void push(ShellTill& till, const char* type, const std::string& payload = "") {
  // The event can only travel over an open socket, so the connection comes first. Settling
  // afterwards lets the till act on the event before the caller looks at the result.
  openSocket(till);
  pushWsEvent(till.server, type, payload);
  till.settle();
}

TEST(ShellBackground, DeviceEventsAreLoggedAndShownForTwoSeconds) {
  struct Case {
    const char* name;
    const char* type;
    std::string payload;
    const char* notice;
    const char* logLine;
  };
  // The notice cuts the id to eight characters while the log keeps it whole; "tab-2" is shorter
  // and stays as it is. A missing role drops the "kds · " part from the notice but leaves an empty
  // "role=" in the log, and a missing id becomes "?" in both.
  const Case cases[] = {
      {"a kitchen screen", "device.connected",
       R"({"deviceId":"0c8f2b7e-1d34-4a5b-9c6d-7e8f9a0b1c2d","role":"kds"})",
       "🟢 kds · 0c8f2b7e connected",
       "device.connected deviceId=0c8f2b7e-1d34-4a5b-9c6d-7e8f9a0b1c2d role=kds"},
      {"without a role", "device.disconnected", R"({"deviceId":"tab-2"})", "⚪ tab-2 disconnected",
       "device.disconnected deviceId=tab-2 role="},
      {"without a payload", "device.connected", "", "🟢 ? connected",
       "device.connected deviceId=? role="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Created before the till, so it is already capturing when the event arrives, and anew for
    // each case, so that the count of 1 below covers a single event.
    core::ScopedLogCapture log;
    ShellTill till;
    push(till, c.type, c.payload);
    ASSERT_TRUE(test_support::waitUntil([&] { return !barText(till).isEmpty(); }))
        << "shown on the sign-in screen too";
    EXPECT_EQ(barText(till), QString::fromUtf8(c.notice));
    EXPECT_EQ(log.count(core::LogLevel::info, "cashier.ws.devices", c.logLine), 1u);
    // Two checks bracket the two seconds in virtual time: at 1900 ms the bar must still be up, and
    // 200 ms later, at 2100 ms, it must go. Neither depends on the exact tick at which it closes.
    till.timers->advance(std::chrono::milliseconds(1900));
    till.settle();
    EXPECT_FALSE(barText(till).isEmpty());
    till.timers->advance(std::chrono::milliseconds(200));
    ASSERT_TRUE(test_support::waitUntil([&] { return barText(till).isEmpty(); }));
  }
}

TEST(ShellBackground, PrintResultsOfThisTillsJobsAreShownInTheLeftHalfOrAcrossAPhone) {
  struct Case {
    const char* name;
    QSize window;
    std::string payload;
    const char* notice;  // none: nothing shows
    bool red;
  };
  // A result is shown when its job is one this till's print service issued; any other id is passed
  // over. A payload without a status counts as a failure, and a failure without an error text
  // reads "unknown error".
  const Case cases[] = {
      {"another till's job",
       {1000, 800},
       R"({"status":"completed","jobId":"job-elsewhere"})",
       nullptr,
       false},
      {"printed",
       {1000, 800},
       R"({"status":"completed","jobId":")" + kLocalJob + R"("})",
       "🖨️ Printed (#job-4f1c)",
       false},
      {"failed",
       {1000, 800},
       R"({"status":"failed","jobId":")" + kLocalJob + R"(","error":"paper out"})",
       "Print error (#job-4f1c): paper out",
       true},
      {"failed without a reason",
       {390, 844},
       R"({"status":"failed","jobId":")" + kLocalJob + R"("})",
       "Print error (#job-4f1c): unknown error",
       true},
      {"without a status",
       {1000, 800},
       R"({"jobId":")" + kLocalJob + R"("})",
       "Print error (#job-4f1c): unknown error",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fake print service knows kLocalJob as its own. Without this override the till could not
    // tell its job from "job-elsewhere".
    ShellTill till({.window = c.window, .overrides = {printServiceIssuing(kLocalJob)}});
    push(till, "print.status", c.payload);
    if (c.notice == nullptr) {
      // push has already let the till settle, so a missing bar means the event was passed over
      // rather than still being on its way.
      EXPECT_EQ(till.navigator.messageBars().current(), nullptr);
      continue;
    }
    ASSERT_TRUE(test_support::waitUntil([&] { return !barText(till).isEmpty(); }));
    EXPECT_EQ(barText(till), QString::fromUtf8(c.notice));
    QWidget* bar = till.navigator.messageBars().current();
    const QRect at = bar->geometry();
    // From 768 pixels on, the bar keeps to the left half: in a window 1000 wide its right edge may
    // reach 1000 / 2 - 16 = 484. The phone case is 390 wide, and there the bar leaves 12 pixels on
    // both sides, so it spans 12 to 377. The extra -1 is there because QRect::right() is the last
    // pixel inside the rectangle.
    if (c.window.width() >= 768) {
      EXPECT_LE(at.right(), c.window.width() / 2 - 16) << "the left half";
    } else {
      EXPECT_EQ(at.left(), 12);
      EXPECT_EQ(c.window.width() - 1 - at.right(), 12);
    }
    // Reads one pixel of the painted bar, near the left edge at mid height, to get its fill.
    // Comparing the match with c.red checks both directions: failures must have the danger colour
    // and a printed job must not.
    const QColor painted = bar->grab().toImage().pixelColor(4, bar->height() / 2);
    EXPECT_EQ(painted == ui_kit::AppColors::of(&till.navigator).danger, c.red);
  }
}

TEST(ShellBackground, TheLocalPrintersResultsAreShownLikeTheServers) {
  // Declared before the till, so it is destroyed after it: the override keeps a bare pointer to
  // this feed's stream controller.
  LocalPrintFeed failures;
  ShellTill till({.overrides = {printServiceIssuing(kLocalJob), failures.override()}});
  till.settle();
  // Nothing is pushed over the server's socket in this test, so the bar can come only from the
  // local feed. Despite the provider's name, a completed result goes through it too and gets the
  // same text as the server's.
  failures.add(R"({"status":"completed","jobId":")" + kLocalJob + R"("})");
  ASSERT_TRUE(test_support::waitUntil([&] { return !barText(till).isEmpty(); }));
  EXPECT_EQ(barText(till), QStringLiteral("🖨️ Printed (#job-4f1c)"));
}

TEST(ShellBackground, WatchdogNoticesShowForSixSecondsAndAreCleared) {
  struct Case {
    ShiftWatchdogNotice notice;
    const char* text;
  };
  const Case cases[] = {
      {ShiftWatchdogNotice::shiftClosed,
       "The shift is closed — the sale was not recorded. The cart is kept: open a shift and "
       "continue."},
      {ShiftWatchdogNotice::shiftResumed,
       "Continuing the earlier shift S-s1 (open since 03.05.2025). Close it when you finish "
       "work."},
      {ShiftWatchdogNotice::dataReset, "The administrator reset the data. Please sign in again."},
      {ShiftWatchdogNotice::branchChanged,
       "The server was switched to another branch. The shift and cart were cleared. Please sign "
       "in again."},
  };
  // One till serves all the cases, which works because each pass ends with the notice cleared and
  // the bar gone. The next text can then not be mistaken for the previous one.
  ShellTill till;
  // The resumed notice names a shift and its opening day, so there has to be a current shift
  // before that case runs.
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    setWatchdogNotice(till, c.notice);
    till.settle();
    EXPECT_EQ(barText(till), QString::fromUtf8(c.text));
    // The notice is cleared as soon as it is shown, not when the bar closes: the bar is still on
    // screen at this point.
    EXPECT_FALSE(watchdogNotice(till));
    // As with the device events, the limit is bracketed: still visible after 5900 ms, gone after
    // 6100 ms.
    till.timers->advance(std::chrono::milliseconds(5900));
    till.settle();
    EXPECT_FALSE(barText(till).isEmpty());
    till.timers->advance(std::chrono::milliseconds(200));
    ASSERT_TRUE(test_support::waitUntil([&] { return barText(till).isEmpty(); }));
  }

  // Without a navigator there is nobody to show it to: still cleared.
  delete till.shell;
  // The new shell is built straight on the till's container, outside any navigator, so it has no
  // message bars above it to use.
  till.shell = makeConsumerWidget<AppShell>(*till.container);
  setWatchdogNotice(till, ShiftWatchdogNotice::dataReset);
  till.settle();
  EXPECT_FALSE(watchdogNotice(till));
  delete till.shell;
  // The pointer is reset because the shell it named has just been deleted, and the till lives on
  // until the end of the test.
  till.shell = nullptr;
}

TEST(ShellBackground, TheWatchdogsResumedShiftNoticeInEachLanguage) {
  struct Case {
    AppLocale locale;
    const char* text;
  };
  // The second member of a locale is the script: Uzbek without one gives the Latin text, with
  // "Cyrl" the Cyrillic one. The date keeps the form 03.05.2025 in all three.
  const Case cases[] = {
      {{"ru", std::nullopt},
       "Продолжается ранее открытая смена S-s1 (открыта с 03.05.2025). Закройте её, когда "
       "закончите работу."},
      {{"uz", std::nullopt},
       "Avval ochilgan S-s1 smena davom etmoqda (03.05.2025dan beri ochiq). Ishni tugatgach uni "
       "yoping."},
      {{"uz", "Cyrl"},
       "Аввал очилган S-s1 смена давом этмоқда (03.05.2025дан бери очиқ). Ишни тугатгач уни "
       "ёпинг."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.languageCode);
    ShellTill till;
    setLocale(till, c.locale);
    // Set before the notice, whose text takes the shift's "S-s1" and opening date from it. Nobody
    // is signed in here, so the notice does not depend on a user.
    setCurrentShift(till, openShift("s1", "u1"));
    setWatchdogNotice(till, ShiftWatchdogNotice::shiftResumed);
    till.settle();
    EXPECT_EQ(barText(till), QString::fromUtf8(c.text));
  }
}

TEST(ShellBackground, ACashMovementOfTheCurrentShiftRefreshesItsTotals) {
  struct Case {
    const char* name;
    std::string payload;
    bool refreshes;
  };
  // A refresh needs a movement object whose cashierSessionId is the current shift's id. A string
  // in place of the object, or no payload at all, must be ignored without a request.
  const Case cases[] = {
      {"of this shift", R"({"movement":{"cashierSessionId":"s1","amount":5000}})", true},
      {"of another shift", R"({"movement":{"cashierSessionId":"s9"}})", false},
      {"not a map", R"({"movement":"s1"})", false},
      {"without a payload", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShellTill till;
    till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
    core::Shift counted = openShift("s1", "u1");
    counted.totalSales = 125000;
    // Served after the till has entered with a total of 0, so 125000 can appear only if the till
    // asks the server again. It also shows that the total is the server's own figure, not 0 plus
    // the event's 5000.
    till.serveSessions({counted});
    const auto asked = [&] {
      return till.server.requests("GET", QStringLiteral("/api/v1/pos/sessions/active")).size();
    };
    // A baseline instead of an expected 0, since entering the till may already have asked for the
    // active sessions.
    const size_t before = asked();
    push(till, "cash_movement.recorded", c.payload);
    if (c.refreshes) {
      // Waits for the total and not for the request, because the shift changes only once the
      // answer has come back.
      ASSERT_TRUE(test_support::waitUntil([&] { return till.readShift()->totalSales == 125000; }));
    } else {
      // Gives a wrongly sent request one more chance to reach the double before the count is
      // compared.
      till.settle();
      EXPECT_EQ(asked(), before);
      EXPECT_EQ(till.readShift()->totalSales, 0);
    }
  }
}

TEST(ShellBackground, ASessionClosedElsewhereTurnsTheTillToShiftClosedAtOnce) {
  core::Shift closed = openShift("s1", "u1");
  closed.status = core::ShiftStatus::closed;
  core::Shift otherClosed = openShift("s9", "u2");
  otherClosed.status = core::ShiftStatus::closed;
  struct Case {
    const char* name;
    const char* type;
    std::string payload;
    bool closes;
  };
  // Three things must hold for the till to close its shift: the event is session.closed, the
  // session it carries can be read as a shift, and that shift has the current id and is closed.
  // Each case after the first breaks one of them; a bare {"id":"s1"} fails because it is not a
  // complete shift.
  const Case cases[] = {
      {"this shift", "session.closed", R"({"session":)" + shiftText(closed) + "}", true},
      {"another shift", "session.closed", R"({"session":)" + shiftText(otherClosed) + "}", false},
      {"still open", "session.closed", R"({"session":)" + shiftText(openShift("s1", "u1")) + "}",
       false},
      {"unreadable", "session.closed", R"({"session":{"id":"s1"}})", false},
      {"without a payload", "session.closed", "", false},
      {"deleted, the watchdog's", "session.deleted",
       R"({"sessionId":"s1","session":)" + shiftText(closed) + "}", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShellTill till;
    till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
    push(till, c.type, c.payload);
    EXPECT_EQ(till.readShift()->status,
              c.closes ? core::ShiftStatus::closed : core::ShiftStatus::open);
    EXPECT_EQ(labelText(till.shell->content(), "shift-restriction-title"),
              c.closes ? QStringLiteral("Shift closed") : QStringLiteral("<none>"));
  }
}

// Orders are the till's own unless a source is given. The chime cases pass an outside source to
// make an order count as an arrival.
core::Order order(std::string id, core::OrderStatus status,
                  core::OrderSource source = core::OrderSource::own) {
  core::Order o;
  o.id = std::move(id);
  o.status = status;
  o.source = source;
  return o;
}

TEST(ShellBackground, TheFirstListOfActiveOrdersOnlyPrimesTheAnnouncementsAndTheChime) {
  using core::OrderSource;
  using core::OrderStatus;
  struct Case {
    const char* name;
    std::string serviceMode;
    std::vector<std::string> announced;
  };
  // Orders that become ready are announced in fast-food mode only, while the chime for arrivals
  // rings in both modes.
  const Case cases[] = {
      {"fastfood", "fastfood", {"O2"}},
      {"restaurant", "restaurant", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ActiveOrdersFeed orders;
    auto announcer = std::make_shared<test_support::RecordingQueueAnnouncer>();
    // The override counts through a reference to this variable, so it is declared before the till
    // and outlives it.
    int chimes = 0;
    ShellTill till({.serviceMode = c.serviceMode,
                    .overrides = {
                        orders.override(),
                        queueAnnouncerOf(announcer),
                        chimeCounting(chimes),
                    }});
    till.settle();
    // The first list already holds a ready order and an outside one. Without priming, a till that
    // starts in the middle of the day would announce and ring for orders that had long been there.
    orders.add(
        core::List<core::Order>({order("o1", OrderStatus::ready),
                                 order("p1", OrderStatus::confirmed, OrderSource::telegram)}));
    till.settle();
    EXPECT_TRUE(announcer->announced.empty());
    EXPECT_EQ(chimes, 0);

    // The second list repeats o1 and p1 and adds o2 and p2. Only the added ones may count, which
    // gives one announcement, "O2", and one ring; a till that did not remember the first list
    // would repeat o1 and p1.
    orders.add(
        core::List<core::Order>({order("o1", OrderStatus::ready), order("o2", OrderStatus::ready),
                                 order("p1", OrderStatus::confirmed, OrderSource::telegram),
                                 order("p2", OrderStatus::confirmed, OrderSource::yandexEats)}));
    till.settle();
    EXPECT_EQ(announcer->announced, c.announced);  // the tickets of their ids
    EXPECT_EQ(chimes, 1);
  }
}

TEST(ShellBackground, TheQueueScreensAudioSwitchSilencesTheAnnouncements) {
  using core::OrderStatus;
  // Holds the preferences this till is given. It comes first so that the folder is removed after
  // the till that uses it is gone.
  test_support::TempDir dir;
  ActiveOrdersFeed orders;
  auto announcer = std::make_shared<test_support::RecordingQueueAnnouncer>();
  int chimes = 0;
  ShellTill till(
      {.serviceMode = "fastfood",
       .overrides = {orders.override(), queueAnnouncerOf(announcer), chimeCounting(chimes),
                     preferencesProvider.overrideWithValue(std::make_shared<Preferences>(
                         std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; })))},
       .settingsHolder = true});
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  // This list primes the announcer with o1 not yet ready. The next one has the same order ready,
  // so the announcement comes from the change of status and not from a new id.
  orders.add(core::List<core::Order>({order("o1", OrderStatus::preparing)}));
  till.settle();
  orders.add(core::List<core::Order>({order("o1", OrderStatus::ready)}));
  till.settle();
  ASSERT_EQ(announcer->announced.size(), 1U) << "spoken while the audio is on";
  // The till may already be on the queue's screen after entering; the button is tapped only when
  // it is not.
  if (till.shownName() != QStringLiteral("QueueTabsScreen")) till.tap("ordersFab");
  ASSERT_EQ(till.shownName(), QStringLiteral("QueueTabsScreen"));
  // The announcer may have been stopped before, so the switch is judged by an increase. Turning
  // the audio off must also stop the announcer, not just hold back later tickets.
  const int stopsBefore = announcer->stops;
  till.tap("toggle-queue-audio");
  EXPECT_TRUE(test_support::waitUntil([&] { return announcer->stops > stopsBefore; }));
  // With the audio on, o2 would be announced here as a newly ready order, as in the fast-food case
  // above, so an unchanged count of 1 is the switch's doing.
  orders.add(
      core::List<core::Order>({order("o1", OrderStatus::ready), order("o2", OrderStatus::ready)}));
  till.settle();
  EXPECT_EQ(announcer->announced.size(), 1U) << "a ticket spoken with the audio off";
}

// The customer display's messages the double received, in order, as text.
std::vector<std::string> displayFrames(ShellTill& till) {
  return displayFramesOf(till.server);
}

// Opens the socket and lets the double's first frame count it connected.
void connectSocket(ShellTill& till) {
  openSocket(till);
  // An open socket is not enough for the client: it reports connected after a first frame. The
  // display tests need that status, because a change made while the link is down is dropped rather
  // than queued.
  till.server.pushType("pong");
  ASSERT_TRUE(
      test_support::waitUntil([&] { return wsStatus(till) == WsConnectionStatus::connected; }));
}

core::Order orderAt(std::string id) {
  core::Order o;
  o.id = std::move(id);
  // Set so that the mirror test can find a field other than the id in what was sent and so tell a
  // whole order from a bare reference.
  o.orderType = core::OrderType::takeaway;
  return o;
}

void attach(ShellTill& till, std::string id, int64_t version) {
  // This call only starts the attaching. Settling lets it finish and the resulting frame reach the
  // double before the frames are read.
  attachCurrentOrder(till, orderAt(id), version);
  till.settle();
}

void clearOrder(ShellTill& till) {
  clearCurrentOrder(till);
  till.settle();
}

// What the display was shown, in order: an order's id (its successive
// updates as one), or "idle".
std::vector<std::string> shown(ShellTill& till) {
  std::vector<std::string> seen;
  for (const auto& frame : displayFrames(till)) {
    const std::string label = textAt(frame, {"type"}) == "display.idle"
                                  ? std::string("idle")
                                  : textAt(frame, {"payload", "order", "id"});
    // Repeated updates of one order fold into one entry, but idles do not: frames o1, o1, idle,
    // idle give {"o1", "idle", "idle"}. A second idle therefore stays visible to the tests that
    // expect just one.
    if (label != "idle" && !seen.empty() && seen.back() == label) continue;
    seen.push_back(label);
  }
  return seen;
}

TEST(CustomerDisplayRelay, MirrorsTheCurrentOrderAndSendsIdleOnceWhenItGoes) {
  using Seen = std::vector<std::string>;
  ShellTill till({.cfdDeviceId = kDisplayId});
  connectSocket(till);
  EXPECT_TRUE(displayFrames(till).empty()) << "the first call came before the id was loaded";

  attach(till, "o1", 3);
  ASSERT_EQ(shown(till), Seen{"o1"});
  // One attach may send several updates; the last one is taken as the state the display ends up
  // with.
  const std::string update = displayFrames(till).back();
  EXPECT_EQ(textAt(update, {"type"}), "display.orderUpdate");
  EXPECT_EQ(textAt(update, {"targetDeviceId"}), kDisplayId);
  EXPECT_EQ(textAt(update, {"payload", "order", "orderType"}), "takeaway") << "the whole order";
  EXPECT_EQ(numberAt(update, {"payload", "version"}), 3);

  // Two clears and a reset all leave the till without an order. The display must hear of the first
  // and of neither of the others.
  clearOrder(till);
  clearOrder(till);
  resetCurrentOrder(till);
  till.settle();
  EXPECT_EQ(shown(till), (Seen{"o1", "idle"})) << "once, however often the order stays gone";
  // Compares the whole frame as text, which works because the JSON keeps its key order and is
  // written compactly. It also shows that an idle message carries no payload.
  EXPECT_EQ(displayFrames(till).back(),
            std::string(R"({"type":"display.idle","targetDeviceId":")") + kDisplayId + R"("})");

  attach(till, "o2", 1);
  clearOrder(till);
  EXPECT_EQ(shown(till), (Seen{"o1", "idle", "o2", "idle"})) << "the order re-armed it";
}

TEST(CustomerDisplayRelay, SendsNothingWithoutAPairedDisplay) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
  };
  // An empty stored id must count as no display, not as a display whose address is empty.
  const Case cases[] = {{"nothing stored", std::nullopt}, {"an empty id", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShellTill till({.cfdDeviceId = c.stored});
    connectSocket(till);
    // Attaching and then clearing covers both kinds of message, the update and the idle.
    attach(till, "o1", 3);
    clearOrder(till);
    EXPECT_TRUE(displayFrames(till).empty());
    EXPECT_FALSE(holdsCfdDeviceId(till));
  }
}

TEST(CustomerDisplayRelay, InDemoModeThereIsNoLinkToSendOn) {
  // A display is paired here, so it is demo mode and not a missing id that keeps the till from
  // sending.
  ShellTill till({.demo = true, .cfdDeviceId = kDisplayId});
  till.settle();
  attach(till, "o1", 3);
  clearOrder(till);
  // No status at all, as opposed to a disconnected one: in demo mode the till has no socket
  // client.
  EXPECT_EQ(wsStatus(till), std::nullopt);
  EXPECT_TRUE(till.server.wsConnections().empty());
}

TEST(CustomerDisplayRelay, AChangeWhileTheLinkIsDownIsNotSentLater) {
  ShellTill till({.cfdDeviceId = kDisplayId});
  connectSocket(till);
  till.server.abortWs();
  // The loss must have reached the client before the order changes, or the change might still go
  // out on the old socket.
  ASSERT_TRUE(
      test_support::waitUntil([&] { return wsStatus(till) != WsConnectionStatus::connected; }));
  attach(till, "o1", 3);
  clearOrder(till);
  // Back after the first back-off: the display hears of the next change only.
  till.timers->advance(std::chrono::seconds(2));
  ASSERT_TRUE(till.server.waitForWsConnections(2));
  till.server.pushType("pong");
  ASSERT_TRUE(
      test_support::waitUntil([&] { return wsStatus(till) == WsConnectionStatus::connected; }));
  till.settle();
  EXPECT_TRUE(displayFrames(till).empty());
  // Proves that the link works again, so the empty list just before means the missed changes were
  // dropped and not that nothing could be sent.
  attach(till, "o2", 1);
  EXPECT_EQ(shown(till), std::vector<std::string>{"o2"});
}

TEST(ShellBackground, ADayOfSyncsLeavesAsManyTimersAsItFound) {
  ShellTill till({.cfdDeviceId = kDisplayId});
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  connectSocket(till);
  // An idle till locks itself within the day: lock it first, so that the
  // lock screen's own timers are there at both counts.
  lockNow(till);
  // A minute of virtual time whose requests all get their answers.
  const auto quietMinute = [&] {
    till.timers->advance(std::chrono::seconds(60));
    return test_support::waitUntilQuiet();
  };
  // One minute passes before the count is taken, so that one-off timers from entering, connecting
  // and locking are not part of it.
  ASSERT_TRUE(quietMinute());
  const std::size_t timers = till.timers->activeCount();
  // 1440 steps of 60 seconds instead of one jump of a day, so that the requests of each minute are
  // answered before the next begins. A sync that left one timer behind each minute would end 1440
  // above the first count.
  for (int minute = 0; minute < 24 * 60; ++minute) {
    ASSERT_TRUE(quietMinute()) << "minute " << minute;
  }
  EXPECT_EQ(till.timers->activeCount(), timers);
}

}  // namespace
}  // namespace cashier
