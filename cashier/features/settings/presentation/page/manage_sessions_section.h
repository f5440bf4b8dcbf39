#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include "cashier/features/settings/presentation/page/scaled_sizes.h"

class QLabel;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class Consumer;

/// The settings card that leads to the branch's open sessions, behind an
/// administrator's approval: the approval is its only gate, so it is shown
/// to every role.
///
/// Keys: "ManageSessionsSection", "sessions-description" and "sessions-manage".
class ManageSessionsSection : public QWidget {
  Q_OBJECT

 public:
  explicit ManageSessionsSection(Consumer& consumer, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;

 private:
  void render();
  QCoro::Task<> manage();

  Consumer& m_consumer;
  ScaledSizes m_sizes;
  QLabel* m_description = nullptr;
  ui_kit::PosButton* m_button = nullptr;
};

}  // namespace cashier
