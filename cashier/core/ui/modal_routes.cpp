#include "cashier/core/ui/modal_routes.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <vector>

#include "cashier/core/ui/frame_pacer.h"
#include "cashier/core/ui/navigator.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/veil.h"

namespace cashier {

namespace {

// Dialogs keep this far from the navigator's edges.
constexpr int kDialogInsetX = 40;
constexpr int kDialogInsetY = 24;

QSize preferredSize(const QWidget& widget) {
  return widget.sizeHint().expandedTo(widget.minimumSize()).boundedTo(widget.maximumSize());
}

// Where `widget` and what it holds paint every pixel opaque, in its own
// coordinates, by the rule the window's paint trusts: a widget that fills its
// background with an opaque brush or says it paints every pixel.
QRegion opaqueGround(const QWidget& widget) {
  if (widget.graphicsEffect() != nullptr || widget.testAttribute(Qt::WA_TranslucentBackground) ||
      !widget.mask().isEmpty()) {
    return {};
  }
  const QBrush& ground = widget.palette().brush(widget.backgroundRole());
  if (widget.testAttribute(Qt::WA_OpaquePaintEvent) ||
      (widget.autoFillBackground() && ground.style() != Qt::NoBrush && ground.isOpaque())) {
    return QRegion(widget.rect());
  }
  QRegion held;
  for (QObject* child : widget.children()) {
    auto* inner = qobject_cast<QWidget*>(child);
    if (inner == nullptr || inner->isHidden() || inner->isWindow()) continue;
    held += opaqueGround(*inner).translated(inner->pos());
  }
  return held & widget.rect();
}

// The dimmed backdrop of a modal route, holding its panel. A tap on the
// backdrop itself (outside the panel) may close the route.
//
// Pictured, it shows what it covers from a dimmed picture, so that a change
// inside the panel repaints the panel alone rather than every screen below it
// through the see-through dim, and what changes below stays unpainted. The
// picture is taken by the window's first paint after the backdrop is shown,
// and again by the paint after the size, the palette or the colours change;
// a grab before it paints the dim live. What the panel's opaque inside hides
// is left out, and pictured once it moves off.
//
// Fading in, the dim is painted live at the fade's opacity and the panel,
// unless it has a graphics effect of its own, goes through an opacity effect
// until the fade ends.
class ModalBarrier : public QWidget {
 public:
  ModalBarrier(bool dismissible, bool pictured, std::function<int()> opaqueInset,
               std::function<void()> dismiss, QWidget* parent)
      : QWidget(parent),
        m_dismissible(dismissible),
        m_pictured(pictured),
        m_opaqueInset(std::move(opaqueInset)),
        m_dismiss(std::move(dismiss)) {
    setObjectName(QStringLiteral("modal-barrier"));
  }

  // The look the route's options ask for.
  void style(const DialogOptions& options) {
    m_color = options.barrierColor;
    setAccessibleName(options.barrierLabel);
    fadeIn(options.fadeInMs);
  }

  QPointer<QWidget> panel;

  void setPanel(QWidget* content) {
    panel = content;
    content->installEventFilter(this);
  }

  // Once kept, it goes with its keeper, unless a route shows it then.
  void keepWith(QObject* keeper) {
    connect(keeper, &QObject::destroyed, this, [this] {
      if (isHidden()) delete this;
    });
  }

  // Shown again by another route, as a new backdrop would be.
  void reuse(bool dismissible, bool pictured, std::function<int()> opaqueInset,
             std::function<void()> dismiss) {
    m_dismissible = dismissible;
    m_pictured = pictured;
    m_opaqueInset = std::move(opaqueInset);
    m_dismiss = std::move(dismiss);
    m_pressedOutside = false;
    dropPicture();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    if (m_covered.isNull() || m_fade != nullptr) {
      QColor dim = dimColor();
      dim.setAlphaF(dim.alphaF() * m_opacity);
      p.fillRect(rect(), dim);
      return;
    }
    const qreal ratio = m_covered.devicePixelRatio();
    // What the picture left out, under the panel's opaque inside, holds no
    // pixels of its own to copy. Copied a rectangle at a time, unclipped, the
    // pixels go across in a plain copy.
    for (const QRect& area : event->region() & m_picturedArea) {
      p.drawPixmap(area, m_covered,
                   QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toRect());
    }
  }

  void resizeEvent(QResizeEvent*) override {
    if (m_covered.isNull()) return;
    dropPicture();
    schedulePicture();
  }

