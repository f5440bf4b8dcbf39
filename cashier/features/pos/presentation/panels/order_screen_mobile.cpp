/*
 * Lays out the mobile order screen either as two pages, menu and cart, with a switch above them,
 * or as two panes side by side. The same menu, cart and footer widgets are moved between the two
 * arrangements, and arrange() picks one from usesLandscapePanes. A tap on the switch or a drag in
 * the Pager drives the MobilePageController, whose moved signal places the pages and whose settled
 * signal lets OrderScreenMobile tell its owner. The owner holds the page: it answers through
 * setInputs, which moves the highlight and, at rest, the pages.
 */
#include "cashier/features/pos/presentation/panels/order_screen_mobile.h"

#include <QApplication>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/order_screen_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/cart_tones.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

using ui_kit::CartTones;

using namespace orderScreenTexts;

// A pull of this share of the width turns the page.
constexpr double kTurnShare = 0.2;
// Movement before a press becomes a drag of the pages, in pixels.
constexpr int kDragSlop = 12;

// Puts `widget` last into `layout`, out of any layout it stood in.
void moveInto(QLayout* layout, QWidget* widget) {
  // Taking the widget out first also matters when it already stands in this layout: adding it
  // again then puts it at the end.
  if (QWidget* parent = widget->parentWidget()) {
    if (QLayout* old = parent->layout()) old->removeWidget(widget);
  }
  layout->addWidget(widget);
}

// Page 0 is the menu and page 1 the cart. Other numbers go to the nearer end, so -1 becomes 0 and
// 5 becomes 1.
int pageOf(int index) {
  return std::clamp(index, 0, 1);
}

QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

// One half of the switch.
class Segment : public QAbstractButton {
 public:
  Segment(const char* key, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QString::fromLatin1(key));
    setCursor(Qt::PointingHandCursor);
  }
  void setLook(const QString& label, bool selected) {
    setText(label);
    setProperty("selected", selected);
    m_selected = selected;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto tokens = ui_kit::AppColors::of(this);
    // The half not selected paints no background, so the muted surface of the switch shows through
    // it.
    if (m_selected) {
      p.setPen(Qt::NoPen);
      p.setBrush(CartTones::green());
      p.drawRoundedRect(QRectF(rect()), 10, 10);
    }
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(qMax(1, qRound(s(this, 14))));
    p.setFont(bold);
    p.setPen(m_selected ? CartTones::white() : tokens.textSecondary);
    p.drawText(rect(), Qt::AlignCenter,
               QFontMetrics(bold).elidedText(text(), Qt::ElideRight, width() - 8));
  }

 private:
  bool m_selected = false;
};

// The total: one line, its font made smaller until it fits.
class FitLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // A width hint of zero keeps a long total from widening the footer. The layout's stretch gives
  // the label its width, and painting fits the text into it.
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
  QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QFont shown = font();
    int pixels = shown.pixelSize();
    // Shrinks pixel by pixel down to 6, after which the text is elided instead. A font set in
    // points has a pixelSize of -1 and skips the loop, so the font must be set in pixels, as
    // setInputs does.
    while (pixels > 6 && QFontMetrics(shown).horizontalAdvance(text()) > width()) {
      shown.setPixelSize(--pixels);
    }
    p.setFont(shown);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), static_cast<int>(alignment()),
               QFontMetrics(shown).elidedText(text(), Qt::ElideRight, width()));
  }
};

// The dark band under the pages, the same in either theme.
class FooterBand : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), CartTones::footer()); }
};

// A thin rule between the panes.
class Rule : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), ui_kit::AppColors::of(this).border);
  }
};

