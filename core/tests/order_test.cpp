/*
 * Fixes the JSON and text forms of orders, order lines, modifiers and discounts, together with
 * their equality, hashing and copying. The full texts built by orderText serve both as input and
 * as expected output, so a round trip must give the same bytes. An order has two written forms:
 * the wire form leaves out the refund state, and the cache form keeps it. Tests of bad input start
 * from minimalLine or minimalOrder, spoil one value and compare the error text obtained through
 * readError.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/models/discount.h"
#include "core/models/order.h"
#include "core/records/record_error.h"
#include "core/utils/json_text.h"
#include "record_contract_checks.h"

using core::AppliedDiscount;
using core::DateTime;
using core::Discount;
using core::Order;
using core::OrderItem;
using core::RecordReadError;
using core::SelectedModifier;
using nlohmann::json;

namespace {

// A counted line with a modifier, and a weighed line: every key, in field
// order, in the written form of its value.
const std::string kCountedLine =
    R"({"id":"l1","productId":"p1","productName":"Plov","unitPrice":45000.0,"quantity":2,)"
    R"("totalPrice":100000.0,"note":"no onion","marking":null,"productType":"simple",)"
    R"("comboId":null,"comboInstanceId":null,"comboName":null,"comboSlotId":null,)"
    R"("listPrice":null,"variantId":"v1","variantName":"Large","isWeighted":null,)"
    R"("pricePerKg":null,"weight":null,"weighedAt":null,"pendingWeigh":false,)"
    R"("orderedQuantity":null,"modifiers":[{"groupId":"g1","groupName":"Size",)"
    R"("optionId":"o2","optionName":"Large","price":5000.0}],"modifiersTotal":5000.0,)"
    R"("firedQuantity":1,"firedWeight":null,"readyQuantity":0,"takeaway":false,"guestNo":2,)"
    R"("itemStatus":"COOKING","createdAt":"2025-03-05T14:07:09.120"})";

// Here the total is the price per kilogram times the weight, 80000 × 0.234 = 18720, whatever the
// quantities say. The line fills weight, weighedAt and orderedQuantity, which the counted line
// leaves null, and leaves guestNo and the variant null in turn, so the two together cover both
// states of those keys.
const std::string kWeighedLine =
    R"({"id":"l2","productId":"p2","productName":"Grapes","unitPrice":80000.0,"quantity":1,)"
    R"("totalPrice":18720.0,"note":null,"marking":null,"productType":"weighted",)"
    R"("comboId":null,"comboInstanceId":null,"comboName":null,"comboSlotId":null,)"
    R"("listPrice":null,"variantId":null,"variantName":null,"isWeighted":true,)"
    R"("pricePerKg":80000.0,"weight":0.234,"weighedAt":"2025-03-05T14:10:00.000",)"
    R"("pendingWeigh":false,"orderedQuantity":3,"modifiers":[],"modifiersTotal":0.0,)"
    R"("firedQuantity":1,"firedWeight":0.234,"readyQuantity":1,"takeaway":true,)"
    R"("guestNo":null,"itemStatus":"READY","createdAt":null})";

// The two forms differ only in the refund keys, which stand between roomTimeMinutes and
// deliveryFee. The sums agree with the lines: 100000 + 18720 gives the subtotal of 118720, and
// with a service charge of 11872 the total is 130592. The times mix milliseconds, microseconds and
// a UTC value ending in Z, and each must come back as written.
std::string orderText(bool cacheForm) {
  return R"({"id":"o1","orderNumber":"A-017","deviceId":"d1","orderType":"dineIn",)"
         R"("source":"own","status":"confirmed","items":[)" +
         kCountedLine + "," + kWeighedLine +
         R"(],"createdAt":"2025-03-05T14:07:09.120","updatedAt":"2025-03-05T14:20:00.000500",)"
         R"("syncedAt":"2025-03-05T09:20:00.000Z","tableId":"t5","reservationId":null,)"
         R"("customerId":"c1","customerName":"Aziza","customerPhone":"+998901234567",)"
         R"("customerAddress":null,"waiterId":"w1","note":null,"label":"Bill 2",)"
         R"("subtotal":118720.0,"tax":0.0,"discount":0.0,"total":130592.0,)"
         R"("serviceCharge":11872.0,"roomCharge":0.0,"roomTimeCharge":0.0,"roomTimeMinutes":0,)" +
         std::string(cacheForm ? R"("refundedAmount":5000.0,"fullyReturnedItemIds":["l2"],)" : "") +
         R"("deliveryFee":0.0,"discountType":null,"promoCode":null,"approvedBy":null,)"
         R"("guestCount":3,"cashierSessionId":"s1","cloudLsn":42,"reconciledAt":null})";
}

// Holds just the six required keys. The prices are whole numbers in the JSON, so tests can see
// them turn into reals.
json minimalLine() {
  return json::parse(
      R"({"id":"l1","productId":"p1","productName":"Tea","unitPrice":5000,"quantity":1,"totalPrice":5000})");
}

// Holds the seven keys an order can't be read without; `items` is added below from minimalLine.
json minimalOrder() {
  json j = json::parse(
      R"({"id":"o1","deviceId":"d1","orderType":"takeaway","status":"draft",)"
      R"("createdAt":"2025-03-05T14:07:09.120","updatedAt":"2025-03-05T14:07:09.120"})");
  j["items"] = json::array({minimalLine()});
  return j;
}

// Returns the error's description, or "no error" if the read succeeds, so callers can compare one
// string in both cases. An exception of another type is not caught and fails the test.
template <class F>
std::string readError(F&& read) {
  try {
    read();
  } catch (const RecordReadError& e) {
    return e.describe();
  }
  return "no error";
}

// The 31 keys of a line in the order they are written, the same as in the two line texts above. A
// new field has to be added here and in those texts.
const std::vector<std::string> kLineKeys = {"id",
                                            "productId",
                                            "productName",
                                            "unitPrice",
                                            "quantity",
                                            "totalPrice",
                                            "note",
                                            "marking",
                                            "productType",
                                            "comboId",
                                            "comboInstanceId",
                                            "comboName",
                                            "comboSlotId",
                                            "listPrice",
                                            "variantId",
                                            "variantName",
                                            "isWeighted",
                                            "pricePerKg",
                                            "weight",
                                            "weighedAt",
                                            "pendingWeigh",
                                            "orderedQuantity",
                                            "modifiers",
                                            "modifiersTotal",
                                            "firedQuantity",
                                            "firedWeight",
                                            "readyQuantity",
                                            "takeaway",
                                            "guestNo",
                                            "itemStatus",
                                            "createdAt"};

// The 35 keys of the wire form in written order. refundedAmount and fullyReturnedItemIds are
// missing on purpose, as they belong to the cache form alone.
const std::vector<std::string> kOrderWireKeys = {"id",
                                                 "orderNumber",
                                                 "deviceId",
                                                 "orderType",
                                                 "source",
                                                 "status",
                                                 "items",
                                                 "createdAt",
                                                 "updatedAt",
                                                 "syncedAt",
                                                 "tableId",
                                                 "reservationId",
                                                 "customerId",
                                                 "customerName",
                                                 "customerPhone",
                                                 "customerAddress",
                                                 "waiterId",
                                                 "note",
                                                 "label",
                                                 "subtotal",
                                                 "tax",
                                                 "discount",
                                                 "total",
                                                 "serviceCharge",
                                                 "roomCharge",
                                                 "roomTimeCharge",
                                                 "roomTimeMinutes",
                                                 "deliveryFee",
                                                 "discountType",
                                                 "promoCode",
                                                 "approvedBy",
                                                 "guestCount",
                                                 "cashierSessionId",
                                                 "cloudLsn",
                                                 "reconciledAt"};

// --- Order line ---------------------------------------------------------------

TEST(OrderItemRecord, TextRoundTripIsByteForByte) {
  for (const std::string* text : {&kCountedLine, &kWeighedLine}) {
    SCOPED_TRACE(text->substr(0, 20));
    const OrderItem line = OrderItem::fromJson(json::parse(*text));
    // Comparing bytes also fixes the form of the values: reals keep their ".0", and empty fields
    // are written as null instead of being left out.
    EXPECT_EQ(core::dumpJson(line.toJson()), *text);
    EXPECT_EQ(contract::keysOf(line.toJson()), kLineKeys);
    EXPECT_EQ(OrderItem::fromJson(json::parse(core::dumpJson(line.toJson()))), line);
  }
}

TEST(OrderItemRecord, MinimalLineTakesItsDefaults) {
  const OrderItem line = OrderItem::fromJson(minimalLine());
  EXPECT_EQ(line.unitPrice, 5000.0);
  EXPECT_TRUE(line.modifiers.empty());
  EXPECT_FALSE(line.isWeighted.has_value());
  EXPECT_FALSE(line.productType.has_value());
  // The price given as 5000 is written as 5000.0 because the field is a real. Keys absent from the
  // input appear with their defaults: null for optional fields, 0 for the fired and ready
  // counters, and an empty list of modifiers.
  EXPECT_EQ(core::dumpJson(line.toJson()),
            R"({"id":"l1","productId":"p1","productName":"Tea","unitPrice":5000.0,"quantity":1,)"
            R"("totalPrice":5000.0,"note":null,"marking":null,"productType":null,"comboId":null,)"
            R"("comboInstanceId":null,"comboName":null,"comboSlotId":null,"listPrice":null,)"
            R"("variantId":null,"variantName":null,"isWeighted":null,"pricePerKg":null,)"
            R"("weight":null,"weighedAt":null,"pendingWeigh":false,"orderedQuantity":null,)"
            R"("modifiers":[],"modifiersTotal":0.0,"firedQuantity":0,"firedWeight":null,)"
            R"("readyQuantity":0,"takeaway":false,"guestNo":null,"itemStatus":null,)"
            R"("createdAt":null})");
}

TEST(OrderItemRecord, RequiredKeysAndNumberReading) {
  for (const char* key :
       {"id", "productId", "productName", "unitPrice", "quantity", "totalPrice"}) {
    for (const bool asNull : {false, true}) {
      SCOPED_TRACE(std::string(key) + (asNull ? " null" : " absent"));
      json j = minimalLine();
      if (asNull) {
        // A required key set to null must fail just as an absent one does.
        j[key] = nullptr;
      } else {
        j.erase(key);
      }
      EXPECT_THROW(OrderItem::fromJson(j), RecordReadError);
    }
  }
  json j = minimalLine();
  // Reals given for whole-number fields are cut toward zero: 2.9 gives 2 and -1.9 gives -1, where
  // rounding down would give -2.
  j["quantity"] = 2.9;
  j["readyQuantity"] = -1.9;
  const OrderItem line = OrderItem::fromJson(j);
  EXPECT_EQ(line.quantity, 2);
  EXPECT_EQ(line.readyQuantity, -1);

  j = minimalLine();
  // A number in quotes is not converted. The error starts with the key, so the bad value can be
  // found in a large record.
  j["quantity"] = "2";
  EXPECT_EQ(readError([&] { (void)OrderItem::fromJson(j); }),
            "quantity: expected a number, got string");
  j = minimalLine();
  // Enum texts are matched with their case, so "Simple" is refused although "simple" is supported.
  j["productType"] = "Simple";
  EXPECT_EQ(readError([&] { (void)OrderItem::fromJson(j); }),
            "productType: `Simple` is not one of the supported values: simple, variant, "
            "weighted, combo");
  j = minimalLine();
  j["weighedAt"] = "soon";
  EXPECT_THROW(OrderItem::fromJson(j), RecordReadError);
}

TEST(OrderItemRecord, Modifiers) {
  json j = minimalLine();
  j["modifiers"] = json::parse(
      R"([{"groupId":"g1","groupName":"Size","optionId":"o2","optionName":"Large"},)"
      R"({"groupId":"g2","groupName":"Sauce","optionId":"o7","optionName":"Garlic","price":1500}])");
  const OrderItem line = OrderItem::fromJson(j);
  ASSERT_EQ(line.modifiers.size(), 2u);
  // The first modifier has no price in the JSON and gets 0.0; its other four keys are given.
  EXPECT_EQ(line.modifiers[0].price, 0.0);
  EXPECT_EQ(line.modifiers[1].price, 1500.0);
  EXPECT_EQ(line.modifiers[0].toString(),
            "SelectedModifier(groupId: g1, groupName: Size, optionId: o2, optionName: Large, "
            "price: 0.0)");

  // The same modifiers in another order make another line.
  const OrderItem swapped = core::copyWith(line, [&](OrderItem& c) {
    c.modifiers = core::List<SelectedModifier>({line.modifiers[1], line.modifiers[0]});
  });
  EXPECT_NE(swapped, line);
  // A new list with equal elements in the same order. Equality must therefore go by content, not
  // by shared storage, and equal lines must have equal hashes.
  const OrderItem rebuilt = core::copyWith(line, [&](OrderItem& c) {
    c.modifiers = core::List<SelectedModifier>({line.modifiers[0], line.modifiers[1]});
  });
  EXPECT_EQ(rebuilt, line);
  EXPECT_EQ(std::hash<OrderItem>{}(rebuilt), std::hash<OrderItem>{}(line));

  // The error names the position as well as the key, and positions count from 0, so the second
  // modifier is modifiers[1].
  j["modifiers"][1].erase("optionName");
  EXPECT_EQ(readError([&] { (void)OrderItem::fromJson(j); }),
            "modifiers[1].optionName: a value is required but none was given");
}

TEST(OrderItemRecord, TextFormAndCopyWithChanges) {
  const OrderItem line = OrderItem::fromJson(json::parse(kCountedLine));
  const std::string text = line.toString();
  // rfind with position 0 can match only at the very start, so this checks a prefix.
  EXPECT_EQ(
      text.rfind("OrderItem(id: l1, productId: p1, productName: Plov, unitPrice: 45000.0, ", 0), 0u)
      << text;
  EXPECT_NE(text.find("modifiers: [SelectedModifier(groupId: g1, groupName: Size, optionId: o2, "
                      "optionName: Large, price: 5000.0)]"),
            std::string::npos);
  EXPECT_NE(text.find("productType: ProductType.simple"), std::string::npos);
  // The text form writes times with a blank between date and time, unlike the "T" in JSON.
  const std::string end = "itemStatus: COOKING, createdAt: 2025-03-05 14:07:09.120)";
  EXPECT_EQ(text.substr(text.size() - end.size()), end);

  // The edit works on a copy. Assigning std::nullopt clears an optional field, and fields the edit
  // doesn't touch keep their values.
  const OrderItem ready = core::copyWith(line, [](OrderItem& c) {
    c.itemStatus = "READY";
    c.readyQuantity = 2;
    c.note = std::nullopt;
  });
  EXPECT_EQ(ready.itemStatus, "READY");
  EXPECT_EQ(ready.readyQuantity, 2);
  EXPECT_FALSE(ready.note.has_value());
  EXPECT_EQ(ready.variantName, "Large");
  // Copying a line doesn't copy its list of modifiers: as long as the edit leaves the list alone,
  // both lines share one storage.
  EXPECT_TRUE(ready.modifiers.sharesStorageWith(line.modifiers));
  EXPECT_EQ(line.itemStatus, "COOKING");
}

TEST(OrderItemRecord, FiredToKitchen) {
  struct Case {
    const char* name;
    std::optional<double> weight;
    std::optional<double> firedWeight;
    int64_t firedQuantity;
    bool fired;
  };
  // A weight above zero makes a weighed line. There a fired weight, when present, decides alone,
  // so 0.0 means not fired even with a fired quantity of 1; the quantity counts only when no fired
  // weight is set. With no weight, or one of zero or less, the quantity decides and the fired
  // weight is ignored, as the 0.3 row shows.
  const Case cases[] = {
      {"weighed, fired by quantity", 0.5, std::nullopt, 1, true},
      {"weighed, fired weight zero", 0.5, 0.0, 1, false},
      {"weighed, fired weight set", 0.5, 0.2, 0, true},
      {"weighed, nothing fired", 0.5, std::nullopt, 0, false},
      {"counted, nothing fired", std::nullopt, 0.3, 0, false},
      {"counted, fired", std::nullopt, std::nullopt, 1, true},
      {"zero weight counts as counted", 0.0, std::nullopt, 2, true},
      {"negative weight counts as counted", -1.0, 0.5, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OrderItem line = OrderItem::fromJson(minimalLine());
    line.weight = c.weight;
    line.firedWeight = c.firedWeight;
    line.firedQuantity = c.firedQuantity;
    EXPECT_EQ(line.isFiredToKitchen(), c.fired);
  }
}

// --- Order ----------------------------------------------------------------------

TEST(OrderRecord, WireFormHas35KeysWithoutRefundState) {
  // The input is the cache text, so the refund fields are filled and their absence from the wire
  // form below comes from the writer.
  const Order order = Order::fromJson(json::parse(orderText(true)));
  EXPECT_EQ(order.refundedAmount, 5000.0);
  ASSERT_EQ(order.fullyReturnedItemIds.size(), 1u);
  EXPECT_EQ(order.fullyReturnedItemIds[0], "l2");

  EXPECT_EQ(contract::keysOf(order.toJson()), kOrderWireKeys);
  EXPECT_EQ(core::dumpJson(order.toJson()), orderText(false));
  // toJsonText must give the same bytes as dumping the tree from toJson, so a field added to one
  // writer has to be added to the other.
  EXPECT_EQ(order.toJsonText(), orderText(false));
  // Written and read back over the wire, the refund state is gone.
  const Order fromWire = Order::fromJson(json::parse(core::dumpJson(order.toJson())));
  EXPECT_EQ(fromWire.refundedAmount, 0.0);
  EXPECT_TRUE(fromWire.fullyReturnedItemIds.empty());
  // After the refund fields of the source order are reset, the two orders are equal, which shows
  // that the wire form loses nothing else.
  EXPECT_EQ(fromWire, core::copyWith(order, [](Order& c) {
              c.refundedAmount = 0;
              c.fullyReturnedItemIds = {};
            }));
}

TEST(OrderRecord, CacheFormKeepsTheRefundState) {
  const Order order = Order::fromJson(json::parse(orderText(true)));
  const auto cache = order.toCacheJson();
  // The 35 wire keys and the two refund keys.
  EXPECT_EQ(cache.size(), 37u);
  EXPECT_EQ(core::dumpJson(cache), orderText(true));
  EXPECT_EQ(order.toCacheJsonText(), orderText(true));
  // A refunded order read back offline must still look refunded.
  const Order fromCache = Order::fromJson(json::parse(core::dumpJson(cache)));
  EXPECT_EQ(fromCache, order);
  EXPECT_EQ(fromCache.refundedAmount, 5000.0);
}

TEST(OrderRecord, UnwritableValuesFailBothWritersAlike) {
  const Order order = Order::fromJson(json::parse(orderText(true)));
  struct Case {
    const char* name;
    Order order;
    const char* error;
  };
  // A copy of the weighed line, so spoiling its total leaves `order` intact for the other cases.
  OrderItem badLine = order.items[1];
  badLine.totalPrice = std::numeric_limits<double>::quiet_NaN();
  // An error inside a line carries both levels, the order's field and then the line's. In the
  // name, the byte 0xFF can't occur in UTF-8, and the escape ends before "z" because that is no
  // hex digit.
  const Case cases[] = {
      {"infinite total",
       core::copyWith(order, [](Order& c) { c.total = std::numeric_limits<double>::infinity(); }),
       "Order.total: a real that is not finite cannot be written as JSON"},
      {"line total not a number",
       core::copyWith(order,
                      [&](Order& c) {
                        c.items = {order.items[0], badLine};
                      }),
       "Order.items: OrderItem.totalPrice: a real that is not finite cannot be written as JSON"},
      {"name that is not UTF-8",
       core::copyWith(order, [](Order& c) { c.customerName = std::string("Az\xFFza"); }),
       "Order.customerName: text is not valid UTF-8"},
  };
  // Catches JsonWriteError alone and returns its text, or "no error" when the write succeeds;
  // other exceptions escape and fail the test.
  auto errorOf = [](auto&& write) -> std::string {
    try {
      write();
    } catch (const core::JsonWriteError& e) {
      return e.what();
    }
    return "no error";
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The tree's writer finds bad text only when it writes the text, without the field.
    EXPECT_NE(errorOf([&] { (void)core::dumpJson(c.order.toJson()); }), "no error");
    // Both text writers must report the same message with the field in front, whichever form they
    // write.
    EXPECT_EQ(errorOf([&] { (void)c.order.toJsonText(); }), c.error);
    EXPECT_EQ(errorOf([&] { (void)c.order.toCacheJsonText(); }), c.error);
  }
}

TEST(OrderRecord, RefundStateTakesPartInEqualityAndText) {
  const Order order = Order::fromJson(json::parse(orderText(true)));
  // Only the returned ids differ from `order`, so the inequality below depends on that single
  // field.
  const Order other = core::copyWith(order, [](Order& c) { c.fullyReturnedItemIds = {"l1"}; });
  EXPECT_NE(other, order);
  const std::string text = order.toString();
  EXPECT_EQ(text.rfind("Order(id: o1, orderNumber: A-017, deviceId: d1, orderType: "
                       "OrderType.dineIn, source: OrderSource.own, status: OrderStatus.confirmed, "
                       "items: [OrderItem(id: l1, ",
                       0),
            0u)
      << text;
  // The text form shows the refund state, in the place the cache form gives it, although toJson
  // omits it.
  EXPECT_NE(text.find("refundedAmount: 5000.0, fullyReturnedItemIds: [l2], deliveryFee: 0.0"),
            std::string::npos);
  const std::string end = ", cloudLsn: 42, reconciledAt: null)";
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST(OrderRecord, RequiredKeys) {
  for (const char* key :
       {"id", "deviceId", "orderType", "status", "items", "createdAt", "updatedAt"}) {
    for (const bool asNull : {false, true}) {
      SCOPED_TRACE(std::string(key) + (asNull ? " null" : " absent"));
      json j = minimalOrder();
      if (asNull) {
        j[key] = nullptr;
      } else {
        j.erase(key);
      }
      EXPECT_THROW(Order::fromJson(j), RecordReadError);
    }
  }
  json j = minimalOrder();
  j.erase("orderType");
  // A missing enum value gets its own message, which lists the supported values.
  EXPECT_EQ(readError([&] { (void)Order::fromJson(j); }),
            "orderType: A value must be provided. Supported values: dineIn, takeaway, delivery, "
            "kiosk");
  j = minimalOrder();
  // The `items` key is required, but an order with no lines is still valid.
  j["items"] = json::array();
  EXPECT_TRUE(Order::fromJson(j).items.empty());
}

TEST(OrderRecord, BadValuesFailTheWholeOrder) {
  struct Case {
    const char* name;
    const char* key;
    json value;
    const char* error;  // empty: only that it fails
  };
  json badLine = minimalLine();
  badLine.erase("productName");
  // One unreadable line makes the whole order fail; it is not skipped. A source must match
  // exactly, so "Telegram" fails where "telegram" would pass. 2025-13-01 has no such month, and
  // 1e300 can't be held in 64 bits, so it is refused instead of being cut like smaller reals.
  const Case cases[] = {
      {"line without productName", "items", json::array({minimalLine(), badLine}),
       "items[1].productName: a value is required but none was given"},
      {"line that is no object", "items", json::array({minimalLine(), 7}), ""},
      {"null line", "items", json::array({nullptr}), ""},
      {"source outside the wire set", "source", "website",
       "source: `website` is not one of the supported values: own, uzumTezkor, telegram, "
       "yandexEats"},
      {"source in another case", "source", "Telegram", ""},
      {"created at as a word", "createdAt", "yesterday", ""},
      {"synced at malformed", "syncedAt", "2025-13-01", ""},
      {"reconciled at as a number", "reconciledAt", 1741170000, ""},
      {"total as text", "total", "12000", "total: expected a number, got string"},
      {"guest count as text", "guestCount", "3", ""},
      {"cloud lsn beyond 64 bits", "cloudLsn", 1e300, ""},
      {"returned ids holding a number", "fullyReturnedItemIds", json::array({"l1", 2}), ""},
      {"refunded amount as flag", "refundedAmount", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json j = minimalOrder();
    j[c.key] = c.value;
    const std::string error = readError([&] { (void)Order::fromJson(j); });
    EXPECT_NE(error, "no error");
    // Looks at the first character, so an empty expected text skips the exact comparison and just
    // the failure counts.
    if (*c.error) {
      EXPECT_EQ(error, c.error);
    }
  }
}

TEST(OrderRecord, DefaultsAndWholeNumbers) {
  json j = minimalOrder();
  // Whole-number fields take reals and drop the fraction, so 3.0 is 3 and 7.9 is 7. A null source
  // means own, unlike the required orderType, where null is an error.
  j["guestCount"] = 3.0;
  j["cloudLsn"] = 7.9;
  j["source"] = nullptr;
  const Order order = Order::fromJson(j);
  EXPECT_EQ(order.source, core::OrderSource::own);
  EXPECT_EQ(order.guestCount, 3);
  EXPECT_EQ(order.cloudLsn, 7);
  EXPECT_EQ(order.subtotal, 0.0);
  const std::string text = core::dumpJson(order.toJson());
  // Defaults are written out: the source given as null comes back as "own", and the absent table
  // as null.
  EXPECT_NE(text.find(R"("source":"own",)"), std::string::npos);
  EXPECT_NE(text.find(R"("guestCount":3,)"), std::string::npos);
  EXPECT_NE(text.find(R"("tableId":null,)"), std::string::npos);
  EXPECT_EQ(Order::fromJson(json::parse(text)), order);

  j["source"] = "telegram";
  EXPECT_EQ(Order::fromJson(j).source, core::OrderSource::telegram);
}

TEST(OrderRecord, CopyWithClearsOrKeepsOptionals) {
  const Order order = Order::fromJson(json::parse(orderText(true)));
  const Order cleared = core::copyWith(order, [](Order& c) { c.customerPhone = std::nullopt; });
  EXPECT_FALSE(cleared.customerPhone.has_value());
  EXPECT_EQ(cleared.customerName, "Aziza");
  // An edit that leaves the lines alone must not duplicate them, so both orders still use one
  // list.
  EXPECT_TRUE(cleared.items.sharesStorageWith(order.items));
  EXPECT_EQ(order.customerPhone, "+998901234567");
}

TEST(OrderRecord, SyncState) {
  const Order base = Order::fromJson(minimalOrder());
  const DateTime at = DateTime::utc(2025, 3, 5);
  struct Case {
    std::optional<int64_t> lsn;
    std::optional<DateTime> reconciledAt;
    core::OrderSyncState state;
  };
  // reconciledAt takes precedence: once it is set the order is reconciled, with or without a cloud
  // number. Without it, a cloudLsn makes the state cloudAck, and with neither the order is just
  // localAccepted.
  const Case cases[] = {
      {std::nullopt, std::nullopt, core::OrderSyncState::localAccepted},
      {12, std::nullopt, core::OrderSyncState::cloudAck},
      {12, at, core::OrderSyncState::reconciled},
      {std::nullopt, at, core::OrderSyncState::reconciled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(core::enumText(c.state));
    const Order o = core::copyWith(base, [&](Order& x) {
      x.cloudLsn = c.lsn;
      x.reconciledAt = c.reconciledAt;
    });
    EXPECT_EQ(o.syncState(), c.state);
  }
}

// --- Discounts ------------------------------------------------------------------

Discount tenPercent() {
  // The value is in percent, so ten percent is 10 and not 0.1.
  Discount d;
  d.id = "d1";
  d.name = "10%";
  d.type = core::DiscountType::percentage;
  d.value = 10;
  return d;
}

TEST(DiscountRecord, AppliedDiscountWritesItsFourKeys) {
  AppliedDiscount applied;
  applied.discount = tenPercent();
  // The amount is set by hand; nothing here derives it from the discount.
  applied.discountAmount = 11872;
  // The key promoCode appears twice, once inside the nested discount and once for the applied
  // discount, and the two are separate fields.
  EXPECT_EQ(core::dumpJson(applied.toJson()),
            R"({"discount":{"id":"d1","name":"10%","type":"percentage","value":10.0,)"
            R"("requiresApproval":false,"promoCode":null,"isActive":true},)"
            R"("discountAmount":11872.0,"approvedBy":null,"promoCode":null})");
  EXPECT_EQ(applied.toString(),
            "AppliedDiscount(discount: Discount(id: d1, name: 10%, type: "
            "DiscountType.percentage, value: 10.0, requiresApproval: false, promoCode: null, "
            "isActive: true), discountAmount: 11872.0, approvedBy: null, promoCode: null)");
}

TEST(DiscountRecord, ApprovalCopyAndEquality) {
  AppliedDiscount applied;
  applied.discount = tenPercent();
  applied.discountAmount = 5000;
  const AppliedDiscount approved =
      core::copyWith(applied, [](AppliedDiscount& c) { c.approvedBy = "manager-1"; });
  EXPECT_EQ(approved.approvedBy, "manager-1");
  EXPECT_FALSE(applied.approvedBy.has_value());
  EXPECT_NE(approved, applied);

  // Changes only the type inside the nested discount; the value stays 10.
  AppliedDiscount fixed = applied;
  fixed.discount.type = core::DiscountType::fixed;
  EXPECT_NE(fixed, applied);  // the nested discount takes part
  const AppliedDiscount same = applied;
  EXPECT_EQ(same, applied);
  EXPECT_EQ(std::hash<AppliedDiscount>{}(same), std::hash<AppliedDiscount>{}(applied));
  // The two discounts from tenPercent() are equal and fall together, while the fixed one stays
  // apart, so two remain. This works only if equal discounts also have equal hashes.
  std::unordered_set<Discount> discounts{tenPercent(), tenPercent(), fixed.discount};
  EXPECT_EQ(discounts.size(), 2u);
}

}  // namespace
