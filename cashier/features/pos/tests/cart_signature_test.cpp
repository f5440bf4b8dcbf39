/*
 * Tests the text signature of a cart and the decisions that rest on it. A signature is taken from
 * the saved lines and compared later with the current ones, and a difference makes the bill dirty.
 * The tests fix the exact text first, then which changes alter it, when an order has no clean
 * signature, and when a line counts as sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/cart_signature.h"
#include "core/models/order.h"

namespace cashier {
namespace {

core::SelectedModifier modifier(std::string group, std::string option) {
  core::SelectedModifier m;
  m.groupId = std::move(group);
  m.groupName = "Group";
  m.optionId = std::move(option);
  m.optionName = "Option";
  m.price = 2000;
  return m;
}

// Gives a plain line of quantity 2 with no variant, weight, modifiers, note or guest; each test
// sets only what it is about.
core::OrderItem line(std::string id, std::string product) {
  core::OrderItem item;
  item.id = std::move(id);
  item.productId = std::move(product);
  item.productName = "Osh";
  item.unitPrice = 30000;
  item.quantity = 2;
  item.totalPrice = 60000;
  return item;
}

TEST(CartSignature, WritesEachLinesEightPiecesAndJoinsTheLinesInOrder) {
  core::OrderItem full = line("l1", "p1");
  full.variantId = "v1";
  full.quantity = 3;
  full.weight = 0.25;
  // The picks are given out of order on purpose. They come out as o1, o5, o9, sorted by option and
  // not by group, since g3 stands before g2.
  full.modifiers = {modifier("g2", "o9"), modifier("g1", "o1"), modifier("g3", "o5")};
  full.note = "no onion";
  full.takeaway = true;
  full.guestNo = 2;
  core::OrderItem bare = line("l2", "p2");
  bare.weight = 1.0;

  EXPECT_EQ(cartSignatureOf({}), "");
  // The pieces are product, variant, quantity, weight, modifiers, note, takeaway and guest. A
  // piece that is not set stays empty between its bars, so p2 without a variant begins "p2||2",
  // and a whole weight keeps its decimal as "1.0".
  EXPECT_EQ(cartSignatureOf({full, bare}),
            "p1|v1|3|0.25|g1:o1,g3:o5,g2:o9|no onion|true|2;p2||2|1.0|||false|");

  core::OrderItem many = line("l3", "p3");
  std::vector<core::SelectedModifier> picked;
  // Picks ten options from j down to a, the exact reverse of the expected order, all in one group
  // so that the option alone decides.
  for (char option = 'j'; option >= 'a'; --option) picked.push_back(modifier("g", {option}));
  many.modifiers = std::move(picked);
  EXPECT_EQ(cartSignatureOf({many}), "p3||2||g:a,g:b,g:c,g:d,g:e,g:f,g:g,g:h,g:i,g:j||false|");
}

TEST(CartSignature, OnlyWhatTheKitchenAndTheBillAreAskedForMakesACartDirty) {
  core::OrderItem base = line("l1", "p1");
  base.modifiers = {modifier("g1", "o1"), modifier("g2", "o2")};
  base.guestNo = 1;
  base.weight = 0.5;
  const core::OrderItem other = line("l2", "p2");
  // The second line stays the same in every case, so a differing signature comes from the change
  // to the first.
  const std::string clean = cartSignatureOf({base, other});

  struct Case {
    const char* name;
    std::function<void(core::OrderItem&)> change;
    bool dirty;
  };
  const std::vector<Case> cases = {
      {"note", [](auto& l) { l.note = "spicy"; }, true},
      {"guest", [](auto& l) { l.guestNo = 2; }, true},
      {"takeaway", [](auto& l) { l.takeaway = true; }, true},
      {"quantity", [](auto& l) { l.quantity = 3; }, true},
      {"weight", [](auto& l) { l.weight = 0.75; }, true},
      {"variant", [](auto& l) { l.variantId = "v2"; }, true},
      {"a modifier", [](auto& l) { l.modifiers = {modifier("g1", "o1")}; }, true},
      {"modifiers in another order",
       [](auto& l) {
         // The same two picks swapped: sorting makes both carts write the same text.
         l.modifiers = {modifier("g2", "o2"), modifier("g1", "o1")};
       },
       false},
      {"price",
       [](auto& l) {
         // Prices are no part of the signature, so a new price alone does not ask for another
         // save.
         l.unitPrice = 35000;
         l.totalPrice = 70000;
         l.modifiersTotal = 4000;
       },
       false},
      {"kitchen progress",
       [](auto& l) {
         l.itemStatus = "READY";
         l.firedQuantity = 2;
         l.readyQuantity = 2;
       },
       false},
      {"id", [](auto& l) { l.id = "server-1"; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh copy, so changes do not add up from one case to the next.
    core::OrderItem changed = base;
    c.change(changed);
    EXPECT_EQ(isBillDirty({changed, other}, clean), c.dirty);
  }
  // Lines are joined in cart order, unlike modifiers, so swapping two lines does change the text.
  EXPECT_TRUE(isBillDirty({other, base}, clean)) << "lines in another order";
  EXPECT_TRUE(isBillDirty({base}, clean)) << "a line fewer";
  EXPECT_FALSE(isBillDirty({}, cartSignatureOf({}))) << "an empty saved cart stays empty";
}

TEST(CartSignature, ADraftOrAnOrderWithoutLinesHasNoCleanSignature) {
  core::Order order;
  order.id = "o1";
  order.status = core::OrderStatus::confirmed;
  EXPECT_EQ(cleanSignatureFor(order), std::nullopt) << "no lines";
  // The order stays confirmed while it gains a line, so the line alone brings the signature; the
  // draft status below takes it away again.
  order.items = {line("l1", "p1")};
  EXPECT_EQ(cleanSignatureFor(order), cartSignatureOf(order.items));
  order.status = core::OrderStatus::draft;
  EXPECT_EQ(cleanSignatureFor(order), std::nullopt) << "a draft";

  // With no saved signature the cart is dirty exactly when it holds a line.
  EXPECT_TRUE(isBillDirty(order.items, std::nullopt)) << "a line and nothing saved";
  EXPECT_FALSE(isBillDirty({}, std::nullopt));
}

TEST(CartSignature, ALineIsSentOnceFiredOrWhenTheServerHadIt) {
  core::OrderItem item = line("l1", "p1");
  EXPECT_FALSE(isItemSent(item, {}));
  EXPECT_FALSE(isItemSent(item, {"l2"}));
  EXPECT_TRUE(isItemSent(item, {"l1"}));
  // One portion fired out of the two ordered is enough, even when the server's set of ids is
  // empty.
  item.firedQuantity = 1;
  EXPECT_TRUE(isItemSent(item, {}));
}

}  // namespace
}  // namespace cashier
