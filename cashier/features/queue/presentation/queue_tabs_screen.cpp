/*
 * Builds the queue screen once, in the constructor, and from then on restyles it in place: bar,
 * tabs and pages are made up front, and _render() pushes texts, counts, colours and sizes into the
 * bar and its tabs. _render() runs from the consumer's callback, after a tab change, and when
 * event() sees new settings, new colours or a show. One tab index serves m_tabs, the pages of
 * m_views and, below kAllTab, kBoards, so their orders have to agree. The widgets local to this
 * file hold only their look and paint themselves from it.
 */
#include "cashier/features/queue/presentation/queue_tabs_screen.h"

#include <algorithm>
#include <utility>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/features/orders_overview/presentation/orders_overview_screen.h"
#include "cashier/features/pos/providers/queue_board_provider.h"
#include "cashier/features/queue/presentation/display_launcher_sheet.h"
#include "cashier/features/queue/presentation/queue_board_view.h"
#include "cashier/features/queue/presentation/queue_settings_sheet.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/queue/queue_tabs_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/icons.h"
#include "ui_kit/queue_tones.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace {

using core::QueueKind;

// Index of the orders list, one past the last entry of kBoards: a lower index may be used to look
// up a board, this one may not.
constexpr int kAllTab = 3;
// This order fixes the order of the pages in m_views. The icons in _appBar() and the labels in
// _render() follow it by hand, so a change here has to be made there too.
constexpr std::array<QueueKind, 3> kBoards{QueueKind::dineIn, QueueKind::takeaway,
                                           QueueKind::delivery};

// Gives the tail of a tab's object name, as in "queue-tab-dineIn", so a changed string also
// changes the key by which the tab is found. Delivery leaves the switch and takes the last return,
// which gives every path a value.
const char* kindName(QueueKind kind) {
  switch (kind) {
    case QueueKind::takeaway:
      return "takeaway";
    case QueueKind::dineIn:
      return "dineIn";
    case QueueKind::delivery:
      break;
  }
  return "delivery";
}

QColor withAlpha(QColor color, double a) {
  color.setAlphaF(a);
  return color;
}

// An icon of the app bar, drawn in the bar's ink.
class BarIcon : public QAbstractButton {
 public:
  BarIcon(ui_kit::Icon icon, double size, QWidget* parent)
      : QAbstractButton(parent), m_icon(icon), m_size(size) {
    setCursor(Qt::PointingHandCursor);
    setGlyph(icon);
    // The square is the glyph plus padding that grows with it: 20 pixels at size 26, so 46 a side,
    // and 30 at size 39, so 69.
    const int side = qRound(size + 20 * size / 26);
    setFixedSize(side, side);
  }
  void setGlyph(ui_kit::Icon icon) {
    m_icon = icon;
    // What a test or an accessibility tool reads of the drawn glyph.
    setProperty("glyph", ui_kit::iconLigature(icon));
    update();
  }
  void setLook(QColor ink, double size) {
    m_ink = std::move(ink);
    // The side is worked out again only for a new size, while the repaint below is asked for
    // either way, since the ink may have changed alone.
    if (size != m_size) {
      m_size = size;
      const int side = qRound(size + 20 * size / 26);
      setFixedSize(side, side);
    }
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A press wins over hovering: a fifth of the ink while held, a tenth under the pointer, no
    // disc otherwise.
    if (isDown() || underMouse()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(withAlpha(m_ink, isDown() ? 0.2 : 0.1));
      painter.drawEllipse(QRectF(rect()));
    }
    ui_kit::paintIcon(painter, QRectF(rect()), m_icon, m_ink, m_size);
  }
  // The hover disc exists only in paintEvent(), so entering and leaving have to ask for a repaint
  // themselves.
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

 private:
  ui_kit::Icon m_icon;
  double m_size;
  QColor m_ink = ui_kit::QueueTones::onAccent();
};

