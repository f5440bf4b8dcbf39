/*
 * Turns a reservation's status word into what a screen shows of it: a label, a tone and the
 * changes on offer. Two file-local lookups, one for the label and one for the tone, feed both the
 * `_s` helpers and `StatusChip::setStatus`, so text and colours follow from the same word. The
 * chip keeps the looked-up text and tone and leaves measuring and painting to free functions that
 * hold no state of their own.
 */
#include "cashier/features/reservation/presentation/reservation_status.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/reservation/reservation_texts.h"

namespace cashier {

namespace {

namespace texts = reservationTexts;

// Null means the word has no label, and `_sLbl` then shows the word itself.
const LocalizedText* statusLabel(std::string_view status) {
  if (status == "pending") return &texts::kStatPending;
  if (status == "confirmed") return &texts::kStatConfirmed;
  if (status == "arrived" || status == "seated") return &texts::kStatusArrived;
  if (status == "completed") return &texts::kStatusCompleted;
  if (status == "cancelled") return &texts::kStatusCancelled;
  if (status == "no-show") return &texts::kStatusNoShow;
  return nullptr;
}

// "completed" has no branch here although it has a label: it takes the final grey, like an unknown
// word.
ui_kit::StatusTone toneOf(std::string_view status) {
  using ui_kit::StatusTones;
  if (status == "pending") return StatusTones::amber();
  if (status == "confirmed") return StatusTones::green();
  if (status == "arrived" || status == "seated") return StatusTones::blue();
  if (status == "cancelled") return StatusTones::red();
  if (status == "no-show") return StatusTones::orange();
  return StatusTones::grey();
}

}  // namespace

QString _sLbl(const AppLocalizations& l10n, std::string_view status) {
  const LocalizedText* label = statusLabel(status);
  // A string_view need not end in a null character, so its size is passed along with its data.
  return label ? l10n.text(*label)
               : QString::fromUtf8(status.data(), static_cast<qsizetype>(status.size()));
}

QColor _sFg(std::string_view status) {
  return toneOf(status).text;
}

QColor _sBg(std::string_view status) {
  return toneOf(status).background;
}

QColor _sBd(std::string_view status) {
  return toneOf(status).border;
}

std::vector<StatusAction> _actionsFor(const AppLocalizations& l10n, std::string_view status) {
  using ui_kit::Icon;
  const StatusAction cancel{l10n.text(texts::kActionCancel), Icon::cancel, "cancelled", true};
  const StatusAction complete{l10n.text(texts::kActionComplete), Icon::checkCircle, "completed",
                              false};
  if (status == "pending") {
    return {{l10n.text(commonTexts::kConfirm), Icon::check, "confirmed", false}, cancel};
  }
  if (status == "confirmed") {
    return {{l10n.text(texts::kActionArrived), Icon::person, "arrived", false}, cancel};
  }
  // "arrived" and "seated" share a label and a tone but part here: the first offers no-show beside
  // completing, the second offers cancelling.
  if (status == "arrived") {
    return {complete,
            {l10n.text(texts::kStatusNoShow), Icon::removeCircleOutline, "no-show", true}};
  }
  if (status == "seated") return {complete, cancel};
  return {};
}

std::vector<QString> _resolveTableLabels(const core::List<std::string>& tableIds,
                                         const std::vector<core::RestaurantTable>* tables) {
  // Without this return an empty id list would reach the fallback below and read as a count of 0.
  if (tableIds.empty()) return {};
  std::vector<QString> labels;
  if (tables != nullptr) {
    // Going through the ids first keeps the labels in the reservation's order. An id with no match
    // is skipped, so two ids with one match give one label and no count.
    for (const std::string& id : tableIds) {
      for (const core::RestaurantTable& table : *tables) {
        if (table.id != id) continue;
        labels.push_back(table.label && !table.label->empty()
                             ? QString::fromStdString(*table.label)
                             : QStringLiteral("#") + QString::number(table.number));
        break;
      }
    }
  }
  // Three ids with a null `tables` give "3" followed by the suffix.
  if (labels.empty()) {
    labels.push_back(QString::number(tableIds.size()) + QString::fromUtf8(texts::kTableCount));
  }
  return labels;
}

QString failureMessageOf(const std::exception_ptr& error) {
  try {
    // Rethrowing a null exception_ptr is undefined, so a null `error` skips to the last line.
    if (error) std::rethrow_exception(error);
  } catch (const Failure& failure) {
    return QString::fromStdString(failure.message());
  } catch (...) {
  }
  return QString::fromStdString(describeError(error));
}

void paintToneChip(QPainter& painter, const QRectF& box, const QString& text,
                   const ui_kit::StatusTone& tone, const QFont& font) {
  // The caller's pen, font and render hints come back at `restore`, so a list can paint on with
  // the same painter.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal radius = box.height() / 2;
  QPainterPath shape;
  // The half-pixel inset keeps the one-pixel outline inside the box: in a box 20 high the path
  // runs from 0.5 to 19.5 and its stroke from 0 to 20.
  shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  painter.fillPath(shape, tone.background);
  if (tone.border != tone.background) {
    painter.setPen(QPen(tone.border, 1));
    painter.drawPath(shape);
  }
  painter.setFont(font);
  painter.setPen(tone.text);
  painter.drawText(box, Qt::AlignCenter, text);
  painter.restore();
}

QSizeF toneChipSize(const QString& text, const QFont& font, qreal padding) {
  const QFontMetricsF metrics(font);
  // The padding counts twice across but once in height: a text of 40 by 15 with padding 10 gives
  // 60 by 25.
  return {metrics.horizontalAdvance(text) + 2 * padding, metrics.height() + padding};
}

StatusChip::StatusChip(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StatusChip::setStatus(const AppLocalizations& l10n, const std::string& status) {
  m_text = _sLbl(l10n, status);
  m_tone = toneOf(status);
  // The size policy is fixed, so a layout goes by the hint; `update` alone would repaint a longer
  // text at the old size.
  updateGeometry();
  update();
}

QFont StatusChip::chipFont() const {
  QFont font = this->font();
  font.setPixelSize(qRound(scaledSize(this, 12)));
  font.setWeight(QFont::DemiBold);
  return font;
}

QSize StatusChip::sizeHint() const {
  // `toSize` rounds to the nearest pixel and may round down: 60.4 becomes 60, and the two extra
  // pixels make it 62.
  return toneChipSize(m_text, chipFont(), scaledSize(this, 10)).toSize() + QSize(2, 2);
}

void StatusChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintToneChip(painter, QRectF(rect()), m_text, m_tone, chipFont());
}

}  // namespace cashier

#include "moc_reservation_status.cpp"
