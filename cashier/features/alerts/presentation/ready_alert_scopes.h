#pragma once

#include <optional>

#include <QWidget>

#include "cashier/features/alerts/domain/kitchen_ready_notices.h"

namespace cashier {

class Consumer;

/// Turns the kitchen's item events into green floating messages for the
/// signed-in employee, and into the waiter's own alert (vibration in the
/// foreground, a system notification in the background) where the platform
/// has them. Shows its child unchanged. Key "kitchen-ready-notice-scope".
class KitchenReadyNoticeScope : public QWidget {
  Q_OBJECT

 public:
  KitchenReadyNoticeScope(Consumer& consumer, QWidget* child, QWidget* parent = nullptr);

 private:
  void handle(const core::WsMessage& message);

  Consumer& m_consumer;
  KitchenReadyNotices m_notices;
};

/// Keeps the foreground alert service running while an employee is signed in
/// and wants ready alerts, where the platform has that service; asks it to
/// stop otherwise, the first time included. Shows its child unchanged. Key
/// "alert-service-scope".
class AlertServiceScope : public QWidget {
  Q_OBJECT

 public:
  AlertServiceScope(Consumer& consumer, QWidget* child, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;

 private:
  void apply();

  Consumer& m_consumer;
  std::optional<bool> m_lastWanted;
};

}  // namespace cashier
