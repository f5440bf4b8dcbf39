#pragma once

// First: the records before any Qt header.
#include "core/models/user.h"

#include <functional>
#include <optional>
#include <string>

#include <QString>

#include "cashier/core/widgets/dialog_frame.h"

class QVBoxLayout;

namespace cashier {

class Consumer;

/// The waiters of the staff list, searched by name; a tap on one closes the
/// dialog, then calls back with that employee. The order's own waiter is
/// marked and cannot be chosen. Open it with `framedDialogOptions`.
///
/// Keys: "waiter-modal", "waiter-close", "waiter-search", "waiter-loading",
/// "waiter-error", "waiter-empty", "waiter-row-<id>".
class ChangeWaiterModal : public FramedDialogPanel {
  Q_OBJECT

 public:
  using OnChoice = std::function<void(const core::User&)>;

  ChangeWaiterModal(Consumer& consumer, std::optional<std::string> waiterId, OnChoice onChoice,
                    QWidget* parent = nullptr);

 protected:
  void frameChanged(const DialogFrame& frame) override;

 private:
  void renderList();
  /// Every waiter for no search; else those whose name holds it, in any case.
  [[nodiscard]] bool matchSearch(const core::User& user) const;

  Consumer& m_consumer;
  std::optional<std::string> m_waiterId;
  OnChoice m_onChoice;
  QString m_search;
  QVBoxLayout* m_rows;
  QWidget* m_listArea;
};

}  // namespace cashier