// The two pages side by side, one width apart, moved by the controller and
// dragged by mouse, touch or pen alike (touch and pen arrive as the mouse).
class Pager : public QWidget {
 public:
  explicit Pager(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("order-screen-pager"));
    setAutoFillBackground(true);
    // The filter sits on the application because presses land on the controls inside the pages,
    // not on the pager. It therefore sees the events of the whole program and must let foreign
    // ones through quickly.
    qApp->installEventFilter(this);
  }
  ~Pager() override { qApp->removeEventFilter(this); }

  void bind(MobilePageController* controller) {
    if (m_controller == controller) return;
    // Without this the former controller would go on moving the pages as well.
    if (m_controller) m_controller->disconnect(this);
    m_controller = controller;
    connect(controller, &MobilePageController::moved, this, [this] { place(); });
    place();
  }
  void setPages(QWidget* menu, QWidget* cart) {
    m_pages[0] = menu;
    m_pages[1] = cart;
    for (QWidget* page : m_pages) {
      page->setParent(this);
      // Giving a widget a new parent hides it, so it has to be shown again.
      page->show();
    }
    place();
  }

 protected:
  void resizeEvent(QResizeEvent*) override { place(); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // While cancelPress sends its own release, that event comes through this filter too.
    // m_cancelling lets it reach the control instead of ending the drag.
    if (m_cancelling || !m_controller || !isVisible()) return false;
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease) {
      return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget))) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF at = mouse->globalPosition();
    if (type == QEvent::MouseButtonPress) {
      if (mouse->button() != Qt::LeftButton) return false;
      // When a control ignores the press, Qt offers it to the parent and this runs again, so
      // m_pressed ends as the last widget inside the pager that was offered it. The press is
      // passed on, since it may still become a plain tap.
      m_pressed = widget;
      m_start = at;
      m_tracking = true;
      m_dragging = false;
      return false;
    }
    if (!m_tracking) return false;
    const double dx = at.x() - m_start.x();
    if (type == QEvent::MouseMove) {
      if (!m_dragging) {
        // A drag needs 12 pixels sideways and more sideways than vertical movement. A move of 15
        // across and 20 down is left to the page, for instance for scrolling.
        if (std::abs(dx) < kDragSlop || std::abs(dx) <= std::abs(at.y() - m_start.y())) {
          return false;
        }
        m_dragging = true;
        cancelPress();
        m_controller->beginDrag();
      }
      // Moving the finger left raises the position: 100 pixels to the left on a width of 400 gives
      // +0.25. The share is measured from the press, not from the last move.
      m_controller->dragBy(width() > 0 ? -dx / width() : 0);
      return true;
    }
    m_tracking = false;
    // Without a drag the release goes on to the control, which makes it a normal click.
    if (!m_dragging) return false;
    m_dragging = false;
    m_controller->dragBy(width() > 0 ? -dx / width() : 0);
    m_controller->endDrag();
    return true;
  }

 private:
  // The control under the finger lets go without being tapped.
  void cancelPress() {
    if (!m_pressed) return;
    m_cancelling = true;
    // A point far outside the control makes a button treat the release as one beside it, so it
    // comes up without a click.
    const QPointF away(-100000, -100000);
    QMouseEvent release(QEvent::MouseButtonRelease, away, away, away, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(m_pressed, &release);
    m_cancelling = false;
  }

  void place() {
    if (!m_controller) return;
    const double at = m_controller->position();
    const int w = width();
    for (int i = 0; i < 2; ++i) {
      // In the pane arrangement the pages belong to other parents, whose layouts place them, so
      // they are left alone here.
      if (!m_pages[i] || m_pages[i]->parentWidget() != this) continue;
      // With a width of 400 and a position of 0.25 the menu stands at -100 and the cart at 300.
      m_pages[i]->setGeometry(qRound((i - at) * w), 0, w, height());
    }
  }

  QPointer<MobilePageController> m_controller;
  QPointer<QWidget> m_pages[2];

  QPointer<QWidget> m_pressed;
  QPointF m_start;
  bool m_tracking = false;
  bool m_dragging = false;
  bool m_cancelling = false;
};

}  // namespace

// --- The controller -----------------------------------------------------------

MobilePageController::MobilePageController(QObject* parent)
    : QObject(parent), m_motion(new QVariantAnimation(this)) {
  m_motion->setObjectName(QStringLiteral("order-screen-pager-motion"));
  m_motion->setDuration(kMotionMs);
  m_motion->setEasingCurve(QEasingCurve::OutCubic);
  connect(m_motion, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { setPosition(value.toDouble()); });
  // Finished comes only when the motion runs to its end, not when stop() interrupts it, so a
  // motion cut short reports no settled page. The position is set to the target first, so
  // listeners find it exact.
  connect(m_motion, &QVariantAnimation::finished, this, [this] {
    setPosition(m_target);
    emit settled(m_target);
  });
}

bool MobilePageController::isMoving() const {
  return m_motion->state() == QAbstractAnimation::Running;
}

void MobilePageController::setPosition(double position) {
  position = std::clamp(position, 0.0, 1.0);
  // Stopping here when nothing changed spares the listeners a needless placing, also when a drag
  // pushes on past either end.
  if (position == m_position) return;
  m_position = position;
  emit moved(position);
}

