// The hall's rules: what a reservation means for a table, the card's note
// and colours, busy time, the order of tables, a waiter's tables, the
// sidebar's rows and the hall's spacing.
#include <gtest/gtest.h>

#include <unordered_set>

#include "cashier/features/floor_plan/domain/floor_plan_rules.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;
using core::DateTime;
using core::TableStatus;
using State = ReservationTableState;

// The reserved time in the state cases; each case places the current time relative to it.
const DateTime kAt = DateTime::local(2025, 3, 5, 19, 0);

// One row of the state table. The offset is negative before the reserved time, so -29min means the
// clock reads 18:31 for the 19:00 booking.
struct StateCase {
  const char* name;
  std::optional<int64_t> duration;
  bool occupied;
  std::chrono::minutes nowFromStart;
  const char* status;
  State expected;
};

// The statuses "arrived" and "seated" settle the state whatever the clock says, and occupancy then
// chooses between blockedOccupied and reservedFree. For the other statuses the clock decides: a
// warning shortly before the start, a hold from the exact start, and nothing from the moment the
// hold ends.
TEST(ReservationTableState, FollowsTheGuestThenTheTime) {
  const std::vector<StateCase> cases{
      {"arrived long past its hold, free", 60, false, 600min, "arrived", State::reservedFree},
      {"seated long past its hold, occupied", 60, true, 600min, "seated", State::blockedOccupied},
      {"arrived long before its time", 60, false, -600min, "arrived", State::reservedFree},
      {"pending 29 minutes ahead", 90, false, -29min, "pending", State::warning},
      {"pending 31 minutes ahead", 90, false, -31min, "pending", State::none},
      {"pending at its exact time, free", 90, false, 0min, "pending", State::reservedFree},
      {"confirmed in its hold, occupied", 90, true, 45min, "confirmed", State::blockedOccupied},
      {"past its own hold", 90, false, 90min, "pending", State::none},
      {"a duration of 0 holds 120 minutes", 0, false, 119min, "pending", State::reservedFree},
      {"and ends at 120", 0, false, 120min, "pending", State::none},
      {"a negative duration holds 120 minutes", -5, true, 119min, "pending",
       State::blockedOccupied},
      {"no duration holds 120 minutes", std::nullopt, false, 119min, "confirmed",
       State::reservedFree},
      {"a status word in capitals is no guest", 60, false, 600min, "ARRIVED", State::none},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The reserved time is passed after the current time, both as DateTime, so swapping the two
    // would compile and reverse every offset.
    EXPECT_EQ(reservationTableState(c.duration, c.occupied, kAt.add(c.nowFromStart), kAt, c.status),
              c.expected);
  }
}

// A note needs both a time and a state other than none. Hours and minutes are padded to two
// digits, as in 09:05, and the second colour is the same in all three states that give a note.
TEST(ReservationNote, NamesTheLocalTimeInUzbekWithTheStateColours) {
  struct NoteCase {
    std::optional<DateTime> at;
    State state;
    std::optional<ReservationNote> expected;
  };
  const std::vector<NoteCase> cases{
      {DateTime::local(2025, 3, 5, 9, 5), State::warning,
       ReservationNote{"09:05 da bron qilingan", 0xFFF59E0B, 0xFF0F172A}},
      {DateTime::local(2025, 3, 5, 21, 30), State::blockedOccupied,
       ReservationNote{"Soat 21:30 \u2014 bron (band)", 0xFF3B82F6, 0xFF0F172A}},
      {DateTime::local(2025, 3, 5, 0, 0), State::reservedFree,
       ReservationNote{"Soat 00:00 da band qilingan", 0xFFEF4444, 0xFF0F172A}},
      {DateTime::local(2025, 3, 5, 9, 5), State::none, std::nullopt},
      {std::nullopt, State::warning, std::nullopt},
  };
  for (const NoteCase& c : cases) {
    SCOPED_TRACE(c.expected ? c.expected->text : "none");
    EXPECT_EQ(reservationNoteFor(c.at, c.state), c.expected);
  }
  // A UTC time is shown on the local clock.
  const DateTime local = DateTime::local(2025, 7, 1, 9, 5);
  // The UTC value names the same instant as 09:05 local, so the text must not depend on which form
  // the caller holds.
  EXPECT_EQ(reservationNoteFor(local.toUtc(), State::warning)->text, "09:05 da bron qilingan");
}

