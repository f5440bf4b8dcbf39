#pragma once

#include <vector>

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include "cashier/features/reports/domain/report_models.h"

namespace cashier {

/// The tabs for a layout and a scope: the desktop leaves out Overall (its
/// summary is the metric band), the own-sales scope Employees and Orders.
[[nodiscard]] std::vector<ReportSection> reportSectionOrder(bool mobileLayout, bool ownScoped);
/// The name of a section as its keys carry it ("overall").
[[nodiscard]] QString reportSectionName(ReportSection section);

/// One label per tab, scrollable, aligned to the start; the chosen label and
/// its indicator in the green accent. Tabs "reports-tab-<section>".
class ReportTabBar : public QWidget {
  Q_OBJECT

 public:
  ReportTabBar(std::vector<ReportSection> sections, std::vector<QString> labels, int index,
               QWidget* parent = nullptr);

  [[nodiscard]] int currentIndex() const { return m_index; }
  void setCurrentIndex(int index);
  [[nodiscard]] const std::vector<ReportSection>& sections() const { return m_sections; }
  [[nodiscard]] QAbstractButton* tab(ReportSection section) const;

 Q_SIGNALS:
  void currentChanged(int index);

 private:
  std::vector<ReportSection> m_sections;
  std::vector<QAbstractButton*> m_tabs;
  int m_index = 0;
};

}  // namespace cashier
