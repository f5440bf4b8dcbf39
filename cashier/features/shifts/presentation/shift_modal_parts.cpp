/*
 * Supplies the pieces that dialogs about shifts are put together from: text and money conversion,
 * a scrolling card, a box for an amount, a tinted box, labels and a close button. Values arrive as
 * UTF-8 strings or doubles and leave as Qt texts, while typedAmount goes the other way and reads
 * what was typed. The widgets hold only what they paint and call back when tapped.
 * settledFiscalRepository stands apart: it waits for a setting before it hands out a repository.
 */
#include "cashier/features/shifts/presentation/shift_modal_parts.h"

#include <charconv>
#include <cmath>
#include <utility>

#include <QLabel>
#include <QLayoutItem>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/fiscal/providers/fiscal_providers.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "core/utils/logger.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/dashboard_colors.h"
#include "ui_kit/modal_card.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/signal_colors.h"

namespace cashier {

const core::Logger& shiftDialogLog() {
  // The static reference is bound on the first call, so later calls skip the lookup by name.
  static const core::Logger& logger = core::Logger::get("cashier.shift");
  return logger;
}

QString shiftText(const std::string& text) {
  // The size is passed along, so the text is decoded as UTF-8 to its full length even if it holds
  // a zero byte.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString shiftMoney(double amount) {
  return shiftText(core::NumExt::currency(amount));
}

namespace {

constexpr int kNarrowWindow = 600;

// Each item is taken out before it is deleted, so the loop ends with an empty layout. Nested
// layouts are emptied first; for items without a widget the delete gets null and does nothing.
// Widgets are destroyed at once, so this must not run from a handler of a widget inside the
// layout.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QLayout* inner = item->layout()) clearLayout(inner);
    delete item->widget();
    delete item;
  }
}

}  // namespace

// Gives null when the setting is off or reading it fails; callers have to handle null. The
// container is held by reference across the wait and must outlive the task.
QCoro::Task<std::shared_ptr<FiscalRepository>> settledFiscalRepository(
    ProviderContainer& container) {
  bool enabled = false;
  try {
    auto flag = container.readFuture(taxIntegrationEnabledProvider);
    enabled = co_await std::move(flag);
  } catch (...) {
    enabled = false;
  }
  co_return enabled ? container.read(fiscalRepositoryProvider) : nullptr;
}

ShiftModalCard::ShiftModalCard(QWidget* parent) : QWidget(parent) {
  // Settings and scale are read once here, so a card that is already open keeps its width, radius
  // and padding.
  const PosSettings& settings = ps(this);
  m_width = scaledSize(this, settings.dialogWidth);
  m_radius = scaledSize(this, settings.dialogRadius);
  m_padding = qRound(scaledSize(this, settings.dialogPadding));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  m_scroll = new QScrollArea(this);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(true);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The card paints the fill; the scroll area only clips.
  m_scroll->setAutoFillBackground(false);
  m_scroll->viewport()->setAutoFillBackground(false);
  auto* inner = new QWidget;
  m_body = new QVBoxLayout(inner);
  m_body->setContentsMargins(m_padding, m_padding, m_padding, m_padding);
  m_body->setSpacing(scaled(12));
  m_scroll->setWidget(inner);
  // Set after setWidget, which fills the content in: the card paints the fill.
  inner->setAutoFillBackground(false);
  outer->addWidget(m_scroll);
}

QSize ShiftModalCard::sizeHint() const {
  const QWidget* area = parentWidget();
  const int window = area != nullptr ? area->width() : 0;
  // A parent 500 wide gives a card of 475. Without a parent, or before it has a width, the
  // configured width is used.
  const int width =
      window >= kNarrowWindow || window <= 0 ? qRound(m_width) : qRound(window * 0.95);
  // The scroll area does not let its content go below the content's own
  // hint, which a wrapped text can put above the height for the width.
  const int fitted = m_body->hasHeightForWidth() ? m_body->heightForWidth(width) : 0;
  return {width, qMax(fitted, m_scroll->widget()->sizeHint().height())};
}

void ShiftModalCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  ui_kit::paintModalCard(p, QRectF(rect()),
                         ui_kit::modalCardDecoration(ui_kit::AppColors::of(this)), m_radius);
}

// Empties the body but keeps its layout and margins, so it can be filled again.
void ShiftModalCard::clearBody() {
  clearLayout(m_body);
}

int ShiftModalCard::scaled(qreal n) const {
  return qRound(scaledSize(this, n));
}

AmountBox::AmountBox(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AmountBox::set(const QString& text, const Look& look) {
  // The height depends on the font size and not on the text, so a new amount needs a repaint but
  // no new layout.
  const bool resized = look.pixelSize != m_look.pixelSize;
  m_text = text;
  m_look = look;
  if (resized) updateGeometry();
  update();
}

QSize AmountBox::sizeHint() const {
  // The font size counts as final pixels, while the 24 is scaled here: at scale 1 a font of 20
  // gives 28 + 24 = 52.
  return {qRound(scaledSize(this, 120)), qRound(m_look.pixelSize * 1.4 + scaledSize(this, 24))};
}

void AmountBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A pen is centred on its line, so the box shrinks by half the border; otherwise the outer half
  // would fall outside the widget.
  const qreal half = m_look.borderWidth / 2;
  const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
  p.setPen(QPen(m_look.border, m_look.borderWidth));
  p.setBrush(m_look.fill);
  const qreal radius = scaledSize(this, 12);
  p.drawRoundedRect(box, radius, radius);
  QFont font = this->font();
  font.setPixelSize(m_look.pixelSize);
  font.setBold(true);
  p.setFont(font);
  p.setPen(m_look.text);
  p.drawText(box, Qt::AlignCenter, m_text);
}

void AmountBox::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the box does not count as a tap, and an unset callback is skipped.
  if (m_onTap && rect().contains(event->position().toPoint())) m_onTap();
}

TintedBox::TintedBox(QColor tint, QWidget* parent) : QWidget(parent), m_tint(std::move(tint)) {}

void TintedBox::setTint(QColor tint) {
  m_tint = std::move(tint);
  update();
}

void TintedBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ui_kit::SignalColors::paleTint(m_tint));
  const qreal radius = scaledSize(this, 10);
  p.drawRoundedRect(QRectF(rect()), radius, radius);
}

// Tells three cases apart: no text gives none, an unreadable text gives 0, anything else its
// number. One trailing dot is dropped, so a number still being typed reads: "12." is 12, while "."
// alone becomes empty and gives 0. The whole text must be used up, so "12a" and "1,5" give 0, and
// so does "1e999", which is out of range. A minus sign is accepted: "-5" is -5.
std::optional<double> typedAmount(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.back() == '.') text.remove_suffix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return 0.0;
  return value;
}

QLabel* shiftLabel(const char* key, const QString& text, int pixelSize, QFont::Weight weight,
                   const QColor& color) {
  QLabel* label = ui_kit::styledLabel(text, pixelSize, weight, color);
  label->setObjectName(QString::fromUtf8(key));
  label->setWordWrap(true);
  return label;
}

// The size is used as given, so the caller scales it. The click handler keeps the bare dialog
// pointer, so the dialog must live as long as the button.
ui_kit::PosButton* dialogCloseButton(QWidget* dialog, const char* key, int size) {
  auto* close = new ui_kit::PosButton({.onPressed =
                                           [dialog] {
                                             if (auto* n = Navigator::of(dialog)) n->pop();
                                           },
                                       .icon = ui_kit::Icon::close,
                                       .color = ui_kit::ButtonTones::flat(),
                                       .foregroundColor = ui_kit::DashboardColors::slate(),
                                       .minWidth = static_cast<qreal>(size),
                                       .height = static_cast<qreal>(size)});
  close->setObjectName(QString::fromUtf8(key));
  return close;
}

void showFiscalNotice(QWidget* dialog, const QString& text) {
  // Without a message host above the dialog the notice is dropped silently.
  if (auto* host = MessageBarHost::of(dialog)) {
    host->show({.text = text, .background = ui_kit::SignalColors::orange()});
  }
}

}  // namespace cashier
