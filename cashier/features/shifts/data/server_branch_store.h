#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>

namespace cashier {

class Preferences;

/// The last branch id the LAN server reported, kept across restarts so that
/// a server moved to another branch is noticed.
class ServerBranchStore {
 public:
  virtual ~ServerBranchStore() = default;
  [[nodiscard]] virtual std::optional<std::string> read() const = 0;
  /// Reads back at once; ends once the save was made.
  virtual QCoro::Task<> write(std::string branchId) = 0;
};

/// The branch id as text in the preference "cashier.serverBranchId.v1".
class PrefsServerBranchStore final : public ServerBranchStore {
 public:
  static constexpr std::string_view kKey = "cashier.serverBranchId.v1";

  explicit PrefsServerBranchStore(std::shared_ptr<Preferences> preferences);

  [[nodiscard]] std::optional<std::string> read() const override;
  QCoro::Task<> write(std::string branchId) override;

 private:
  std::shared_ptr<Preferences> m_preferences;
};

}  // namespace cashier
