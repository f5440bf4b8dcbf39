/*
 * Ties the WebSocket event types the till can name to the texts that stand for them in JSON
 * envelopes. EnumTraits holds one table of the enumerators' own names and one of their wire texts,
 * both in the order of the enum. An enumerator's value is therefore its position in either table,
 * and a change to one list has to be made in all three.
 */
#pragma once

#include <array>
#include <string_view>

#include "core/enums/wire_enum.h"

namespace core {

/// The type texts of WebSocket envelopes that the till knows. A received
/// envelope may carry any other text as well.
enum class WsEventType {
  // Values count up from 0 without gaps, so inserting or moving an enumerator shifts those after
  // it: printRequested is 16, and index 16 holds "printRequested" and "print.requested".
  deviceConnected,
  deviceDisconnected,
  orderCreated,
  orderUpdated,
  orderStatusChanged,
  orderItemsChanged,
  orderItemStatusChanged,
  orderLockTaken,
  paymentCompleted,
  tableStatusChanged,
  reservationCreated,
  reservationStatusChanged,
  reservationTablesChanged,
  reservationDeleted,
  displayOrderUpdate,
  displayIdle,
  printRequested,
  printStatus,
  fiscalBlocked,
  fiscalUnblocked,
  cloudEventReceived,
  tenantDataReset,
  subscribe,
  unsubscribe,
  ping,
  pong,
  ack,
  error,
};

template <>
struct EnumTraits<WsEventType> {
  static constexpr std::string_view kTypeName = "WsEventType";
  // A shorter list still compiles and leaves empty texts at the end, so the length here and in
  // kWire has to grow with the enum.
  static constexpr std::array<std::string_view, 28> kNames{
      "deviceConnected",
      "deviceDisconnected",
      "orderCreated",
      "orderUpdated",
      "orderStatusChanged",
      "orderItemsChanged",
      "orderItemStatusChanged",
      "orderLockTaken",
      "paymentCompleted",
      "tableStatusChanged",
      "reservationCreated",
      "reservationStatusChanged",
      "reservationTablesChanged",
      "reservationDeleted",
      "displayOrderUpdate",
      "displayIdle",
      "printRequested",
      "printStatus",
      "fiscalBlocked",
      "fiscalUnblocked",
      "cloudEventReceived",
      "tenantDataReset",
      "subscribe",
      "unsubscribe",
      "ping",
      "pong",
      "ack",
      "error",
  };
  // The dots follow no single rule: orderItemStatusChanged has one, cloudEventReceived two and
  // ping none.
  static constexpr std::array<std::string_view, 28> kWire{
      "device.connected",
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
      "error",
  };
};

/// The text an envelope of this type carries in "type" ("order.itemStatusChanged").
[[nodiscard]] std::string_view wireText(WsEventType type);

}  // namespace core
