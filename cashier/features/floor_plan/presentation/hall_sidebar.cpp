/*
 * Shows the hall's buckets as a scrolling column of painted rows and reports taps on them. New
 * inputs go through `buildRows`, which matches rows to buckets by index, reuses the rows it finds,
 * adds the missing ones and retires the surplus. A row paints from `laidOut`, which also answers
 * `part`, and a tap runs from the row through a closure back to the sidebar's current inputs. Rows
 * are looked up by object name, so that name has to stay in step with the row's index.
 */
#include "cashier/features/floor_plan/presentation/hall_sidebar.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/hall_tones.h"

namespace cashier {
namespace {

using Tones = ui_kit::HallTones;

// Shared by the white backing, the border and the mask, which have to follow the same curve.
constexpr qreal kRadius = 10;
constexpr int kRippleMs = 450;
// The ink of a ripple at its start.
constexpr int kRippleAlpha = 0x1F;

QPainterPath roundedShape(const QRectF& box) {
  QPainterPath path;
  path.addRoundedRect(box, kRadius, kRadius);
  return path;
}

// The surface's edge, drawn over the rows it clips.
class SurfaceBorder : public QWidget {
 public:
  explicit SurfaceBorder(QWidget* parent) : QWidget(parent) {
    // This widget covers the whole sidebar; without this it would take the taps meant for the
    // rows.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Tones::sidebarBorder(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, kRadius - 0.5);
  }
};

}  // namespace

double hallLeftColumnWidth(const QWidget* context) {
  std::optional<QSizeF> window;
  // A window size given by the nearest scope wins over the real window. At scale 1 a window of
  // 1000 gives 200, raised to 240; 1600 gives 320; 2400 gives 480, cut to 380.
  if (const PosSettingsScope* scope = PosSettingsScope::nearest(context)) {
    window = scope->windowSize();
  }
  const double width = window ? window->width() : context->window()->width();
  return std::clamp(width * 0.2, s(context, 240), s(context, 380));
}

QString hallSidebarCounterText(const HallBucket& bucket) {
  if (bucket.kind == HallBucketKind::takeaway || bucket.kind == HallBucketKind::delivery) {
    // A known count of zero shows as "0"; the dash stands only for a count that is not set.
    return bucket.count ? QString::number(*bucket.count) : QStringLiteral("\u2014");
  }
  return QString::number(bucket.occupied) + u'/' + QString::number(bucket.total);
}

HallSidebarRow::HallSidebarRow(int index, HallBucket bucket, bool selected,
                               std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      m_index(index),
      m_bucket(std::move(bucket)),
      m_selected(selected),
      m_onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("hall-sidebar-row-") + QString::number(index));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

HallSidebarRow::~HallSidebarRow() = default;

void HallSidebarRow::setBucket(HallBucket bucket, bool selected) {
  if (bucket == m_bucket && selected == m_selected) return;
  m_bucket = std::move(bucket);
  m_selected = selected;
  update();
}

QSize HallSidebarRow::sizeHint() const {
  return QSize(qRound(s(this, 240)), qRound(s(this, 86)));
}

// Worked out afresh from the current size, font and scale on each call, so nothing needs
// invalidating and `part` reports the same geometry that is painted. At scale 1, a row 240 wide at
// depth 1 has its counter up to 78 and its name from 78 + 14 + 18 = 110 to 222.
HallSidebarRow::Parts HallSidebarRow::laidOut() const {
  const qreal scale = s(this, 1);
  Parts parts;
  parts.counterFont = partFont(font(), 18 * scale, 800);
  parts.nameFont = partFont(font(), 18 * scale, 700);
  // The line along the bottom is the row's own, below both.
  const qreal height = std::max<qreal>(0, this->height() - 1);
  const QRectF counter(0, 0, std::min<qreal>(78 * scale, width()), height);
  const QString counterText = hallSidebarCounterText(m_bucket);
  parts.counter = {
      counter,
      QFontMetricsF(parts.counterFont)
          .elidedText(counterText, Qt::ElideRight, std::max<qreal>(0, counter.width())),
      m_selected ? Tones::white() : Tones::counterText(),
      m_selected ? Tones::green() : Tones::counter(),
      18 * scale,
      800};
  const qreal left = counter.right() + (static_cast<qreal>(m_bucket.depth) * 14 + 18) * scale;
  // In a row too narrow for a name the width stops at 0 instead of going negative.
  const QRectF name(left, 0, std::max<qreal>(0, width() - 18 * scale - left), height);
  parts.name = {
      name,
      QFontMetricsF(parts.nameFont)
          .elidedText(QString::fromStdString(m_bucket.name), Qt::ElideRight, name.width()),
      m_selected ? Tones::deepGreen() : Tones::ink(),
      QColor(),
      18 * scale,
      700};
  return parts;
}

std::optional<PaintedPart> HallSidebarRow::part(QStringView key) const {
  const QString suffix = QString::number(m_index);
  if (key == QString(QStringLiteral("hall-sidebar-counter-") + suffix)) return laidOut().counter;
  if (key == QString(QStringLiteral("hall-sidebar-name-") + suffix)) return laidOut().name;
  return std::nullopt;
}

bool HallSidebarRow::event(QEvent* event) {
  // The height is fixed to the size hint, which depends on the scale, so the layout has to ask for
  // it again.
  if (event->type() == PosSettingsChangeEvent::type()) updateGeometry();
  return QWidget::event(event);
}

void HallSidebarRow::paintEvent(QPaintEvent*) {
  const Parts parts = laidOut();
  QPainter p(this);
  // Back to front: row, counter, bottom line, ripple, then both texts, so the ink tints the fills
  // but not the lettering.
  p.fillRect(rect(), m_selected ? Tones::paleGreen() : Tones::white());
  p.fillRect(parts.counter.rect, parts.counter.fill);
  p.fillRect(QRectF(0, height() - 1, width(), 1), Tones::rowLine());
  if (m_ripple != nullptr) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(rect());
    // The distance from the press to the farthest corner, so the full circle covers the row. In a
    // row of 240 by 86, a press at (40, 20) gives hypot(200, 66), about 211.
    const qreal reach = std::hypot(std::max(m_rippleAt.x(), width() - m_rippleAt.x()),
                                   std::max(m_rippleAt.y(), height() - m_rippleAt.y()));
    QColor ink = ui_kit::AppColors::of(this).textPrimary;
    ink.setAlpha(qRound(kRippleAlpha * (1 - m_rippleProgress)));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Starts at 0.3 of the reach and is full at progress 0.5 (0.3 + 0.7); after that the ink only
    // fades.
    const qreal radius = reach * std::min<qreal>(1, 0.3 + m_rippleProgress * 1.4);
    p.drawEllipse(m_rippleAt, radius, radius);
    p.restore();
  }
  p.setFont(parts.counterFont);
  p.setPen(parts.counter.color);
  m_counterText.draw(p, parts.counter.rect, Qt::AlignCenter, parts.counter.text);
  p.setFont(parts.nameFont);
  p.setPen(parts.name.color);
  m_nameText.draw(p, parts.name.rect, Qt::AlignLeft | Qt::AlignVCenter, parts.name.text);
}

