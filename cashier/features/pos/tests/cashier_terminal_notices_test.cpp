// The terminal's notices: what other tills' events say of the open order, and the failures of a
// step.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/pos/presentation/controllers/terminal_layout.h"
#include "cashier/features/pos/presentation/panels/order_screen_mobile.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/tests/cashier_terminal_parts.h"
#include "cashier/features/pos/tests/terminal_fixture.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/l10n/app_localizations.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;
using core::UserRole;
using terminal_parts::orderOf;

// --- Events from other tills ----------------------------------------------------------

struct RemoteCase {
  const char* name;
  core::OrderSource source;
  const char* type;
  const char* payload;
  const char* notice;  // "" for none
  bool leaves;
  bool lockTaken;
};

// Runs every case through one body: one order is open, one event is pushed, and the bar, the
// navigation and the state are read afterwards.
class TerminalRemoteEvents : public TerminalTest,
                             public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(TerminalRemoteEvents, AreHeardOnlyFromOtherTillsForTheOpenOrder) {
  const RemoteCase& c = GetParam();
  // The lock event carries just the id "c9"; the name "Sardor" checked at the end has to be looked
  // up in this list.
  employees = {employeeWith("c9", UserRole::cashier, "Sardor")};
  rebuild();
  core::Order order = orderOf({lineOf("a", 1000)});
  // The source picks the wording: the same cancelled payload yields three different notices for a
  // telegram, an uzumTezkor and a yandexEats order.
  order.source = c.source;
  open(order, 1);
  // Routed before the terminal is shown, so that a lock request for o1 sent on showing already
  // finds its answer.
  server.routePrefix("POST", api("/orders/o1/lock")).answer(PosAnswer::jsonText(200, "{}"));
  CashierTerminal& t = show(inputsFor(staff("w1")));
  (void)t;
  connectSocket();
  push(c.type, c.payload);
  // Cases without a notice compare this with an empty string, so an unexpected bar fails them just
  // as a wrong text would.
  const QString notice = nextBarText();
  EXPECT_EQ(notice, QString::fromUtf8(c.notice));
  settle();
  // Checked after settling, because leaving may follow the notice. The count is exact: an order
  // closed elsewhere must send the cashier back once, not twice.
  EXPECT_EQ(backs, c.leaves ? 1 : 0);
  // Leaving and dropping the order go together; a lost lock or an ignored event keeps the order on
  // the screen.
  EXPECT_EQ(current().order.has_value(), !c.leaves);
  if (c.lockTaken) {
    EXPECT_FALSE(current().lockHeld);
    EXPECT_EQ(current().lockedByEmployeeName, "Sardor");
  }
}

// Sent by "till-2", hence from elsewhere. The CompletedHere case differs from it in the device
// alone, "till-1", and expects silence, since a till must not announce its own closing.
const char* const kCompletedElsewhere =
    R"({"orderId": "o1", "toStatus": "completed", "deviceId": "till-2"})";
const char* const kCancelledElsewhere =
    R"({"orderId": "o1", "toStatus": "cancelled", "deviceId": "till-2"})";

