/*
 * Shows message bars one at a time at the bottom of a navigator. A new bar joins a queue and
 * starts at once only when none is on screen. Its timer, its action and outside callers all end it
 * through hideCurrent(), which then starts the next one waiting. The bar's data and its widget are
 * kept side by side, and the layout step needs both, so they are set before the view is placed and
 * shown.
 */
#include "cashier/core/ui/message_bar_host.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include "cashier/core/time/timer_factory.h"
#include "cashier/core/ui/bottom_inset_scope.h"
#include "cashier/core/ui/hide_and_delete.h"
#include "cashier/core/ui/navigator.h"
#include "ui_kit/app_theme.h"

namespace cashier {

namespace {

QFont barFont(const QWidget& widget, const ui_kit::MessageBarTheme& theme) {
  QFont font = widget.font();
  font.setPixelSize(theme.fontPixelSize);
  font.setWeight(static_cast<QFont::Weight>(theme.fontWeight));
  return font;
}

class BarAction : public QAbstractButton {
 public:
  BarAction(const QString& label, const QColor& color, const ui_kit::MessageBarTheme& theme,
            QWidget* parent)
      : QAbstractButton(parent), m_color(color) {
    setText(label);
    setFont(barFont(*this, theme));
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("message-bar-action"));
  }

  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetrics fm(font());
    // The label is drawn centered, so this leaves 12 pixels at each side and 8 above and below: a
    // text 50 wide makes a button 74 wide.
    return {fm.horizontalAdvance(text()) + 24, fm.height() + 16};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(m_color);
    p.drawText(rect(), Qt::AlignCenter, text());
  }

 private:
  QColor m_color;
};

class BarView : public QWidget {
 public:
  BarView(const MessageBar& bar, const ui_kit::MessageBarTheme& theme, QWidget* parent)
      : QWidget(parent),
        m_background(bar.background.value_or(theme.background)),
        m_radius(bar.floating ? theme.cornerRadius : 0) {
    setObjectName(QStringLiteral("message-bar"));
    auto* layout = new QHBoxLayout(this);
    // The right margin is smaller beside an action, which brings 12 pixels of room of its own.
    layout->setContentsMargins(16, 14, bar.actionLabel.isEmpty() ? 16 : 8, 14);
    auto* text = new QLabel(bar.text, this);
    text->setObjectName(QStringLiteral("message-bar-text"));
    // Wrapping makes the bar's height depend on its width, which is why layoutCurrent() asks for
    // heightForWidth().
    text->setWordWrap(true);
    text->setFont(barFont(*this, theme));
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, theme.messageText);
    text->setPalette(palette);
    layout->addWidget(text, 1);
    if (!bar.actionLabel.isEmpty()) {
      m_action =
          new BarAction(bar.actionLabel, bar.actionColor.value_or(theme.actionText), theme, this);
      layout->addWidget(m_action);
    }
  }

  [[nodiscard]] QAbstractButton* action() const { return m_action; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_background);
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
  }

 private:
  QColor m_background;
  qreal m_radius;
  QAbstractButton* m_action = nullptr;
};

}  // namespace

MessageBarHost::MessageBarHost(Navigator& navigator, std::shared_ptr<TimerFactory> timers)
    : QObject(&navigator), m_navigator(navigator), m_timers(std::move(timers)) {}

MessageBarHost::~MessageBarHost() = default;

MessageBarHost* MessageBarHost::of(const QWidget* widget) {
  auto* navigator = Navigator::of(widget);
  return navigator != nullptr ? &navigator->messageBars() : nullptr;
}

void MessageBarHost::show(MessageBar bar) {
  m_waiting.push_back(std::move(bar));
  if (m_current.isNull()) showNext();
}

void MessageBarHost::hideCurrent() {
  m_timer.reset();
  m_shown.reset();
  if (!m_current.isNull()) {
    hideAndDeleteLater(m_current);
    // The widget lives on until a later turn, but show() and showNext() must already see the place
    // as free.
    m_current.clear();
  }
  showNext();
}

void MessageBarHost::showNext() {
  if (m_waiting.empty()) return;
  m_shown = std::move(m_waiting.front());
  m_waiting.pop_front();
  const auto theme = ui_kit::AppTheme::light().messageBar;
  auto* view = new BarView(*m_shown, theme, &m_navigator);
  if (auto* action = view->action()) {
    // The action is copied into the handler, as m_shown is replaced with each bar. It runs before
    // the bar goes, so a bar it shows joins the queue and comes up in its turn.
    connect(action, &QAbstractButton::clicked, this, [this, onAction = m_shown->onAction] {
      if (onAction) onAction();
      hideCurrent();
    });
  }
  m_current = view;
  layoutCurrent();
  view->show();
  m_navigator.restack();
  // A persistent bar gets no timer and stays until its action or another call of hideCurrent().
  if (!m_shown->persist) {
    m_timer = m_timers->singleShot(m_shown->duration, [this] { hideCurrent(); });
  }
}

void MessageBarHost::layoutCurrent() {
  if (m_current.isNull() || !m_shown) return;
  const int edge = ui_kit::AppTheme::light().messageBar.edgeMargin;
  // A bar's own margin counts only when it floats; otherwise it spans the full width with no gap
  // below.
  const QMargins margin =
      m_shown->floating ? m_shown->margin.value_or(QMargins(edge, edge, edge, edge)) : QMargins();
  const int width = qMax(0, m_navigator.width() - margin.left() - margin.right());
  const int height = m_current->hasHeightForWidth() ? m_current->heightForWidth(width)
                                                    : m_current->sizeHint().height();
  // In a navigator 600 high with an inset of 50 and a margin of 10, the lower edge is at 540, and
  // a bar 48 high starts at 492.
  const int bottom = m_navigator.height() - m_navigator.bottomInset() - margin.bottom();
  m_current->setGeometry(margin.left(), bottom - height, width, height);
}

}  // namespace cashier

#include "moc_message_bar_host.cpp"