// The hue, saturation and lightness of an ARGB value, as a reference written
// apart from the rules (and through the toolkit's real conversion).
struct Look {
  // Hue is in degrees; saturation and lightness run from 0 to 1.
  double h, s, l;
  int alpha;
};

// Alpha sits in the top byte, then red, green and blue. Each colour channel is scaled to 0 to 1
// before the conversion.
Look lookOf(uint32_t argb) {
  const double r = ((argb >> 16) & 0xFF) / 255.0;
  const double g = ((argb >> 8) & 0xFF) / 255.0;
  const double b = (argb & 0xFF) / 255.0;
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  const double l = (max + min) / 2;
  // Equal channels have no hue, and for black the saturation formula would divide 0 by 0, so greys
  // leave here with hue and saturation exactly 0.
  if (max == min) return {0, 0, l, static_cast<int>(argb >> 24)};
  const double d = max - min;
  const double s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
  // The hue is counted in sixths of a turn from the strongest channel. Pure blue gives (0 - 0) / 1
  // + 4 = 4, which is 240 degrees. Adding 6 when green is below blue keeps a purplish red from
  // going negative.
  double h = max == r   ? (g - b) / d + (g < b ? 6 : 0)
             : max == g ? (b - r) / d + 2
                        : (r - g) / d + 4;
  return {h * 60, s, l, static_cast<int>(argb >> 24)};
}

// Lists the palette in a fixed order so that two palettes can be compared entry by entry. A colour
// added to HallTablePalette has to be added here too, or the loops below will not check it.
std::vector<uint32_t> entries(const HallTablePalette& p) {
  return {p.background, p.border, p.accent, p.title, p.muted, p.amount};
}

