/*
 * Builds the sheet in which the queue's sizes and waiting limits are set by sliders. The table
 * from sections() yields one row for each setting, with one function that stores its value and one
 * that reads it. Moving a slider stores the new value through updateSettings; a settings event
 * leads to _render, which writes the stored values into the rows with the sliders' signals
 * blocked, so the circle ends there. The header also serves as a drag handle, changing the share
 * of the navigator's height that sizeHint asks for.
 */
#include "cashier/features/queue/presentation/queue_settings_sheet.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include "cashier/core/ui/navigator.h"
#include "cashier/core/widgets/pos_bottom_sheet.h"
#include "cashier/features/queue/presentation/queue_sheet_parts.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/queue/queue_settings_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/queue_tones.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace {

// Limits of the sheet's height as shares of the navigator's height, applied while dragging.
constexpr double kMinExtent = 0.4;
constexpr double kMaxExtent = 0.95;

namespace T = queueSettingsTexts;

using Number = double PosSettings::*;
using Whole = int64_t PosSettings::*;

// One slider of the table. Exactly one of number and whole is set, and a whole that is not null
// decides how the row stores and reads. Without divisions the slider takes steps of about one
// unit: 16 to 72 gives 56 steps.
struct QueueSlider {
  const char* label;
  Number number = nullptr;
  Whole whole = nullptr;
  double min;
  double max;
  std::optional<int> divisions{};
};

struct Section {
  const char* title;
  std::vector<QueueSlider> rows;
};

// The table behind the rows, in the order shown. The last number of some entries sets the step:
// 480 to 1400 in 46 divisions moves by 20, 1 to 12 in 44 by 0.25, and 6 to 40 in 68 by 0.5. The
// ranges bound what a slider can store, not what may already be stored; setValue copes with values
// outside them.
std::vector<Section> sections() {
  using S = PosSettings;
  return {
      {T::kOrderCard,
       {
           {T::kTicketNumber, &S::queueTicketSize, nullptr, 16, 72},
           {T::kWaitTime, &S::queueWaitSize, nullptr, 8, 28},
           {T::kSmallPrint, &S::queueMetaSize, nullptr, 8, 24},
           {T::kPadding, &S::queueCardPadding, nullptr, 4, 32},
           {T::kRadius, &S::queueCardRadius, nullptr, 0, 32},
           {T::kGap, &S::queueCardGap, nullptr, 2, 32},
       }},
      {T::kActionButton,
       {
           {T::kHeight, &S::queueActionHeight, nullptr, 28, 80},
           {T::kText, &S::queueActionFontSize, nullptr, 10, 28},
       }},
      {T::kColumnsAndTabs,
       {
           {T::kColumnHeader, &S::queueColumnHeaderSize, nullptr, 10, 32},
           {T::kColumnGap, &S::queueColumnGap, nullptr, 2, 40},
           {T::kTabHeight, &S::queueTabHeight, nullptr, 40, 100},
           {T::kTabText, &S::queueTabFontSize, nullptr, 10, 30},
           {T::kThreeColumnWidth, &S::queueWideBreakpoint, nullptr, 480, 1400, 46},
       }},
      {T::kWaitLimits,
       {
           {T::kYellow, nullptr, &S::queueWarnMinutes, 1, 60},
           {T::kRed, nullptr, &S::queueLateMinutes, 2, 90},
       }},
      {T::kCustomerBoard,
       {
           {T::kTicketMin, &S::queueBoardMinSize, nullptr, 1, 12, 44},
           {T::kTicketMax, &S::queueBoardMaxSize, nullptr, 6, 40, 68},
       }},
  };
}

// The opacity runs from 0 to 1. The header's buttons pass 0, which makes their fill fully
// transparent.
QColor alpha(QColor color, double a) {
  color.setAlphaF(a);
  return color;
}

}  // namespace

