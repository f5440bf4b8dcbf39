#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QWidget>

#include "cashier/features/reports/domain/report_models.h"
#include "cashier/features/reports/presentation/report_tab_bar.h"

class QLabel;
class QStackedWidget;
class QVBoxLayout;
class QHBoxLayout;

namespace cashier {

class AppLocalizations;
class Consumer;
class ReportMetricCard;

/// The desktop layout's five summary cards: as many columns of at least 300
/// as fit the band's width with gaps of 20 (scaled), cards 150 high, and
/// under them, while the summary fails, its error with "Retry", which asks
/// for the summary alone again. Made with `makeConsumerWidget`. Key
/// "reports-metric-band", its error row "reports-band-error", the button
/// "reports-band-retry".
class ReportMetricBand : public QWidget {
  Q_OBJECT

 public:
  ReportMetricBand(Consumer& consumer, ReportRange range, QWidget* parent = nullptr);

  void setRange(ReportRange range);
  [[nodiscard]] int columns() const;
  [[nodiscard]] std::vector<ReportMetricCard*> cards() const;
  [[nodiscard]] QWidget* errorRow() const { return m_errorRow; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();
  void place();

  Consumer& m_consumer;
  ReportRange m_range;
  QWidget* m_cards;
  QWidget* m_errorRow;
};

/// The sales reports of the open shift: on a window narrower than 1024 a
/// header band with back, the toolbar, the tabs and their bodies; wider, the
/// metric band, the toolbar, the tabs, the bodies and the X-report band. The
/// toolbar offers "Export report" in the all-employees scope, else the note
/// "Your own sales only". Without a shift, the "No open shift" page. The
/// chosen tab stays across a change of layout when both layouts have it.
/// Made with `makeConsumerWidget`.
///
/// Keys: "ReportsScreen", "reports-mobile", "reports-desktop",
/// "reports-header", "reports-back", "reports-export", "reports-own-scope"
/// (mobile) or "reports-own-scope-desktop", "reports-tabs", "reports-bodies",
/// "reports-no-shift", and the X-report band's "x-report-bar".
class ReportsScreen : public QWidget {
  Q_OBJECT

 public:
  ReportsScreen(Consumer& consumer, std::function<void()> onBack,
                std::optional<std::string> ownEmployeeId, QWidget* parent = nullptr);

  [[nodiscard]] bool ownScoped() const { return m_ownEmployeeId.has_value(); }
  [[nodiscard]] const std::optional<std::string>& ownEmployeeId() const { return m_ownEmployeeId; }
  [[nodiscard]] ReportSection selected() const { return m_selected; }
  [[nodiscard]] ReportTabBar* tabBar() const { return m_tabs; }
  /// The body of a tab, when the tabs are shown.
  [[nodiscard]] QWidget* body(ReportSection section) const;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Body {
    ReportSection section;
    QWidget* view;
    std::function<void(ReportRange)> setRange;
  };

  void _render();
  /// `rescaled`: the settings holder published a new record (a new scale).
  void _syncLayout(bool rescaled);
  void _build(const ReportRange& range);
  void _buildNoShift();
  void _clear();
  void _refitBars();
  QWidget* _buildHeader(QWidget* parent);
  QWidget* _buildToolbar(QWidget* parent, bool desktop, const ReportRange& range);
  Body _bodyOf(ReportSection section, const ReportRange& range, QWidget* parent);
  [[nodiscard]] std::vector<QString> _tabLabels() const;
  QCoro::Task<> _export(ReportRange range);

  Consumer& m_consumer;
  std::function<void()> m_onBack;
  std::optional<std::string> m_ownEmployeeId;
  ReportSection m_selected = ReportSection::overall;
  std::optional<bool> m_mobileLayout;
  std::optional<ReportRange> m_range;
  bool m_built = false;
  const AppLocalizations* m_l10n = nullptr;
  QVBoxLayout* m_column;
  QWidget* m_content = nullptr;
  ReportTabBar* m_tabs = nullptr;
  QStackedWidget* m_bodies = nullptr;
  ReportMetricBand* m_band = nullptr;
  QWidget* m_header = nullptr;
  QWidget* m_toolbar = nullptr;
  bool m_large = false;
  std::vector<Body> m_sections;
};

}  // namespace cashier