// Ends a motion or drag at once and emits no settled signal, so a page set by the owner is not
// reported back to it.
void MobilePageController::jumpTo(int page) {
  m_motion->stop();
  m_dragging = false;
  m_target = pageOf(page);
  setPosition(m_target);
}

void MobilePageController::animateTo(int page) {
  m_motion->stop();
  m_target = pageOf(page);
  // There is nothing to animate, yet settled is still emitted, so a caller can count on it after
  // an uninterrupted call.
  if (m_position == m_target) {
    emit settled(m_target);
    return;
  }
  m_motion->setStartValue(m_position);
  m_motion->setEndValue(static_cast<double>(m_target));
  m_motion->start();
}

void MobilePageController::beginDrag() {
  m_motion->stop();
  m_dragging = true;
  // The drag starts from where a stopped motion left the pages, so catching them halfway causes no
  // jump.
  m_dragStart = m_position;
}

void MobilePageController::dragBy(double share) {
  if (m_dragging) setPosition(m_dragStart + share);
}

void MobilePageController::endDrag() {
  if (!m_dragging) return;
  m_dragging = false;
  const double pulled = m_position - m_dragStart;
  // Without a long enough pull the page nearest to the start wins. From 0, a pull of 0.15 goes
  // back to 0 and one of 0.25 goes up to 1; from 1, a pull to 0.7 goes down to 0.
  int page = static_cast<int>(std::lround(m_dragStart));
  if (pulled > kTurnShare) page = static_cast<int>(std::ceil(m_position));
  if (pulled < -kTurnShare) page = static_cast<int>(std::floor(m_position));
  animateTo(page);
}

// --- The switch -----------------------------------------------------------------

MenuZakazSwitch::MenuZakazSwitch(const AppLocalizations& l10n, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("order-screen-menu-zakaz-switch"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(3, 3, 3, 3);
  row->setSpacing(3);
  m_menu = new Segment("order-screen-tab-menu", this);
  m_cart = new Segment("order-screen-tab-cart", this);
  row->addWidget(m_menu, 1);
  row->addWidget(m_cart, 1);
  for (int i = 0; i < 2; ++i) {
    connect(i == 0 ? m_menu : m_cart, &QAbstractButton::clicked, this, [this, i] {
      // The callback is copied before the call, because it may lead to setInputs, which replaces
      // m_inputs while the call is still running.
      if (auto changed = m_inputs.onChanged) changed(i);
    });
  }
  setInputs(l10n, {});
}

int MenuZakazSwitch::touchTarget(const QWidget* context) {
  // The scale can enlarge the target but not shrink it: 35 from s() still gives 44, while 66 stays
  // 66.
  return qRound(std::max(44.0, s(context, 44)));
}

void MenuZakazSwitch::setInputs(const AppLocalizations& l10n, Inputs inputs) {
  m_inputs = std::move(inputs);
  const int shown = pageOf(m_inputs.index);
  static_cast<Segment*>(m_menu)->setLook(l10n.text(kMenu), shown == 0);
  static_cast<Segment*>(m_cart)->setLook(l10n.text(kOrder), shown == 1);
  const int height = touchTarget(this);
  m_menu->setFixedHeight(height);
  m_cart->setFixedHeight(height);
}

void MenuZakazSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ui_kit::AppColors::of(this).surfaceMuted);
  p.drawRoundedRect(QRectF(rect()), 12, 12);
}

// --- The screen -----------------------------------------------------------------