// A tab of the band: icon and one line, shrunk to fit; the selected one on
// a filled indicator in its accent.
class QueueTab : public QAbstractButton {
 public:
  QueueTab(ui_kit::Icon icon, QWidget* parent) : QAbstractButton(parent), m_icon(icon) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  void setLook(QColor accent, QColor ink, double fontSize, double scale) {
    m_accent = std::move(accent);
    m_ink = std::move(ink);
    m_fontSize = fontSize;
    m_scale = scale;
    update();
  }
  // Only the width is a wish here; the height handed back is the one _render() has already fixed.
  [[nodiscard]] QSize sizeHint() const override { return {qRound(120 * m_scale), height()}; }
  [[nodiscard]] QSize minimumSizeHint() const override { return {qRound(48 * m_scale), height()}; }
  [[nodiscard]] const QColor& accent() const { return m_accent; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box =
        QRectF(rect()).adjusted(2 * m_scale, 2 * m_scale, -2 * m_scale, -2 * m_scale);
    if (isChecked()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(m_accent);
      const double radius = 12 * m_scale;
      painter.drawRoundedRect(box, radius, radius);
    }
    const QColor ink = isChecked() ? m_ink : withAlpha(m_ink, 0.78);
    QFont font = this->font();
    font.setWeight(isChecked() ? QFont::ExtraBold : QFont::DemiBold);
    const double icon = 22 * m_scale;
    const double gap = 8 * m_scale;
    // Eight scaled pixels stay free at each end of the box: at scale 1 a tab 200 wide has a box of
    // 196 and room for 180.
    const double room = box.width() - 16 * m_scale;
    // Shrink the line until icon, gap and text fit the tab.
    double pixels = std::max(1.0, m_fontSize);
    // The floor of 1 above matters, because Qt accepts only pixel sizes above zero.
    font.setPixelSize(qRound(pixels));
    // The font gets the rounded size, so not every half step shows: from 17, 16.5 still rounds to
    // 17 and 16 is the first real change. The loop ends at 6, and a line still too long then is
    // elided when drawn.
    while (pixels > 6 && icon + gap + QFontMetricsF(font).horizontalAdvance(text()) > room) {
      pixels -= 0.5;
      font.setPixelSize(qRound(pixels));
    }
    // Capped at what icon and gap leave over, so the three can be centred as one group: with a
    // room of 180 at scale 1 the text gets at most 150.
    const double textWidth =
        std::min(QFontMetricsF(font).horizontalAdvance(text()), std::max(0.0, room - icon - gap));
    const double start = box.left() + (box.width() - icon - gap - textWidth) / 2;
    ui_kit::paintIcon(painter, QRectF(start, (height() - icon) / 2, icon, icon), m_icon, ink, icon);
    painter.setPen(ink);
    painter.setFont(font);
    // The extra pixel gives rounding some slack, so a line that just fits is not elided.
    const QRectF line(start + icon + gap, 0, textWidth + 1, height());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, line.width()));
  }

 private:
  ui_kit::Icon m_icon;
  QColor m_accent;
  QColor m_ink = ui_kit::QueueTones::onAccent();
  double m_fontSize = 17;
  double m_scale = 1;
};

// The strip behind the tabs: the bar's ink laid thinly, with curved corners.
class TabBand : public QWidget {
 public:
  explicit TabBand(QWidget* parent) : QWidget(parent) {}
  void setLook(QColor ink, double radius) {
    m_ink = std::move(ink);
    m_radius = radius;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(m_ink, 0.12));
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
  }

 private:
  QColor m_ink = ui_kit::QueueTones::onAccent();
  double m_radius = 14;
};

// The app bar's ground.
class Bar : public QWidget {
 public:
  explicit Bar(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The colour is looked up at each paint, so _render() has no ground to hand over, only the ink
    // of what lies on it.
    painter.fillRect(rect(), ui_kit::AppColors::of(this).header);
  }
};

// Dine-in leaves the switch and takes the last return, which gives every path a colour.
QColor accentOfKind(QueueKind kind) {
  switch (kind) {
    case QueueKind::delivery:
      return ui_kit::QueueTones::delivery();
    case QueueKind::takeaway:
      return ui_kit::QueueTones::takeaway();
    case QueueKind::dineIn:
      break;
  }
  return ui_kit::QueueTones::dineIn();
}

}  // namespace

