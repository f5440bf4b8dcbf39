#include "cashier/features/reports/presentation/reports_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/reports/presentation/orders_report_section.h"
#include "cashier/features/reports/presentation/report_export_dialog.h"
#include "cashier/features/reports/presentation/report_look.h"
#include "cashier/features/reports/presentation/report_metric_card.h"
#include "cashier/features/reports/presentation/report_sections.h"
#include "cashier/features/reports/presentation/x_report_panel.h"
#include "cashier/features/reports/providers/reports_providers.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/reports/report_texts.h"
#include "cashier/l10n/reports/x_report_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/report_screen_tones.h"

namespace cashier {

namespace {

using report_look::inkLabel;
using report_look::paintGround;
using report_look::pixelFont;

constexpr double kBandGap = 20;
// The least card width; not scaled.
constexpr double kCardMinWidth = 300;
constexpr double kCardHeight = 150;
constexpr double kDesktopBodyMinHeight = 360;

const LocalizedText& labelOf(ReportSection section) {
  switch (section) {
    case ReportSection::overall:
      return reportTexts::kOverall;
    case ReportSection::employees:
      return reportTexts::kEmployees;
    case ReportSection::categories:
      return reportTexts::kCategories;
    case ReportSection::products:
      return reportTexts::kProducts;
    case ReportSection::orders:
      break;
  }
  return reportTexts::kOrders;
}

QWidget* divider(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setFixedHeight(std::max(1, qRound(scaledSize(parent, 1))));
  paintGround(line, ui_kit::AppColorsScope::of(parent).divider);
  return line;
}

}  // namespace

ReportMetricBand::ReportMetricBand(Consumer& consumer, ReportRange range, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_range(std::move(range)) {
  setObjectName(QStringLiteral("reports-metric-band"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_cards = new QWidget(this);
  m_errorRow = new QWidget(this);
  m_errorRow->setObjectName(QStringLiteral("reports-band-error"));
  auto* row = new QHBoxLayout(m_errorRow);
  row->setContentsMargins(0, 0, 0, 0);
  auto* text = new ui_kit::ElidedLabel(QString(), m_errorRow);
  text->setObjectName(QStringLiteral("reports-band-error-text"));
  QPalette palette = text->palette();
  palette.setColor(QPalette::WindowText, ui_kit::ReportScreenTones::error());
  text->setPalette(palette);
  text->setFont(pixelFont(this, 13, QFont::Normal));
  row->addWidget(text, 1);
  row->addWidget(new ui_kit::IconView(ui_kit::Icon::refresh, scaledSize(this, 18),
                                      ui_kit::ReportScreenTones::accent(), m_errorRow));
  auto* retry = new QToolButton(m_errorRow);
  retry->setObjectName(QStringLiteral("reports-band-retry"));
  retry->setAutoRaise(true);
  retry->setToolButtonStyle(Qt::ToolButtonTextOnly);
  retry->setCursor(Qt::PointingHandCursor);
  connect(retry, &QToolButton::clicked, this,
          [this] { m_consumer.container().invalidate(reportSummaryProvider(m_range)); });
  row->addWidget(retry);
  m_errorRow->hide();
  render();
}

void ReportMetricBand::setRange(ReportRange range) {
  if (range == m_range) return;
  m_range = std::move(range);
  render();
}

int ReportMetricBand::columns() const {
  const double gap = scaledSize(this, kBandGap);
  return std::max(1, static_cast<int>(std::floor((width() + gap) / (kCardMinWidth + gap))));
}

std::vector<ReportMetricCard*> ReportMetricBand::cards() const {
  const auto found = m_cards->findChildren<ReportMetricCard*>(Qt::FindDirectChildrenOnly);
  return {found.begin(), found.end()};
}

void ReportMetricBand::render() {
  m_consumer.render([this] {
    const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
    const AsyncValue<SummaryReport> summary = m_consumer.watch(reportSummaryProvider(m_range));
    for (ReportMetricCard* old : cards()) {
      old->hide();
      old->deleteLater();
      old->setParent(nullptr);
    }
    for (const ReportMetric& metric : summaryMetrics(l10n, summary.value())) {
      auto* card = new ReportMetricCard(metric.label, metric.value, metric.color, kCardHeight, 30,
                                        14, m_cards);
      card->show();
    }
    auto* text =
        m_errorRow->findChild<ui_kit::ElidedLabel*>(QStringLiteral("reports-band-error-text"));
    auto* retry = m_errorRow->findChild<QToolButton*>(QStringLiteral("reports-band-retry"));
    retry->setText(l10n.text(reportTexts::kRetry));
    if (summary.hasError() && !summary.isLoading()) {
      text->setText(reportErrorMessage(summary.error()));
      m_errorRow->show();
    } else {
      m_errorRow->hide();
    }
    place();
  });
}

void ReportMetricBand::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void ReportMetricBand::place() {
  const double gap = scaledSize(this, kBandGap);
  const int n = columns();
  const double cardWidth = (width() - (n - 1) * gap) / n;
  const double cardHeight = std::round(scaledSize(this, kCardHeight));
  const std::vector<ReportMetricCard*> shown = cards();
  const int rows = (static_cast<int>(shown.size()) + n - 1) / n;
  const double cardsHeight = rows * cardHeight + std::max(0, rows - 1) * gap;
  m_cards->setGeometry(0, 0, width(), qRound(cardsHeight));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const int row = static_cast<int>(i) / n;
    const int column = static_cast<int>(i) % n;
    const double left = column * (cardWidth + gap);
    shown[i]->setGeometry(qRound(left), qRound(row * (cardHeight + gap)),
                          qRound(left + cardWidth) - qRound(left), qRound(cardHeight));
  }
  int height = qRound(cardsHeight);
  if (m_errorRow->isVisibleTo(this)) {
    const int rowHeight = std::max(m_errorRow->sizeHint().height(), qRound(scaledSize(this, 36)));
    m_errorRow->setGeometry(0, height + qRound(gap / 2), width(), rowHeight);
    height += qRound(gap / 2) + rowHeight;
  }
  if (this->height() != height) setFixedHeight(height);
}

ReportsScreen::ReportsScreen(Consumer& consumer, std::function<void()> onBack,
                             std::optional<std::string> ownEmployeeId, QWidget* parent)
    : QWidget(parent),
      m_consumer(consumer),
      m_onBack(std::move(onBack)),
      m_ownEmployeeId(std::move(ownEmployeeId)) {
  setObjectName(QStringLiteral("ReportsScreen"));
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
  _render();
}

QWidget* ReportsScreen::body(ReportSection section) const {
  for (const Body& body : m_sections) {
    if (body.section == section) return body.view;
  }
  return nullptr;
}

bool ReportsScreen::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == PosSettingsChangeEvent::type() || event->type() == QEvent::Show) {
    _syncLayout(event->type() == PosSettingsChangeEvent::type());
  }
  return handled;
}

void ReportsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _syncLayout(false);
}