// Returns a copy in which the queue's fields are reset and all others keep their present values.
// The fields set here are the same ones that sections() lists, so a new slider needs its field
// here as well, or a reset will pass it by.
PosSettings _resetQueue(const PosSettings& settings) {
  const PosSettings defaults;
  return settings.copyWith([&defaults](PosSettings& c) {
    c.queueTicketSize = defaults.queueTicketSize;
    c.queueWaitSize = defaults.queueWaitSize;
    c.queueMetaSize = defaults.queueMetaSize;
    c.queueCardPadding = defaults.queueCardPadding;
    c.queueCardRadius = defaults.queueCardRadius;
    c.queueCardGap = defaults.queueCardGap;
    c.queueActionHeight = defaults.queueActionHeight;
    c.queueActionFontSize = defaults.queueActionFontSize;
    c.queueColumnHeaderSize = defaults.queueColumnHeaderSize;
    c.queueColumnGap = defaults.queueColumnGap;
    c.queueTabHeight = defaults.queueTabHeight;
    c.queueTabFontSize = defaults.queueTabFontSize;
    c.queueWideBreakpoint = defaults.queueWideBreakpoint;
    c.queueWarnMinutes = 8;
    c.queueLateMinutes = 15;
    c.queueBoardMinSize = 2.4;
    c.queueBoardMaxSize = 24;
  });
}

QString _rowNumber(double value) {
  // Whole values are shown without a decimal, 16 as "16", and others with one, 2.4 as "2.4". The
  // bound on the size keeps the cast within the range of long long, and a value that is not finite
  // never reaches the cast.
  if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15) {
    return QString::number(static_cast<long long>(value));
  }
  return QString::number(value, 'f', 1);
}

