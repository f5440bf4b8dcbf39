#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of the phone's orders list that carry a meaning, the same in
/// either brightness: the orange of orders away from the hall, the status
/// pills and the fills of the buttons that start a takeaway or delivery order.
struct OrdersListTones {
  OrdersListTones() = delete;

  struct Pill {
    QColor background;
    QColor text;
  };

  static QColor awayFromHall() { return QColor::fromRgba(0xFFEA580C); }
  static QColor dineInType() { return QColor::fromRgba(0xFF6B7280); }
  static Pill completed() { return {QColor::fromRgba(0xFFDCFCE7), QColor::fromRgba(0xFF15803D)}; }
  static Pill cancelled() { return {QColor::fromRgba(0xFFFEE2E2), QColor::fromRgba(0xFFB91C1C)}; }
  static Pill paymentWaiting() {
    return {QColor::fromRgba(0xFFFFFBEB), QColor::fromRgba(0xFFB45309)};
  }
  static Pill inProgress() { return {QColor::fromRgba(0xFFE0E7FF), QColor::fromRgba(0xFF4338CA)}; }
  static QColor takeawayButton() { return QColor::fromRgba(0xFF3182CE); }
  static QColor deliveryButton() { return QColor::fromRgba(0xFF9F7AEA); }
  static QColor onButton() { return QColor::fromRgba(0xFFFFFFFF); }
};

}  // namespace ui_kit