void ReportsScreen::_render() {
  m_consumer.render([this] {
    const std::optional<ReportRange> shift = m_consumer.watch(currentShiftRangeProvider);
    const AppLocalizations* l10n = m_consumer.watch(appLocalizationsProvider);
    const bool mobile = usesMobileLayout(this);
    const bool relabel = l10n != m_l10n;
    m_l10n = l10n;
    if (!shift) {
      m_range.reset();
      m_mobileLayout = mobile;
      _buildNoShift();
      return;
    }
    ReportRange range = shift->withOwner(m_ownEmployeeId);
    if (m_built && m_range && m_mobileLayout == mobile && !relabel) {
      m_range = range;
      for (const Body& body : m_sections) body.setRange(range);
      if (m_band != nullptr) m_band->setRange(range);
      return;
    }
    m_range = range;
    m_mobileLayout = mobile;
    _build(range);
  });
}

void ReportsScreen::_syncLayout(bool rescaled) {
  const bool mobile = usesMobileLayout(this);
  if (m_mobileLayout == mobile) {
    if (mobile && m_content != nullptr && (rescaled || (window()->width() >= 768) != m_large)) {
      _refitBars();
    }
    return;
  }
  m_mobileLayout = mobile;
  if (m_range) {
    _build(*m_range);
  } else {
    _buildNoShift();
  }
}