  void showEvent(QShowEvent*) override { schedulePicture(); }

  // Hidden, kept for a later dialog, it holds no window-sized picture: a new
  // one is taken when it shows again.
  void hideEvent(QHideEvent*) override { dropPicture(); }

  bool event(QEvent* event) override {
    // A panel whose size hint changed asks its parent; the navigator places it.
    if (event->type() == QEvent::LayoutRequest && parentWidget() != nullptr) {
      QCoreApplication::postEvent(parentWidget(), new QEvent(QEvent::LayoutRequest));
    }
    // The screens below take a new look in the same turn, in any order: they
    // are pictured again once they all have.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
         event->type() == ui_kit::AppColorsScope::changeEventType()) &&
        !m_covered.isNull()) {
      schedulePicture();
    }
    return QWidget::event(event);
  }

  void mousePressEvent(QMouseEvent* event) override { m_pressedOutside = outside(event); }

  void mouseReleaseEvent(QMouseEvent* event) override {
    const bool tapped = m_pressedOutside && outside(event);
    m_pressedOutside = false;
    if (tapped && m_dismissible) m_dismiss();
  }

 private:
  bool outside(const QMouseEvent* event) const {
    return panel.isNull() || !panel->geometry().contains(event->position().toPoint());
  }

  // Taken by the window's next update that paints, just before it paints,
  // rather than paint the screens below under a live dim and once more for
  // the picture. A dialog closed before the next frame takes none. A frame
  // pacer sees the window's updates first and lets through only those that
  // paint.
  void schedulePicture() {
    if (!m_pictured || m_queued) return;
    m_queued = true;
    m_updated = window();
    m_updated->installEventFilter(this);
    if (FramePacer* pacer = FramePacer::of(m_updated)) pacer->filterFirst();
  }

  void takeScheduledPicture() {
    if (!m_queued) return;
    m_queued = false;
    if (m_updated != nullptr) m_updated->removeEventFilter(this);
    pictureCovered();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest && watched == m_updated) takeScheduledPicture();
    // A panel that moved or shrank uncovers what the picture left out.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize ||
         event->type() == QEvent::Hide) &&
        watched == panel && !m_covered.isNull() &&
        !(QRegion(rect()) - m_picturedArea - hiddenByPanel()).isEmpty()) {
      schedulePicture();
    }
    return QWidget::eventFilter(watched, event);
  }

  // What the panel's opaque inside hides, in this backdrop's coordinates.
  QRegion hiddenByPanel() const {
    if (!m_opaqueInset || panel.isNull() || panel->isHidden()) return {};
    const int inset = m_opaqueInset();
    if (inset < 0) return {};
    return QRegion(panel->geometry().adjusted(inset, inset, -inset, -inset));
  }

  // The navigator's own background and the routes' screens below this one,
  // in their order, dimmed. Without a navigator with a solid background the dim
  // stays painted over whatever shows through.
  void pictureCovered() {
    QWidget* navigator = parentWidget();
    if (!isVisible() || navigator == nullptr || width() <= 0 || height() <= 0 ||
        !navigator->palette().window().isOpaque()) {
      dropPicture();
      return;
    }
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    // Only what can show around and through the panel is painted.
    const QRegion shown = QRegion(rect()) - hiddenByPanel();
    // A part's bounding corner is where it lands; `at` is the widget's origin here.
    const auto renderPart = [&](QWidget* widget, QPoint at, const QRegion& area,
                                QWidget::RenderFlags flags) {
      const QRegion part = area.translated(-at) & widget->rect();
      if (!part.isEmpty())
        widget->render(&picture, part.boundingRect().topLeft() + at, part, flags);
    };
    std::vector<QWidget*> screens;
    for (QObject* child : navigator->children()) {
      if (child == this) break;
      auto* screen = qobject_cast<QWidget*>(child);
      if (screen == nullptr || screen->isHidden() || screen->isWindow() ||
          !screen->property(Route::kHostProperty).isValid()) {
        continue;
      }
      screens.push_back(screen);
    }
    // What a screen's opaque grounds cover is not painted below it: the
    // window's own paint leaves it out the same way.
    std::vector<QRegion> coveredAbove(screens.size());
    QRegion covered;
    for (size_t i = screens.size(); i-- > 0;) {
      coveredAbove[i] = covered;
      covered += opaqueGround(*screens[i]).translated(screens[i]->pos() - pos());
    }
    renderPart(navigator, -pos(), shown - covered, QWidget::DrawWindowBackground);
    for (size_t i = 0; i < screens.size(); ++i) {
      renderPart(screens[i], screens[i]->pos() - pos(), shown - coveredAbove[i],
                 QWidget::DrawChildren);
    }
    QPainter dim(&picture);
    ui_kit::paintVeil(dim, shown, dimColor());
    dim.end();
    m_picturedArea = shown;
    m_covered = std::move(picture);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    update();
  }

  void dropPicture() {
    m_covered = QPixmap();
    m_picturedArea = QRegion();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
  }

  [[nodiscard]] QColor dimColor() { return m_color.value_or(ui_kit::AppColors::of(this).scrim); }

  void fadeIn(int durationMs) {
    endFade();
    if (durationMs <= 0) return;
    if (!panel.isNull() && panel->graphicsEffect() == nullptr) {
      m_panelFade = new QGraphicsOpacityEffect;
      m_panelFade->setOpacity(0);
      panel->setGraphicsEffect(m_panelFade);
    }
    m_fade = new QVariantAnimation(this);
    m_fade->setObjectName(QStringLiteral("dialog-fade-in"));
    m_fade->setDuration(durationMs);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_opacity = 0;
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      m_opacity = v.toReal();
      if (m_panelFade) m_panelFade->setOpacity(m_opacity);
      update();
    });
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
      m_fade->deleteLater();
      m_fade = nullptr;
      endFade();
      update();
    });
    m_fade->start();
  }

  // Fully shown, the panel paints without the fade's effect.
  void endFade() {
    delete m_fade;
    m_fade = nullptr;
    m_opacity = 1;
    if (m_panelFade && !panel.isNull() && panel->graphicsEffect() == m_panelFade) {
      panel->setGraphicsEffect(nullptr);
    }
  }

  bool m_dismissible;
  bool m_pictured;
  std::function<int()> m_opaqueInset;
  std::function<void()> m_dismiss;
  bool m_pressedOutside = false;
  QPixmap m_covered;
  QRegion m_picturedArea;
  bool m_queued = false;
  QPointer<QWidget> m_updated;
  std::optional<QColor> m_color;
  qreal m_opacity = 1;
  QVariantAnimation* m_fade = nullptr;
  QPointer<QGraphicsOpacityEffect> m_panelFade;
};