// The order of the steps counts: bar and tabs first, then the pages, and the consumer's callback
// last, because _render() writes to the bar's widgets without checking them for null.
QueueTabsScreen::QueueTabsScreen(Consumer& consumer, core::User user, core::Shift shift,
                                 std::function<void()> onBack, OnOpenPayment onOpenPayment,
                                 QWidget* parent)
    : QWidget(parent),
      m_consumer(consumer),
      m_user(std::move(user)),
      m_shift(std::move(shift)),
      m_onBack(std::move(onBack)),
      m_onOpenPayment(std::move(onOpenPayment)) {
  setObjectName(QStringLiteral("QueueTabsScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _appBar();
  column->addWidget(m_bar);

  m_views = new QStackedWidget(this);
  // The boards are made together and kept, so a tab change swaps the visible page instead of
  // building one. Adding them in the order of kBoards gives each page the index of its tab.
  for (const QueueKind kind : kBoards) {
    m_views->addWidget(
        makeConsumerWidget<QueueBoardView>(m_consumer.container(), kind, m_user, m_shift, m_views));
  }
  // The list alone, of every order, opening only payments.
  OrdersOverviewScreenOptions all;
  all.user = m_user;
  all.shift = m_shift;
  all.scope = OrdersScope::all;
  all.initialTab = OrdersInitialTab::standard;
  // The wrapper is set even when m_onOpenPayment is empty, and checks for that at each call.
  all.onOpenPayment = [this](const core::Order& order) {
    if (m_onOpenPayment) m_onOpenPayment(order);
  };
  all.embedded = true;
  auto* orders =
      makeConsumerWidget<OrdersOverviewScreen>(m_consumer.container(), std::move(all), m_views);
  orders->setObjectName(QStringLiteral("queue-all-orders"));
  // Added after the three boards, so the list lands on index kAllTab.
  m_views->addWidget(orders);
  column->addWidget(m_views, 1);

  // The counts and texts that _render() uses are watched here, while _render() itself calls
  // read(), since it also runs outside this callback, from event() and _onTabChanged().
  m_consumer.render([this] {
    for (const QueueKind kind : kBoards) m_consumer.watch(queueCountProvider(kind));
    m_consumer.watch(appLocalizationsProvider);
    _render();
  });
}

QueueTabsScreen::~QueueTabsScreen() = default;

// Makes and wires the bar's widgets but leaves texts, tooltips, inks and scaled sizes to
// _render(). The layout margins and spacings are set here alone, in plain pixels.
void QueueTabsScreen::_appBar() {
  m_bar = new Bar(this);
  m_bar->setObjectName(QStringLiteral("queue-app-bar"));
  auto* column = new QVBoxLayout(m_bar);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* top = new QHBoxLayout;
  top->setContentsMargins(4, 4, 8, 4);
  top->setSpacing(4);
  // The 26 is the glyph size at scale 1; _render() replaces it with 26 * k.
  const auto icon = [this](ui_kit::Icon which, const char* key) {
    auto* button = new BarIcon(which, 26, m_bar);
    button->setObjectName(QLatin1String(key));
    return button;
  };
  auto* back = icon(ui_kit::Icon::arrowBack, "queue-back");
  m_back = back;
  connect(back, &QAbstractButton::clicked, this, [this] {
    if (m_onBack) m_onBack();
  });
  top->addWidget(back);
  m_title = new QLabel(m_bar);
  m_title->setObjectName(QStringLiteral("queue-title"));
  top->addWidget(m_title, 1);
  auto* audio = icon(ui_kit::Icon::volumeUp, "toggle-queue-audio");
  m_audio = audio;
  connect(audio, &QAbstractButton::clicked, this, [this] {
    // Only the setting: the shell tells the announcer of the change.
    const bool enabled = ps(this).queueAudioEnabled;
    // `enabled` is taken before the update, so what gets stored is the opposite of the value at
    // the press; every other setting comes from `now`.
    updateSettings(this, [enabled](const PosSettings& now) {
      return now.copyWith([enabled](PosSettings& c) { c.queueAudioEnabled = !enabled; });
    });
  });
  top->addWidget(audio);
  auto* look = icon(ui_kit::Icon::tune, "open-queue-settings");
  m_lookButton = look;
  // The task lasts until the sheet closes, so it is handed to spawn() and the click handler
  // returns at once.
  connect(look, &QAbstractButton::clicked, this, [this] { spawn(showQueueSettingsSheet(this)); });
  top->addWidget(look);
  auto* board = icon(ui_kit::Icon::tv, "open-display-board");
  m_boardButton = board;
  connect(board, &QAbstractButton::clicked, this,
          [this] { spawn(showDisplayLauncherSheet(this, m_consumer.container())); });
  top->addWidget(board);
  column->addLayout(top);

  m_band = new TabBand(m_bar);
  m_band->setObjectName(QStringLiteral("queue-tab-band"));
  auto* tabs = new QHBoxLayout(m_band);
  tabs->setContentsMargins(6, 6, 6, 6);
  tabs->setSpacing(4);
  const std::array<ui_kit::Icon, 4> icons{ui_kit::Icon::restaurant, ui_kit::Icon::shoppingBag,
                                          ui_kit::Icon::deliveryDining, ui_kit::Icon::receiptLong};
  for (int i = 0; i < 4; ++i) {
    auto* tab = new QueueTab(icons[static_cast<size_t>(i)], m_band);
    // The list has no entry in kBoards, so its index is singled out before the lookup: 0 gives
    // "queue-tab-dineIn", 3 gives "queue-tab-all".
    tab->setObjectName(i == kAllTab ? QStringLiteral("queue-tab-all")
                                    : QStringLiteral("queue-tab-") +
                                          QLatin1String(kindName(kBoards[static_cast<size_t>(i)])));
    connect(tab, &QAbstractButton::clicked, this, [this, i] { setCurrentTab(i); });
    tabs->addWidget(tab, 1);
    m_tabs[static_cast<size_t>(i)] = tab;
  }
  auto* bandRow = new QHBoxLayout;
  bandRow->setContentsMargins(12, 0, 12, 12);
  bandRow->addWidget(m_band);
  column->addLayout(bandRow);
}

void QueueTabsScreen::setCurrentTab(int index) {
  // An index out of range is pulled to the nearest tab: -1 gives the dine-in board, 9 the orders
  // list.
  index = std::clamp(index, 0, kAllTab);
  if (index == m_current) return;
  m_current = index;
  _onTabChanged();
}

// Expects m_current to hold the new index already, as both the visible page and the checked tab
// are taken from it.
void QueueTabsScreen::_onTabChanged() {
  m_views->setCurrentIndex(m_current);
  _render();
}

// Does not clamp as setCurrentTab() does: QStackedWidget returns null for an index without a page.
QWidget* QueueTabsScreen::tabContent(int index) const {
  return m_views->widget(index);
}

QColor QueueTabsScreen::_selectedAccent() const {
  // The orders list has no tone of its own and borrows the dine-in one; returning here also keeps
  // its index out of kBoards.
  if (m_current >= kAllTab) return ui_kit::QueueTones::dineIn();
  return accentOfKind(kBoards[static_cast<size_t>(m_current)]);
}

// Settings and colours arrive as events, not through the consumer, so they need this second way
// into _render(). The base class handles the event first and its answer is passed on unchanged.
bool QueueTabsScreen::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == PosSettingsChangeEvent::type() ||
      event->type() == ui_kit::AppColorsScope::changeEventType() || event->type() == QEvent::Show) {
    _render();
  }
  return handled;
}

