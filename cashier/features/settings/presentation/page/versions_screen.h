#pragma once

#include <vector>

#include <QCoro/QCoroTask>
#include <QWidget>

#include "updater/release_version.h"

class QStackedWidget;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class Consumer;

/// The releases the update service publishes, in its order, each of which
/// can be installed, older ones included: the download and the restart go
/// through the update framework on the release's own channel. The list is
/// asked for once, when the page is made. A switch that was started runs on
/// when the page is left. Only a release whose version is plain digits and
/// dots (with a simple suffix) can be chosen, since its version names the
/// channel.
///
/// Keys: "VersionsScreen", "versions_back", "versions_title", the pages
/// "versions_loading", "versions_error" and "versions_list", whose rows
/// "version_row_" + position from 0 hold "version_label", "version_date"
/// (when dated), "version_switch" and "version_notes" (when there are notes).
class VersionsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit VersionsScreen(Consumer& consumer, QWidget* parent = nullptr);

  /// Whether a switch runs.
  [[nodiscard]] bool busy() const { return m_busy; }

 private:
  struct Row {
    updater::ReleaseVersion release;
    ui_kit::PosButton* button;
  };

  void build();
  QCoro::Task<> load();
  void showReleases(const std::vector<updater::ReleaseVersion>& releases);
  QWidget* makeRow(const updater::ReleaseVersion& release, int position);
  void setBusy(bool busy);
  void applyButton(const Row& row);
  QCoro::Task<> rollbackTo(updater::ReleaseVersion release);

  Consumer& m_consumer;
  bool m_busy = false;
  std::vector<Row> m_rows;
  QStackedWidget* m_body = nullptr;
  QWidget* m_loading = nullptr;
  QWidget* m_error = nullptr;
  QWidget* m_scroll = nullptr;
  QWidget* m_list = nullptr;
  QVBoxLayout* m_column = nullptr;
};

}  // namespace cashier
