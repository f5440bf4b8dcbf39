/*
 * Shows a banner when dishes are ready, with a short sheen running over it at intervals. The
 * render callback takes visibility and texts from the providers, stores them and calls `relayout`,
 * which gives the banner its height or folds it to nothing. A periodic timer restarts the sheen
 * animation, whose values become a gradient that the body widget fetches while painting. A tap on
 * the body opens the dialog, while the close button acknowledges the dishes. Most methods check
 * `m_shown`, so it has to be set before they run.
 */
#include "cashier/features/pos/presentation/panels/ready_dishes_banner.h"

#include <chrono>

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVariantAnimation>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/reduced_motion.h"
#include "cashier/core/ui/safe_area_scope.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/pos/presentation/modals/ready_dishes_modal.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_design.h"
#include "cashier/features/pos/providers/ready_banner_visible_provider.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/ready_dish_texts.h"
#include "ui_kit/icons.h"
#include "ui_kit/ready_tones.h"

namespace cashier {

namespace {

using namespace readyDishTexts;

// The pause is measured from start to start: a run of 1100 ms leaves about 2.9 seconds of rest
// before the next.
constexpr std::chrono::seconds kSheenEvery{4};
constexpr int kSheenMs = 1100;

// `text` in at most two lines of `width`, the second cut with an ellipsis.
QStringList twoLines(const QString& text, const QFont& font, int width) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QStringList lines;
  while (lines.size() < 2) {
    QTextLine line = layout.createLine();
    // No valid line means the text has ended, so a short text gives a single entry.
    if (!line.isValid()) break;
    line.setLineWidth(width);
    if (lines.size() == 1) {
      // The second line takes the whole rest of the text, not just what wraps into it, so the
      // ellipsis stands for everything cut off. Line breaks in the rest are flattened to spaces
      // first.
      lines << QFontMetrics(font).elidedText(text.mid(line.textStart()).simplified(),
                                             Qt::ElideRight, width);
      break;
    }
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

class DismissButton : public QAbstractButton {
 public:
  explicit DismissButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("ready-dishes-banner-dismiss"));
    setCursor(Qt::PointingHandCursor);
    // Reachable with the Tab key, while a click does not move the focus here.
    setFocusPolicy(Qt::TabFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse()) {
      QColor shade = ui_kit::ReadyTones::sandInk();
      // Alpha out of 255: about 16 percent while pressed, 9 while hovered.
      shade.setAlpha(isDown() ? 40 : 22);
      painter.setPen(Qt::NoPen);
      painter.setBrush(shade);
      painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    ui_kit::paintIcon(painter, rect(), ui_kit::Icon::close, ui_kit::ReadyTones::sandInk(),
                      width() * 0.6);
  }
};

}  // namespace

// The rounded sand body: the words, the dish mark and the close button; a
// tap anywhere but the close button opens the dialog.
class ReadyBannerBody : public QWidget {
 public:
  ReadyBannerBody(ReadyDishesBanner& banner, Consumer& consumer)
      : QWidget(&banner), m_banner(banner), m_consumer(consumer) {
    setObjectName(QStringLiteral("ready-dishes-banner-open"));
    setCursor(Qt::PointingHandCursor);
    dismiss = new DismissButton(this);
    QObject::connect(dismiss, &QAbstractButton::clicked, this,
                     [this] { acknowledgeReadyDishes(m_consumer.container()); });
  }

  // Filled in by the banner's render callback, which then asks for a repaint.
  QString text;
  DismissButton* dismiss;

  // Puts the close button at the right edge, centred in height. Unscaled, a body of 400 by 72 gets
  // a 40-pixel button at x 348, y 16.
  void place() {
    const int size = qRound(scaledSize(this, 40));
    const int pad = qRound(scaledSize(this, 12));
    dismiss->setGeometry(width() - pad - size, (height() - size) / 2, size, size);
  }

 protected:
  void resizeEvent(QResizeEvent*) override { place(); }