void QueueTabsScreen::_render() {
  const AppLocalizations* l10n = m_consumer.read(appLocalizationsProvider);
  // Without texts the whole pass is skipped, sizes and colours included, so the widgets keep what
  // they had until a later pass.
  if (l10n == nullptr) return;
  const PosSettings& settings = ps(this);
  const double k = s(this, 1);
  const auto tokens = ui_kit::AppColors::of(this);
  const QColor ink = tokens.onHeader;

  QFont title = m_title->font();
  title.setPixelSize(qRound(20 * k));
  title.setWeight(QFont::Bold);
  m_title->setFont(title);
  QPalette palette = m_title->palette();
  palette.setColor(QPalette::WindowText, ink);
  m_title->setPalette(palette);
  m_title->setText(l10n->text(queueTabsTexts::kTitle));

  for (QAbstractButton* button : {m_back, m_audio, m_lookButton, m_boardButton}) {
    // The members have the base type because BarIcon is local to this file. The cast holds as long
    // as _appBar() fills all four with a BarIcon; the same goes for the band and the tabs below.
    static_cast<BarIcon*>(button)->setLook(ink, 26 * k);
  }
  const bool enabled = settings.queueAudioEnabled;
  static_cast<BarIcon*>(m_audio)->setGlyph(enabled ? ui_kit::Icon::volumeUp
                                                   : ui_kit::Icon::volumeOff);
  m_audio->setToolTip(l10n->text(enabled ? queueTabsTexts::kAudioOn : queueTabsTexts::kAudioOff));
  m_lookButton->setToolTip(l10n->text(queueTabsTexts::kLook));
  m_boardButton->setToolTip(l10n->text(queueTabsTexts::kBoard));

  // Stays at 1 or more even for a stored height of zero or less; a stored 40 at scale 1.5 gives
  // 60.
  const int tabHeight = std::max(1, qRound(settings.queueTabHeight * k));
  // The 12 matches the band layout's margins of 6 above and 6 below the tabs: at scale 1, tabs 56
  // high get a band of 68.
  m_band->setFixedHeight(tabHeight + qRound(12 * k));
  static_cast<TabBand*>(m_band)->setLook(ink, 14 * k);
  const std::array<const LocalizedText*, 4> labels{
      &queueTabsTexts::kDineIn, &queueTabsTexts::kTakeaway, &queueTabsTexts::kDelivery,
      &queueTabsTexts::kAll};
  // All four tabs receive the selected tab's accent, but only a checked tab paints it.
  const QColor accent = _selectedAccent();
  for (int i = 0; i < 4; ++i) {
    auto* tab = static_cast<QueueTab*>(m_tabs[static_cast<size_t>(i)]);
    QString label = l10n->text(*labels[static_cast<size_t>(i)]);
    if (i < kAllTab) {
      const int64_t count = m_consumer.read(queueCountProvider(kBoards[static_cast<size_t>(i)]));
      // An empty board shows its bare name, and a count of 3 appends " · 3". The orders list is
      // left out, as it has no count to read.
      if (count > 0) label += QStringLiteral(" · ") + QString::number(count);
    }
    tab->setText(label);
    tab->setFixedHeight(tabHeight);
    tab->setChecked(i == m_current);
    tab->setLook(accent, ink, settings.queueTabFontSize * k, k);
  }
}

}  // namespace cashier