void ReportsScreen::_clear() {
  m_sections.clear();
  m_tabs = nullptr;
  m_bodies = nullptr;
  m_band = nullptr;
  m_header = nullptr;
  m_toolbar = nullptr;
  m_built = false;
  if (m_content != nullptr) {
    m_content->hide();
    m_column->removeWidget(m_content);
    m_content->deleteLater();
    m_content = nullptr;
  }
}

std::vector<QString> ReportsScreen::_tabLabels() const {
  std::vector<QString> labels;
  for (ReportSection section : reportSectionOrder(m_mobileLayout.value_or(true), ownScoped())) {
    labels.push_back(m_l10n->text(labelOf(section)));
  }
  return labels;
}

ReportsScreen::Body ReportsScreen::_bodyOf(ReportSection section, const ReportRange& range,
                                           QWidget* parent) {
  ProviderContainer& container = m_consumer.container();
  const auto make = [&]<typename W>(W* view) {
    return Body{section, view, [view](ReportRange next) { view->setRange(std::move(next)); }};
  };
  switch (section) {
    case ReportSection::overall:
      return make(makeConsumerWidget<OverallSection>(container, range, parent));
    case ReportSection::employees:
      return make(makeConsumerWidget<EmployeesSection>(container, range, parent));
    case ReportSection::categories:
      return make(makeConsumerWidget<CategoriesSection>(container, range, parent));
    case ReportSection::products:
      return make(makeConsumerWidget<ProductsSection>(container, range, parent));
    case ReportSection::orders:
      break;
  }
  return make(makeConsumerWidget<OrdersSection>(container, range, parent));
}

void ReportsScreen::_refitBars() {
  // The bars alone change size at 768; the tabs and what they loaded stay.
  auto* column = static_cast<QVBoxLayout*>(m_content->layout());
  const auto swap = [column](QWidget*& old, QWidget* made) {
    if (old == nullptr) {
      made->deleteLater();
      return;
    }
    delete column->replaceWidget(old, made);
    old->hide();
    old->deleteLater();
    old = made;
  };
  swap(m_header, _buildHeader(m_content));
  if (m_range) swap(m_toolbar, _buildToolbar(m_content, false, *m_range));
}

QWidget* ReportsScreen::_buildHeader(QWidget* parent) {
  const bool large = window()->width() >= 768;
  m_large = large;
  auto* band = new QWidget(parent);
  band->setObjectName(QStringLiteral("reports-header"));
  paintGround(band, ui_kit::ReportScreenTones::headerBand());
  band->setFixedHeight(qRound(scaledSize(parent, large ? 64 : 56)));
  auto* row = new QHBoxLayout(band);
  const int pad = qRound(scaledSize(parent, large ? 16 : 10));
  row->setContentsMargins(pad, 0, pad, 0);
  row->setSpacing(qRound(scaledSize(parent, large ? 12 : 8)));
  const QColor ink = ui_kit::ReportScreenTones::onHeaderBand();
  auto* back = new QToolButton(band);
  back->setObjectName(QStringLiteral("reports-back"));
  back->setAutoRaise(true);
  back->setCursor(Qt::PointingHandCursor);
  back->setFont(ui_kit::iconFont(scaledSize(parent, large ? 26 : 22)));
  back->setText(ui_kit::iconLigature(ui_kit::Icon::arrowBack));
  QPalette palette = back->palette();
  palette.setColor(QPalette::ButtonText, ink);
  back->setPalette(palette);
  connect(back, &QToolButton::clicked, this, [this] {
    const auto onBack = m_onBack;
    if (onBack) onBack();
  });
  row->addWidget(back);
  row->addWidget(new ui_kit::IconView(ui_kit::Icon::summarize, scaledSize(parent, large ? 24 : 20),
                                      ink, band));
  auto* title = new ui_kit::ElidedLabel(m_l10n->text(reportTexts::kTitle), band);
  title->setObjectName(QStringLiteral("reports-title"));
  title->setFont(pixelFont(parent, large ? 20 : 17, QFont::Bold));
  QPalette titleInk = title->palette();
  titleInk.setColor(QPalette::WindowText, ink);
  title->setPalette(titleInk);
  row->addWidget(title, 1);
  return band;
}

