/*
 * Turns tables, rooms, orders and reservations into what the floor plan shows: colours, note
 * texts, table order and sidebar rows. Colour work unpacks 32-bit ARGB into reals, moves the hue
 * and saturation, and packs the result again with the alpha byte carried along. Palettes are
 * re-tinted through HSL and a single table colour through HSV; both paths share `hueOf` and
 * `rgbFromChroma`. Nothing is kept between calls, so the functions can run in any order.
 */
#include "cashier/features/floor_plan/domain/floor_plan_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_map>

#include "core/utils/reservation_rules.h"

namespace cashier {
namespace {

constexpr uint32_t kNoteTextColor = 0xFF0F172A;

// A colour's channels as reals from 0 to 1; alpha stays the byte it was.
struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;
  uint32_t alpha = 0;
};

// Hue in degrees from 0 up to 360, the other two from 0 to 1. Reals
// throughout: the toolkit's own conversions keep whole numbers and call the
// hue of a grey -1, which the palette rules cannot take.
struct Hsl {
  double h = 0;
  double s = 0;
  double l = 0;
};

// Goes through the unsigned type so that a colour stored as a negative number keeps its low bits:
// -1 gives 0xFFFFFFFF.
uint32_t low32(int64_t argb) {
  return static_cast<uint32_t>(static_cast<uint64_t>(argb) & 0xFFFFFFFFu);
}

Rgb rgbOf(int64_t argb) {
  const uint32_t value = low32(argb);
  const auto channel = [value](int shift) { return ((value >> shift) & 0xFFu) / 255.0; };
  return {channel(16), channel(8), channel(0), value >> 24};
}

// Clamped before rounding, because the sums in `rgbFromChroma` can drift a hair outside 0 to 1 and
// a value of 256 would spill into the neighbouring channel.
uint32_t argbOf(const Rgb& c) {
  const auto byte = [](double v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
  };
  return c.alpha << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// The hue of the largest channel's sector, in degrees from 0 up to 360.
double hueOf(const Rgb& c, double max, double delta) {
  // A grey has no hue, and the divisions below would divide by zero.
  if (delta == 0) return 0;
  double h = 0;
  // The exact comparison of reals holds because `max` is a copy of one of these three channels.
  if (max == c.r) {
    // `fmod` keeps the sign, so a red with more blue than green comes out negative here, and the
    // last line brings it back: -0.5 becomes -30, then 330.
    h = std::fmod((c.g - c.b) / delta, 6.0);
  } else if (max == c.g) {
    h = (c.b - c.r) / delta + 2;
  } else {
    h = (c.r - c.g) / delta + 4;
  }
  h *= 60;
  return h < 0 ? h + 360 : h;
}

Hsl hslOf(const Rgb& c) {
  const double max = std::max({c.r, c.g, c.b});
  const double min = std::min({c.r, c.g, c.b});
  const double delta = max - min;
  const double l = (max + min) / 2;
  // The divisor is zero only for pure black or white, where `delta` is zero too and the division
  // is skipped. For 0xFF16A34A the largest channel is 163 and the smallest 22, which gives a
  // lightness of about 0.363 and a saturation of 141/185, about 0.762.
  const double s = delta == 0 ? 0 : delta / (1 - std::abs(2 * l - 1));
  return {hueOf(c, max, delta), std::clamp(s, 0.0, 1.0), l};
}

// From a chroma, the hue's sector and the part added to every channel.
Rgb rgbFromChroma(double hue, double chroma, double add, uint32_t alpha) {
  // Expects a hue from 0 to 360, so callers wrap theirs first. A hue of exactly 360 lands in the
  // last branch with `x` zero, which is the same red as 0.
  const double sector = hue / 60;
  // The middle channel climbs from 0 to the full chroma across one sector and falls back across
  // the next; hue 30 is sector 0.5 and gives half the chroma.
  const double x = chroma * (1 - std::abs(std::fmod(sector, 2.0) - 1));
  double r = 0;
  double g = 0;
  double b = 0;
  if (sector < 1) {
    r = chroma, g = x;
  } else if (sector < 2) {
    r = x, g = chroma;
  } else if (sector < 3) {
    g = chroma, b = x;
  } else if (sector < 4) {
    g = x, b = chroma;
  } else if (sector < 5) {
    r = x, b = chroma;
  } else {
    r = chroma, b = x;
  }
  return {r + add, g + add, b + add, alpha};
}

Rgb rgbOfHsl(const Hsl& c, uint32_t alpha) {
  // Undoes `hslOf`: the chroma is the distance between the largest and smallest channel, and the
  // part added to each centres that span on the lightness.
  const double chroma = (1 - std::abs(2 * c.l - 1)) * c.s;
  return rgbFromChroma(c.h, chroma, c.l - chroma / 2, alpha);
}

double wrapHue(double hue) {
  // `fmod` keeps the sign of its input, so a negative rest needs one more turn: -30 becomes 330,
  // and 390 becomes 30.
  const double wrapped = std::fmod(hue, 360.0);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

std::string hhmm(const core::DateTime& at) {
  const core::CivilTime local = at.toLocal().civil();
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", local.hour, local.minute);
  return text;
}

// `occupied` and `total` of the tables for which `counts` holds.
template <typename Counts>
void countTables(HallBucket& bucket, const std::vector<core::RestaurantTable>& tables,
                 Counts counts) {
  // Adds to the counters already in the bucket, so the caller hands in a row that starts at zero.
  for (const core::RestaurantTable& table : tables) {
    if (!counts(table)) continue;
    ++bucket.total;
    if (table.status != core::TableStatus::free) ++bucket.occupied;
  }
}

}  // namespace

ReservationTableState reservationTableState(std::optional<int64_t> durationMinutes, bool occupied,
                                            const core::DateTime& now,
                                            const core::DateTime& reservedAt,
                                            std::string_view status) {
  const ReservationTableState held =
      occupied ? ReservationTableState::blockedOccupied : ReservationTableState::reservedFree;
  // Asked before the clock, so a guest who is here keeps the table held even when the
  // reservation's time has run out.
  if (core::reservationGuestIsHere(status)) return held;
  switch (core::reservationTimePhase(durationMinutes, now, reservedAt)) {
    case core::ReservationTimePhase::soon:
      // A coming reservation warns on an occupied table as well; `occupied` only decides between
      // the two held states.
      return ReservationTableState::warning;
    case core::ReservationTimePhase::due:
      return held;
    case core::ReservationTimePhase::upcoming:
    case core::ReservationTimePhase::expired:
      break;
  }
  return ReservationTableState::none;
}

std::optional<ReservationNote> reservationNoteFor(const std::optional<core::DateTime>& reservedAt,
                                                  ReservationTableState state) {
  if (!reservedAt) return std::nullopt;
  const std::string at = hhmm(*reservedAt);
  switch (state) {
    case ReservationTableState::none:
      return std::nullopt;
    case ReservationTableState::warning:
      return ReservationNote{at + " da bron qilingan", 0xFFF59E0B, kNoteTextColor};
    case ReservationTableState::reservedFree:
      return ReservationNote{"Soat " + at + " da band qilingan", 0xFFEF4444, kNoteTextColor};
    case ReservationTableState::blockedOccupied:
      return ReservationNote{"Soat " + at + " \u2014 bron (band)", 0xFF3B82F6, kNoteTextColor};
  }
  // Reached only by a value outside the enum. Leaving out a `default` lets the compiler point at
  // this switch when a state is added.
  return std::nullopt;
}

// The reference points at a constant that lives as long as the program, so callers may hold on to
// it.
const HallTablePalette& hallBasePalette(core::TableStatus status) {
  switch (status) {
    case core::TableStatus::occupied:
      return kHallOccupiedPalette;
    case core::TableStatus::reserved:
      return kHallReservedPalette;
    case core::TableStatus::free:
      break;
  }
  return kHallFreePalette;
}

HallTablePalette hallPaletteFor(const HallTablePalette& base, int64_t target) {
  // Skips the trip through HSL, whose rounding could move a channel. The alpha is part of this
  // comparison, but beyond it the target's alpha plays no role.
  if (low32(target) == base.accent) return base;
  const Hsl goal = hslOf(rgbOf(target));
  const Hsl accent = hslOf(rgbOf(base.accent));
  // With the free palette (accent hue about 142.1, saturation 0.762) and target 0xFF2563EB (about
  // 221.2 and 0.832), the shift is 79.1 degrees and the ratio about 1.09.
  const double shift = goal.h - accent.h;
  // A grey accent has no saturation to divide by, so the entries keep their own and only turn. A
  // grey target gives a ratio of 0, which drains the colour from the whole palette.
  const double ratio = accent.s == 0 ? 1 : goal.s / accent.s;
  const auto map = [&](uint32_t colour) {
    const Rgb rgb = rgbOf(colour);
    Hsl hsl = hslOf(rgb);
    if (hsl.s == 0) return colour;
    hsl.h = wrapHue(hsl.h + shift);
    // The ratio may be above 1, so an entry that is already vivid has to stop at full saturation.
    hsl.s = std::clamp(hsl.s * ratio, 0.0, 1.0);
    return argbOf(rgbOfHsl(hsl, rgb.alpha));
  };
  return {map(base.background), map(base.border), map(base.accent),
          map(base.title),      map(base.muted),  map(base.amount)};
}

HallStatusChipColors hallStatusChipColors(core::TableStatus status) {
  const HallTablePalette& palette = hallBasePalette(status);
  return {palette.background, palette.accent, palette.title};
}

double tableColorHue(int64_t argb) {
  const Rgb c = rgbOf(argb);
  const double max = std::max({c.r, c.g, c.b});
  // HSV and HSL define the hue alike, so the helper of the HSL path serves here too.
  return hueOf(c, max, max - std::min({c.r, c.g, c.b}));
}

int64_t tableColorWithHue(int64_t stored, double hue) {
  const Rgb c = rgbOf(stored);
  const double max = std::max({c.r, c.g, c.b});
  const double min = std::min({c.r, c.g, c.b});
  double value = max;
  double saturation = max == 0 ? 0 : (max - min) / max;
  // White has saturation 0 and value 1, so only the saturation is raised: at hue 0 the chroma is
  // 0.8 and 0.2 is added to each channel, giving 0xFFFF3333. Without a floor a grey would look the
  // same at any hue.
  if (saturation < 0.1) saturation = 0.8;
  if (value < 0.1) value = 0.9;
  const double chroma = value * saturation;
  return argbOf(rgbFromChroma(wrapHue(hue), chroma, value - chroma, c.alpha));
}

std::optional<std::chrono::microseconds> tableElapsed(
    const std::vector<core::DateTime>& starts, const core::DateTime& now,
    const std::optional<core::DateTime>& occupiedSince) {
  std::optional<core::DateTime> start = occupiedSince;
  if (!start && !starts.empty()) {
    // Only looked at when `occupiedSince` is missing; an earlier entry in `starts` does not
    // override it.
    start = *std::min_element(starts.begin(), starts.end(),
                              [](const auto& a, const auto& b) { return a.isBefore(b); });
  }
  if (!start) return std::nullopt;
  return std::max(std::chrono::microseconds(0), now.difference(*start));
}

std::vector<core::RestaurantTable> sortTablesForFloorPlan(
    const std::vector<std::string>& roomIds, const TableRoomOf& roomIdOf,
    std::vector<core::RestaurantTable> tables) {
  std::unordered_map<std::string, size_t> position;
  // A later index overwrites an earlier one: for the ids a, b, a, room b ranks 1 and room a ranks
  // 2.
  for (size_t i = 0; i < roomIds.size(); ++i) position[roomIds[i]] = i;
  const auto rank = [&](const core::RestaurantTable& table) {
    const std::optional<std::string> room = roomIdOf(table);
    const auto found = room ? position.find(*room) : position.end();
    // One past the last index, so tables without a listed room share a single rank behind the
    // others and are ordered by number among themselves.
    return found == position.end() ? roomIds.size() : found->second;
  };
  std::vector<std::pair<size_t, core::RestaurantTable>> ranked;
  ranked.reserve(tables.size());
  for (core::RestaurantTable& table : tables) {
    // Ranked once per table, before the move empties it, so `roomIdOf` does not run again for each
    // comparison. It must be callable whenever there are tables.
    const size_t r = rank(table);
    ranked.emplace_back(r, std::move(table));
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second.number != b.second.number) return a.second.number < b.second.number;
    return a.second.id < b.second.id;
  });
  std::vector<core::RestaurantTable> sorted;
  sorted.reserve(ranked.size());
  for (auto& [r, table] : ranked) sorted.push_back(std::move(table));
  return sorted;
}

