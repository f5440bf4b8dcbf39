#pragma once

#include <exception>
#include <type_traits>
#include <utility>
#include <vector>

#include "local_db/database/declared_table.h"

namespace local_db {

/// Inserts to run together in one transaction (each "INSERT OR REPLACE").
/// Every companion is validated as it is added; the first one that fails is
/// kept as the batch's error, later ones are ignored, and running the batch
/// then fails with that error before anything is written.
class WriteBatch {
 public:
  /// Given an rvalue, the companion's values are moved into the batch.
  template <class Companion>
  requires TableCompanion<std::remove_cvref_t<Companion>> WriteBatch& insert(
      Companion&& companion) {
    if (m_error) return *this;
    try {
      validateIntegrity(companion, true);
      m_writes.push_back(companionWrite(std::forward<Companion>(companion)));
    } catch (...) {
      m_error = std::current_exception();
    }
    return *this;
  }

  template <class Range>
  WriteBatch& insertAll(Range&& companions) {
    if constexpr (std::is_rvalue_reference_v<Range&&>) {
      for (auto& c : companions) insert(std::move(c));
    } else {
      for (const auto& c : companions) insert(c);
    }
    return *this;
  }

  [[nodiscard]] bool empty() const { return m_writes.empty() && !m_error; }
  [[nodiscard]] size_t size() const { return m_writes.size(); }
  [[nodiscard]] const std::vector<CompanionWrite>& writes() const { return m_writes; }
  [[nodiscard]] const std::exception_ptr& error() const { return m_error; }

 private:
  std::vector<CompanionWrite> m_writes;
  std::exception_ptr m_error;
};

}  // namespace local_db
