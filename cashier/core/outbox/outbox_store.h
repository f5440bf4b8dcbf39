#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QCoro/QCoroTask>
#include <QtGlobal>

#include "cashier/core/outbox/outbox_entry.h"

// Declared only, as for the preferences: the future's header costs every
// user of the outbox some 30 MB; a caller of `save` includes <QFuture>.
QT_BEGIN_NAMESPACE
template <typename T>
class QFuture;
QT_END_NAMESPACE

namespace cashier {

class Preferences;

/// The outbox queue in the preference "cashier.outbox.v1", oldest first.
/// Nothing stored is ever dropped: what cannot be read as entries is copied
/// to "cashier.outbox.v1.unreadable", which is only ever appended to.
///
/// Copies share the text of each entry as last written, escaped as the file
/// holds it, so that a save writes again only the entries that changed.
class OutboxStore {
 public:
  static constexpr std::string_view kKey = "cashier.outbox.v1";
  static constexpr std::string_view kUnreadableKey = "cashier.outbox.v1.unreadable";

  OutboxStore() = default;
  explicit OutboxStore(std::shared_ptr<Preferences> preferences);

  /// The stored queue. Unreadable parts are first kept aside, then left out
  /// of the stored queue; while they cannot be kept aside, the stored queue
  /// stays as it is.
  QCoro::Task<std::vector<OutboxEntry>> load() const;
  /// Stores the queue, written out at once; an empty one removes the
  /// preference. The future answers whether the file holds it.
  QFuture<bool> save(const std::vector<OutboxEntry>& entries) const;

 private:
  struct WrittenEntries;

  QCoro::Task<bool> keepAside(std::vector<std::string> texts) const;
  [[nodiscard]] std::string encode(const std::vector<OutboxEntry>& entries) const;

  std::shared_ptr<Preferences> m_preferences;
  std::shared_ptr<WrittenEntries> m_written;
};

}  // namespace cashier
