/*
 * Covers the WebSocket messages from their type names and frame text up to the kitchen event built
 * from a payload. A frame goes through WsMessage::decode, which throws on bad input, or tryDecode,
 * which logs and returns nothing; its payload may then go to KitchenItemStatusEvent::fromWire. The
 * two layers differ in strictness: a field of the wrong kind makes decoding fail, while the event
 * falls back to defaults unless one of its identifying fields is unusable. Payload key order is
 * kept throughout, so frames can be compared as exact text.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/records/record_error.h"
#include "core/utils/logger.h"
#include "core/ws/kitchen_item_status_event.h"
#include "core/ws/ws_event_type.h"
#include "core/ws/ws_message.h"

using core::KitchenItemStatusEvent;
using core::RecordReadError;
using core::WsEventType;
using core::WsMessage;
using nlohmann::ordered_json;

namespace {

// Parsing into ordered_json keeps the keys in the order of the text, which the encoding test
// relies on. The event tests use the same helper to build a payload without a surrounding frame.
core::WsPayload payloadOf(const char* text) {
  return core::makeWsPayload(ordered_json::parse(text));
}

TEST(WsEventType, WireTextsInOrder) {
  // The list follows the declaration order of the enumeration and is compared by position. A new
  // event type needs its text at the same place here.
  const char* wire[] = {"device.connected",
                        "device.disconnected",
                        "order.created",
                        "order.updated",
                        "order.statusChanged",
                        "order.itemsChanged",
                        "order.itemStatusChanged",
                        "order.lockTaken",
                        "payment.completed",
                        "table.statusChanged",
                        "reservation.created",
                        "reservation.statusChanged",
                        "reservation.tablesChanged",
                        "reservation.deleted",
                        "display.orderUpdate",
                        "display.idle",
                        "print.requested",
                        "print.status",
                        "fiscal.blocked",
                        "fiscal.unblocked",
                        "cloud.event.received",
                        "tenant.dataReset",
                        "subscribe",
                        "unsubscribe",
                        "ping",
                        "pong",
                        "ack",
                        "error"};
  const auto values = core::enumValues<WsEventType>();
  // The sizes must agree before the loop, which indexes this array with positions taken from the
  // enumeration.
  ASSERT_EQ(values.size(), std::size(wire));
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(core::wireText(values[i]), wire[i]);
  }
  EXPECT_EQ(core::enumText(WsEventType::orderItemStatusChanged),
            "WsEventType.orderItemStatusChanged");
  EXPECT_EQ(core::enumText(WsEventType::cloudEventReceived), "WsEventType.cloudEventReceived");
  EXPECT_EQ(values.back(), WsEventType::error);
}

TEST(WsMessageEncode, KeysInTheirOrderAndNoneLeftOut) {
  struct Case {
    const char* name;
    WsMessage message;
    const char* text;
  };
  // The fields are set one by one because the event calls here take just a type, a payload and a
  // target; requestId and lsn have to be assigned directly.
  WsMessage received;
  received.type = "order.updated";
  // z stands before a, and 12000.0 is a whole real: sorted keys or a plain 12000 in the output
  // would both fail the comparison.
  received.payload = payloadOf(R"({"z":1,"a":{"y":12000.0,"b":"й"}})");
  received.requestId = "r1";
  received.lsn = 42;
  received.targetDeviceId = "cfd-1";
  // Unset fields leave no key behind, not even a null, so a heartbeat is just its type. The type
  // itself is written even when empty.
  const Case cases[] = {
      {"heartbeat", WsMessage::event(WsEventType::ping), R"({"type":"ping"})"},
      {"payload and target",
       WsMessage::event(WsEventType::displayOrderUpdate, payloadOf(R"({"order":{},"version":3})"),
                        "cfd-1"),
       R"({"type":"display.orderUpdate","payload":{"order":{},"version":3},"targetDeviceId":"cfd-1"})"},
      {"target without payload", WsMessage::event(WsEventType::displayIdle, nullptr, "cfd-1"),
       R"({"type":"display.idle","targetDeviceId":"cfd-1"})"},
      // Payload keys keep their own order; reals keep their real form.
      {"every field", received,
       R"({"type":"order.updated","payload":{"z":1,"a":{"y":12000.0,"b":"й"}},"requestId":"r1","lsn":42,"targetDeviceId":"cfd-1"})"},
      {"empty type", WsMessage{}, R"({"type":""})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.message.encode(), c.text);
  }
  const WsMessage event = WsMessage::event(WsEventType::subscribe);
  EXPECT_FALSE(event.requestId.has_value());
  EXPECT_FALSE(event.lsn.has_value());
}

TEST(WsMessageDecode, AcceptedFrames) {
  // One frame carries several tolerated oddities: a null requestId counts as absent, the fraction
  // of lsn is cut off, and an unknown key is ignored.
  const WsMessage m = WsMessage::decode(
      R"({"type":"order.itemStatusChanged","payload":{"orderId":"o1","b":2,"a":1},)"
      R"("requestId":null,"lsn":12.7,"targetDeviceId":"d1","extra":[1,2]})");
  EXPECT_EQ(m.type, "order.itemStatusChanged");
  ASSERT_TRUE(m.payload);
  EXPECT_EQ(m.payload->dump(), R"({"orderId":"o1","b":2,"a":1})");
  EXPECT_FALSE(m.requestId.has_value());
  EXPECT_EQ(m.lsn, 12);
  EXPECT_EQ(m.targetDeviceId, "d1");

  // An unfamiliar type is kept as text, not refused, so a newer sender does not break reading. A
  // null payload is the same as none.
  const WsMessage unknown = WsMessage::decode(R"({"type":"something.new","payload":null})");
  EXPECT_EQ(unknown.type, "something.new");
  EXPECT_FALSE(unknown.payload);
  // The fraction is cut towards zero, so -3.9 becomes -3; rounding down would give -4.
  EXPECT_EQ(WsMessage::decode(R"({"type":"x","lsn":-3.9})").lsn, -3);
  // The largest 64-bit value has no exact double form. Reading it through a double would round it
  // up to 2^63, out of range, so integers must be read as integers.
  EXPECT_EQ(WsMessage::decode(R"({"type":"x","lsn":9223372036854775807})").lsn,
            9223372036854775807);

  // What the till sends, it reads back unchanged.
  const std::string sent =
      R"({"type":"print.requested","payload":{"job":{"id":"j1","copies":2,"total":0.5}},"targetDeviceId":"p1"})";
  // The match is byte for byte, so it covers the key order and the real 0.5 as well as the values.
  EXPECT_EQ(WsMessage::decode(sent).encode(), sent);
}

TEST(WsMessageDecode, RejectedFrames) {
  // The groups are text that is not complete JSON, JSON that is not an object, a missing or
  // non-text type, and optional fields of the wrong kind. For lsn, 9223372036854775808 is one
  // above the 64-bit maximum and must be refused, not wrapped to a negative number; 1e400 does not
  // even fit a double.
  const char* frames[] = {
      "",
      "not json",
      R"({"type":"ping")",
      "[1,2]",
      R"("ping")",
      "3",
      "null",
      R"({})",
      R"({"type":null})",
      R"({"type":3})",
      R"({"type":"x","payload":[1]})",
      R"({"type":"x","payload":"text"})",
      R"({"type":"x","requestId":5})",
      R"({"type":"x","lsn":"12"})",
      R"({"type":"x","lsn":true})",
      R"({"type":"x","lsn":1e300})",
      R"({"type":"x","lsn":-1e300})",
      R"({"type":"x","lsn":9223372036854775808})",
      R"({"type":"x","lsn":18446744073709551615})",
      R"({"type":"x","lsn":1e400})",
      R"({"type":"x","targetDeviceId":{}})",
  };
  for (const char* frame : frames) {
    SCOPED_TRACE(frame);
    // Each frame goes through both entry points, so the throwing and the non-throwing form must
    // agree on what is refused.
    EXPECT_THROW((void)WsMessage::decode(frame), RecordReadError);
    EXPECT_FALSE(WsMessage::tryDecode(frame).has_value());
  }
}

TEST(WsMessageDecode, FailuresLogABoundedExcerpt) {
  // A customer's details deep inside an unterminated frame.
  std::string frame = R"({"type":"order.updated","payload":{"pad":")" + std::string(600, 'x') +
                      R"(","customerPhone":"+998901234567")";
  // The capture has to exist before tryDecode runs, or the warning would not be recorded. The
  // opening of the frame takes 42 bytes and the padding 600, which puts the phone number at offset
  // 661, well past the 512 bytes that may be logged.
  core::ScopedLogCapture logs;
  EXPECT_FALSE(WsMessage::tryDecode(frame).has_value());
  const auto records = logs.records();
  // ASSERT guards the access to records[0] below and also proves that one bad frame gives one log
  // entry.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].loggerName, "cashier.ws");
  EXPECT_EQ(records[0].level, core::LogLevel::warning);
  // Message and error are searched together, so the details cannot slip through in either of them.
  const std::string logged = records[0].message + " " + records[0].error;
  EXPECT_EQ(logged.find("+998901234567"), std::string::npos) << logged;
  EXPECT_NE(logged.find("(" + std::to_string(frame.size()) + " bytes)"), std::string::npos);
  // This pair fixes the limit exactly: the first 512 bytes are logged, and one more would be too
  // many.
  EXPECT_NE(logged.find(frame.substr(0, 512)), std::string::npos);
  EXPECT_EQ(logged.find(frame.substr(0, 513)), std::string::npos);

  // The decode error itself does not quote the frame either.
  try {
    (void)WsMessage::decode(frame);
    // Reached only if decode returns normally; without it the test would pass when nothing is
    // thrown.
    ADD_FAILURE() << "no error";
  } catch (const RecordReadError& e) {
    // Four x in a row could come only from the padding, so finding them would mean the error
    // quotes the frame.
    EXPECT_EQ(std::string(e.what()).find("xxxx"), std::string::npos) << e.what();
  }
}

TEST(WsMessageDecode, FrameExcerpt) {
  // The size is that of the whole frame, even when the excerpt is cut. The dots appear only after
  // a cut: 512 bytes are shown in full, 513 are not.
  EXPECT_EQ(WsMessage::frameExcerpt("[1]"), "[1] (3 bytes)");
  const std::string exact(512, 'a');
  EXPECT_EQ(WsMessage::frameExcerpt(exact), exact + " (512 bytes)");
  EXPECT_EQ(WsMessage::frameExcerpt(exact + "b"), exact + "... (513 bytes)");
  // A two-byte letter across the cut is left out whole, not split.
  const std::string split = std::string(511, 'a') + "й" + "tail";
  // The letter takes bytes 512 and 513, so the excerpt steps back to 511 bytes. The full size is
  // 511 + 2 + 4 = 517.
  EXPECT_EQ(WsMessage::frameExcerpt(split), std::string(511, 'a') + "... (517 bytes)");
}

TEST(KitchenItemStatusEvent, FullPayload) {
  // The status has a leading space and small letters, yet the event must hold READY: it is
  // normalised on reading, and isReady gives the right answer for it.
  const auto event = KitchenItemStatusEvent::fromWire(payloadOf(
      R"({"orderId":"o1","itemId":"l1","itemStatus":" ready","itemName":"Plov","waiterId":"w1",)"
      R"("tableNumber":4,"orderNumber":"A-017","allFiredReady":true,"readyQuantity":2,)"
      R"("firedQuantity":3})"));
  ASSERT_TRUE(event.has_value());
  // The values are positional, so reordering the fields of the struct changes what this line
  // means. The outer parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(*event,
            (KitchenItemStatusEvent{"o1", "l1", "READY", "Plov", "w1", 4, "A-017", true, 2, 3}));
  EXPECT_TRUE(event->isReady());
}

TEST(KitchenItemStatusEvent, LenientFields) {
  struct Case {
    const char* name;
    const char* payload;
    KitchenItemStatusEvent expected;
  };
  // What an event holds when just the two ids and a status are usable. A missing item name is an
  // empty text, while the other absent details are empty optionals, except allFiredReady, which is
  // false.
  const KitchenItemStatusEvent bare{"o1",         "l1",         "PENDING",    "",
                                    std::nullopt, std::nullopt, std::nullopt, false,
                                    std::nullopt, std::nullopt};
  // Edits a copy of the bare event, so each case states just what differs from it.
  auto with = [&](auto edit) {
    KitchenItemStatusEvent e = bare;
    edit(e);
    return e;
  };
  // The status x is unknown and becomes PENDING, which lets those cases expect the bare event.
  // Numbers must be JSON integers: 4.0 and the text 4 are both dropped, and a value beyond 64 bits
  // is dropped rather than wrapped. Negative counts are dropped but a negative table number is
  // kept. A count of zero is a real value and differs from an absent one. Empty texts count as
  // absent.
  const Case cases[] = {
      {"bare", R"({"orderId":"o1","itemId":"l1","itemStatus":"PENDING"})", bare},
      {"unknown status", R"({"orderId":"o1","itemId":"l1","itemStatus":"burnt"})", bare},
      {"cooking", R"({"orderId":"o1","itemId":"l1","itemStatus":"Cooking "})",
       with([](auto& e) { e.itemStatus = "COOKING"; })},
      {"real table number", R"({"orderId":"o1","itemId":"l1","itemStatus":"x","tableNumber":4.0})",
       bare},
      {"text table number", R"({"orderId":"o1","itemId":"l1","itemStatus":"x","tableNumber":"4"})",
       bare},
      {"table number beyond 64 bits",
       R"({"orderId":"o1","itemId":"l1","itemStatus":"x","tableNumber":18446744073709551615})",
       bare},
      {"negative counts",
       R"({"orderId":"o1","itemId":"l1","itemStatus":"x","readyQuantity":-1,"firedQuantity":-5})",
       bare},
      {"real counts",
       R"({"orderId":"o1","itemId":"l1","itemStatus":"x","readyQuantity":1.0,"firedQuantity":"2"})",
       bare},
      {"zero counts",
       R"({"orderId":"o1","itemId":"l1","itemStatus":"x","readyQuantity":0,"firedQuantity":0})",
       with([](auto& e) {
         e.readyQuantity = 0;
         e.firedQuantity = 0;
       })},
      {"empty texts",
       R"({"orderId":"o1","itemId":"l1","itemStatus":"x","itemName":"","waiterId":"","orderNumber":""})",
       bare},
      {"wrong kinds",
       R"({"orderId":"o1","itemId":"l1","itemStatus":"x","itemName":5,"waiterId":7,"orderNumber":17,"allFiredReady":"true"})",
       bare},
      {"negative table number",
       R"({"orderId":"o1","itemId":"l1","itemStatus":"x","tableNumber":-2})",
       with([](auto& e) { e.tableNumber = -2; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto event = KitchenItemStatusEvent::fromWire(payloadOf(c.payload));
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(*event, c.expected);
  }
}

TEST(KitchenItemStatusEvent, IncompletePayloadsGiveNone) {
  // orderId, itemId and itemStatus must each be a non-empty text, or there is no event at all. An
  // unknown status still gives PENDING, but an empty one is refused. A payload that is a list
  // gives nothing and does not throw.
  const char* payloads[] = {
      R"({"itemId":"l1","itemStatus":"READY"})",
      R"({"orderId":"","itemId":"l1","itemStatus":"READY"})",
      R"({"orderId":"o1","itemId":"","itemStatus":"READY"})",
      R"({"orderId":"o1","itemId":"l1","itemStatus":""})",
      R"({"orderId":"o1","itemId":"l1"})",
      R"({"orderId":1,"itemId":"l1","itemStatus":"READY"})",
      R"({"orderId":"o1","itemId":null,"itemStatus":"READY"})",
      R"({"orderId":"o1","itemId":"l1","itemStatus":["READY"]})",
      R"([1,2])",
  };
  for (const char* p : payloads) {
    SCOPED_TRACE(p);
    EXPECT_FALSE(KitchenItemStatusEvent::fromWire(payloadOf(p)).has_value());
  }
  // A null payload is a valid argument, so callers can pass on a message's payload without
  // checking it first.
  EXPECT_FALSE(KitchenItemStatusEvent::fromWire(nullptr).has_value());
  // Straight from a decoded frame.
  const WsMessage m = WsMessage::decode(
      R"({"type":"order.itemStatusChanged","payload":{"orderId":"o1","itemId":"l1","itemStatus":"ready"}})");
  const auto event = KitchenItemStatusEvent::fromWire(m.payload);
  ASSERT_TRUE(event.has_value());
  EXPECT_TRUE(event->isReady());
  // A frame without a payload decodes well, and its null payload then gives no event.
  EXPECT_FALSE(KitchenItemStatusEvent::fromWire(WsMessage::decode(R"({"type":"x"})").payload));
}

}  // namespace
