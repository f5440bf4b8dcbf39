#pragma once

#include <memory>
#include <utility>

namespace cashier {

/// A replacement for one provider (or a whole family) in one container, made
/// by the provider's `overrideWith` / `overrideWithValue` and handed to the
/// container's constructor.
class Override {
 public:
  Override(std::shared_ptr<const void> target, std::shared_ptr<const void> builder)
      : m_target(std::move(target)), m_builder(std::move(builder)) {}

  [[nodiscard]] const void* key() const { return m_target.get(); }
  [[nodiscard]] const std::shared_ptr<const void>& target() const { return m_target; }
  [[nodiscard]] const std::shared_ptr<const void>& builder() const { return m_builder; }

 private:
  std::shared_ptr<const void> m_target;
  std::shared_ptr<const void> m_builder;
};

}  // namespace cashier
