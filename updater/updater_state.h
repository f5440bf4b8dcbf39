#pragma once

#include <optional>

#include <QString>

namespace updater {

enum class UpdatePhase { idle, checking, downloading, readyToApply, error };

/// What the scheduler last found: the phase, the version that is ready, the
/// progress of a download and the text of the last failure.
struct UpdaterState {
  UpdatePhase phase = UpdatePhase::idle;
  std::optional<QString> version{};
  int progressPercent = 0;
  std::optional<QString> error{};

  /// The same state in `next` phase, with `progress` when given.
  [[nodiscard]] UpdaterState copyWith(UpdatePhase next,
                                      std::optional<int> progress = std::nullopt) const {
    UpdaterState copy = *this;
    copy.phase = next;
    if (progress) copy.progressPercent = *progress;
    return copy;
  }

  bool operator==(const UpdaterState&) const = default;
};

}  // namespace updater