// Each base palette comes back bit for bit when the target is its own default colour, so no
// rounding drift is allowed on this path.
TEST(HallPalette, TheDefaultTargetsChangeNothing) {
  EXPECT_EQ(hallPaletteFor(kHallFreePalette, 0xFF16A34A), kHallFreePalette);
  EXPECT_EQ(hallPaletteFor(kHallOccupiedPalette, 0xFFDC2626), kHallOccupiedPalette);
  EXPECT_EQ(hallPaletteFor(kHallReservedPalette, 0xFF2563EB), kHallReservedPalette);
  // Only the low 32 bits are the colour.
  EXPECT_EQ(hallPaletteFor(kHallFreePalette, 0x1'FF16A34ALL), kHallFreePalette);
}

TEST(HallPalette, ARetintTurnsEveryEntryByTheAccentsHueAndSaturation) {
  // Occupied red re-tinted to a pure blue: the accent lands on the target's
  // hue and saturation, every entry moves by the same shift, lightness and
  // alpha stay.
  const uint32_t target = 0xFF0000FF;
  // Pure blue has hue 240 and saturation 1, which makes both the hue shift and the saturation
  // ratio easy to follow.
  const HallTablePalette tinted = hallPaletteFor(kHallOccupiedPalette, target);
  const Look goal = lookOf(target);
  const Look accent = lookOf(kHallOccupiedPalette.accent);
  const std::vector<uint32_t> before = entries(kHallOccupiedPalette);
  const std::vector<uint32_t> after = entries(tinted);
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    const Look was = lookOf(before[i]);
    const Look now = lookOf(after[i]);
    // Adding 360 before the remainder keeps the value positive when the shift is negative. For the
    // accent itself was.h and accent.h cancel out, leaving the target's hue.
    double hue = std::fmod(was.h + goal.h - accent.h + 360, 360);
    EXPECT_NEAR(now.h, hue, 2.0);
    // Saturation is scaled by the ratio of target to accent and capped at 1, since a vivid target
    // can push a strong entry past the limit. The tolerances here leave room for rounding to 8
    // bits per channel.
    EXPECT_NEAR(now.s, std::min(1.0, was.s * goal.s / accent.s), 0.03);
    EXPECT_NEAR(now.l, was.l, 0.01);
    EXPECT_EQ(now.alpha, was.alpha);
  }
  // The colour 0x400000AA used next also has hue 240 and saturation 1, and differs from the target
  // only in lightness and alpha, so it must give the identical palette.
  EXPECT_NEAR(lookOf(tinted.accent).h, 240, 1.0);
  // The target's lightness and alpha take no part.
  EXPECT_EQ(hallPaletteFor(kHallOccupiedPalette, 0x400000AA), tinted);
}

// Two divisions are at risk: the ratio when the accent has no saturation, and the conversion of a
// grey. Both kinds of input are run here.
TEST(HallPalette, GreyTargetsAndGreyAccentsDivideByNothing) {
  // A grey target (saturation 0, here also transparent) greys every entry
  // and keeps its lightness and alpha.
  for (const int64_t grey : {int64_t{0xFF808080}, int64_t{0x00000000}, int64_t{0xFFFFFFFF}}) {
    SCOPED_TRACE(grey);
    const HallTablePalette greyed = hallPaletteFor(kHallFreePalette, grey);
    const std::vector<uint32_t> before = entries(kHallFreePalette);
    const std::vector<uint32_t> after = entries(greyed);
    for (size_t i = 0; i < before.size(); ++i) {
      const Look now = lookOf(after[i]);
      // An exact 0 is possible because a greyed entry has three equal channels, and lookOf returns
      // early for those.
      EXPECT_EQ(now.s, 0) << i;
      EXPECT_NEAR(now.l, lookOf(before[i]).l, 0.005) << i;
      // The entries stay opaque even for the target 0x00000000, whose own alpha is 0.
      EXPECT_EQ(now.alpha, 0xFF) << i;
    }
  }
  // A grey accent gives a ratio of 1, and grey entries stay as they are.
  const HallTablePalette greyAccent{0x80FFFFFF, 0xFF777777, 0xFF777777,
                                    0xFF202020, 0xFF4B7A5E, 0xFF000000};
  // Only the muted entry of this palette has a hue of its own, so it is the only one expected to
  // move.
  const HallTablePalette moved = hallPaletteFor(greyAccent, 0xFF2563EB);
  EXPECT_EQ(moved.background, greyAccent.background);
  EXPECT_EQ(moved.accent, greyAccent.accent);
  EXPECT_EQ(moved.amount, greyAccent.amount);
  const Look muted = lookOf(moved.muted);
  // A grey accent counts as hue 0, so the whole target hue is added: about 144.3 + 221.2 = 365.5,
  // which wraps to about 5.5.
  EXPECT_NEAR(muted.h, std::fmod(lookOf(0xFF4B7A5E).h + lookOf(0xFF2563EB).h, 360), 2.0);
  EXPECT_NEAR(muted.s, lookOf(0xFF4B7A5E).s, 0.03);
}

// The middle colour of each chip is the same value that the default-target test passes for that
// status, so a change to a base palette shows up in both tests.
TEST(HallPalette, StatusChipsTakeTheBasePalette) {
  EXPECT_EQ(hallStatusChipColors(TableStatus::free),
            (HallStatusChipColors{0xFFF0FDF4, 0xFF16A34A, 0xFF15803D}));
  EXPECT_EQ(hallStatusChipColors(TableStatus::occupied),
            (HallStatusChipColors{0xFFFEF2F2, 0xFFDC2626, 0xFF991B1B}));
  EXPECT_EQ(hallStatusChipColors(TableStatus::reserved),
            (HallStatusChipColors{0xFFEFF6FF, 0xFF2563EB, 0xFF1D4ED8}));
}

// Hue, saturation and value are used here, not the lightness of the palette tests. Each row checks
// reading the stored hue and then replacing it.
TEST(TableColorHue, AMovedHueKeepsTheLookOrTurnsAGreyVivid) {
  struct HueCase {
    int64_t stored;
    double storedHue;
    double to;
    int64_t expected;
  };
  // For black at hue 120, value 0.9 gives 229.5, stored as E6, and saturation 0.8 leaves a fifth
  // of that, 45.9, as 2E in the other two channels. The grey 77 keeps its 119 and gets 23.8,
  // stored as 18.
  const std::vector<HueCase> cases{
      // Black and white: saturation 0.8 and value 0.9 at the new hue; a grey
      // keeps its value.
      {0xFF000000, 0, 120, 0xFF2EE62E},
      {0xFFFFFFFF, 0, 240, 0xFF3333FF},
      {0x80777777, 0, 0, 0x80771818},
      // A vivid colour keeps its saturation, value and alpha.
      {0xFFFF0000, 0, 120, 0xFF00FF00},
      {0x4016A34A, 142.1, 142.1 + 180, 0x40A3166F},
      // A hue past a full turn wraps.
      {0xFFFF0000, 0, 360, 0xFFFF0000},
  };
  for (const HueCase& c : cases) {
    SCOPED_TRACE(c.stored);
    // A grey reports hue 0. The tolerance covers stored colours whose hue is not a round number,
    // such as 142.1.
    EXPECT_NEAR(tableColorHue(c.stored), c.storedHue, 0.1);
    EXPECT_EQ(tableColorWithHue(c.stored, c.to), c.expected);
  }
}

TEST(TableElapsed, CountsFromTheTableOrItsEarliestBill) {
  const DateTime now = DateTime::local(2025, 3, 5, 12, 0);
  // The last argument wins over the first when it is set: it lies 5 minutes ahead, so the result
  // is held at 0 although the other time is 10 minutes old.
  EXPECT_EQ(tableElapsed({now.subtract(10min)}, now, now.add(5min)), 0us);
  EXPECT_EQ(tableElapsed({now.add(10min)}, now, std::nullopt), 0us);
  // With no time at all the answer is empty, which is distinct from 0 elapsed.
  EXPECT_EQ(tableElapsed({}, now, std::nullopt), std::nullopt);
  EXPECT_EQ(tableElapsed({}, now, now.subtract(2h)), std::chrono::microseconds(2h));
  // Seconds are cut off, not rounded: 59 minutes 59 seconds is still 59 minutes.
  EXPECT_EQ(splitElapsed(59min + 59s), (ElapsedParts{0, 59}));
  EXPECT_EQ(splitElapsed(61min), (ElapsedParts{1, 1}));
}

// Builds a table with just the fields that sorting, ownership and the buckets look at; the rest
// keep their defaults.
core::RestaurantTable table(std::string id, std::optional<std::string> room, int64_t number,
                            TableStatus status = TableStatus::free) {
  core::RestaurantTable t;
  t.id = std::move(id);
  t.roomId = std::move(room);
  t.number = number;
  t.status = status;
  return t;
}

std::vector<std::string> idsOf(const std::vector<core::RestaurantTable>& tables) {
  std::vector<std::string> ids;
  for (const auto& t : tables) ids.push_back(t.id);
  return ids;
}

// Reads roomId alone, so a table without one has no room in these tests, whatever its section
// says.
const TableRoomOf kRoomOf = [](const core::RestaurantTable& t) { return t.roomId; };

TEST(SortTablesForFloorPlan, ByRoomPlaceThenNumberThenId) {
  const std::vector<core::RestaurantTable> tables{
      table("u2", "attic", 2), table("b1", "bar", 1),        table("h3", "hall", 3),
      table("u1", "attic", 1), table("n9", std::nullopt, 0), table("h1b", "hall", 1),
      table("h1a", "hall", 1), table("b7", "bar", 7),
  };
  // "bar" is listed twice: its last place counts, after the hall.
  const std::vector<std::string> rooms{"bar", "hall", "bar"};
  // The attic is not listed and n9 has no room, so they share the place after every listed room
  // and sort by number: 0, 1, 2. The tables h1a and h1b have the same number and fall back to the
  // id.
  EXPECT_EQ(idsOf(sortTablesForFloorPlan(rooms, kRoomOf, tables)),
            (std::vector<std::string>{"h1a", "h1b", "h3", "b1", "b7", "n9", "u1", "u2"}));
  // With no rooms listed all tables share one place, so number and then id decide, and tables of
  // different rooms mix.
  EXPECT_EQ(idsOf(sortTablesForFloorPlan({}, kRoomOf, tables)),
            (std::vector<std::string>{"n9", "b1", "h1a", "h1b", "u1", "u2", "h3", "b7"}));
}

// A missing table and an empty table id are different inputs, and the ownership test uses both.
core::Order order(std::string id, std::optional<std::string> waiter,
                  std::optional<std::string> tableId) {
  core::Order o;
  o.id = std::move(id);
  o.waiterId = std::move(waiter);
  o.tableId = std::move(tableId);
  return o;
}

// An order counts only if it belongs to the waiter and names an occupied table. Waiter w1 also has
// an order on t2, but that table is reserved and drops out.
TEST(TablesOwnedByWaiter, AreTheOccupiedTablesOfTheirOrders) {
  const std::vector<core::RestaurantTable> tables{
      table("t1", "hall", 1, TableStatus::occupied),
      table("t2", "hall", 2, TableStatus::reserved),
      table("t3", "hall", 3, TableStatus::occupied),
      table("t4", "hall", 4, TableStatus::occupied),
  };
  const std::vector<core::Order> orders{
      order("o1", "w1", "t3"), order("o2", "w1", "t2"),         order("o3", "w2", "t4"),
      order("o4", "w1", ""),   order("o5", "w1", std::nullopt), order("o6", "w1", "t1"),
  };
  // The result follows the order of the tables, not of the orders: o1 on t3 comes before o6 on t1
  // in the list, yet t1 is first.
  EXPECT_EQ(idsOf(tablesOwnedByWaiter(tables, orders, "w1")),
            (std::vector<std::string>{"t1", "t3"}));
  EXPECT_TRUE(tablesOwnedByWaiter(tables, orders, "w9").empty());
  EXPECT_TRUE(tablesOwnedByWaiter(tables, {}, "w1").empty());
}

core::Room room(std::string id, std::string name, std::optional<std::string> parent = {}) {
  core::Room r;
  r.id = std::move(id);
  r.name = std::move(name);
  r.parentRoomId = std::move(parent);
  return r;
}

// Table t4 stands in a room that is not listed, so it shows only in the row for all rooms: 4
// tables there against 3 under "hall". Reserved tables count as occupied, which makes 3 of those
// 4.
TEST(HallBuckets, CountEveryRoomWithTheRoomsUnderIt) {
  const std::vector<core::Room> rooms{room("hall", "Zal"), room("vip", "VIP", "hall"),
                                      room("empty", "Bo'sh xona")};
  const std::vector<core::RestaurantTable> tables{
      table("t1", "hall", 1, TableStatus::occupied),
      table("t2", "hall", 2),
      table("t3", "vip", 3, TableStatus::reserved),
      table("t4", "lost", 4, TableStatus::occupied),
  };
  HallBucketInputs in{
      .allRoomsLabel = "Hammasi",
      .deliveryLabel = "Yetkazish",
      .deliveryCount = std::nullopt,
      .roomDepth = [](const core::Room& r) { return r.parentRoomId ? 1 : 0; },
      .roomIdOf = kRoomOf,
      .roomIdsInScope =
          [](const std::string& id) {
            // Stands in for the real room tree: "hall" covers itself and "vip", any other room
            // only itself. Table t3 is therefore counted in both rows.
            return id == "hall" ? std::vector<std::string>{"hall", "vip"}
                                : std::vector<std::string>{id};
          },
      .rooms = rooms,
      .tables = tables,
      .takeawayLabel = "Olib ketish",
      .takeawayCount = 4,
  };
  using K = HallBucketKind;
  // The last three figures are occupied, total and count. The count is 4 for takeaway and empty
  // for delivery, so an unknown number of orders stays distinct from 0.
  const std::vector<HallBucket> expected{
      {K::allRooms, std::nullopt, "Hammasi", 0, 3, 4, 0},
      {K::room, "hall", "Zal", 0, 2, 3, 0},
      {K::room, "vip", "VIP", 1, 1, 1, 0},
      {K::room, "empty", "Bo'sh xona", 0, 0, 0, 0},
      {K::takeaway, std::nullopt, "Olib ketish", 0, 0, 0, 4},
      {K::delivery, std::nullopt, "Yetkazish", 0, 0, 0, std::nullopt},
  };
  EXPECT_EQ(hallBuckets(in), expected);
  // An empty hall still has its first row, with zeros, so index 0 can stand for all rooms.
  in.tables.clear();
  in.rooms.clear();
  EXPECT_EQ(hallBuckets(in).front(),
            (HallBucket{K::allRooms, std::nullopt, "Hammasi", 0, 0, 0, 0}));
}

TEST(HallBuckets, EqualityAndHashCoverEveryField) {
  const HallBucket base{HallBucketKind::room, "r1", "Zal", 1, 2, 3, 0};
  using Flip = void (*)(HallBucket&);
  // Each change gives one field a value that differs from the base. A new field in HallBucket
  // needs a row here to be covered.
  const std::vector<std::pair<const char*, Flip>> fields{
      {"kind", [](HallBucket& b) { b.kind = HallBucketKind::takeaway; }},
      {"roomId", [](HallBucket& b) { b.roomId = std::nullopt; }},
      {"name", [](HallBucket& b) { b.name = "Bar"; }},
      {"depth", [](HallBucket& b) { b.depth = 2; }},
      {"occupied", [](HallBucket& b) { b.occupied = 3; }},
      {"total", [](HallBucket& b) { b.total = 4; }},
      {"count", [](HallBucket& b) { b.count = std::nullopt; }},
  };
  std::unordered_set<HallBucket> seen{base};
  for (const auto& [name, flip] : fields) {
    SCOPED_TRACE(name);
    HallBucket changed = base;
    flip(changed);
    EXPECT_NE(changed, base);
    // Equal hashes for unequal values would be legal in general; here each of these single changes
    // is required to alter the hash.
    EXPECT_NE(std::hash<HallBucket>{}(changed), std::hash<HallBucket>{}(base));
    seen.insert(changed);
  }
  // The set holds the base and every variant, which also shows that the variants differ from one
  // another.
  EXPECT_EQ(seen.size(), fields.size() + 1);
  // A copy must hash like its source, or lookups in an unordered set would miss it.
  EXPECT_EQ(std::hash<HallBucket>{}(HallBucket(base)), std::hash<HallBucket>{}(base));
}

TEST(HallSpacing, GapAndGutterFollowTheWidthWithinTheirBounds) {
  struct Case {
    double width, gap, gutter;
  };
  // At 1366 the results are 0.9% and 1.2% of the width. At 1000 the gap would be 9 and is raised
  // to 10, while at 2000 the values 18 and 24 are cut to 14 and 20.
  for (const Case& c :
       {Case{1000, 10, 12}, Case{2000, 14, 20}, Case{1366, 12.294, 16.392}, Case{0, 10, 12}}) {
    SCOPED_TRACE(c.width);
    EXPECT_NEAR(hallGridGapFor(c.width), c.gap, 1e-9);
    EXPECT_NEAR(hallGutterFor(c.width), c.gutter, 1e-9);
  }
}

}  // namespace
}  // namespace cashier
