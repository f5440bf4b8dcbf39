#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <QCoro/QCoroTask>

#include "core/utils/date_time.h"

namespace cashier {

class Preferences;

/// When the last central data reset that this till applied happened (UTC),
/// kept across restarts so that a reset is applied once.
class DataResetEpochStore {
 public:
  virtual ~DataResetEpochStore() = default;
  [[nodiscard]] virtual std::optional<core::DateTime> read() const = 0;
  /// Reads back at once; ends once the save was made.
  virtual QCoro::Task<> write(core::DateTime time) = 0;
};

/// The time as ISO-8601 text in UTC in the preference "cashier.dataResetAt.v1";
/// read leniently, and text that does not parse reads as none.
class PrefsDataResetEpochStore final : public DataResetEpochStore {
 public:
  static constexpr std::string_view kKey = "cashier.dataResetAt.v1";

  explicit PrefsDataResetEpochStore(std::shared_ptr<Preferences> preferences);

  [[nodiscard]] std::optional<core::DateTime> read() const override;
  QCoro::Task<> write(core::DateTime time) override;

 private:
  std::shared_ptr<Preferences> m_preferences;
};

}  // namespace cashier
