/*
 * Opens the modifier, variant and combo dialogs one at a time on a test page, taps their parts by
 * object name and checks texts, prices, choices and the moment they close. Small builders make the
 * menu records, and each dialog with a fixture of its own gets a show() that opens it with a
 * callback noting what was confirmed. The modifier dialog also asks a server double for fresh
 * groups, so its tests set the route before opening and hold answers back to act in between. A
 * dialog opened in a test has to be closed again before the next one opens, since parts are looked
 * up by name. The last test opens all three many times over and compares object counts.
 */
#include "cashier/features/pos/presentation/modals/combo_modal.h"
#include "cashier/features/pos/presentation/modals/modifier_modal.h"
#include "cashier/features/pos/presentation/modals/variant_modal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QHoverEvent>
#include <QLabel>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/presentation/tests/order_modal_records.h"
#include "cashier/features/pos/presentation/tests/order_modals_fixture.h"
#include "core/utils/money.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/spinner.h"

// Nothing here declares Qt slots; the macro would eat the combo's field.
#undef slots

namespace cashier {
namespace {

using namespace std::chrono_literals;

// The id also serves as the group's name, which is why a header's expected text is the same word
// as the id in its object name.
core::ModifierGroup group(const std::string& id, const std::string& type,
                          std::vector<core::ModifierOption> options, bool required = false) {
  return modifierGroup(id, type, std::move(options), required);
}

// The id is fixed because the route set by answer() names p1, and the price of 25000 is the base
// of each total expected in the modifier tests.
core::Product product(std::vector<core::ModifierGroup> groups) {
  core::Product p;
  p.id = "p1";
  p.name = "Lavash";
  p.price = 25000;
  p.modifiers = core::List<core::ModifierGroup>(std::move(groups));
  return p;
}

// The groups as the server sends them: "sauce" of ketchup and chili, then
// what `more` adds.
std::string groupsJson(const std::string& more = "") {
  // `more` lands inside the options array right after chili, so it has to begin with a comma. With
  // no addition the ids and prices match the groups the dialog is opened with in the test of
  // server answers.
  return R"([{"id":"sauce","name":"sauce","type":"multiple","options":[)"
         R"({"id":"ketchup","name":"ketchup","price":3000},)"
         R"({"id":"chili","name":"chili","price":2000})" +
         more + "]}]";
}

// Goes through the shared currency formatter, so the expectations follow its grouping. The
// no-break space is checked separately, because a comparison with the formatter's own output would
// not notice a change there.
QString money(double amount) {
  return QString::fromStdString(core::NumExt::currency(amount));
}

// Opens the modifier dialog over the provider container and keeps what its confirm callback
// received, so a test can check it after the dialog is gone.
class ModifierModalTest : public OrderModalsTest {
 protected:
  // Counts calls as well as keeping the last values, so a double confirm would show up as 2.
  struct Confirmed {
    int calls = 0;
    core::List<core::SelectedModifier> modifiers;
    double total = 0;
  };

  // The callback writes into the fixture, not into locals, because it runs long after this method
  // has returned. Any route for the groups has to be set before this call.
  Shown show(const core::Product& p) {
    auto* modal = makeConsumerWidget<ModifierModal>(
        *container, p,
        [this](const core::List<core::SelectedModifier>& modifiers, double total) {
          ++confirmed.calls;
          confirmed.modifiers = modifiers;
          confirmed.total = total;
          // Looks the dialog up by name at the very moment of the callback; a null result would
          // mean it had already been taken down.
          stillOpenAtConfirm = part(QStringLiteral("modifier-modal")) != nullptr;
        },
        page());
    return open(modal);
  }
  ui_kit::PosButton* button() const {
    return part<ui_kit::PosButton>(QStringLiteral("modifier-confirm"));
  }
  // A missing ring and a hidden one both count as not shown, so the tests do not depend on whether
  // the dialog removes or merely hides it.
  bool ringShown() const {
    auto* ring = part<ui_kit::Spinner>(QStringLiteral("modifier-modal-loading"));
    return ring != nullptr && ring->isVisible();
  }
  void answer(const PosAnswer& a) {
    server.route("GET", api("/menu/products/p1/modifier-groups")).answer(a);
  }

