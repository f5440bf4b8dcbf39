#pragma once

// First: the records before any Qt header.
#include "core/models/user.h"

#include <functional>
#include <optional>
#include <string>

#include <QString>

#include "cashier/core/widgets/dialog_panel.h"

class QVBoxLayout;

namespace cashier {

class Consumer;

/// The waiters of the staff list, searched by name; a tap on one closes the
/// dialog, then calls back with that employee. The order's own waiter is
/// marked and cannot be chosen.
///
/// Keys: "waiter-modal", "waiter-close", "waiter-search", "waiter-loading",
/// "waiter-error", "waiter-empty", "waiter-row-<id>".
class ChangeWaiterModal : public DialogPanel {
  Q_OBJECT

 public:
  using OnChoice = std::function<void(const core::User&)>;

  ChangeWaiterModal(Consumer& consumer, std::optional<std::string> waiterId, OnChoice onChoice,
                    QWidget* parent = nullptr);

 private:
  void renderList();

  Consumer& m_consumer;
  std::optional<std::string> m_waiterId;
  OnChoice m_onChoice;
  QString m_search;
  QVBoxLayout* m_rows;
};

}  // namespace cashier