QWidget* ReportsScreen::_buildToolbar(QWidget* parent, bool desktop, const ReportRange& range) {
  const bool large = desktop || window()->width() >= 768;
  auto* bar = new QWidget(parent);
  bar->setObjectName(QStringLiteral("reports-toolbar"));
  bar->setFixedHeight(qRound(scaledSize(parent, large ? 60 : 52)));
  auto* row = new QHBoxLayout(bar);
  const int pad = qRound(scaledSize(parent, large ? 20 : 12));
  row->setContentsMargins(pad, 0, pad, 0);
  if (!ownScoped()) {
    auto* exporting = new ui_kit::PosButton({.label = m_l10n->text(reportTexts::kExport),
                                             .onPressed = [this, range] { spawn(_export(range)); },
                                             .icon = ui_kit::Icon::download,
                                             .color = ui_kit::ReportScreenTones::accent(),
                                             .height = large ? 42.0 : 38.0,
                                             .fontSize = large ? 14.0 : 13.0,
                                             .radius = 10},
                                            bar);
    exporting->setObjectName(QStringLiteral("reports-export"));
    row->addWidget(exporting);
  } else {
    QLabel* note =
        inkLabel(m_l10n->text(reportTexts::kOwnScope), pixelFont(parent, 13, QFont::Normal),
                 ui_kit::AppColorsScope::of(parent).textMuted, bar);
    note->setObjectName(desktop ? QStringLiteral("reports-own-scope-desktop")
                                : QStringLiteral("reports-own-scope"));
    row->addWidget(note);
  }
  row->addStretch(1);
  return bar;
}