  void paintEvent(QPaintEvent*) override {
    const auto s = [this](double n) { return scaledSize(this, n); };
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    shape.addRoundedRect(box, s(12), s(12));
    painter.fillPath(shape, m_banner.bodyGradient());
    painter.setPen(QPen(ui_kit::ReadyTones::sandBorder(), 1));
    painter.drawPath(shape);

    const int pad = qRound(s(16));
    const int icon = qRound(s(40));
    // The row is measured from the right: with the button at 348, the icon starts at 300, and the
    // text gets 300 - 12 - 16 = 272 pixels.
    const int iconLeft = dismiss->geometry().left() - qRound(s(8)) - icon;
    ui_kit::paintIcon(painter, QRectF(iconLeft, (height() - icon) / 2.0, icon, icon),
                      ui_kit::Icon::restaurantMenu, ui_kit::ReadyTones::sandInk(), icon);
    QFont font = this->font();
    font.setPixelSize(qRound(s(17)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(ui_kit::ReadyTones::sandInk());
    const int textWidth = std::max(0, iconLeft - qRound(s(12)) - pad);
    const QStringList lines = twoLines(text, font, textWidth);
    const int lineHeight = QFontMetrics(font).height();
    // The lines are centred as one block, so a single line sits in the middle and two share the
    // space around it.
    int y = (height() - lineHeight * static_cast<int>(lines.size())) / 2;
    for (const QString& line : lines) {
      painter.drawText(QRect(pad, y, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       line);
      y += lineHeight;
    }
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    // Letting go outside the body, or with another button, cancels the tap.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
      return;
    }
    spawn(showReadyDishesModal(m_consumer.container()));
  }

 private:
  ReadyDishesBanner& m_banner;
  Consumer& m_consumer;
};

ReadyDishesBanner::ReadyDishesBanner(Consumer& consumer, bool padTopInset, QWidget* parent)
    : QWidget(parent),
      m_consumer(consumer),
      m_padTopInset(padTopInset),
      m_sheen(new QVariantAnimation(this)),
      m_gradient(readyBannerGradient(0)) {
  setObjectName(QStringLiteral("ready-dishes-banner"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_sheen->setObjectName(QStringLiteral("ready-dishes-banner-sheen"));
  m_sheen->setStartValue(0.0);
  m_sheen->setEndValue(1.0);
  m_sheen->setDuration(kSheenMs);
  // The handler uses `m_body`, which is created a few lines below, so the animation must not move
  // before that.
  connect(m_sheen, &QVariantAnimation::valueChanged, this, [this] { onSheenChanged(); });
  connect(m_sheen, &QVariantAnimation::finished, this, [this] {
    if (!m_shown) return;
    // Rewinds after a full run, so the banner rests on the opening gradient and not on the last
    // frame.
    m_sheen->setCurrentTime(0);
  });
  m_body = new ReadyBannerBody(*this, consumer);
  // Ticks go on while the banner is hidden; `onTick` ignores them.
  m_timer = m_consumer.read(timerFactoryProvider)->periodic(kSheenEvery, [this] { onTick(); });

  m_consumer.render([this] {
    const bool visible = m_consumer.watch(readyBannerVisibleProvider);
    const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
    m_body->text = l10n.text(kCollect);
    m_body->dismiss->setAccessibleName(l10n.text(kDismiss));
    // Set ahead of `relayout`, which decides by it whether to show or fold the banner.
    m_shown = visible;
    if (!visible) m_sheen->stop();
    relayout();
    m_body->update();
  });
}

ReadyDishesBanner::~ReadyDishesBanner() {
  // The timer goes first, so no tick can restart the sheen once it is stopped.
  m_timer.reset();
  m_sheen->stop();
}

void ReadyDishesBanner::setPadTopInset(bool pad) {
  if (m_padTopInset == pad) return;
  m_padTopInset = pad;
  relayout();
}

double ReadyDishesBanner::sweep() const {
  // With animations off the sweep stays at 0, so every step of the animation yields the same
  // resting gradient.
  if (animationsDisabled()) return 0;
  return m_sweep.valueForProgress(m_sheen->currentValue().toDouble());
}

void ReadyDishesBanner::onTick() {
  if (!m_shown) return;
  // A run still under way is cut and begun again, so each tick starts from the left-off state of
  // time 0.
  m_sheen->stop();
  m_sheen->setCurrentTime(0);
  m_sheen->start();
}

void ReadyDishesBanner::onSheenChanged() {
  m_gradient = readyBannerGradient(sweep());
  m_body->update();
}

void ReadyDishesBanner::relayout() {
  if (!m_shown) {
    // Zero height gives the space back to the surrounding layout while the banner itself stays
    // alive and listening.
    setFixedHeight(0);
    m_body->hide();
    return;
  }
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  const SafeAreaScope* scope = SafeAreaScope::nearest(this);
  const int inset = m_padTopInset && scope != nullptr ? scope->insets().top() : 0;
  // A changed height can call `resizeEvent` and so this method again; the nested call sets the
  // same height, which ends the recursion. Unscaled with a top inset of 24, the banner is 104 high
  // and the body fills 24 to 96, leaving 8 below.
  setFixedHeight(inset + s(80));
  const int pad = s(8);
  const int inner = std::max(0, width() - 2 * pad);
  const int bodyWidth = qRound(readyBannerFillWidth(inner));
  m_body->setGeometry(pad, inset, bodyWidth, s(80) - pad);
  // Called directly because the scale can change the button's size while the body keeps its own,
  // and then no resize event comes.
  m_body->place();
  m_body->show();
}

void ReadyDishesBanner::resizeEvent(QResizeEvent*) {
  if (m_shown) relayout();
}

void ReadyDishesBanner::paintEvent(QPaintEvent*) {
  if (!m_shown) return;
  // Fills the top inset and the margins too, so the body appears to lie on a panel.
  QPainter(this).fillRect(rect(), ui_kit::ReadyTones::panel());
}

}  // namespace cashier

#include "moc_ready_dishes_banner.cpp"
