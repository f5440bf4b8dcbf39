// Each case names a field rule on a field of a type the rule cannot read or
// write; the build must stop with the rule's own message (see CMakeLists.txt).

#include "core/records/record.h"

// Takes and returns double, so mapped(&half) doesn't fit the int64_t field it is put on below.
inline double half(double value) {
  return value / 2;
}

// A record whose field list is chosen by one MISAPPLIED_ macro per build. Only the first matching
// branch is compiled, so each case needs a build of its own.
struct Misapplied {
  std::string text;
  int64_t count = 0;
  bool flag = false;

  static constexpr std::string_view kTypeName = "Misapplied";
  static constexpr auto fields() {
    using S = Misapplied;
#if defined(MISAPPLIED_clamped)
    // Numeric bounds on a text field.
    return core::record::FieldList{
        core::record::field("text", &S::text).reading(core::record::clamped(0, 2))};
#elif defined(MISAPPLIED_lenientTime)
    return core::record::FieldList{
        core::record::field("count", &S::count).reading(core::record::lenientTime)};
#elif defined(MISAPPLIED_enumOrDefault)
    // The field is a std::string, not an enum.
    return core::record::FieldList{
        core::record::field("text", &S::text).reading(core::record::enumOrDefault())};
#elif defined(MISAPPLIED_itemsAsText)
    return core::record::FieldList{
        core::record::field("text", &S::text).reading(core::record::itemsAsText)};
#elif defined(MISAPPLIED_mapped)
    return core::record::FieldList{
        core::record::field("count", &S::count).reading(core::record::mapped(&half))};
#elif defined(MISAPPLIED_asIndex)
    return core::record::FieldList{
        core::record::field("count", &S::count).writing(core::record::asIndex)};
#elif defined(MISAPPLIED_noneKeptByCopies)
    // The count is a plain int64_t, not an optional, so it has no empty state for this rule to act
    // on.
    return core::record::FieldList{core::record::field("count", &S::count).noneKeptByCopies()};
#elif defined(MISAPPLIED_utcTime)
    return core::record::FieldList{
        core::record::field("flag", &S::flag).writing(core::record::utcTime)};
#elif defined(MISAPPLIED_leftOutWhenNone)
    return core::record::FieldList{core::record::field("count", &S::count).leftOutWhenNone()};
#elif defined(MISAPPLIED_leftOutWhenFalse)
    // The count is an integer, not a bool.
    return core::record::FieldList{core::record::field("count", &S::count).leftOutWhenFalse()};
#elif defined(MISAPPLIED_readingWithAWriteRule)
    // The type isn't the problem here but the direction: a rule for writing is handed to
    // reading().
    return core::record::FieldList{
        core::record::field("text", &S::text).reading(core::record::dateOnly)};
#else
    // The control case: a rule on a field it fits.
    return core::record::FieldList{
        core::record::field("count", &S::count).reading(core::record::clamped(0, 2))};
#endif
  }
};

// Has to hold when no case macro is defined. That control build shows that the struct itself is a
// sound record, so a stopped build can be put down to the rule.
static_assert(core::Record<Misapplied>);