class PageRoute final : public Route {
 public:
  PageRoute(QWidget* content, QString name) : Route(Kind::page, content, std::move(name)) {}

 protected:
  QWidget* buildHost(Navigator&) override { return content(); }
  void layoutHost(QWidget& host, const QRect& area, int) override { host.setGeometry(area); }
};

class DialogRoute final : public Route {
 public:
  DialogRoute(QWidget* content, DialogOptions options)
      : Route(Kind::dialog, content, options.name),
        m_options(std::move(options)),
        m_keeper(m_options.keeper) {}

 protected:
  QWidget* buildHost(Navigator& navigator) override {
    // A kept backdrop shows its panel again where both stayed, styled.
    if (auto* kept = dynamic_cast<ModalBarrier*>(content()->parentWidget());
        kept != nullptr && kept->parentWidget() == &navigator && kept->isHidden()) {
      kept->reuse(m_options.barrierDismissible, m_options.pictureBelow, m_options.opaqueInset,
                  [this] { dismiss(); });
      kept->style(m_options);
      return kept;
    }
    // Made inside the navigator, so that the panel moves under its styles
    // once rather than through a window of its own and back.
    auto* barrier = new ModalBarrier(
        m_options.barrierDismissible, m_options.pictureBelow, m_options.opaqueInset,
        [this] { dismiss(); }, &navigator);
    content()->setParent(barrier);
    barrier->setPanel(content());
    barrier->style(m_options);
    if (m_keeper != nullptr) barrier->keepWith(m_keeper);
    return barrier;
  }

  [[nodiscard]] bool keepsHost() const override { return !m_keeper.isNull(); }

  void layoutHost(QWidget& host, const QRect& area, int bottomInset) override {
    host.setGeometry(area);
    QWidget* panel = content();
    if (panel == nullptr) return;
    if (m_options.placement == DialogPlacement::rightEdge) {
      const int width = qBound(0, preferredSize(*panel).width(), area.width());
      panel->setGeometry(area.width() - width, 0, width, area.height());
      return;
    }
    const QMargins margins =
        m_options.margins ? m_options.margins(area.size())
                          : QMargins(kDialogInsetX, kDialogInsetY, kDialogInsetX, kDialogInsetY);
    const auto inset = [&margins](const QRect& r) { return r.marginsRemoved(margins); };
    const QRect whole = inset(area);
    const QRect above =
        inset(QRect(area.topLeft(), QSize(area.width(), qMax(0, area.height() - bottomInset))));
    // The inset (the on-screen keyboard) lifts the dialog but never squeezes
    // it: a keypad inside keeps its keys, and what does not fit above the
    // inset goes under it.
    const QSize size = preferredSize(*panel).boundedTo(whole.size().expandedTo(QSize(0, 0)));
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(above.center());
    if (placed.top() < whole.top()) placed.moveTop(whole.top());
    panel->setGeometry(placed);
  }

