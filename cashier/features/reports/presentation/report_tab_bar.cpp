#include "cashier/features/reports/presentation/report_tab_bar.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/reports/presentation/report_look.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/report_screen_tones.h"

namespace cashier {

namespace {

using report_look::paintGround;
using report_look::pixelFont;

constexpr double kTabHeight = 46;

// One label of the tab bar with the indicator under it when chosen.
class ReportTab : public QAbstractButton {
 public:
  ReportTab(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFont(pixelFont(parent, 14, QFont::DemiBold));
  }

  [[nodiscard]] QSize sizeHint() const override {
    const int pad = qRound(scaledSize(this, 18));
    return {QFontMetrics(font()).horizontalAdvance(text()) + 2 * pad,
            qRound(scaledSize(this, kTabHeight))};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor ink =
        isChecked() ? ui_kit::ReportScreenTones::accent() : ui_kit::ReportScreenTones::tabIdle();
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(rect(), Qt::AlignCenter, text());
    if (isChecked()) {
      const int thick = std::max(1, qRound(scaledSize(this, 3)));
      painter.fillRect(QRect(0, height() - thick, width(), thick), ink);
    }
  }
};

}  // namespace

std::vector<ReportSection> reportSectionOrder(bool mobileLayout, bool ownScoped) {
  std::vector<ReportSection> order{ReportSection::overall, ReportSection::employees,
                                   ReportSection::categories, ReportSection::products,
                                   ReportSection::orders};
  std::erase_if(order, [&](ReportSection section) {
    if (!mobileLayout && section == ReportSection::overall) return true;
    return ownScoped && (section == ReportSection::employees || section == ReportSection::orders);
  });
  return order;
}

QString reportSectionName(ReportSection section) {
  switch (section) {
    case ReportSection::overall:
      return QStringLiteral("overall");
    case ReportSection::employees:
      return QStringLiteral("employees");
    case ReportSection::categories:
      return QStringLiteral("categories");
    case ReportSection::products:
      return QStringLiteral("products");
    case ReportSection::orders:
      break;
  }
  return QStringLiteral("orders");
}

ReportTabBar::ReportTabBar(std::vector<ReportSection> sections, std::vector<QString> labels,
                           int index, QWidget* parent)
    : QWidget(parent), m_sections(std::move(sections)), m_index(index) {
  setObjectName(QStringLiteral("reports-tabs"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(qRound(scaledSize(parent, kTabHeight)));
  paintGround(this, ui_kit::AppColorsScope::of(parent).surface);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  auto* strip = new QWidget;
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(qRound(scaledSize(parent, 8)), 0, 0, 0);
  row->setSpacing(0);
  for (std::size_t i = 0; i < m_sections.size(); ++i) {
    auto* tab = new ReportTab(i < labels.size() ? labels[i] : QString(), strip);
    tab->setObjectName(QStringLiteral("reports-tab-") + reportSectionName(m_sections[i]));
    tab->setChecked(static_cast<int>(i) == m_index);
    connect(tab, &QAbstractButton::clicked, this,
            [this, i] { setCurrentIndex(static_cast<int>(i)); });
    row->addWidget(tab);
    m_tabs.push_back(tab);
  }
  row->addStretch(1);
  scroll->setWidget(strip);
  strip->setAutoFillBackground(false);
  outer->addWidget(scroll);
}

void ReportTabBar::setCurrentIndex(int index) {
  if (index < 0 || index >= static_cast<int>(m_tabs.size())) return;
  for (std::size_t i = 0; i < m_tabs.size(); ++i) {
    m_tabs[i]->setChecked(static_cast<int>(i) == index);
  }
  if (index == m_index) return;
  m_index = index;
  Q_EMIT currentChanged(index);
}

QAbstractButton* ReportTabBar::tab(ReportSection section) const {
  for (std::size_t i = 0; i < m_sections.size(); ++i) {
    if (m_sections[i] == section) return m_tabs[i];
  }
  return nullptr;
}

}  // namespace cashier

#include "moc_report_tab_bar.cpp"
