#pragma once

#include <exception>
#include <optional>
#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

#include "ui_kit/icons.h"

namespace cashier {

class AppLocalizations;
struct SummaryReport;

/// One figure of the summary as a card shows it.
struct ReportMetric {
  QString label;
  QString value;
  QColor color;
  ui_kit::Icon icon = ui_kit::Icon::payments;
  bool operator==(const ReportMetric&) const = default;
};

/// Revenue, Orders, Avg. check, Guests and Cancelled of `summary`, in that
/// order; every value "—" without one.
[[nodiscard]] std::vector<ReportMetric> summaryMetrics(const AppLocalizations& l10n,
                                                       const std::optional<SummaryReport>& summary);

/// A Failure's message, else the error's text.
[[nodiscard]] QString reportErrorMessage(const std::exception_ptr& error);

/// The caption at the top, the value at the bottom. With a height it keeps
/// it; without one it takes what its parent gives. Key "report-metric-card".
class ReportMetricCard : public QWidget {
  Q_OBJECT

 public:
  ReportMetricCard(QString label, QString value, QColor valueColor, std::optional<double> height,
                   double valueSize, double labelSize, QWidget* parent = nullptr);

  [[nodiscard]] const QString& label() const { return m_label; }
  [[nodiscard]] const QString& value() const { return m_value; }
  [[nodiscard]] QColor valueColor() const { return m_valueColor; }
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] QFont labelFont() const;
  [[nodiscard]] QFont valueFont() const;

  QString m_label;
  QString m_value;
  QColor m_valueColor;
  double m_valueSize;
  double m_labelSize;
};

}  // namespace cashier
