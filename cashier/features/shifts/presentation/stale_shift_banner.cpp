/*
 * Decides at each render whether the current shift is stale and sizes the strip to match. The
 * render callback keeps the verdict in m_shown and fills the text; relayout() then turns that
 * flag, the width and the top inset into margins and a fixed height. A show, a new width or a
 * changed inset leads back to relayout() without testing the shift again, and painting follows the
 * same flag.
 */
#include "cashier/features/shifts/presentation/stale_shift_banner.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/safe_area_scope.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/shifts/domain/stale_shift.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/shifts/shift_texts.h"
#include "core/extensions/date_time_ext.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/shift_tones.h"

namespace cashier {

StaleShiftBanner::StaleShiftBanner(Consumer& consumer, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("stale-shift-strip"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(0);
  m_text = ui_kit::styledLabel(QString(), qRound(scaledSize(this, 14)), QFont::Bold,
                               ui_kit::ShiftTones::onAccent());
  m_text->setObjectName(QStringLiteral("stale-shift-banner"));
  m_text->setAlignment(Qt::AlignCenter);
  m_text->setWordWrap(true);
  column->addWidget(m_text);
  consumer.render([this, &consumer] {
    const auto shift = consumer.watch(currentShiftProvider);
    const auto now = consumer.watch(timerFactoryProvider)->clock().now().toLocal();
    // The shift is dereferenced below only behind this test, which therefore has to be false when
    // there is no shift.
    m_shown = isStaleShift(shift, now);
    if (m_shown) {
      const AppLocalizations& l10n = *consumer.watch(appLocalizationsProvider);
      m_text->setText(
          l10n.text(shiftTexts::kStaleBanner)
              .arg(QString::fromStdString(shift->shiftNumber),
                   QString::fromStdString(core::DateTimeExt::formatted(shift->startTime))));
    }
    relayout();
  });
}

void StaleShiftBanner::setPadTopInset(bool pad) {
  if (m_padTopInset == pad) return;
  m_padTopInset = pad;
  relayout();
}

void StaleShiftBanner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown many times, so the flag keeps the signal from being connected twice. It
  // stays false while no scope is found, and the next show looks again.
  if (m_followsInsets) return;
  // The scope is known once the banner stands in its window.
  if (SafeAreaScope* scope = SafeAreaScope::nearest(this)) {
    m_followsInsets = true;
    connect(scope, &SafeAreaScope::changed, this, &StaleShiftBanner::relayout);
  }
  relayout();
}

void StaleShiftBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The text's height follows the width it wraps in.
  if (m_shown) relayout();
}

void StaleShiftBanner::relayout() {
  if (!m_shown) {
    m_text->hide();
    layout()->setContentsMargins(0, 0, 0, 0);
    setFixedHeight(0);
    return;
  }
  const SafeAreaScope* scope = SafeAreaScope::nearest(this);
  const int inset = m_padTopInset && scope != nullptr ? scope->insets().top() : 0;
  const int pad = qRound(scaledSize(this, 12));
  layout()->setContentsMargins(pad, inset + pad, pad, pad);
  m_text->show();
  const int textWidth = std::max(0, width() - 2 * pad);
  const int textHeight = m_text->heightForWidth(textWidth);
  // With an inset of 24, a pad of 12 and a text 40 high this gives 24 + 24 + 40 = 88. The inset is
  // counted once, above the text, as in the margins; the size hint is the least height the text
  // gets.
  setFixedHeight(inset + 2 * pad + std::max(textHeight, m_text->sizeHint().height()));
  update();
}

void StaleShiftBanner::paintEvent(QPaintEvent*) {
  if (!m_shown) return;
  QPainter(this).fillRect(rect(), ui_kit::ShiftTones::stale());
}

}  // namespace cashier

#include "moc_stale_shift_banner.cpp"
