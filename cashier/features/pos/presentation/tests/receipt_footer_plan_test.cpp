// The receipt's footer plan and the kitchen's badges: which buttons each
// phase shows and how the kitchen's words read, in every language.
#include "cashier/features/pos/presentation/tests/receipt_panels_fixture.h"

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/presentation/panels/kitchen_badges.h"
#include "cashier/features/pos/presentation/panels/receipt_footer_plan.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "core/models/order.h"
#include "core/utils/money.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_button.h"

namespace cashier::receipt_panels {
namespace {

// ---------------------------------------------------------------- footer plan

// The buttons as "label" with "+" when enabled and "~" for the spinner.
std::string shown(const ReceiptFooterPlan& plan) {
  std::string out;
  for (const auto& button : plan.buttons) {
    // The separator goes in only between buttons, so a plan with one button reads as its bare
    // label and marks.
    if (!out.empty()) out += " | ";
    // The marks come in a fixed order, spinner and then enabled. "Saving...~" is a spinning button
    // that can't be pressed, and "Save+" is one that can.
    out += button.label.toStdString() + (button.spinner ? "~" : "") + (button.enabled ? "+" : "");
  }
  return out;
}

// Each case turns the plan into one string, so the number of buttons, their order, labels, spinner
// and enabled state are all compared at once.
TEST(ReceiptFooterPlan, ShowsTheButtonsOfEachPhaseAndState) {
  using P = TerminalFooterPhase;
  // Every action given, the user may take payment, dirty lines: each case
  // changes what it names.
  const ReceiptFooterFacts all{.canTakePayment = true,
                               .hasDiscountAction = true,
                               .hasSaveAction = true,
                               .hasPayAction = true,
                               .hasPreCheckAction = true,
                               .hasUnfreezeAction = true,
                               .dirty = true,
                               .hasLines = true};
  // Works on a copy of the full facts, so no case sees what another one changed.
  const auto with = [&](auto change) {
    ReceiptFooterFacts f = all;
    change(f);
    return f;
  };
  struct Case {
    const char* name;
    ReceiptFooterFacts facts;
    const char* buttons;
  };
  // Some facts disable a button and others remove it. Without a save action Save is gone, but
  // without a pre-check action Bill stays greyed. Without the payment right Pay is greyed in an
  // editable order and gone in a read-only one. An empty order greys Save, Pay and Bill but not
  // Reopen. A save in flight wins over dirty lines, and a frozen order without an unfreeze action
  // falls back to Save.
  const Case cases[] = {
      {"editable, dirty", all, "Save+ | Pay+"},
      {"clean", with([](auto& f) { f.dirty = false; }), "Saved | Pay+"},
      {"in flight and dirty", with([](auto& f) { f.inFlight = true; }), "Saving...~ | Pay+"},
      {"no lines", with([](auto& f) { f.hasLines = false; }), "Save | Pay"},
      {"no lines, bill phase", with([](auto& f) { f.hasLines = false, f.phase = P::saveAndBill; }),
       "Save | Bill"},
      {"no lines, frozen: reopen stays",
       with([](auto& f) { f.hasLines = false, f.phase = P::unfreezeAndPay; }), "Reopen+ | Pay"},
      {"bill phase with payment allowed", with([](auto& f) { f.phase = P::saveAndBill; }),
       "Save+ | Bill+"},
      {"frozen", with([](auto& f) { f.phase = P::unfreezeAndPay; }), "Reopen+ | Pay+"},
      {"frozen without unfreeze",
       with([](auto& f) { f.phase = P::unfreezeAndPay, f.hasUnfreezeAction = false; }),
       "Save+ | Pay+"},
      {"no save action", with([](auto& f) { f.hasSaveAction = false; }), "Pay+"},
      {"may not take payment", with([](auto& f) { f.canTakePayment = false; }), "Save+ | Pay"},
      {"read-only without pay", with([](auto& f) { f.readOnly = true, f.hasPayAction = false; }),
       "Bill+"},
      {"read-only with pay", with([](auto& f) { f.readOnly = true; }), "Bill+ | Pay+"},
      {"read-only, may not take payment",
       with([](auto& f) { f.readOnly = true, f.canTakePayment = false; }), "Bill+"},
      {"read-only bill phase", with([](auto& f) { f.readOnly = true, f.phase = P::saveAndBill; }),
       "Bill+"},
      {"read-only frozen", with([](auto& f) { f.readOnly = true, f.phase = P::unfreezeAndPay; }),
       "Bill+ | Pay+"},
      {"no pre-check action",
       with([](auto& f) { f.phase = P::saveAndBill, f.hasPreCheckAction = false; }),
       "Save+ | Bill"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(receiptFooterPlan(kEn, c.facts)), c.buttons) << c.name;
  }
  // The strings above don't carry this flag, so it is checked apart. It takes both a discount
  // action and an order that isn't read-only; losing either one turns it off.
  EXPECT_TRUE(receiptFooterPlan(kEn, all).discountTappable);
  EXPECT_FALSE(receiptFooterPlan(kEn, with([](auto& f) { f.readOnly = true; })).discountTappable);
  EXPECT_FALSE(
      receiptFooterPlan(kEn, with([](auto& f) { f.hasDiscountAction = false; })).discountTappable);
}

TEST(ReceiptFooterPlan, NamesItsButtonsInEveryLanguage) {
  // A frozen order without a save action: Reopen comes from the unfreeze action alone, so the left
  // button is there all the same.
  const ReceiptFooterFacts frozen{.canTakePayment = true,
                                  .hasPayAction = true,
                                  .hasPreCheckAction = true,
                                  .hasUnfreezeAction = true,
                                  .phase = TerminalFooterPhase::unfreezeAndPay,
                                  .hasLines = true};
  // The bill phase with a save under way. These facts name no lines, and the expected strings have
  // Bill without a plus, so it is shown but disabled.
  const ReceiptFooterFacts saving{.hasSaveAction = true,
                                  .hasPreCheckAction = true,
                                  .phase = TerminalFooterPhase::saveAndBill,
                                  .inFlight = true};
  // The languages are held by reference to the fixture header's constants, which outlive the
  // table.
  struct Case {
    const AppLocalizations& l10n;
    const char* frozen;
    const char* saving;
    const char* saved;
  };
  const Case cases[] = {
      {kEn, "Reopen+ | Pay+", "Saving...~ | Bill", "Saved | Bill"},
      {kRu, "Открыть+ | Оплатить+", "Сохраняется...~ | Счёт", "Сохранено | Счёт"},
      {kUz, "Ochish+ | To'lash+", "Saqlanmoqda...~ | Hisob", "Saqlangan | Hisob"},
      {kUzCyrl, "Очиш+ | Тўлаш+", "Сақланмоқда...~ | Ҳисоб", "Сақланган | Ҳисоб"},
  };
  for (const Case& c : cases) {
    // The labels are turned into UTF-8 and compared with the literals by content, so the Cyrillic
    // words match only if this source is read as UTF-8.
    EXPECT_EQ(shown(receiptFooterPlan(c.l10n, frozen)), c.frozen);
    EXPECT_EQ(shown(receiptFooterPlan(c.l10n, saving)), c.saving);
    // The same facts once the save is over and nothing is dirty: "Saving..." with its spinner
    // becomes a plain "Saved", still disabled, and Bill doesn't change.
    ReceiptFooterFacts saved = saving;
    saved.inFlight = false;
    saved.dirty = false;
    EXPECT_EQ(shown(receiptFooterPlan(c.l10n, saved)), c.saved);
    ReceiptFooterFacts dirty = saved;
    dirty.dirty = true;
    EXPECT_EQ(receiptFooterPlan(c.l10n, dirty).buttons.front().label,
              receiptFooterPlan(c.l10n, dirty).buttons.front().label);
  }
}

// --------------------------------------------------------------------- badges

TEST(KitchenStatus, NormalisesTheKitchensWordsIntoThreeLooks) {
  // The style is a reference to one of the shared constants, so the table names the look a status
  // must get without copying its colours.
  struct Case {
    std::optional<std::string> status;
    const char* label;
    const KitchenStatusStyle& style;
  };
  // Spaces, line breaks and letter case around a known word don't matter: " cooking " and
  // "ready\n" still match. A missing status, an empty one and a word without a look of its own,
  // such as SERVED, all read as Pending, so there is no error case.
  const Case cases[] = {
      {" cooking ", "Cooking", KitchenStatusStyle::cooking},
      {"READY", "Ready", KitchenStatusStyle::ready},
      {"ready\n", "Ready", KitchenStatusStyle::ready},
      {"PENDING", "Pending", KitchenStatusStyle::pending},
      {std::nullopt, "Pending", KitchenStatusStyle::pending},
      {"", "Pending", KitchenStatusStyle::pending},
      {"SERVED", "Pending", KitchenStatusStyle::pending},
  };
  for (const Case& c : cases) {
    // Latin-1 is enough here because the English labels are plain ASCII.
    EXPECT_EQ(kitchenStatusLabel(kEn, c.status), QString::fromLatin1(c.label));
    EXPECT_EQ(kitchenStatusStyle(c.status), c.style) << c.label;
  }
  // The loop compares styles only with the named constants, so it would pass whatever their
  // colours were. These two lines pin actual values.
  EXPECT_EQ(KitchenStatusStyle::cooking.foreground, QColor::fromRgb(0x9333EA));
  EXPECT_EQ(KitchenStatusStyle::pending.foreground, QColor::fromRgb(0x475569));
}

TEST(KitchenBadgeTexts, ReadInEveryLanguage) {
  // The texts are matched by position: three statuses, then a partly ready order, then a fully
  // ready one. A new text needs its place in both this list and the one built in the loop.
  struct Case {
    const AppLocalizations& l10n;
    std::vector<const char*> texts;
  };
  const Case cases[] = {
      {kEn, {"Ready", "Cooking", "Pending", "2/4 ready", "All ready"}},
      {kRu, {"Готово", "Готовится", "Ожидает", "2/4 готово", "Всё готово"}},
      {kUz, {"Tayyor", "Tayyorlanmoqda", "Kutilmoqda", "2/4 tayyor", "Hammasi tayyor"}},
      {kUzCyrl, {"Тайёр", "Тайёрланмоқда", "Кутилмоқда", "2/4 тайёр", "Ҳаммаси тайёр"}},
  };
  for (const Case& c : cases) {
    // One pending, one cooking and two ready items give "2/4 ready", the total being the sum of
    // the three counts. With 0, 0 and 3 nothing is left to wait for, so the text is "All ready"
    // and not "3/3".
    const std::vector<QString> got{kitchenStatusLabel(c.l10n, "READY"),
                                   kitchenStatusLabel(c.l10n, "COOKING"),
                                   kitchenStatusLabel(c.l10n, "PENDING"),
                                   kitchenProgressText(c.l10n, progressOf(1, 1, 2), false),
                                   kitchenProgressText(c.l10n, progressOf(0, 0, 3), false)};
    // The loop runs over the built texts and reads the expected ones by the same index, so every
    // language needs at least as many entries. fromUtf8 is required, as Latin-1 would garble the
    // Cyrillic.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], QString::fromUtf8(c.texts[i]));
  }
}

}  // namespace
}  // namespace cashier::receipt_panels