  // Never reset within a test, so a check for 0 calls in a loop covers all the rounds before it
  // too.
  Confirmed confirmed;
  bool stillOpenAtConfirm = false;
};

TEST_F(ModifierModalTest, TheButtonShowsTheTotalAndTheConfirmHandsOverTheMenuOrder) {
  // The 404 leaves the dialog with the groups it was opened with, so the options below are exactly
  // those in the product.
  answer(PosAnswer::jsonText(404, R"({"detail":"none"})"));
  const auto shown =
      show(product({group("sauce", "multiple",
                          {modifierOption("ketchup", 3000), modifierOption("mayo", 0),
                           modifierOption("chili", 2000)}),
                    group("size", "single", {modifierOption("small"), modifierOption("big")}, true),
                    group("empty", "single", {}, false)}));
  // Nothing is chosen yet, so the total is the bare product price.
  EXPECT_EQ(button()->text(), QStringLiteral("Add to cart  •  ") + money(25000));
  EXPECT_FALSE(button()->isEnabled()) << "the required size has no choice yet";
  EXPECT_EQ(textsIn(QStringLiteral("modifier-group-empty")),
            std::vector<QString>{QStringLiteral("empty")})
      << "a header without rows";
  EXPECT_EQ(part(QStringLiteral("modifier-group-max-sauce")), nullptr) << "no limit, no label";
  EXPECT_EQ(textsIn(QStringLiteral("modifier-option-sauce-mayo")),
            std::vector<QString>{QStringLiteral("mayo")})
      << "no \"+\" for a free option";

  // Tapped as chili, big, ketchup on purpose: the confirmed list further down must come out as
  // ketchup, chili, big, in the order of the menu and not of the taps.
  tap(QStringLiteral("modifier-option-sauce-chili"));
  tap(QStringLiteral("modifier-option-size-big"));
  tap(QStringLiteral("modifier-option-sauce-ketchup"));
  // 25000 for the product, 2000 for chili and 3000 for ketchup make 30000; the size adds nothing.
  EXPECT_EQ(button()->text(), QStringLiteral("Add to cart  •  ") + money(30000));
  EXPECT_TRUE(button()->text().contains(QChar(0x00A0))) << "grouped with no-break spaces";
  ASSERT_TRUE(button()->isEnabled());

  tap(QStringLiteral("modifier-confirm"));
  ASSERT_TRUE(closed(shown));
  // The outer value is there because the dialog has finished; the inner one is empty because the
  // choice travels through the callback and not through the dialog's result.
  EXPECT_FALSE(shown->value->has_value()) << "the dialog itself returns nothing";
  EXPECT_EQ(confirmed.calls, 1);
  EXPECT_TRUE(stillOpenAtConfirm) << "called before it closes, not awaited";
  EXPECT_EQ(confirmed.total, 30000);
  ASSERT_EQ(confirmed.modifiers.size(), 3u);
  EXPECT_EQ(confirmed.modifiers[0].optionId, "ketchup");
  EXPECT_EQ(confirmed.modifiers[1].optionId, "chili");
  EXPECT_EQ(confirmed.modifiers[2].optionId, "big");
}

// An answer replaces the dialog's groups only when it is a non-empty array that differs from them.
// The other answers leave the groups, the choice and the total as they were.
TEST_F(ModifierModalTest, WatchesTheServerWhileOpenAndKeepsItsOwnGroupsWhenTheAnswerIsNoUse) {
  // A lambda, so each case opens with newly built groups.
  const auto own = [] {
    return product({group("sauce", "multiple",
                          {modifierOption("ketchup", 3000), modifierOption("chili", 2000)})});
  };
  struct Case {
    const char* name;
    PosAnswer answer;
    // Whether the garlic option, present in just one of the answers, should appear.
    bool takesFresh;
  };
  const Case cases[] = {
      {"the same groups", PosAnswer::jsonText(200, groupsJson()), false},
      {"changed groups",
       PosAnswer::jsonText(200, groupsJson(R"(,{"id":"garlic","name":"garlic"})")), true},
      {"an empty array", PosAnswer::jsonText(200, "[]"), false},
      {"null", PosAnswer::jsonText(200, "null"), false},
      {"not an array", PosAnswer::jsonText(200, R"({"items":[]})"), false},
      {"a failure", PosAnswer::jsonText(500, R"({"detail":"down"})"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new container for each case keeps provider state of the case before out of this one. The
    // earlier dialog is closed by now, so nothing on the page still uses the old container.
    container = std::make_unique<ProviderContainer>(overrides());
    // The two seconds leave room to look at the ring and to tap before the timers are advanced and
    // the answer comes through.
    answer(c.answer.after(2s));
    const auto shown = show(own());
    // Without this wait the clock could be advanced before the request had reached the server.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(ringShown()) << "while nothing has come yet";
    // The cashier's tap before the answer survives it when its option stays.
    tap(QStringLiteral("modifier-option-sauce-chili"));
    timers->advance(2s);
    ASSERT_TRUE(test_support::waitUntil([&] { return !ringShown(); }));
    // The ring has gone by now, so the answer has been dealt with and a missing garlic row means
    // it was refused, not that it is late.
    EXPECT_EQ(part(QStringLiteral("modifier-option-sauce-garlic")) != nullptr, c.takesFresh);
    // 25000 plus 2000 for chili in each case: the choice is kept when the groups are replaced as
    // well as when they stay.
    EXPECT_EQ(button()->text(), QStringLiteral("Add to cart  •  ") + money(27000));
    tap(QStringLiteral("modifier-modal-close"));
    ASSERT_TRUE(closed(shown));
    EXPECT_EQ(confirmed.calls, 0);
    // The routes go so that the next case's answer stands alone, and the requests go because
    // waitForRequests(1) would otherwise be met at once by this round's request.
    server.clearRoutes();
    server.clearRequests();
  }
}

// Covers a request still on its way when its dialog goes: the late answer may neither bring the
// dialog back nor call the callback.
TEST_F(ModifierModalTest, AnAnswerAfterTheDialogClosedTouchesNothing) {
  answer(PosAnswer::jsonText(200, groupsJson(R"(,{"id":"garlic","name":"garlic"})")).after(2s));
  const auto shown = show(product({group("sauce", "multiple", {modifierOption("ketchup", 3000)})}));
  // The request has to be out before the dialog closes, or there would be no late answer to test.
  ASSERT_TRUE(server.waitForRequests(1));
  tap(QStringLiteral("modifier-modal-close"));
  ASSERT_TRUE(closed(shown));
  timers->advance(2s);
  // Gives the late answer time to arrive and have its effect before the checks that nothing
  // happened.
  EXPECT_TRUE(test_support::waitUntilQuiet());
  EXPECT_EQ(part(QStringLiteral("modifier-modal")), nullptr);
  EXPECT_EQ(confirmed.calls, 0);
}

TEST_F(ModifierModalTest, APriceThatIsNotANumberNeitherCrashesTheTotalNorHidesTheButton) {
  answer(PosAnswer::jsonText(404, R"({"detail":"none"})"));
  const auto shown = show(
      product({group("sauce", "multiple",
                     {modifierOption("odd", std::numeric_limits<double>::quiet_NaN(), true)})}));
  // Only the fixed part of the label is compared; how an amount that is not a number is written is
  // left open.
  EXPECT_TRUE(button()->text().startsWith(QStringLiteral("Add to cart  •  ")));
  tap(QStringLiteral("modifier-confirm"));
  ASSERT_TRUE(closed(shown));
  // The group is not required, so the confirm can be tapped without a choice being made first.
  EXPECT_EQ(confirmed.calls, 1);
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class VariantModalTest : public OrderModalsTest {};

// One round picks a free variant that can be had, the other taps one that cannot and then leaves
// by the close button.
TEST_F(VariantModalTest, ATapClosesTheDialogBeforeTheChoiceIsHandedOn) {
  core::Product p;
  p.name = "Cola";
  p.variants = core::List<core::ProductVariant>{productVariant("v1", "0.5 l", 8000),
                                                productVariant("v0", "Sample", 0),
                                                productVariant("v2", "1 l", 12000, false)};
  for (const char* id : {"v0", "v2"}) {
    SCOPED_TRACE(id);
    std::vector<std::string> events;
    auto* modal = new VariantModal(
        p,
        [&](const core::ProductVariant& v) {
          // One route left on the navigator means only the page below remains. The text is put
          // together inside the callback, so it records the state at that moment and not after the
          // test has waited.
          events.push_back(std::string(navigator.routes().size() == 1 ? "closed" : "open") +
                           ", then " + v.id);
        },
        page());
    const auto shown = open(modal);
    // A desktop pointer over a tile that can be had marks it hovered.
    for (const char* tile : {"v1", "v2"}) {
      // The row is fetched by its concrete type because hovered() is asked of it below.
      auto* row = part<ChoiceRow>(QStringLiteral("variant-option-") + QString::fromUtf8(tile));
      ASSERT_NE(row, nullptr);
      EXPECT_TRUE(row->testAttribute(Qt::WA_Hover));
      // The event goes straight to the row, with the old position outside and the new one inside,
      // so the test does not depend on where the real pointer is.
      QHoverEvent enter(QEvent::HoverEnter, QPointF(5, 5), QPointF(5, 5), QPointF(-1, -1));
      QApplication::sendEvent(row, &enter);
      // The event reaches both tiles, but only v1 can be had, so only v1 may take the mark.
      EXPECT_EQ(row->hovered(), std::string(tile) == "v1") << tile;
    }
    // A price of zero is written out here, unlike in the modifier dialog, where a free option
    // shows its name alone.
    EXPECT_EQ(textsIn(QStringLiteral("variant-option-v0")),
              (std::vector<QString>{QStringLiteral("Sample"), money(0)}));
    tap(QStringLiteral("variant-option-") + QString::fromUtf8(id));
    if (std::string(id) == "v2") {
      // A close set off by the tap might come a little later, so the loop has to come to rest
      // before the dialog is declared still open.
      EXPECT_TRUE(test_support::waitUntilQuiet());
      EXPECT_FALSE(shown->done) << "a variant that cannot be had does not react";
      tap(QStringLiteral("variant-modal-close"));
    }
    ASSERT_TRUE(closed(shown));
    // Leaving by the close button must not call the callback, so the v2 round ends with no events.
    EXPECT_EQ(events, std::string(id) == "v0" ? std::vector<std::string>{"closed, then v0"}
                                              : std::vector<std::string>{});
  }
}

// Builds combos from short ids and opens the combo dialog with a set of sold-out products and, if
// wanted, an earlier choice.
class ComboModalTest : public OrderModalsTest {
 protected:
  // Option "a" belongs to product "product-a". The sold-out sets therefore hold product ids, while
  // selections and earlier choices hold the bare option ids.
  static core::ComboSlotOption slotOption(const std::string& id, double delta,
                                          bool isDefault = false,
                                          std::optional<std::string> variant = std::nullopt) {
    return comboOption(id, "product-" + id, "Dish " + id, delta, isDefault, std::move(variant));
  }
  static core::ComboSlot slot(const std::string& id, std::vector<core::ComboSlotOption> options,
                              int64_t quantity = 1) {
    return comboSlot(id, "Slot " + id, quantity, std::move(options));
  }
  // `previous` maps a slot id to an option id; without it the dialog starts from the slots'
  // defaults.
  Shown show(std::vector<core::ComboSlot> slots, std::set<std::string> soldOut = {},
             std::optional<std::map<std::string, std::string>> previous = std::nullopt) {
    core::Combo combo;
    combo.id = "c1";
    combo.name = "Lunch";
    combo.slots = core::List<core::ComboSlot>(std::move(slots));
    auto* modal = new ComboModal(
        combo, [soldOut](std::string_view id) { return !soldOut.contains(std::string(id)); },
        [this](const ComboSelection& selection) { confirmed.push_back(selection); },
        std::move(previous), std::nullopt, page());
    return open(modal);
  }
  ComboModal* modal() const { return part<ComboModal>(QStringLiteral("combo-modal")); }
  QString extra() const { return part<QLabel>(QStringLiteral("combo-modal-extra"))->text(); }
  ui_kit::PosButton* button() const {
    return part<ui_kit::PosButton>(QStringLiteral("combo-modal-confirm"));
  }

  // A list instead of a single value, so both a missing and a repeated confirm can be seen.
  std::vector<ComboSelection> confirmed;
};

// The default's delta is 0 here, so the difference shown on a tile equals the option's own delta,
// and the default's tile shows none.
TEST_F(ComboModalTest, EachPickShowsItsDifferenceAndTheFooterTheSurcharge) {
  const auto shown =
      show({slot("s", {slotOption("a", 0, true), slotOption("b", 5000), slotOption("c", -2000)})});
  EXPECT_EQ(textsIn(QStringLiteral("combo-option-a")),
            std::vector<QString>{QStringLiteral("Dish a")});
  EXPECT_EQ(textsIn(QStringLiteral("combo-option-b")),
            (std::vector<QString>{QStringLiteral("Dish b"), QStringLiteral("+5000")}));
  // The sign is the typographic minus, U+2212, and not the hyphen from the keyboard; the two do
  // not compare equal.
  EXPECT_EQ(textsIn(QStringLiteral("combo-option-c")),
            (std::vector<QString>{QStringLiteral("Dish c"), QStringLiteral("\u22122000")}));
  EXPECT_EQ(modal()->selection().at("s").id, "a");
  EXPECT_EQ(extra(), QStringLiteral("Ustamasiz"));
  EXPECT_EQ(button()->text(), QStringLiteral("Savatga qo'shish"));
  tap(QStringLiteral("combo-option-b"));
  EXPECT_EQ(extra(), QStringLiteral("Ustama: +5000"));
  tap(QStringLiteral("combo-option-c"));
  // Option c lies 2000 below the default, yet the footer shows no negative amount, only the text
  // for no surcharge.
  EXPECT_EQ(extra(), QStringLiteral("Ustamasiz")) << "a cheaper pick adds nothing";

  tap(QStringLiteral("combo-modal-confirm"));
  EXPECT_TRUE(test_support::waitUntilQuiet());
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed[0].at("s").id, "c");
  // Unlike the modifier dialog, this one stays open after the confirm, so the test has to leave it
  // by cancel.
  EXPECT_FALSE(shown->done) << "the caller closes it";
  tap(QStringLiteral("combo-modal-cancel"));
  ASSERT_TRUE(closed(shown));
  EXPECT_FALSE(shown->value->has_value());
}

// Checks the choice each slot opens with and the footer sum that follows from it, before anything
// is tapped.
TEST_F(ComboModalTest, StartsEachSlotWhereTheRulesSayAndAddsTheSurcharges) {
  struct Case {
    const char* name;
    std::vector<core::ComboSlot> slots;
    // Product ids, as the availability callback is asked for products.
    std::set<std::string> soldOut;
    std::optional<std::map<std::string, std::string>> previous;
    std::map<std::string, std::string> start;  // option id by slot id
    QString extra;
  };
  // The surcharge of a slot is the chosen delta less the default's delta, even when the default is
  // sold out: 3000 less 1000 gives +2000 in the first case. Over two slots the differences add up:
  // 3000 less 0 and 2000 less 500 give +4500. The last two cases differ in what else the slot
  // offers: a sold-out earlier pick stays while another option can be had, but a slot with nothing
  // to be had starts empty.
  const Case cases[] = {
      {"a sold-out default gives way to the first that can be had",
       {slot("s", {slotOption("a", 0), slotOption("b", 1000, true), slotOption("c", 3000)})},
       {"product-a", "product-b"},
       std::nullopt,
       {{"s", "c"}},
       QStringLiteral("Ustama: +2000")},
      {"two slots over their defaults",
       {slot("s", {slotOption("a", 0, true), slotOption("b", 3000)}),
        slot("t", {slotOption("c", 500, true), slotOption("d", 2000)})},
       {},
       std::map<std::string, std::string>{{"s", "b"}, {"t", "d"}},
       {{"s", "b"}, {"t", "d"}},
       QStringLiteral("Ustama: +4500")},
      {"hundredths are written",
       {slot("s", {slotOption("a", 0, true), slotOption("b", 1250.5)})},
       {},
       std::map<std::string, std::string>{{"s", "b"}},
       {{"s", "b"}},
       QStringLiteral("Ustama: +1250.50")},
      {"a previous pick sold out since stays",
       {slot("s", {slotOption("a", 0, true), slotOption("b", 0)})},
       {"product-b"},
       std::map<std::string, std::string>{{"s", "b"}},
       {{"s", "b"}},
       QStringLiteral("Ustamasiz")},
      {"a slot of which nothing can be had",
       {slot("s", {slotOption("a", 0, true)}), slot("t", {slotOption("b", 0, true)})},
       {"product-b"},
       std::map<std::string, std::string>{{"t", "b"}},
       {{"s", "a"}},
       QStringLiteral("Ustamasiz")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shown = show(c.slots, c.soldOut, c.previous);
    std::map<std::string, std::string> start;
    // Only the option ids are compared. A slot without a choice is absent from the selection, so
    // it is absent here too.
    for (const auto& [slotId, chosen] : modal()->selection()) start[slotId] = chosen.id;
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(extra(), c.extra);
    // The confirm needs a choice in every slot. In the last case one of two slots is filled, so
    // the button must be disabled; in the others the counts match.
    EXPECT_EQ(button()->isEnabled(), start.size() == c.slots.size());
    tap(QStringLiteral("combo-modal-cancel"));
    ASSERT_TRUE(closed(shown));
  }
  EXPECT_TRUE(confirmed.empty());
}

// Covers the slot's heading with its quantity, the variant's name behind the dish and the sold-out
// mark.
TEST_F(ComboModalTest, LabelsNameTheDishAndMarkWhatIsSoldOut) {
  const auto shown =
      show({slot("s",
                 {slotOption("a", 0, true, std::string("   ")),
                  slotOption("b", 0, false, std::string(" big ")), slotOption("c", 0)},
                 2)},
           {"product-c"}, std::map<std::string, std::string>{{"s", "c"}});
  // The heading is the first text found inside the slot, ahead of the options' labels.
  EXPECT_EQ(textsIn(QStringLiteral("combo-slot-s")).front(), QStringLiteral("Slot s × 2"));
  // A variant name of blanks alone counts as none, so no dash is left hanging behind the dish.
  EXPECT_EQ(textsIn(QStringLiteral("combo-option-a")),
            std::vector<QString>{QStringLiteral("Dish a")});
  // The blanks around the variant's name are trimmed before it is joined to the dish.
  EXPECT_EQ(textsIn(QStringLiteral("combo-option-b")),
            std::vector<QString>{QStringLiteral("Dish b — big")});
  EXPECT_EQ(textsIn(QStringLiteral("combo-option-c")),
            std::vector<QString>{QStringLiteral("Dish c — tugadi")});
  // The earlier choice keeps c although it is sold out; the two taps below then show that it can
  // be left but not taken up again.
  EXPECT_EQ(modal()->selection().at("s").id, "c");
  tap(QStringLiteral("combo-option-a"));
  tap(QStringLiteral("combo-option-c"));
  EXPECT_EQ(modal()->selection().at("s").id, "a") << "once left, it cannot be chosen again";
  tap(QStringLiteral("combo-modal-cancel"));
  ASSERT_TRUE(closed(shown));
}

// Compares object counts before and after 500 openings of each dialog; even one object left per
// opening would raise a count by 500.
TEST_F(ComboModalTest, OpeningAndClosingEachDialogLeavesNoObjectBehind) {
  // One product serves two dialogs: its groups feed the modifier dialog and its variants the
  // variant dialog.
  core::Product p = product({group("sauce", "multiple", {modifierOption("ketchup", 3000)})});
  p.variants = core::List<core::ProductVariant>{productVariant("v1", "0.5 l", 8000)};
  server.route("GET", api("/menu/products/p1/modifier-groups"))
      .answer(PosAnswer::jsonText(404, R"({"detail":"none"})"));
  // Two counts, because a widget left without a parent would be missing below the navigator but
  // still appear among the application's widgets.
  const auto count = [this] {
    return std::pair(navigator.findChildren<QObject*>().size(), QApplication::allWidgets().size());
  };
  // `make` is called anew in each round, since a dialog is used for one opening only. The lambda
  // returns nothing, as gtest's ASSERT macros require.
  const auto cycle = [&](auto make, const QString& close) {
    for (int i = 0; i < 500; ++i) {
      const auto shown = open(make());
      tap(close);
      ASSERT_TRUE(closed(shown));
    }
    // Objects waiting to be deleted get their turn here, before they are counted.
    EXPECT_TRUE(test_support::waitUntilQuiet());
  };
  // Once first, so that what stays for good (caches, the provider) is there.
  const auto once = [&](auto make, const QString& close) {
    const auto shown = open(make());
    tap(close);
    ASSERT_TRUE(closed(shown));
    EXPECT_TRUE(test_support::waitUntilQuiet());
  };
  const auto variant = [&] { return new VariantModal(p, {}, page()); };
  const auto modifiers = [&] {
    return makeConsumerWidget<ModifierModal>(*container, p, ModifierModal::OnConfirm{}, page());
  };
  const auto combo = [&] {
    core::Combo c;
    c.name = "Lunch";
    c.slots =
        core::List<core::ComboSlot>{slot("s", {slotOption("a", 0, true), slotOption("b", 1)})};
    return new ComboModal(
        c, [](std::string_view) { return true; }, {}, std::nullopt, std::nullopt, page());
  };
  once(variant, QStringLiteral("variant-modal-close"));
  once(modifiers, QStringLiteral("modifier-modal-close"));
  once(combo, QStringLiteral("combo-modal-cancel"));
  // Taken only after each dialog has been opened once, so that first-time objects do not pass for
  // leftovers.
  const auto before = count();
  cycle(variant, QStringLiteral("variant-modal-close"));
  cycle(modifiers, QStringLiteral("modifier-modal-close"));
  cycle(combo, QStringLiteral("combo-modal-cancel"));
  EXPECT_EQ(count(), before);
}

}  // namespace
}  // namespace cashier