// A status event is filtered by order id and sending device, a lock event by order id and the
// device that lost the lock. So previousDeviceId "till-1" raises the notice, while "till-3" or
// order "o2" stays silent. Losing the lock does not close the screen, so leaves is false there.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalRemoteEvents,
    ::testing::Values(
        RemoteCase{"CompletedElsewhere", core::OrderSource::own, "order.statusChanged",
                   kCompletedElsewhere, "The order was closed on another terminal", true, false},
        RemoteCase{"CompletedHere", core::OrderSource::own, "order.statusChanged",
                   R"({"orderId": "o1", "toStatus": "completed", "deviceId": "till-1"})", "", false,
                   false},
        RemoteCase{"AnotherOrder", core::OrderSource::own, "order.statusChanged",
                   R"({"orderId": "o7", "toStatus": "completed", "deviceId": "till-2"})", "", false,
                   false},
        RemoteCase{"TelegramCancelled", core::OrderSource::telegram, "order.statusChanged",
                   kCancelledElsewhere, "The order was cancelled on another terminal", true, false},
        RemoteCase{"UzumCancelled", core::OrderSource::uzumTezkor, "order.statusChanged",
                   kCancelledElsewhere, "Uzum Tezkor cancelled the order", true, false},
        RemoteCase{"YandexCancelledByItsName", core::OrderSource::yandexEats, "order.statusChanged",
                   kCancelledElsewhere, "Yandex Eats cancelled the order", true, false},
        RemoteCase{"LockTakenFromThisTill", core::OrderSource::own, "order.lockTaken",
                   R"({"orderId": "o1", "previousDeviceId": "till-1", "newEmployeeId": "c9"})",
                   "Your edit lock was taken — the order is being force-closed at another "
                   "terminal.",
                   false, true},
        RemoteCase{"LockTakenFromAnotherTill", core::OrderSource::own, "order.lockTaken",
                   R"({"orderId": "o1", "previousDeviceId": "till-3", "newEmployeeId": "c9"})", "",
                   false, false},
        RemoteCase{"LockTakenOfAnotherOrder", core::OrderSource::own, "order.lockTaken",
                   R"({"orderId": "o2", "previousDeviceId": "till-1"})", "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Failures of a step ---------------------------------------------------------------

TEST_F(TerminalTest, AStepThatFailsSilentlyShowsItsOwnFallbackNotAnOlderFailure) {
  CashierTerminal& t = show(inputsFor(staff("w1")));
  // Plants a failure that predates the step. A step that merely read the last error after failing
  // would show this text as its own.
  engine().setState(current().copyWith(
      {.lastError = std::make_shared<NetworkFailure>("Earlier: no connection")}));
  // Clears what showing the terminal or planting the failure put up, so the next bar read belongs
  // to the step.
  dropBars();
  // No order: the save answers false and records nothing.
  const LocalizedText fallback{"Nothing saved", "Nothing saved", "Nothing saved", "Nothing saved"};
  // The fallback has the same text in all four languages, so the check holds in whichever one the
  // fixture runs.
  EXPECT_FALSE(
      finish(t.parts().notices._runOrderStep([this] { return engine().saveItems(); }, fallback)));
  EXPECT_EQ(nextBarText(), QStringLiteral("Nothing saved"));

  dropBars();
  // A refusal recorded before the operation's first wait is its own.
  auto refusing = [this]() -> QCoro::Task<bool> {
    // A QCoro task starts running as soon as it is called, so this failure is recorded before the
    // caller has anything to await. The older error must therefore be noted before the operation
    // is started, or this one would count as old and the fallback would hide it.
    engine()._emitError(std::make_shared<NetworkFailure>("The server is away"));
    co_return false;
  };
  EXPECT_FALSE(finish(t.parts().notices._runOrderStep(refusing, fallback)));
  EXPECT_EQ(nextBarText(), QStringLiteral("The server is away"));
}

TEST_F(TerminalTest, ErrorNoticesAreRedAboveThePillAndPlainNoticesLeaveTheColumnFree) {
  CashierTerminal& t = show(inputsFor(staff("w1")), 1280);
  t.parts().notices._showErrorSnack(QStringLiteral("Broken"));
  ASSERT_EQ(nextBarText(), QStringLiteral("Broken"));
  QWidget* bar = navigator->messageBars().current();
  // Sampled at mid-width, four pixels below the top edge, to hit the bar's background rather than
  // its corners or text. The colour is opaque red, written alpha first.
  EXPECT_EQ(bar->grab().toImage().pixelColor(bar->width() / 2, 4), QColor::fromRgba(0xFFEF4444));
  dropBars();
  t.parts().notices._showNotice(QStringLiteral("Sent to kitchen"));
  ASSERT_EQ(nextBarText(), QStringLiteral("Sent to kitchen"));
  // QRect::right() is the last pixel inside the bar, hence the extra -1. In a window 1280 wide the
  // free strip to the right must be 640 + 16 = 656 pixels, so the bar's last pixel is 623.
  EXPECT_EQ(navigator->width() - navigator->messageBars().current()->geometry().right() - 1,
            1280 / 2 + 16);
}

}  // namespace
}  // namespace cashier
