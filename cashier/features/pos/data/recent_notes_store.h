#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QCoro/QCoroTask>

namespace cashier {

class Preferences;
class TimerFactory;

/// The JSON array of the notes used last, each {"text", "lastUsedAt"}.
inline constexpr std::string_view kRecentNotesKey = "pos_recent_notes_v1";

/// The notes used most recently on this till, for one-tap reuse in the note
/// editor: at most 20, newest first. It keeps nothing itself, so any number
/// of stores may exist; every call reads and writes the preference. A damaged
/// preference never fails a call: it reads as no notes.
class RecentNotesStore {
 public:
  static constexpr std::size_t kMaxNotes = 20;

  RecentNotesStore(std::shared_ptr<Preferences> preferences, std::shared_ptr<TimerFactory> timers);

  /// Records a use of the trimmed note (a blank note changes nothing); done
  /// once the preference is written. Two overlapping calls may both start
  /// from the same old list, and the later write wins.
  QCoro::Task<> add(std::string note);

  /// The stored notes, newest first.
  [[nodiscard]] std::vector<std::string> list() const;

 private:
  std::shared_ptr<Preferences> m_preferences;
  std::shared_ptr<TimerFactory> m_timers;
};

}  // namespace cashier