 private:
  DialogOptions m_options;
  QPointer<QObject> m_keeper;
};

// The sheet's panel; it follows a drag downwards and closes the sheet when
// let go past half its height.
class SheetPanel : public QWidget {
 public:
  SheetPanel(QWidget* content, bool enableDrag, std::function<void()> relayout,
             std::function<void()> dismiss, QWidget* parent)
      : QWidget(parent),
        m_enableDrag(enableDrag),
        m_relayout(std::move(relayout)),
        m_dismiss(std::move(dismiss)) {
    setObjectName(QStringLiteral("modal-sheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
  }

  [[nodiscard]] int dragOffset() const { return m_offset; }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (!m_enableDrag) return QWidget::mousePressEvent(event);
    m_dragging = true;
    m_start = event->globalPosition().y();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!m_dragging) return QWidget::mouseMoveEvent(event);
    m_offset = qMax(0, qRound(event->globalPosition().y() - m_start));
    m_relayout();
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!m_dragging) return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    if (m_offset > height() / 2) {
      m_dismiss();
      return;
    }
    m_offset = 0;
    m_relayout();
  }

 private:
  bool m_enableDrag;
  std::function<void()> m_relayout;
  std::function<void()> m_dismiss;
  bool m_dragging = false;
  qreal m_start = 0;
  int m_offset = 0;
};

class SheetRoute final : public Route {
 public:
  SheetRoute(QWidget* content, SheetOptions options)
      : Route(Kind::sheet, content, options.name), m_options(std::move(options)) {}

 protected:
  QWidget* buildHost(Navigator& navigator) override {
    auto* barrier = new ModalBarrier(
        m_options.isDismissible, /*pictured=*/false, /*opaqueInset=*/{}, [this] { dismiss(); },
        &navigator);
    m_panel = new SheetPanel(
        content(), m_options.enableDrag,
        [this, nav = &navigator, barrier] {
          layoutHost(*barrier, nav->rect(), nav->bottomInset());
        },
        [this] { dismiss(); }, barrier);
    barrier->panel = m_panel;
    return barrier;
  }

  void layoutHost(QWidget& host, const QRect& area, int bottomInset) override {
    host.setGeometry(area);
    if (m_panel.isNull()) return;
    const int width = area.width();
    const int wanted = m_panel->hasHeightForWidth() ? m_panel->heightForWidth(width)
                                                    : preferredSize(*m_panel).height();
    const int height = qBound(0, wanted, qMax(0, area.height() - bottomInset));
    m_panel->setGeometry(0, area.height() - bottomInset - height + m_panel->dragOffset(), width,
                         height);
  }

 private:
  SheetOptions m_options;
  QPointer<SheetPanel> m_panel;
};

QCoro::Task<RouteResult> openOn(QWidget* context, std::unique_ptr<Route> route) {
  Navigator* navigator = Navigator::of(context);
  if (navigator == nullptr) {
    delete route->content();
    co_return std::nullopt;
  }
  co_return co_await navigator->push(std::move(route));
}

}  // namespace

std::unique_ptr<Route> pageRoute(QWidget* content, QString name) {
  return std::make_unique<PageRoute>(content, std::move(name));
}

std::unique_ptr<Route> dialogRoute(QWidget* content, DialogOptions options) {
  return std::make_unique<DialogRoute>(content, std::move(options));
}

std::unique_ptr<Route> sheetRoute(QWidget* content, SheetOptions options) {
  return std::make_unique<SheetRoute>(content, std::move(options));
}

QCoro::Task<RouteResult> showDialog(QWidget* context, QWidget* content, DialogOptions options) {
  return openOn(context, dialogRoute(content, std::move(options)));
}

QCoro::Task<RouteResult> showModalBottomSheet(QWidget* context, QWidget* content,
                                              SheetOptions options) {
  return openOn(context, sheetRoute(content, std::move(options)));
}

}  // namespace cashier