// The slider itself only knows whole steps from 0 to m_divisions; values are converted on the way
// in and out. max must lie above min and the divisions above zero, because both serve as divisors.
_Row::_Row(QString label, double min, double max, std::optional<int> divisions,
           std::function<void(double)> onChanged, double scale, QWidget* parent)
    : QWidget(parent),
      m_min(min),
      m_max(max),
      m_divisions(divisions.value_or(static_cast<int>(std::lround(max - min)))),
      m_onChanged(std::move(onChanged)) {
  const auto tokens = ui_kit::AppColors::of(parent != nullptr ? parent : this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(qRound(8 * scale));
  auto* name = new ui_kit::ElidedLabel(label, this);
  name->setObjectName(QStringLiteral("queue-row-label"));
  ui_kit::styleText(name, qRound(13 * scale), QFont::Medium, tokens.textSecondary);
  name->setFixedWidth(qRound(116 * scale));
  row->addWidget(name);
  m_slider = new QSlider(Qt::Horizontal, this);
  m_slider->setObjectName(QStringLiteral("queue-row-slider"));
  m_slider->setRange(0, m_divisions);
  m_slider->setSingleStep(1);
  m_slider->setPageStep(1);
  // With tracking on, valueChanged comes during the drag and not just on release. For the range
  // 480 to 1400 in 46 divisions, step 21 is stored as 480 + 920 * 21 / 46 = 900; the product is a
  // double, so no fraction is lost to integer division.
  m_slider->setTracking(true);
  m_slider->setMinimumHeight(qRound(32 * scale));
  // Every position of a drag is stored, not only where it ends.
  connect(m_slider, &QSlider::valueChanged, this,
          [this](int step) { m_onChanged(m_min + (m_max - m_min) * step / m_divisions); });
  row->addWidget(m_slider, 1);
  m_number = ui_kit::textLabel(this, qRound(14 * scale), QFont::DemiBold, tokens.textPrimary);
  m_number->setObjectName(QStringLiteral("queue-row-number"));
  m_number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_number->setFixedWidth(qRound(44 * scale));
  row->addWidget(m_number);
}

// Shows a stored value without storing anything. The number shows the value as it is, while the
// thumb goes to the nearest step within the range, so the two may differ slightly.
void _Row::setValue(double value) {
  m_number->setText(_rowNumber(value));
  // A value that is not finite puts the thumb at the minimum, as it can be neither clamped nor
  // rounded in a useful way.
  const double limited = std::clamp(std::isfinite(value) ? value : m_min, m_min, m_max);
  const int step = static_cast<int>(std::lround((limited - m_min) / (m_max - m_min) * m_divisions));
  // While a slider is dragged, the value just stored comes back as the step it already has, and
  // the thumb is left alone.
  if (m_slider->value() == step) return;
  // Without the blocker, showing a value would store its rounded form. In the range 1 to 12 with
  // 44 divisions, 2.4 lies at step 5.6; the thumb goes to step 6, and the signal would overwrite
  // the 2.4 with 2.5.
  const QSignalBlocker quiet(m_slider);
  m_slider->setValue(step);
}

// Colours, scale, navigator and first values are taken from context and not from the sheet, which
// showQueueSettingsSheet creates without naming a parent. Later reads in _render go through the
// sheet itself.
QueueSettingsSheet::QueueSettingsSheet(QWidget* context, QWidget* parent)
    : QWidget(parent), m_scale(s(context, 1)), m_navigator(Navigator::of(context)) {
  setObjectName(QStringLiteral("queue-settings-sheet"));
  const double k = m_scale;
  const auto tokens = ui_kit::AppColors::of(context);
  auto* outer = new QVBoxLayout(this);
  outer->setSpacing(0);
  followSafeArea(this, context, outer, 0);

  m_header = new QWidget(this);
  m_header->setObjectName(QStringLiteral("queue-settings-header"));
  // The header's mouse events are handled in eventFilter, where they drag the sheet.
  m_header->installEventFilter(this);
  m_header->setCursor(Qt::SizeVerCursor);
  auto* header = new QHBoxLayout(m_header);
  header->setContentsMargins(qRound(20 * k), qRound(4 * k), qRound(12 * k), qRound(8 * k));
  header->setSpacing(qRound(10 * k));
  header->addWidget(
      new ui_kit::IconView(ui_kit::Icon::tune, 24 * k, ui_kit::QueueTones::dineIn(), m_header));
  auto* title = ui_kit::textLabel(m_header, qRound(18 * k), QFont::Bold, tokens.textPrimary,
                                  QString::fromUtf8(T::kSheetTitle));
  header->addWidget(title, 1);
  auto* reset = new ui_kit::PosButton(
      {.label = QString::fromUtf8(T::kReset),
       .onPressed =
           [this] {
             // The reset starts from the settings at the time of the press, so changes made since
             // the sheet was opened are kept outside the queue's fields.
             updateSettings(this, [](const PosSettings& now) { return _resetQueue(now); });
           },
       .color = alpha(ui_kit::QueueTones::alert(), 0),
       .foregroundColor = ui_kit::QueueTones::alert(),
       .height = 40 * k,
       .fontSize = 15 * k,
       .radius = 8 * k},
      m_header);
  reset->setObjectName(QStringLiteral("queue-settings-reset"));
  header->addWidget(reset);
  auto* close = new ui_kit::PosButton({.onPressed = [this] { closeRouteOf(this); },
                                       .icon = ui_kit::Icon::close,
                                       .color = alpha(tokens.textSecondary, 0),
                                       .foregroundColor = tokens.textSecondary,
                                       .minWidth = 40 * k,
                                       .height = 40 * k,
                                       .fontSize = 15 * k,
                                       .radius = 20 * k},
                                      m_header);
  close->setObjectName(QStringLiteral("queue-settings-close"));
  header->addWidget(close);
  outer->addWidget(m_header);
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(1);
  divider->setAutoFillBackground(true);
  QPalette line = divider->palette();
  line.setColor(QPalette::Window, tokens.divider);
  divider->setPalette(line);
  outer->addWidget(divider);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("queue-settings-list"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  // Has no parent until setWidget below hands it to the scroll area, which then owns it and the
  // rows in it.
  auto* list = new QWidget;
  list->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(qRound(20 * k), qRound(4 * k), qRound(20 * k), qRound(20 * k));
  column->setSpacing(qRound(2 * k));
  for (const Section& section : sections()) {
    column->addSpacing(qRound(14 * k));
    column->addWidget(_title(QString::fromUtf8(section.title), list));
    column->addSpacing(qRound(4 * k));
    for (const QueueSlider& slider : section.rows) {
      // Both functions copy the member pointer, since the table is a temporary that is gone after
      // the loop while the rows live on.
      std::function<void(double)> store;
      std::function<double(const PosSettings&)> read;
      if (slider.whole != nullptr) {
        // The minute limits are whole numbers: a slider's value is rounded.
        store = [this, field = slider.whole](double value) {
          updateSettings(this, [field, value](const PosSettings& now) {
            return now.copyWith([&](PosSettings& c) { c.*field = std::llround(value); });
          });
        };
        read = [field = slider.whole](const PosSettings& now) {
          return static_cast<double>(now.*field);
        };
      } else {
        // The value is stored just as the slider yields it, so fractions such as 2.25 are kept.
        store = [this, field = slider.number](double value) {
          updateSettings(this, [field, value](const PosSettings& now) {
            return now.copyWith([&](PosSettings& c) { c.*field = value; });
          });
        };
        read = [field = slider.number](const PosSettings& now) { return now.*field; };
      }
      auto* row = new _Row(QString::fromUtf8(slider.label), slider.min, slider.max,
                           slider.divisions, std::move(store), k, list);
      row->setObjectName(QStringLiteral("queue-row-") + QString::fromUtf8(slider.label));
      column->addWidget(row);
      // Keeps the row with its reader for setValue; the widget itself belongs to the list.
      m_rows.push_back({row, std::move(read)});
    }
  }
  column->addStretch(1);
  scroll->setWidget(list);
  // The scroll area fills what it holds; the rows lie on the sheet.
  list->setAutoFillBackground(false);
  outer->addWidget(scroll, 1);
  // Shown at once with the values of the moment; the holder tells of later ones.
  for (const Bound& bound : m_rows) bound.row->setValue(bound.read(ps(context)));
}

QLabel* QueueSettingsSheet::_title(const QString& text, QWidget* parent) {
  const auto tokens = ui_kit::AppColors::of(parent);
  auto* label =
      ui_kit::textLabel(parent, qRound(12 * m_scale), QFont::ExtraBold, tokens.textSecondary, text);
  label->setObjectName(QStringLiteral("queue-section-title"));
  // Starts from the font that the label was given, so its size and weight stay, and sets it again
  // because font() does not hand out something that can be changed in place.
  QFont font = label->font();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4 * m_scale);
  label->setFont(font);
  return label;
}

// The height follows the dragged extent. With a navigator 1000 high, an extent of 0.6 and a scale
// of 1 it is 600 - 24 = 576; it never falls below zero. Without a navigator a height of 800 is
// assumed.
QSize QueueSettingsSheet::sizeHint() const {
  const int available = m_navigator != nullptr ? m_navigator->height() : 800;
  // The sheet's frame adds its handle above this widget.
  const int handle = qRound(24 * m_scale);
  return {qRound(480 * m_scale), std::max(0, qRound(available * m_extent) - handle)};
}

bool QueueSettingsSheet::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // Besides each change of the settings, every showing refreshes the rows, so that values changed
  // while the sheet was hidden are not missed.
  if (event->type() == PosSettingsChangeEvent::type() || event->type() == QEvent::Show) _render();
  return handled;
}