void ReportsScreen::_build(const ReportRange& range) {
  _clear();
  const bool mobile = m_mobileLayout.value_or(true);
  const std::vector<ReportSection> order = reportSectionOrder(mobile, ownScoped());
  int index = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == m_selected) index = static_cast<int>(i);
  }
  m_selected = order[static_cast<std::size_t>(index)];

  m_content = new QWidget(this);
  m_content->setObjectName(mobile ? QStringLiteral("reports-mobile")
                                  : QStringLiteral("reports-desktop"));
  const ui_kit::AppColorTokens tokens = ui_kit::AppColorsScope::of(this);
  paintGround(m_content, mobile ? tokens.background : ui_kit::ReportScreenTones::desktopGround());
  auto* column = new QVBoxLayout(m_content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The desktop's band, toolbar, tabs and bodies scroll together on a low
  // window, so that no card is cut and the bodies keep room to show rows.
  QWidget* host = m_content;
  QVBoxLayout* stack = column;
  if (mobile) {
    m_header = _buildHeader(m_content);
    column->addWidget(m_header);
  } else {
    auto* scroll = new QScrollArea(m_content);
    scroll->setObjectName(QStringLiteral("reports-desktop-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    host = new QWidget;
    stack = new QVBoxLayout(host);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    scroll->setWidget(host);
    host->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    m_band = makeConsumerWidget<ReportMetricBand>(m_consumer.container(), range, host);
    auto* bandFrame = new QWidget(host);
    auto* bandColumn = new QVBoxLayout(bandFrame);
    const int margin = qRound(scaledSize(this, kBandGap));
    bandColumn->setContentsMargins(margin, margin, margin, 0);
    bandColumn->addWidget(m_band);
    stack->addWidget(bandFrame);
  }
  m_toolbar = _buildToolbar(host, !mobile, range);
  stack->addWidget(m_toolbar);
  m_tabs = new ReportTabBar(order, _tabLabels(), index, host);
  stack->addWidget(m_tabs);
  stack->addWidget(divider(host));
  m_bodies = new QStackedWidget(host);
  m_bodies->setObjectName(QStringLiteral("reports-bodies"));
  if (!mobile) m_bodies->setMinimumHeight(qRound(scaledSize(this, kDesktopBodyMinHeight)));
  for (ReportSection section : order) {
    Body body = _bodyOf(section, range, m_bodies);
    m_bodies->addWidget(body.view);
    m_sections.push_back(std::move(body));
  }
  m_bodies->setCurrentIndex(index);
  stack->addWidget(m_bodies, 1);
  connect(m_tabs, &ReportTabBar::currentChanged, this, [this, order](int at) {
    if (at < 0 || at >= static_cast<int>(order.size())) return;
    m_selected = order[static_cast<std::size_t>(at)];
    m_bodies->setCurrentIndex(at);
  });
  if (!mobile && !ownScoped()) {
    column->addWidget(makeConsumerWidget<XReportBar>(m_consumer.container(), m_content));
  }
  m_column->addWidget(m_content);
  m_built = true;
}

void ReportsScreen::_buildNoShift() {
  _clear();
  const bool mobile = m_mobileLayout.value_or(true);
  const ui_kit::AppColorTokens tokens = ui_kit::AppColorsScope::of(this);
  m_content = new QWidget(this);
  m_content->setObjectName(mobile ? QStringLiteral("reports-mobile")
                                  : QStringLiteral("reports-desktop"));
  paintGround(m_content, mobile ? tokens.background : ui_kit::ReportScreenTones::desktopGround());
  auto* column = new QVBoxLayout(m_content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (mobile) {
    m_header = _buildHeader(m_content);
    column->addWidget(m_header);
  }
  auto* page = new QWidget(m_content);
  page->setObjectName(QStringLiteral("reports-no-shift"));
  auto* centre = new QVBoxLayout(page);
  centre->setSpacing(qRound(scaledSize(this, 10)));
  centre->addStretch(1);
  centre->addWidget(
      new ui_kit::IconView(ui_kit::Icon::event, scaledSize(this, 56), tokens.textMuted, page), 0,
      Qt::AlignHCenter);
  QLabel* title = inkLabel(m_l10n->text(xReportTexts::kNoShift), pixelFont(this, 20, QFont::Bold),
                           tokens.textPrimary, page);
  title->setObjectName(QStringLiteral("reports-no-shift-title"));
  title->setAlignment(Qt::AlignCenter);
  centre->addWidget(title);
  QLabel* line = inkLabel(m_l10n->text(reportTexts::kNoShiftLine),
                          pixelFont(this, 14, QFont::Normal), tokens.textMuted, page);
  line->setObjectName(QStringLiteral("reports-no-shift-line"));
  line->setAlignment(Qt::AlignCenter);
  line->setWordWrap(true);
  centre->addWidget(line);
  centre->addStretch(1);
  column->addWidget(page, 1);
  m_column->addWidget(m_content);
}

QCoro::Task<> ReportsScreen::_export(ReportRange range) {
  auto dialog = showReportExportDialog(this, m_consumer.container(), range);
  co_await std::move(dialog);
}

}  // namespace cashier

#include "moc_reports_screen.cpp"