OrderScreenMobile::OrderScreenMobile(QWidget* header, QWidget* menu, QWidget* cart, QWidget* parent)
    : QWidget(parent),
      m_header(header),
      m_menu(menu),
      m_cart(cart),
      m_ownController(new MobilePageController(this)) {
  setObjectName(QStringLiteral("OrderScreenMobile"));
  static const AppLocalizationsEn english;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header->setParent(this);
  column->addWidget(header);

  auto* switchBox = new QWidget(this);
  switchBox->setObjectName(QStringLiteral("order-screen-switch-box"));
  auto* switchRow = new QHBoxLayout(switchBox);
  m_switch = new MenuZakazSwitch(english, switchBox);
  switchRow->addWidget(m_switch);
  column->addWidget(switchBox);

  m_pager = new Pager(this);
  column->addWidget(m_pager, 1);

  m_panes = new QWidget(this);
  m_panes->setObjectName(QStringLiteral("order-screen-panes"));
  m_panes->setAutoFillBackground(true);
  auto* panesRow = new QHBoxLayout(m_panes);
  panesRow->setContentsMargins(0, 0, 0, 0);
  panesRow->setSpacing(0);
  m_menuPane = new QWidget(m_panes);
  m_menuPane->setObjectName(QStringLiteral("order-screen-menu-pane"));
  auto* menuBox = new QVBoxLayout(m_menuPane);
  menuBox->setContentsMargins(0, 0, 0, 0);
  auto* rule = new Rule(m_panes);
  rule->setObjectName(QStringLiteral("order-screen-pane-rule"));
  rule->setFixedWidth(1);
  m_cartPane = new QWidget(m_panes);
  m_cartPane->setObjectName(QStringLiteral("order-screen-cart-pane"));
  auto* cartBox = new QVBoxLayout(m_cartPane);
  cartBox->setContentsMargins(0, 0, 0, 0);
  cartBox->setSpacing(0);
  // The stretch factors split what the rule leaves: of 1001 pixels, 600 go to the menu and 400 to
  // the cart.
  panesRow->addWidget(m_menuPane, 3);
  panesRow->addWidget(rule);
  panesRow->addWidget(m_cartPane, 2);
  column->addWidget(m_panes, 1);

  m_footer = new FooterBand(this);
  m_footer->setObjectName(QStringLiteral("order-screen-footer"));
  auto* footerColumn = new QVBoxLayout(m_footer);
  auto* totalRow = new QHBoxLayout();
  m_totalLabel = new QLabel(m_footer);
  m_totalLabel->setObjectName(QStringLiteral("order-screen-total-label"));
  m_total = new FitLabel(m_footer);
  m_total->setObjectName(QStringLiteral("order-screen-total"));
  m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (QLabel* label : {m_totalLabel, m_total}) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     label == m_total ? CartTones::white() : CartTones::footerMuted());
    label->setPalette(palette);
  }
  totalRow->addWidget(m_totalLabel);
  totalRow->addWidget(m_total, 1);
  footerColumn->addLayout(totalRow);
  auto* buttonRow = new QHBoxLayout();
  m_primary = new ui_kit::PosButton({}, m_footer);
  m_primary->setObjectName(QStringLiteral("order-screen-save"));
  m_secondary = new ui_kit::PosButton({}, m_footer);
  m_secondary->setObjectName(QStringLiteral("order-screen-pay"));
  buttonRow->addWidget(m_primary, 1);
  buttonRow->addWidget(m_secondary, 1);
  footerColumn->addLayout(buttonRow);
  column->addWidget(m_footer);

  m_switch->setInputs(english, {.index = 0, .onChanged = [this](int page) { onSegment(page); }});
  // This must come last, since setInputs and the arrange() it calls use the widgets made above.
  setInputs({});
}

MobilePageController* OrderScreenMobile::pageController() const {
  return m_inputs.pageController ? m_inputs.pageController : m_ownController;
}

int OrderScreenMobile::shownPage() const {
  // During a motion the page being headed for counts, otherwise the nearer one: at rest or in a
  // drag, 0.4 gives 0 and 0.5 gives 1.
  const MobilePageController* controller = pageController();
  return controller->isMoving() ? controller->target()
                                : static_cast<int>(std::lround(controller->position()));
}

void OrderScreenMobile::bindController() {
  MobilePageController* controller = pageController();
  // Connecting the same controller twice would call onSettled twice for one turn.
  if (m_bound == controller) return;
  if (m_bound) m_bound->disconnect(this);
  m_bound = controller;
  connect(controller, &MobilePageController::settled, this, &OrderScreenMobile::onSettled);
  static_cast<Pager*>(m_pager)->bind(controller);
}

void OrderScreenMobile::onSegment(int page) {
  // The page shown stays; the terminal's rebuild moves the highlight later.
  if (page == pageOf(m_inputs.page) || m_panesShown) return;
  // The owner is not told yet. It hears of the page through onSettled once the motion has ended.
  pageController()->animateTo(page);
}

void OrderScreenMobile::onSettled(int page) {
  // A short drag that springs back settles on the page the owner already holds and is not
  // reported.
  if (m_panesShown || page == pageOf(m_inputs.page)) return;
  if (auto changed = m_inputs.onPageChanged) changed(page);
}