bool QueueSettingsSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_header) return QWidget::eventFilter(watched, event);
  // The header drags the sheet between two fifths and nearly all the height.
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // Global positions are needed because the header moves with the sheet's upper edge as the
      // height changes; a position within the header would shift under the pointer.
      m_dragFrom = static_cast<QMouseEvent*>(event)->globalPosition().y();
      m_extentFrom = m_extent;
      return true;
    case QEvent::MouseMove:
      // A move with no press before it is not a drag and takes the ordinary way.
      if (!m_dragFrom) break;
      _drag(static_cast<QMouseEvent*>(event)->globalPosition().y() - *m_dragFrom);
      return true;
    case QEvent::MouseButtonRelease:
      // Ends the drag; the extent reached stays in m_extent and is the start of the next one.
      m_dragFrom.reset();
      return true;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// dy is the whole way since the press, positive downwards, so dragging up enlarges the sheet: from
// 0.6, 100 pixels up in a navigator 1000 high give 0.7. As it counts from m_extentFrom and not
// from the last move, a pointer that overshot a limit must come back to it before the sheet moves
// again.
void QueueSettingsSheet::_drag(double dy) {
  // The height is a divisor below, so there is no dragging without a navigator or while it has no
  // height.
  if (m_navigator == nullptr || m_navigator->height() <= 0) return;
  const double extent =
      std::clamp(m_extentFrom - dy / m_navigator->height(), kMinExtent, kMaxExtent);
  // Past a limit the clamped extent stays the same, and no new layout is asked for.
  if (extent == m_extent) return;
  m_extent = extent;
  // Tells the layout around the sheet that sizeHint has changed; setting m_extent alone would move
  // nothing.
  updateGeometry();
}

// Rewrites all rows, as one change of the settings can touch many of them, for instance a reset.
void QueueSettingsSheet::_render() {
  const PosSettings& settings = ps(this);
  for (const Bound& bound : m_rows) bound.row->setValue(bound.read(settings));
}

// The task ends when that of the bottom sheet does. The factory holds only the pointer, so context
// must still exist when the sheet is created.
QCoro::Task<> showQueueSettingsSheet(QWidget* context) {
  auto showing = showPosBottomSheet(context, [context] { return new QueueSettingsSheet(context); });
  co_await std::move(showing);
}

}  // namespace cashier