std::vector<core::RestaurantTable> tablesOwnedByWaiter(
    const std::vector<core::RestaurantTable>& tables, const std::vector<core::Order>& activeOrders,
    std::string_view waiterId) {
  std::set<std::string, std::less<>> owned;
  for (const core::Order& order : activeOrders) {
    // The orders are taken as active without looking at their status, so the caller must have
    // dropped the finished ones.
    if (order.waiterId == waiterId && order.tableId && !order.tableId->empty()) {
      owned.insert(*order.tableId);
    }
  }
  std::vector<core::RestaurantTable> mine;
  if (owned.empty()) return mine;
  for (const core::RestaurantTable& table : tables) {
    // An order alone is not enough: a table whose status is free or reserved is left out even if
    // the waiter has an order on it.
    if (table.status == core::TableStatus::occupied && owned.contains(table.id)) {
      mine.push_back(table);
    }
  }
  return mine;
}

// Mixes the same fields that `==` compares, so equal buckets hash alike. A field added to the
// struct is compared at once and should be mixed here too.
size_t hashOf(const HallBucket& bucket) {
  size_t seed = 0;
  const auto mix = [&seed](size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
  };
  mix(static_cast<size_t>(bucket.kind));
  mix(bucket.roomId ? std::hash<std::string>{}(*bucket.roomId) : 0x51ed27);
  mix(std::hash<std::string>{}(bucket.name));
  mix(std::hash<int64_t>{}(bucket.depth));
  mix(std::hash<int64_t>{}(bucket.occupied));
  mix(std::hash<int64_t>{}(bucket.total));
  mix(bucket.count ? std::hash<int64_t>{}(*bucket.count) : 0x2545f491);
  return seed;
}