void HallSidebarRow::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  m_pressed = true;
  m_rippleAt = event->position();
  // Deleting the old animation also drops its connections, so an earlier ripple can't finish later
  // and clear the pointer to the new one.
  delete m_ripple;
  m_ripple = new QVariantAnimation(this);
  m_ripple->setObjectName(QStringLiteral("ink-ripple"));
  m_ripple->setDuration(kRippleMs);
  m_ripple->setStartValue(0.0);
  m_ripple->setEndValue(1.0);
  m_ripple->setEasingCurve(QEasingCurve::OutCubic);
  connect(m_ripple, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_rippleProgress = value.toReal();
    update();
  });
  connect(m_ripple, &QVariantAnimation::finished, this, [this] {
    // Deleted later because the animation is still emitting this signal; the pointer is cleared at
    // once so that painting and the next press don't see it.
    m_ripple->deleteLater();
    m_ripple = nullptr;
    m_rippleProgress = 0;
    update();
  });
  m_rippleProgress = 0;
  m_ripple->start();
}

void HallSidebarRow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // A tap needs a left press that began on this row and a release inside it; dragging off the row
  // cancels it.
  const bool tapped = m_pressed && event->button() == Qt::LeftButton &&
                      rect().contains(event->position().toPoint());
  m_pressed = false;
  // Called last, with the pressed flag already reset, since the handler may give this row a new
  // bucket.
  if (tapped && m_onTap) m_onTap();
}

