#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums/order_enums.h"
#include "core/models/order.h"
#include "core/models/restaurant_table.h"
#include "core/models/room.h"
#include "core/utils/date_time.h"
#include "core/utils/elapsed_parts.h"

namespace cashier {

// The floor plan's small rules. None of them reads providers, the server or
// the clock: callers pass the time, the settings and the data. Colours are
// 32-bit ARGB values (alpha in the top byte).

/// What a reservation means for its table right now.
enum class ReservationTableState { none, warning, reservedFree, blockedOccupied };

/// A guest who is here holds the table whatever the time; otherwise the half
/// hour before the start warns and the hold window holds. A table without a
/// reservation is `none`, which the caller decides.
[[nodiscard]] ReservationTableState reservationTableState(std::optional<int64_t> durationMinutes,
                                                          bool occupied, const core::DateTime& now,
                                                          const core::DateTime& reservedAt,
                                                          std::string_view status);

/// The reservation chip of a table card. The texts are Uzbek in every language.
struct ReservationNote {
  std::string text{};
  uint32_t chipColor = 0;
  uint32_t textColor = 0;

  bool operator==(const ReservationNote&) const = default;
};

/// None without a time or for `none`; the time is the local hour and minute.
[[nodiscard]] std::optional<ReservationNote> reservationNoteFor(
    const std::optional<core::DateTime>& reservedAt, ReservationTableState state);

/// The six colours of a table card.
struct HallTablePalette {
  uint32_t background = 0;
  uint32_t border = 0;
  /// The status word, and what a re-tint is measured against.
  uint32_t accent = 0;
  uint32_t title = 0;
  /// The waiter line, the elapsed time and a kitchen row still at work.
  uint32_t muted = 0;
  uint32_t amount = 0;

  bool operator==(const HallTablePalette&) const = default;
};

inline constexpr HallTablePalette kHallFreePalette{0xFFF0FDF4, 0xFF16A34A, 0xFF16A34A,
                                                   0xFF15803D, 0xFF4B7A5E, 0xFF15803D};
inline constexpr HallTablePalette kHallOccupiedPalette{0xFFFEF2F2, 0xFFDC2626, 0xFFDC2626,
                                                       0xFF991B1B, 0xFF9A6A6A, 0xFF991B1B};
inline constexpr HallTablePalette kHallReservedPalette{0xFFEFF6FF, 0xFF2563EB, 0xFF2563EB,
                                                       0xFF1D4ED8, 0xFF60809F, 0xFF94A3B8};

/// The base palette of a status.
[[nodiscard]] const HallTablePalette& hallBasePalette(core::TableStatus status);

/// `base` turned so that its accent takes the hue and saturation of `target`
/// (its low 32 bits): every coloured entry moves by the same hue shift and
/// saturation ratio, keeping its lightness and alpha; grey entries stay. A
/// target equal to the accent gives `base` itself.
[[nodiscard]] HallTablePalette hallPaletteFor(const HallTablePalette& base, int64_t target);

/// The status filter chips' colours, never re-tinted.
struct HallStatusChipColors {
  uint32_t background = 0;
  uint32_t accent = 0;
  uint32_t title = 0;

  bool operator==(const HallStatusChipColors&) const = default;
};

[[nodiscard]] HallStatusChipColors hallStatusChipColors(core::TableStatus status);

/// The HSV hue (0 up to 360) of `argb` taken as opaque; 0 for a grey.
[[nodiscard]] double tableColorHue(int64_t argb);

/// `stored` at `hue`: its HSV saturation and value, each raised to a vivid
/// 0.8 and 0.9 when below 0.1, and its alpha; so a grey, black or white
/// colour turns vivid as soon as its hue moves.
[[nodiscard]] int64_t tableColorWithHue(int64_t stored, double hue);

// A busy time's hours and minutes are split below the floor plan, where the
// labels that word them can reach them too.
using core::ElapsedParts;
using core::splitElapsed;

/// How long a table has been busy: since `occupiedSince` when known, else
/// since the earliest of `starts`; none without either, zero for a start
/// after `now`.
[[nodiscard]] std::optional<std::chrono::microseconds> tableElapsed(
    const std::vector<core::DateTime>& starts, const core::DateTime& now,
    const std::optional<core::DateTime>& occupiedSince);

/// The room a table stands in, as the floor plan reads it.
using TableRoomOf = std::function<std::optional<std::string>(const core::RestaurantTable&)>;

/// The tables by the position of their room in `roomIds` (a repeated id
/// counts at its last place; rooms not listed after all listed ones), then
/// by number, then by id.
[[nodiscard]] std::vector<core::RestaurantTable> sortTablesForFloorPlan(
    const std::vector<std::string>& roomIds, const TableRoomOf& roomIdOf,
    std::vector<core::RestaurantTable> tables);

/// The occupied tables, in their order, on which `waiterId` has an active order.
[[nodiscard]] std::vector<core::RestaurantTable> tablesOwnedByWaiter(
    const std::vector<core::RestaurantTable>& tables, const std::vector<core::Order>& activeOrders,
    std::string_view waiterId);

enum class HallBucketKind { allRooms, room, takeaway, delivery };

/// One row of the hall sidebar.
struct HallBucket {
  HallBucketKind kind = HallBucketKind::allRooms;
  /// Room rows only.
  std::optional<std::string> roomId = std::nullopt;
  std::string name{};
  /// How deep a room row is nested; 0 for the other rows.
  int64_t depth = 0;
  /// Tables that are not free, and all tables.
  int64_t occupied = 0;
  int64_t total = 0;
  /// The open orders of a takeaway or delivery row (none while unknown); 0
  /// on the other rows.
  std::optional<int64_t> count = std::nullopt;

  bool operator==(const HallBucket&) const = default;
};

[[nodiscard]] size_t hashOf(const HallBucket& bucket);

struct HallBucketInputs {
  std::string allRoomsLabel{};
  std::string deliveryLabel{};
  std::optional<int64_t> deliveryCount{};
  std::function<int64_t(const core::Room&)> roomDepth{};
  TableRoomOf roomIdOf{};
  /// The room and the rooms under it.
  std::function<std::vector<std::string>(const std::string& roomId)> roomIdsInScope{};
  std::vector<core::Room> rooms{};
  std::vector<core::RestaurantTable> tables{};
  std::string takeawayLabel{};
  std::optional<int64_t> takeawayCount{};
};

/// All rooms, each room in its order, takeaway, delivery.
[[nodiscard]] std::vector<HallBucket> hallBuckets(const HallBucketInputs& inputs);

/// The gap between table cards for a window `width` wide: 0.9 % of it, 10 to 14.
[[nodiscard]] double hallGridGapFor(double width);
/// The hall's outer margin: 1.2 % of the width, 12 to 20.
[[nodiscard]] double hallGutterFor(double width);

/// Whether choosing dine-in goes straight to the terminal: never for a
/// waiter, in the restaurant mode or while the tables have not loaded
/// (`tables` null); otherwise exactly when the branch has no tables.
[[nodiscard]] bool dineInSkipsFloorPlan(bool isWaiter, core::ServiceMode mode,
                                        const std::vector<core::RestaurantTable>* tables);

}  // namespace cashier

template <>
struct std::hash<cashier::HallBucket> {
  size_t operator()(const cashier::HallBucket& bucket) const { return cashier::hashOf(bucket); }
};