void OrderScreenMobile::setInputs(Inputs inputs) {
  m_inputs = std::move(inputs);
  static const AppLocalizationsEn english;
  const AppLocalizations& l10n = m_inputs.l10n ? *m_inputs.l10n : english;
  bindController();
  const double k = s(this, 1);
  const int page = pageOf(m_inputs.page);
  MobilePageController* controller = pageController();
  // New inputs during a drag or motion leave the pages alone. At rest they follow the owner's
  // page, so an owner that keeps the old number after a turn sends them back with its next inputs.
  if (!controller->isMoving() && !controller->isDragging()) controller->jumpTo(page);
  m_switch->setInputs(l10n, {.index = page, .onChanged = [this](int to) { onSegment(to); }});
  if (auto* box = m_switch->parentWidget()) {
    box->layout()->setContentsMargins(qRound(12 * k), qRound(8 * k), qRound(12 * k), qRound(8 * k));
  }

  QFont small = font();
  small.setPixelSize(qMax(1, qRound(12 * k)));
  m_totalLabel->setFont(small);
  m_totalLabel->setText(m_inputs.totalLabel);
  QFont large = font();
  large.setPixelSize(qMax(1, qRound(22 * k)));
  large.setBold(true);
  m_total->setFont(large);
  m_total->setText(m_inputs.totalText);
  m_footer->layout()->setContentsMargins(qRound(12 * k), qRound(10 * k), qRound(12 * k),
                                         qRound(8 * k));
  static_cast<QBoxLayout*>(m_footer->layout())->setSpacing(qRound(8 * k));

  const int height = MenuZakazSwitch::touchTarget(this);
  const QColor white = CartTones::white();
  // Without its action a button stays, drawn faint with its label.
  m_primary->setOptions({.label = m_inputs.primaryLabel,
                         .onPressed = m_inputs.onPrimary,
                         .icon = ui_kit::Icon::download,
                         .color = withAlpha(white, 0.12),
                         .foregroundColor = white,
                         .disabledColor = withAlpha(white, 0.05),
                         .disabledForegroundColor = withAlpha(white, 0.45),
                         .height = static_cast<qreal>(height),
                         .fontSize = 15 * k});
  // An empty label hides this button and leaves the row to the other one, which has no such rule.
  m_primary->setVisible(!m_inputs.primaryLabel.isEmpty());
  m_secondary->setOptions({.label = m_inputs.secondaryLabel,
                           .onPressed = m_inputs.onSecondary,
                           .icon = ui_kit::Icon::payments,
                           .color = CartTones::green(),
                           .disabledColor = withAlpha(CartTones::green(), 0.35),
                           .disabledForegroundColor = withAlpha(white, 0.45),
                           .height = static_cast<qreal>(height),
                           .fontSize = 15 * k});
  arrange();
}

bool OrderScreenMobile::event(QEvent* event) {
  // The window turned or was resized: the arrangement may change with it.
  if (event->type() == PosSettingsChangeEvent::type()) arrange();
  return QWidget::event(event);
}

void OrderScreenMobile::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void OrderScreenMobile::arrange() {
  const bool panes = usesLandscapePanes(this);
  // Resizes and new inputs come here often, but widgets are moved only when the arrangement
  // changes. m_arranged lets the first call through, when m_panesShown does not yet describe
  // anything built.
  if (m_arranged && panes == m_panesShown) return;
  m_arranged = true;
  m_panesShown = panes;
  if (panes) {
    buildPanes();
  } else {
    buildStacked();
  }
}

void OrderScreenMobile::buildStacked() {
  m_panes->hide();
  m_switch->parentWidget()->show();
  static_cast<Pager*>(m_pager)->setPages(m_menu, m_cart);
  m_pager->show();
  // The footer may come from the cart pane. Adding it again puts it below the pager in the outer
  // column.
  moveInto(layout(), m_footer);
  // Back from the panes: the page the terminal holds.
  pageController()->jumpTo(pageOf(m_inputs.page));
}

void OrderScreenMobile::buildPanes() {
  m_switch->parentWidget()->hide();
  // A hidden pager also ignores mouse events in its filter, so the panes cannot be dragged.
  m_pager->hide();
  moveInto(m_menuPane->layout(), m_menu);
  moveInto(m_cartPane->layout(), m_cart);
  // The stretch belongs to the layout's entry for the cart, which is new after every move, so it
  // is set again once the cart is in. It gives the cart the spare height above the footer.
  static_cast<QVBoxLayout*>(m_cartPane->layout())->setStretchFactor(m_cart, 1);
  moveInto(m_cartPane->layout(), m_footer);
  m_menu->show();
  m_cart->show();
  m_panes->show();
}

}  // namespace cashier

#include "moc_order_screen_mobile.cpp"
