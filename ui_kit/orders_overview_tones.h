#pragma once

#include <array>

#include <QColor>

namespace ui_kit {

/// The colours of the orders overview (its cards, tab buttons and staff
/// column), the same in both themes: the grid is laid on its own light page.
struct OrdersOverviewTones {
  OrdersOverviewTones() = delete;

  static constexpr QRgb kWhite = 0xFFFFFFFF;
  static constexpr QRgb kPage = 0xFFF1F5F9;  // also the chips' and blocks' ground
  static constexpr QRgb kDark = 0xFF1E293B;
  static constexpr QRgb kSlate = 0xFF475569;
  static constexpr QRgb kLightSlate = 0xFF64748B;
  static constexpr QRgb kGrey = 0xFF6B7280;
  static constexpr QRgb kLine = 0xFFE5E7EB;
  static constexpr QRgb kOutline = 0xFFCBD5E1;
  static constexpr QRgb kCardBorder = 0xFFD8DEE6;
  static constexpr QRgb kGreen = 0xFF38A169;
  static constexpr QRgb kLightGreen = 0xFFF0FDF4;
  static constexpr QRgb kDarkGreen = 0xFF166534;

  struct Status {
    QRgb accent;
    QRgb background;
  };
  /// A card's accent and ground by its order's status, in the order of the
  /// statuses: draft, confirmed, preparing, ready, awaiting payment,
  /// completed, cancelled.
  static constexpr std::array<Status, 7> kStatuses{{
      {0xFF94A3B8, 0xFFF1F5F9},
      {0xFF38A169, 0xFFF0FDF4},
      {0xFF9F7AEA, 0xFFFAF5FF},
      {0xFF38A169, 0xFFF0FDF4},
      {0xFFF59E0B, 0xFFFFFBEB},
      {0xFF64748B, 0xFFF1F5F9},
      {0xFFEF4444, 0xFFFEF2F2},
  }};
};

}  // namespace ui_kit
