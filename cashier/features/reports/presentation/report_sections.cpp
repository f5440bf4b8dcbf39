#include "cashier/features/reports/presentation/report_sections.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/reports/presentation/report_metric_card.h"
#include "cashier/features/reports/presentation/report_row_card.h"
#include "cashier/features/reports/providers/reports_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/reports/report_texts.h"
#include "core/utils/money.h"
#include "ui_kit/report_screen_tones.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace {

constexpr double kGridMargin = 16;
constexpr double kGridGap = 12;

QString money(double amount) {
  return QString::fromStdString(core::NumExt::currency(amount));
}

QWidget* spinnerPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(QStringLiteral("report-section-loading"));
  auto* column = new QVBoxLayout(page);
  auto* spinner = new ui_kit::Spinner(scaledSize(parent, 3), page);
  const int size = qRound(scaledSize(parent, 32));
  spinner->setFixedSize(size, size);
  column->addWidget(spinner, 0, Qt::AlignCenter);
  return page;
}

// The row of a category or a product: the same two figures.
template <typename Row>
ReportRowCard::Content soldRow(const AppLocalizations& l10n, const std::string& id,
                               const Row& row) {
  return {id,
          QString::fromStdString(row.name),
          {{l10n.text(reportTexts::kQuantity), QString::number(row.qty)},
           {l10n.text(reportTexts::kGrossSales), money(row.revenue)}}};
}

}  // namespace

ReportMetricGrid::ReportMetricGrid(const AppLocalizations& l10n, const SummaryReport& summary,
                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("report-overall-grid"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  for (const ReportMetric& metric : summaryMetrics(l10n, summary)) {
    new ReportMetricCard(metric.label, metric.value, metric.color, std::nullopt, 18, 11, this);
  }
}

int ReportMetricGrid::columns() const {
  return window()->width() < 768 ? 2 : 5;
}

double ReportMetricGrid::aspect() const {
  return columns() == 2 ? 1.4 : 1.2;
}

int ReportMetricGrid::heightForWidth(int width) const {
  const int n = columns();
  const double margin = scaledSize(this, kGridMargin);
  const double gap = scaledSize(this, kGridGap);
  const double cell = (width - 2 * margin - (n - 1) * gap) / n;
  const int count = static_cast<int>(findChildren<ReportMetricCard*>().size());
  const int rows = (count + n - 1) / n;
  return qRound(2 * margin + rows * (cell / aspect()) + std::max(0, rows - 1) * gap);
}

QSize ReportMetricGrid::sizeHint() const {
  const int width = std::max(this->width(), 320);
  return {width, heightForWidth(width)};
}

void ReportMetricGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

bool ReportMetricGrid::event(QEvent* event) {
  // The column count follows the window, which may change without this
  // grid's width changing.
  if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) place();
  return QWidget::event(event);
}

void ReportMetricGrid::place() {
  const int n = columns();
  const double margin = scaledSize(this, kGridMargin);
  const double gap = scaledSize(this, kGridGap);
  const double cell = (width() - 2 * margin - (n - 1) * gap) / n;
  const double high = cell / aspect();
  int index = 0;
  for (ReportMetricCard* card : findChildren<ReportMetricCard*>(Qt::FindDirectChildrenOnly)) {
    const int row = index / n;
    const int column = index % n;
    card->setGeometry(
        QRectF(margin + column * (cell + gap), margin + row * (high + gap), cell, high).toRect());
    ++index;
  }
}

