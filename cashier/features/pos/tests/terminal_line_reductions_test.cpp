// The approval that taking back a line of the order asks, as the kitchen's
// state requires, on the desktop's bar and on the phone's cart.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/kitchen_cancel.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/tests/terminal_lines_fixture.h"
#include "test_support/screenshot.h"

namespace cashier {
namespace {

using core::OrderStatus;

// --- The approval of a reduction -------------------------------------------

struct ReductionCase {
  const char* name;
  OrderStatus status = OrderStatus::confirmed;
  // The line under test; the order also gets a second line, "other", which must come through
  // unchanged.
  core::OrderItem line;
  std::vector<std::string> permissions{};  // of the signed-in employee
  const char* button;
  // False is checked too: the reason dialog must then be absent.
  bool asksReason = false;
  std::optional<std::string> approvalMessage{};  // none: no PIN dialog
  // The rights that the server's answer to the PIN gives the approver "e9".
  std::vector<std::string> approverPermissions{};
  // The dialog at which the employee gives up; with none, each dialog that opens is answered.
  enum class Stop { none, reason, approval } stop = Stop::none;
  // After: the line's quantity or weight, none when it is gone.
  std::optional<double> after{};
  // "w1" when the signed-in employee's own right was enough, "e9" when the approver's was used,
  // and none when the PATCH must name nobody.
  std::optional<std::string> authorizedBy{};  // of the PATCH, when one is sent
  bool patched = false;
};

// The test framework prints a parameter through this. The cases run under names like "case0", so
// this is where a failure shows which one it was.
void PrintTo(const ReductionCase& c, std::ostream* os) {
  *os << c.name;
}

class Reductions : public LineActionsTest, public ::testing::WithParamInterface<ReductionCase> {
 protected:
  void reduceAndCheck(const ReductionCase& c);
};

// The phone's cart asks the same as the desktop's bar.
TEST_P(Reductions, AskWhatTheKitchenStateRequires) {
  for (const Layout shown : {Layout::desktop, Layout::phone}) {
    SCOPED_TRACE(nameOf(shown));
    // Set before the terminal is shown, since showTerminal and select read it to choose the
    // window's size and the way to tap.
    layout = shown;
    reduceAndCheck(GetParam());
  }
}

void Reductions::reduceAndCheck(const ReductionCase& c) {
  // The rights go in before rebuild(), and the order is opened before the terminal is shown over
  // it.
  userPermissions = c.permissions;
  rebuild();
  openOrder({c.line, lineOf("other", 500)}, c.status);
  showTerminal();
  select(0);
  press(c.button);

  // The two dialogs have a fixed order, reason first and approval second, so the approval is
  // looked for only after the reason has been dealt with.
  if (c.asksReason) {
    QWidget* reason = dialog("cancel-reason-dialog");
    ASSERT_NE(reason, nullptr);
    if (c.stop == ReductionCase::Stop::reason) {
      tap(reason, QStringLiteral("cancel-reason-cancel"));
    } else {
      // The blanks around the words are deliberate input: a padded reason must still be accepted
      // by the confirm button.
      reason->findChild<QPlainTextEdit*>(QStringLiteral("cancel-reason-field"))
          ->setPlainText(QStringLiteral("  guest left "));
      tap(reason, QStringLiteral("cancel-reason-confirm"));
    }
  } else {
    EXPECT_EQ(dialog("cancel-reason-dialog"), nullptr);
  }
  // A dismissed reason must end the matter: the approval may not open then, even when the case
  // gives its message.
  if (c.approvalMessage && c.stop != ReductionCase::Stop::reason) {
    ASSERT_NE(dialog("manager-approval-modal"), nullptr);
    EXPECT_EQ(approvalMessage().toStdString(), *c.approvalMessage);
    if (c.stop == ReductionCase::Stop::approval) {
      tap(dialog("manager-approval-modal"), QStringLiteral("approval-cancel"));
    } else {
      approveAs("e9", c.approverPermissions);
    }
  } else {
    EXPECT_EQ(dialog("manager-approval-modal"), nullptr);
  }
  // The change goes through the engine's queue, so the line and the requests are final only when
  // that is empty.
  waitForEngine();

  const auto line = lineNow(c.line.id);
  if (!c.after) {
    EXPECT_FALSE(line.has_value());
  } else {
    ASSERT_TRUE(line.has_value());
    // The weight is compared when the line has one, otherwise the quantity: minus takes a weighed
    // line from 0.35 to 0.25 and a plain one from 3 to 2.
    EXPECT_DOUBLE_EQ(line->weight ? *line->weight : static_cast<double>(line->quantity), *c.after);
  }
  // An assertion and not an expectation, because front() below needs the list to hold a request.
  ASSERT_EQ(patches().size(), c.patched ? 1u : 0u);
  if (c.patched) {
    // A missing field reads as "-", and so does a case without an approver. A draft's PATCH
    // therefore passes only when it names nobody.
    EXPECT_EQ(textIn(patches().front(), "authorizedByEmployeeId", "-"),
              c.authorizedBy.value_or("-"));
  }
  EXPECT_EQ(lineNow("other")->quantity, 1) << "no other line changes";
}

// Asked of the kitchen rule itself, so the test does not repeat its wording. The default window
// matches only while the settings give no other.
const std::string kCookingMessage =
    kitchenCancelDenyMessage(KitchenCancelDenyReason::cooking, kDefaultKitchenCancelWindowMinutes);

// What decides is whether the new quantity falls below the fired one. With 3 ordered and 2 fired,
// minus leaves 2, nothing fired is taken back, and the edit right "w1" holds is enough. With 2
// fired, minus leaves 1, so a reason and the delete right are asked, which "w1" lacks and "e9"
// brings. Deleting an unfired line asks the edit right alone. Cooking asks for the PIN even of an
// employee holding both rights. Fields left out keep their defaults: a confirmed order, no dialog,
// no PATCH and the line gone.
INSTANTIATE_TEST_SUITE_P(
    LineActions, Reductions,
    ::testing::Values(
        ReductionCase{.name = "draft minus",
                      .status = OrderStatus::draft,
                      .line = lineOf("a", 1000, 3),
                      .button = "line-action-minus",
                      .after = 2,
                      .patched = true},
        ReductionCase{.name = "draft delete",
                      .status = OrderStatus::draft,
                      .line = lineOf("a", 1000, 3),
                      .button = "line-action-delete",
                      .patched = true},
        ReductionCase{.name = "draft lower weight",
                      .status = OrderStatus::draft,
                      .line = weighedLine("a", 0.35, 40000),
                      .button = "line-action-minus",
                      .after = 0.25,
                      .patched = true},
        ReductionCase{.name = "3 of which 2 fired, minus to 2: the edit right, held",
                      .line = fired(lineOf("a", 1000, 3), 2),
                      .permissions = {kEdit},
                      .button = "line-action-minus",
                      .after = 2,
                      .authorizedBy = "w1",
                      .patched = true},
        ReductionCase{.name = "2 fired, minus to 1: reason, then the delete right",
                      .line = fired(lineOf("a", 1000, 2), 2),
                      .permissions = {kEdit},
                      .button = "line-action-minus",
                      .asksReason = true,
                      .approvalMessage = "Confirm item removal",
                      .approverPermissions = {kDelete},
                      .after = 1,
                      .authorizedBy = "e9",
                      .patched = true},
        ReductionCase{.name = "never fired, delete: the edit right, no reason",
                      .line = lineOf("a", 1000, 2),
                      .button = "line-action-delete",
                      .approvalMessage = "Confirm item removal",
                      .approverPermissions = {kEdit},
                      .authorizedBy = "e9",
                      .patched = true},
        ReductionCase{.name = "weighed, fired once: lower weight takes back, reason first",
                      .line = fired(weighedLine("a", 0.35, 40000), 1),
                      .permissions = {kEdit},
                      .button = "line-action-minus",
                      .asksReason = true,
                      .approvalMessage = "Confirm item removal",
                      .approverPermissions = {kDelete},
                      .after = 0.25,
                      .authorizedBy = "e9",
                      .patched = true},
        ReductionCase{.name = "kitchen cooking, minus: PIN forced even for the holder",
                      .line = fired(lineOf("a", 1000, 3), 3, "COOKING"),
                      .permissions = {kEdit, kDelete},
                      .button = "line-action-minus",
                      .asksReason = true,
                      .approvalMessage = kCookingMessage,
                      .approverPermissions = {kDelete},
                      .after = 2,
                      .authorizedBy = "e9",
                      .patched = true},
        ReductionCase{.name = "kitchen cooking, delete",
                      .line = fired(lineOf("a", 1000, 3), 3, "COOKING"),
                      .permissions = {kEdit, kDelete},
                      .button = "line-action-delete",
                      .asksReason = true,
                      .approvalMessage = kCookingMessage,
                      .approverPermissions = {kDelete},
                      .authorizedBy = "e9",
                      .patched = true},
        ReductionCase{.name = "reason dismissed",
                      .line = fired(lineOf("a", 1000, 2), 2),
                      .permissions = {kEdit},
                      .button = "line-action-delete",
                      .asksReason = true,
                      .approvalMessage = "Confirm item removal",
                      .stop = ReductionCase::Stop::reason,
                      .after = 2},
        ReductionCase{.name = "approval cancelled",
                      .line = lineOf("a", 1000, 2),
                      .button = "line-action-delete",
                      .approvalMessage = "Confirm item removal",
                      .stop = ReductionCase::Stop::approval,
                      .after = 2}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Follows one removal through both dialogs: both pieces are fired, so holding the edit right alone
// brings up the reason and then the approval.
TEST_F(LineActionsTest, TheReasonThenTheApprovalDialog) {
  userPermissions = {kEdit};
  rebuild();
  openOrder({fired(lineOf("a", 1000, 2), 2)});
  showTerminal();
  select(0);
  press("line-action-delete");
  ASSERT_NE(dialog("cancel-reason-dialog"), nullptr);
  // Taken while the dialog is still open; the confirm tap below moves on to the approval.
  test_support::saveScreenshot(*navigator, "line_reduction_reason");
  // Picks a ready-made reason, where the cases above type one.
  tap(dialog("cancel-reason-dialog"), QStringLiteral("cancel-reason-option-0"));
  tap(dialog("cancel-reason-dialog"), QStringLiteral("cancel-reason-confirm"));
  ASSERT_NE(dialog("manager-approval-modal"), nullptr);
  test_support::saveScreenshot(*navigator, "line_reduction_approval");
  approveAs("e9", {kDelete});
  waitForEngine();
  EXPECT_FALSE(lineNow("a").has_value());
  // The cart now has no line "a", so the signatures agree only if the removal also moved the saved
  // point. Left at the old one, the cart would count as having unsaved changes.
  EXPECT_EQ(terminal->parts().saves.cleanSignature(), cartSignatureOf(current().order->items))
      << "a removed sent line leaves the cart saved";
}

}  // namespace
}  // namespace cashier
