/*
 * Turns a shift's summary into labelled, coloured figures, turns load errors into text, and draws
 * one figure as a card. summaryMetrics yields plain data, while ReportMetricCard takes finished
 * strings and does no formatting itself. The card's size hints and its paintEvent build their
 * fonts with the same two helpers, so measuring and drawing use the same metrics; a new font
 * setting belongs in those helpers.
 */
#include "cashier/features/reports/presentation/report_metric_card.h"

#include <algorithm>
#include <utility>

#include <QPainter>
#include <QPainterPath>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/reports/domain/report_models.h"
#include "cashier/l10n/reports/report_texts.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/report_screen_tones.h"

namespace cashier {

namespace {

constexpr double kPadding = 14;

QString money(double amount) {
  return QString::fromStdString(core::NumExt::currency(amount));
}

}  // namespace

std::vector<ReportMetric> summaryMetrics(const AppLocalizations& l10n,
                                         const std::optional<SummaryReport>& summary) {
  using ui_kit::ReportScreenTones;
  const QString none = QString::fromUtf8(reportTexts::kNoValue);
  // The optional is tested here and not the number, so a summary with 0 orders shows "0" while a
  // missing summary shows the no-value text.
  const auto count = [&](int64_t n) { return summary ? QString::number(n) : none; };
  const auto amount = [&](double a) { return summary ? money(a) : none; };
  // The default stands in so the fields below can be read without a summary; its numbers are not
  // shown, as both lambdas then return the no-value text.
  const SummaryReport s = summary.value_or(SummaryReport{});
  return {
      {l10n.text(reportTexts::kRevenue), amount(s.revenue), ReportScreenTones::revenue(),
       ui_kit::Icon::payments},
      {l10n.text(reportTexts::kOrders), count(s.orderCount), ReportScreenTones::ink(),
       ui_kit::Icon::receiptLong},
      {l10n.text(reportTexts::kAvgCheck), amount(s.avgCheck), ReportScreenTones::ink(),
       ui_kit::Icon::trendingUp},
      {l10n.text(reportTexts::kGuests), count(s.guestCount), ReportScreenTones::ink(),
       ui_kit::Icon::groups},
      {l10n.text(reportTexts::kCancelled), count(s.cancelledCount), ReportScreenTones::cancelled(),
       ui_kit::Icon::cancel},
  };
}

QString reportErrorMessage(const std::exception_ptr& error) {
  // Rethrowing a null exception_ptr is undefined behaviour, so no error gives an empty string.
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const Failure& failure) {
    return QString::fromStdString(failure.message());
  } catch (...) {
    // Catches what is not a Failure, including objects not derived from std::exception;
    // describeError gets the original pointer.
    return QString::fromStdString(describeError(error));
  }
}

ReportMetricCard::ReportMetricCard(QString label, QString value, QColor valueColor,
                                   std::optional<double> height, double valueSize, double labelSize,
                                   QWidget* parent)
    : QWidget(parent),
      m_label(std::move(label)),
      m_value(std::move(value)),
      m_valueColor(std::move(valueColor)),
      m_valueSize(valueSize),
      m_labelSize(labelSize) {
  setObjectName(QStringLiteral("report-metric-card"));
  // A given height is scaled once, here, whereas fonts and padding are scaled anew each time the
  // card is measured or painted.
  if (height) {
    setFixedHeight(qRound(scaledSize(this, *height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
}

QFont ReportMetricCard::labelFont() const {
  QFont font;
  font.setPixelSize(std::max(1, qRound(scaledSize(this, m_labelSize))));
  font.setWeight(QFont::Bold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, scaledSize(this, 0.4));
  return font;
}

QFont ReportMetricCard::valueFont() const {
  QFont font;
  font.setPixelSize(std::max(1, qRound(scaledSize(this, m_valueSize))));
  font.setWeight(QFont::ExtraBold);
  // Negative spacing draws the large digits closer together; it is scaled like the size, so the
  // proportion holds.
  font.setLetterSpacing(QFont::AbsoluteSpacing, scaledSize(this, -0.8));
  return font;
}

// Three pads of height: above the caption, between the texts and below the value. At scale 1, a
// label 90 wide and 14 high with a value 120 wide and 30 high gives 148 by 86.
QSize ReportMetricCard::sizeHint() const {
  const int pad = qRound(scaledSize(this, kPadding));
  const QFontMetrics label(labelFont());
  const QFontMetrics value(valueFont());
  return {std::max(label.horizontalAdvance(m_label), value.horizontalAdvance(m_value)) + 2 * pad,
          label.height() + value.height() + 3 * pad};
}

// No text width is asked for, because paintEvent elides both texts. With the same 14 and 30 high
// texts the minimum is 28 by 58.
QSize ReportMetricCard::minimumSizeHint() const {
  const int pad = qRound(scaledSize(this, kPadding));
  return {2 * pad, QFontMetrics(labelFont()).height() + QFontMetrics(valueFont()).height() + pad};
}

void ReportMetricCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ui_kit::AppColorTokens tokens = ui_kit::AppColorsScope::of(this);
  const double radius = scaledSize(this, 10);
  // Half a pixel inward, so the 1 wide border lies on whole pixels and is not cut at the widget's
  // edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(ui_kit::ReportScreenTones::cardBorder(), 1));
  painter.setBrush(tokens.surface);
  painter.drawRoundedRect(box, radius, radius);

  const double pad = scaledSize(this, kPadding);
  const QRectF inner = box.adjusted(pad, pad, -pad, -pad);
  const QFont caption = labelFont();
  const QFontMetrics captionMetrics(caption);
  painter.setFont(caption);
  painter.setPen(tokens.textMuted);
  painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), captionMetrics.height()),
                   Qt::AlignLeft | Qt::AlignTop,
                   captionMetrics.elidedText(m_label, Qt::ElideRight, qRound(inner.width())));
  const QFont figure = valueFont();
  const QFontMetrics figureMetrics(figure);
  painter.setFont(figure);
  painter.setPen(m_valueColor);
  // The value rests on the bottom padding, but never climbs over the caption. With pad 14, a 14
  // high caption and a 30 high value, a card 100 high puts it at 55.5; a card 60 high would give
  // 15.5, so it starts under the caption at 28.5.
  const double top =
      std::max(inner.top() + captionMetrics.height(), inner.bottom() - figureMetrics.height());
  painter.drawText(QRectF(inner.left(), top, inner.width(), figureMetrics.height()),
                   Qt::AlignLeft | Qt::AlignBottom,
                   figureMetrics.elidedText(m_value, Qt::ElideRight, qRound(inner.width())));
}

}  // namespace cashier

#include "moc_report_metric_card.cpp"