std::vector<HallBucket> hallBuckets(const HallBucketInputs& in) {
  std::vector<HallBucket> buckets;
  buckets.reserve(in.rooms.size() + 3);
  HallBucket all{.kind = HallBucketKind::allRooms, .name = in.allRoomsLabel, .count = 0};
  // Counts tables whose room is not listed as well, so this row can exceed the room rows.
  countTables(all, in.tables, [](const core::RestaurantTable&) { return true; });
  buckets.push_back(std::move(all));
  for (const core::Room& room : in.rooms) {
    HallBucket row{.kind = HallBucketKind::room,
                   .roomId = room.id,
                   .name = room.name,
                   .depth = in.roomDepth ? in.roomDepth(room) : 0,
                   .count = 0};
    // A table in a nested room counts for its own row and for each row whose scope holds that
    // room, so the room rows need not add up to the first row. Without the callback a row covers
    // its own room alone.
    const std::vector<std::string> scope =
        in.roomIdsInScope ? in.roomIdsInScope(room.id) : std::vector<std::string>{room.id};
    const std::set<std::string, std::less<>> inScope(scope.begin(), scope.end());
    countTables(row, in.tables, [&](const core::RestaurantTable& table) {
      const std::optional<std::string> of = in.roomIdOf ? in.roomIdOf(table) : table.roomId;
      return of && inScope.contains(*of);
    });
    buckets.push_back(std::move(row));
  }
  // The two order rows carry no table numbers, and an unknown count is passed on unset so that it
  // stays distinct from zero.
  buckets.push_back(
      {.kind = HallBucketKind::takeaway, .name = in.takeawayLabel, .count = in.takeawayCount});
  buckets.push_back(
      {.kind = HallBucketKind::delivery, .name = in.deliveryLabel, .count = in.deliveryCount});
  return buckets;
}

double hallGridGapFor(double width) {
  // A width of 1366 gives about 12.3; the limits take over below about 1111 and above about 1556.
  return std::clamp(width * 0.009, 10.0, 14.0);
}

double hallGutterFor(double width) {
  // A width of 1366 gives about 16.4; the limits take over below 1000 and above about 1667.
  return std::clamp(width * 0.012, 12.0, 20.0);
}

bool dineInSkipsFloorPlan(bool isWaiter, core::ServiceMode mode,
                          const std::vector<core::RestaurantTable>* tables) {
  // Null has to be ruled out before the list is read below; it means not loaded yet, which must
  // not pass for a branch without tables.
  if (isWaiter || mode == core::ServiceMode::restaurant || tables == nullptr) return false;
  return tables->empty();
}

}  // namespace cashier