HallSidebar::HallSidebar(Inputs inputs, QWidget* parent)
    : QWidget(parent),
      m_inputs(std::move(inputs)),
      m_scroll(new QScrollArea(this)),
      m_list(new QWidget),
      m_rows(new QVBoxLayout(m_list)),
      m_border(new SurfaceBorder(this)) {
  setObjectName(QStringLiteral("hall-sidebar-surface"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(true);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->viewport()->setAutoFillBackground(false);
  m_rows->setContentsMargins(0, 0, 0, 0);
  m_rows->setSpacing(0);
  m_scroll->setWidget(m_list);
  m_list->setAutoFillBackground(false);
  // The stretch goes in before the rows, which are inserted in front of it by index and so stay
  // packed at the top.
  m_rows->addStretch(1);
  buildRows();
}

HallSidebar::~HallSidebar() = default;

void HallSidebar::setInputs(Inputs inputs) {
  m_inputs = std::move(inputs);
  buildRows();
}

HallSidebarRow* HallSidebar::row(int index) const {
  return m_list->findChild<HallSidebarRow*>(QStringLiteral("hall-sidebar-row-") +
                                            QString::number(index));
}

void HallSidebar::buildRows() {
  // Rows stay where they are and show their new bucket: a tap on one ends in
  // new inputs while the row is still handling it.
  const auto count = static_cast<int>(m_inputs.buckets.size());
  int index = 0;
  for (; index < count; ++index) {
    const HallBucket& bucket = m_inputs.buckets[static_cast<size_t>(index)];
    // An index outside the list simply leaves no row marked.
    const bool selected = index == m_inputs.selectedIndex;
    if (HallSidebarRow* existing = row(index)) {
      existing->setBucket(bucket, selected);
      continue;
    }
    m_rows->insertWidget(
        index, new HallSidebarRow(index, bucket, selected, [this, index] {
          // The bucket is read by index at the time of the tap, so a reused row hands on what it
          // shows now. The bounds check covers a list that has become shorter.
          if (!m_inputs.onSelected || index >= static_cast<int>(m_inputs.buckets.size())) {
            return;
          }
          // A copy: the handler may replace the inputs.
          const HallBucket tapped = m_inputs.buckets[static_cast<size_t>(index)];
          m_inputs.onSelected(tapped);
        }));
  }
  // Goes on from the first index without a bucket: with five rows and three buckets, rows 3 and 4
  // are retired.
  while (HallSidebarRow* surplus = row(index++)) {
    m_rows->removeWidget(surplus);
    surplus->hide();
    // Deletion comes later, so the name is cleared now; otherwise `row` would still find this one,
    // and the next rebuild could reuse a row about to go.
    surplus->setObjectName(QString());
    surplus->deleteLater();
  }
}

QSize HallSidebar::sizeHint() const {
  return QSize(qRound(hallLeftColumnWidth(this)), qRound(s(this, 400)));
}

bool HallSidebar::event(QEvent* event) {
  if (event->type() == PosSettingsChangeEvent::type()) updateGeometry();
  return QWidget::event(event);
}

void HallSidebar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(roundedShape(QRectF(rect())), Tones::white());
}

void HallSidebar::resizeEvent(QResizeEvent* event) {
  // No layout manages these two children, so they are sized by hand, and the border is raised
  // above the scroll area to stay visible over the rows.
  m_scroll->setGeometry(rect());
  m_border->setGeometry(rect());
  m_border->raise();
  // Rows are square; the rounded corners cut them.
  setMask(QRegion(roundedShape(QRectF(rect())).toFillPolygon().toPolygon()));
  QWidget::resizeEvent(event);
}

}  // namespace cashier

#include "moc_hall_sidebar.cpp"