OverallSection::OverallSection(Consumer& consumer, ReportRange range, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_range(std::move(range)) {
  setObjectName(QStringLiteral("report-section-overall"));
  m_pages = new QStackedLayout(this);
  m_loading = spinnerPage(this);
  m_pages->addWidget(m_loading);
  m_error = new QLabel(this);
  m_error->setObjectName(QStringLiteral("report-section-error"));
  m_error->setAlignment(Qt::AlignCenter);
  m_error->setWordWrap(true);
  QPalette palette = m_error->palette();
  palette.setColor(QPalette::WindowText, ui_kit::ReportScreenTones::error());
  m_error->setPalette(palette);
  m_pages->addWidget(m_error);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  m_holder = new QWidget;
  auto* column = new QVBoxLayout(m_holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->addStretch(1);
  scroll->setWidget(m_holder);
  m_holder->setAutoFillBackground(false);
  m_pages->addWidget(scroll);
  render();
}

void OverallSection::setRange(ReportRange range) {
  if (range == m_range) return;
  m_range = std::move(range);
  render();
}

void OverallSection::render() {
  m_consumer.render([this] {
    const AsyncValue<SummaryReport> summary = m_consumer.watch(reportSummaryProvider(m_range));
    summary.when([this](const SummaryReport*) { m_pages->setCurrentWidget(m_loading); },
                 [this](const SummaryReport& value) {
                   if (m_grid != nullptr) {
                     m_grid->hide();
                     m_grid->deleteLater();
                   }
                   m_grid = new ReportMetricGrid(*m_consumer.watch(appLocalizationsProvider), value,
                                                 m_holder);
                   static_cast<QVBoxLayout*>(m_holder->layout())->insertWidget(0, m_grid);
                   m_pages->setCurrentIndex(2);
                 },
                 [this](const std::exception_ptr& error, const SummaryReport*) {
                   m_error->setText(reportErrorMessage(error));
                   m_pages->setCurrentWidget(m_error);
                 });
  });
}

ReportListSection::ReportListSection(Consumer& consumer, ReportRange range,
                                     const LocalizedText& emptyText, const char* key,
                                     QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_range(std::move(range)), m_emptyText(emptyText) {
  setObjectName(QString::fromUtf8(key));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  m_list = new ReportAsyncList(QString(), &reportErrorMessage, this);
  column->addWidget(m_list);
}

void ReportListSection::start() {
  m_consumer.render([this] {
    m_list->setEmptyText(m_consumer.watch(appLocalizationsProvider)->text(m_emptyText));
    show(m_consumer, m_range, *m_list);
  });
}

void ReportListSection::setRange(ReportRange range) {
  if (range == m_range) return;
  m_range = std::move(range);
  start();
}

EmployeesSection::EmployeesSection(Consumer& consumer, ReportRange range, QWidget* parent)
    : ReportListSection(consumer, std::move(range), reportTexts::kNoEmployees,
                        "report-section-employees", parent) {
  start();
}

void EmployeesSection::show(Consumer& consumer, const ReportRange& range, ReportAsyncList& list) {
  const AppLocalizations& l10n = *consumer.watch(appLocalizationsProvider);
  list.show(consumer.watch(reportEmployeesProvider(range)), [&](const EmployeeReportRow& row) {
    return ReportRowCard::Content{
        row.employeeId,
        QString::fromStdString(row.name),
        {{l10n.text(reportTexts::kRevenue), money(row.totalSold)},
         {l10n.text(reportTexts::kOrders), QString::number(row.orderCount)},
         {l10n.text(reportTexts::kAvgCheck), money(row.avgCheck)}}};
  });
}

CategoriesSection::CategoriesSection(Consumer& consumer, ReportRange range, QWidget* parent)
    : ReportListSection(consumer, std::move(range), reportTexts::kNoCategories,
                        "report-section-categories", parent) {
  start();
}

void CategoriesSection::show(Consumer& consumer, const ReportRange& range, ReportAsyncList& list) {
  const AppLocalizations& l10n = *consumer.watch(appLocalizationsProvider);
  list.show(consumer.watch(reportCategoriesProvider(range)),
            [&](const CategoryReportRow& row) { return soldRow(l10n, row.categoryId, row); });
}

ProductsSection::ProductsSection(Consumer& consumer, ReportRange range, QWidget* parent)
    : ReportListSection(consumer, std::move(range), reportTexts::kNoProducts,
                        "report-section-products", parent) {
  start();
}

void ProductsSection::show(Consumer& consumer, const ReportRange& range, ReportAsyncList& list) {
  const AppLocalizations& l10n = *consumer.watch(appLocalizationsProvider);
  list.show(consumer.watch(reportProductsProvider(range)),
            [&](const ProductReportRow& row) { return soldRow(l10n, row.productId, row); });
}

}  // namespace cashier

#include "moc_report_sections.cpp"
