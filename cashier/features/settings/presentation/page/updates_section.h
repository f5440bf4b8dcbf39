#pragma once

#include <optional>

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include "cashier/features/settings/presentation/page/scaled_sizes.h"
#include "updater/updater_state.h"

class QLabel;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class AppLocalizations;
class Consumer;

/// The status line of the updater's state: "Downloading... 40%", "New version
/// ready: 1.104.0", "Up to date" while nothing is known yet.
[[nodiscard]] QString updateStatusText(const AppLocalizations& l10n,
                                       const std::optional<updater::UpdaterState>& state);

/// The settings card of the application's updates: the updater's status, the
/// install of a ready update, a check now and the way to the release list.
///
/// Keys: "UpdatesSection", "updates-status", "updates-apply" (only while an
/// update is ready), "updates-check" and "updates-versions".
class UpdatesSection : public QWidget {
  Q_OBJECT

 public:
  explicit UpdatesSection(Consumer& consumer, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;

 private:
  void render();
  QCoro::Task<> install();
  void openVersions();

  Consumer& m_consumer;
  ScaledSizes m_sizes;
  bool m_installing = false;
  QWidget* m_card = nullptr;
  QLabel* m_status = nullptr;
  QWidget* m_applyRow = nullptr;
  ui_kit::PosButton* m_apply = nullptr;
  ui_kit::PosButton* m_check = nullptr;
  ui_kit::PosButton* m_versions = nullptr;
};

}  // namespace cashier
