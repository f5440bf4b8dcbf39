#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QString>
#include <QWidget>

#include "ui_kit/kept_text.h"

namespace cashier {

class AppLocalizations;
class Consumer;
class ProviderContainer;

/// The print button at the band's end: a receipt icon over its label, dimmed
/// and inert without an action. Key "x-report-print".
class XReportPrintCell : public QWidget {
  Q_OBJECT

 public:
  XReportPrintCell(QString label, std::function<void()> onTap, QWidget* parent = nullptr);

  [[nodiscard]] bool enabledTap() const { return static_cast<bool>(m_onTap); }
  [[nodiscard]] const QString& label() const { return m_label; }
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString m_label;
  std::function<void()> m_onTap;
  ui_kit::KeptText m_icon;
};

/// The X-report band: 9 % of the window's height, held between 76 and 96
/// (scaled), with one line of hint (or, without `onPrint`, the reason it is
/// off) and the print cell. Holds no state. Key "x-report-panel", its text
/// "x-report-hint".
class XReportPanel : public QWidget {
  Q_OBJECT

 public:
  XReportPanel(const AppLocalizations& l10n, std::function<void()> onPrint,
               std::optional<QString> disabledReason, QWidget* parent = nullptr);

  [[nodiscard]] XReportPrintCell* cell() const { return m_cell; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitHeight();

  XReportPrintCell* m_cell;
  QWidget* m_watchedWindow = nullptr;
};

/// The band as the reports screen shows it, following the current shift and
/// the print service: "No open shift", else "Printer not connected", else
/// printing through `printXReport`. Made with `makeConsumerWidget`.
class XReportBar : public QWidget {
  Q_OBJECT

 public:
  explicit XReportBar(Consumer& consumer, QWidget* parent = nullptr);

  [[nodiscard]] XReportPanel* panel() const { return m_panel; }

 private:
  XReportPanel* m_panel = nullptr;
};

/// Prints the X-report of the current shift on `from`'s behalf and says so
/// at once on its window's message bar; the print's outcome comes through
/// the print service's results. Nothing without a shift or a print service.
/// The job id when one was sent.
std::optional<std::string> printXReport(ProviderContainer& container, const QWidget* from);

}  // namespace cashier
