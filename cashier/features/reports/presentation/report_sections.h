#pragma once

#include <optional>

#include <QWidget>

#include "cashier/features/reports/domain/report_models.h"

class QStackedLayout;
class QLabel;

namespace cashier {

class AppLocalizations;
class Consumer;
struct LocalizedText;
class ReportAsyncList;

/// The summary's five figures in a grid: 2 columns 1.4 times as wide as
/// high on a window narrower than 768, else 5 at 1.2. Key
/// "report-overall-grid".
class ReportMetricGrid : public QWidget {
  Q_OBJECT

 public:
  ReportMetricGrid(const AppLocalizations& l10n, const SummaryReport& summary,
                   QWidget* parent = nullptr);

  [[nodiscard]] int columns() const;
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  [[nodiscard]] double aspect() const;
  void place();
};

/// The Overall tab: a spinner, the error in red, or the summary's grid.
/// Made with `makeConsumerWidget`. Key "report-section-overall".
class OverallSection : public QWidget {
  Q_OBJECT

 public:
  OverallSection(Consumer& consumer, ReportRange range, QWidget* parent = nullptr);

  void setRange(ReportRange range);
  [[nodiscard]] ReportMetricGrid* grid() const { return m_grid; }
  [[nodiscard]] QLabel* errorLabel() const { return m_error; }

 private:
  void render();

  Consumer& m_consumer;
  ReportRange m_range;
  QStackedLayout* m_pages;
  QWidget* m_loading;
  QLabel* m_error;
  QWidget* m_holder;
  ReportMetricGrid* m_grid = nullptr;
};

/// The base of the three list tabs: one report list over a family of `range`.
class ReportListSection : public QWidget {
  Q_OBJECT

 public:
  [[nodiscard]] ReportAsyncList* list() const { return m_list; }
  void setRange(ReportRange range);

 protected:
  ReportListSection(Consumer& consumer, ReportRange range, const LocalizedText& emptyText,
                    const char* key, QWidget* parent);
  /// Watches the section's family for `range` and shows it on `list`.
  virtual void show(Consumer& consumer, const ReportRange& range, ReportAsyncList& list) = 0;
  void start();

 private:
  Consumer& m_consumer;
  ReportRange m_range;
  const LocalizedText& m_emptyText;
  ReportAsyncList* m_list;
};

/// Name, Revenue, Orders and Avg. check of each employee. Key
/// "report-section-employees".
class EmployeesSection : public ReportListSection {
  Q_OBJECT

 public:
  EmployeesSection(Consumer& consumer, ReportRange range, QWidget* parent = nullptr);

 protected:
  void show(Consumer& consumer, const ReportRange& range, ReportAsyncList& list) override;
};

/// Name, Quantity and gross sales of each category. Key
/// "report-section-categories".
class CategoriesSection : public ReportListSection {
  Q_OBJECT

 public:
  CategoriesSection(Consumer& consumer, ReportRange range, QWidget* parent = nullptr);

 protected:
  void show(Consumer& consumer, const ReportRange& range, ReportAsyncList& list) override;
};

/// Name, Quantity and gross sales of each product. Key
/// "report-section-products".
class ProductsSection : public ReportListSection {
  Q_OBJECT

 public:
  ProductsSection(Consumer& consumer, ReportRange range, QWidget* parent = nullptr);

 protected:
  void show(Consumer& consumer, const ReportRange& range, ReportAsyncList& list) override;
};

}  // namespace cashier
