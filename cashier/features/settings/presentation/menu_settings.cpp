/*
 * Builds the side panel that edits the settings record and opens it as a dialog. The panel keeps
 * no edits of its own: a row's change goes through the write callback to updateSettings(), and a
 * settings change event makes rebuild() read the published record, refill the tab pages and place
 * the sheet again. A page keeps its row widgets while their keys and kinds match. The dock
 * animation drives one number, m_dockAt, from which followDock() works out where the sheet lies.
 */
#include "cashier/features/settings/presentation/menu_settings.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/navigator_key.h"
#include "cashier/core/widgets/side_panel_frame.h"
#include "cashier/features/settings/presentation/menu_settings_tabs.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/presentation/settings_panel_actions.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/settings/menu_settings_texts.h"
#include "cashier/l10n/settings/settings_file_texts.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/menu_settings_tones.h"

namespace cashier {

// The default leaves the functions empty, so a caller has to test one before calling it, as
// paymentFlagAllowed() does.
const Provider<MenuSettingsParts> menuSettingsPartsProvider("menuSettingsPartsProvider", [](Ref&) {
  return MenuSettingsParts{};
});

namespace {

using Tones = ui_kit::MenuSettingsTones;
using namespace menuSettingsTexts;
using settingsFileTexts::kExportTip;
using settingsFileTexts::kImportTip;
using settingsFileTexts::kReset;
using ui_kit::Icon;

constexpr int kFadeMs = 300;
constexpr int kDockMs = 300;
constexpr qreal kCornerRadius = 20;
constexpr qreal kElevation = 20;
constexpr int kShadowAlpha = 0x50;
// Both limits serve sheetWidth(); followDock() still goes below the lower one when the panel
// itself is narrower.
constexpr double kMinWidth = 420;
constexpr double kMaxWidth = 980;

QString uz(const char* text) {
  return QString::fromUtf8(text);
}

// Starts from the widget's own font, so the family is kept and only size and weight differ.
QFont fontOf(const QWidget* widget, int pixelSize, int weight) {
  QFont font = widget->font();
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Weight(weight));
  return font;
}

// A flat header button: an icon, or a text, in one colour.
class HeaderButton : public QAbstractButton {
 public:
  // An icon wins over the text: while one is set, neither sizeHint() nor paintEvent() looks at the
  // text.
  HeaderButton(std::optional<Icon> icon, const QString& text, QColor color)
      : m_icon(icon), m_color(std::move(color)) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the button when the pointer enters or leaves; the tint in paintEvent()
    // depends on that.
    setAttribute(Qt::WA_Hover);
  }

  void setIcon(Icon icon) {
    m_icon = icon;
    update();
  }
  [[nodiscard]] std::optional<Icon> icon() const { return m_icon; }

  [[nodiscard]] QSize sizeHint() const override {
    if (m_icon) return QSize(32, 36);
    // Measured in the font that paintEvent() draws with, plus 7 pixels on either side of the
    // centred text.
    return QSize(QFontMetrics(fontOf(this, 13, 700)).horizontalAdvance(text()) + 14, 36);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
      QColor hover = m_color;
      // Pressed gives the stronger tint: 0x30 of 0xFF is about 19 percent, 0x18 about 9.
      hover.setAlpha(isDown() ? 0x30 : 0x18);
      p.setPen(Qt::NoPen);
      p.setBrush(hover);
      p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    if (m_icon) {
      ui_kit::paintIcon(p, QRectF(rect()), *m_icon, m_color, 20);
      return;
    }
    p.setFont(fontOf(this, 13, 700));
    p.setPen(m_color);
    p.drawText(rect(), Qt::AlignCenter, text());
  }

 private:
  std::optional<Icon> m_icon;
  QColor m_color;
};

// One tab of the strip: its name, green and underlined while chosen.
class TabButton : public QAbstractButton {
 public:
  explicit TabButton(const QString& text) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
  }
  // Knows nothing of the other tabs; chooseTab() calls it on all of them, so that one stays
  // chosen.
  void setChosen(bool chosen) {
    m_chosen = chosen;
    update();
  }
  [[nodiscard]] bool chosen() const { return m_chosen; }
  [[nodiscard]] QSize sizeHint() const override {
    return QSize(QFontMetrics(fontOf(this, 13, 600)).horizontalAdvance(text()) + 28, 40);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor tone = m_chosen ? Tones::accent() : Tones::muted();
    p.setFont(fontOf(this, 13, 600));
    p.setPen(tone);
    // The 3 pixels of the underline are kept free on an unchosen tab too, so the name does not
    // jump when it is chosen.
    p.drawText(rect().adjusted(0, 0, 0, -3), Qt::AlignCenter, text());
    if (m_chosen) p.fillRect(QRect(0, height() - 3, width(), 3), tone);
  }

 private:
  bool m_chosen = false;
};

// A tab page: its rows under a scroll, given the tab's next rows in place
// while they are the same rows, built again when they are not.
class TabPage : public QScrollArea {
 public:
  explicit TabPage(int index) {
    setObjectName(QStringLiteral("menu-settings-page-%1").arg(index));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    m_column = new QVBoxLayout(list);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(4);
    // The stretch has to stay the last item: it holds the rows at the top of a tall page, and
    // showContent() inserts in front of it.
    m_column->addStretch(1);
    setWidget(list);
    // On the sheet's own white (the scroll area fills what it is given).
    list->setAutoFillBackground(false);
  }

  // Compares the number of rows, then key and variant kind place by place. Only a full match
  // reuses the views, so a slider under the finger survives the change it causes. The same keys in
  // another order count as different, and the whole page is built again.
  void showContent(const TabContent& content) {
    bool same = content.rows.size() == m_rows.size();
    for (size_t i = 0; same && i < m_rows.size(); ++i) {
      same = keyOf(content.rows[i]) == m_keys[i] && content.rows[i].index() == m_kinds[i];
    }
    if (same) {
      for (size_t i = 0; i < m_rows.size(); ++i) m_rows[i]->apply(content.rows[i]);
      return;
    }
    for (MenuRowView* row : m_rows) delete row;
    m_rows.clear();
    m_keys.clear();
    m_kinds.clear();
    for (const MenuRow& row : content.rows) {
      MenuRowView* view = makeRowView(row);
      // The index count() - 1 is the stretch's place: with two rows in, count() is 3 and the next
      // row goes in at 2, behind them.
      m_column->insertWidget(m_column->count() - 1, view);
      m_rows.push_back(view);
      m_keys.push_back(keyOf(row));
      m_kinds.push_back(row.index());
    }
  }

 private:
  QVBoxLayout* m_column;
  // These three lists run in parallel: entry i of each belongs to the same row. showContent()
  // alone fills and clears them.
  std::vector<MenuRowView*> m_rows;
  std::vector<QString> m_keys;
  std::vector<size_t> m_kinds;
};

// The panel: fills the navigator, the dim showing through around its sheet.
class SettingsPanel : public SidePanelFrame {
 public:
  // The parts are read once and kept, so an open panel goes on with those it started with.
  explicit SettingsPanel(Consumer& consumer)
      : SidePanelFrame({.cornerRadius = kCornerRadius,
                        .elevation = kElevation,
                        .shadowAlpha = kShadowAlpha,
                        .surface = [](QWidget*) { return Tones::surface(); }}),
        m_consumer(consumer),
        m_parts(consumer.read(menuSettingsPartsProvider)) {
    setObjectName(QStringLiteral("menu-settings"));
    sheet()->setObjectName(QStringLiteral("menu-settings-sheet"));
    auto* column = new QVBoxLayout(sheet());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header());
    column->addWidget(tabStrip());
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette grey = line->palette();
    grey.setColor(QPalette::Window, Tones::track());
    line->setPalette(grey);
    column->addWidget(line);
    m_pages = new QStackedWidget;
    // One page per title, so that page i, tab i and buildMenuTab(i) mean the same tab. The pages
    // start empty. rebuild() casts the stack's widgets to TabPage, so nothing else may be added to
    // it.
    for (int i = 0; i < int(menuTabTitles().size()); ++i) m_pages->addWidget(new TabPage(i));
    column->addWidget(m_pages, 1);
    m_dock = new QVariantAnimation(this);
    m_dock->setDuration(kDockMs);
    m_dock->setEasingCurve(QEasingCurve::OutCubic);
    // The animation moves only the fraction; followDock() turns it into pixels, so a resize in the
    // middle of a slide still places the sheet rightly.
    connect(m_dock, &QVariantAnimation::valueChanged, this, [this](const QVariant& at) {
      m_dockAt = at.toDouble();
      followDock();
    });
  }

  // Wider than any window: the route gives it the whole navigator.
  [[nodiscard]] QSize sizeHint() const override { return QSize(1 << 20, 1 << 20); }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == PosSettingsChangeEvent::type()) rebuild();
    return QWidget::event(event);
  }
  void showEvent(QShowEvent* event) override {
    // rebuild() needs a settings scope around the panel, and in the constructor the panel has no
    // place in the tree yet, so the first fill waits until it is shown.
    rebuild();
    QWidget::showEvent(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    followDock();
    QWidget::resizeEvent(event);
  }

 private:
  // The scaled dialog width, held between 420 and 65 percent of the window, a share that is itself
  // held to 420 to 980. In a window 1000 wide the limit is 650: a width of 500 gives 600 at scale
  // 1.2 and 650 at scale 1.5. As the limit never falls below kMinWidth, the second clamp has valid
  // bounds.
  [[nodiscard]] int sheetWidth() const {
    const double limit = std::clamp(0.65 * settingsWindowWidth(this), kMinWidth, kMaxWidth);
    return int(std::lround(std::clamp(m_dialogWidth * m_globalScale, kMinWidth, limit)));
  }

  // Shares out the free space by m_dockAt: with a panel 1000 wide and a sheet of 600, 0 puts the
  // sheet at x 400, 0.5 at 200 and 1 at 0. In a panel narrower than the sheet the sheet takes the
  // full width, at x 0.
  void followDock() {
    const int w = std::min(sheetWidth(), width());
    const int x = int(std::lround((width() - w) * (1 - m_dockAt)));
    placeSheet(QRect(x, 0, w, height()));
  }

  void rebuild() {
    // Without a scope there is no published record to show, and the rows stay as they are.
    if (PosSettingsScope::nearest(this) == nullptr) return;
    const PosSettings published = ps(this);
    // Kept as members because followDock() also runs from resizes and from the animation, between
    // two rebuilds.
    m_dialogWidth = published.dialogWidth;
    m_globalScale = published.globalScale;
    const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
    const MenuTabInputs in{
        .ps = published,
        .windowWidth = settingsWindowWidth(this),
        .notDesktop = formFactorOf(this) != PosFormFactor::desktop,
        .l10n = l10n,
        .parts = m_parts,
        .write = [this](std::function<void(PosSettings&)> edit, PosSettings::Resets resets) {
          // The edit is applied to the record handed in here, not to `published`, so a row built
          // from an older record does not write that record's other fields back.
          updateSettings(this, [edit = std::move(edit), resets](const PosSettings& old) {
            return old.copyWith(edit, resets);
          });
        }};
    // Hidden pages are filled too, so that chooseTab() has only to switch to them.
    for (int i = 0; i < m_pages->count(); ++i) {
      static_cast<TabPage*>(m_pages->widget(i))->showContent(buildMenuTab(i, in));
    }
    followDock();
  }

  QWidget* header() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 12, 8, 8);
    row->setSpacing(2);
    row->addWidget(new ui_kit::IconView(Icon::tune, 22, Tones::accent()));
    row->addSpacing(6);
    // The narrowest panel may have no room for all of it beside the buttons.
    auto* title = new ui_kit::ElidedLabel(uz(kTitle));
    title->setObjectName(QStringLiteral("menu-settings-title"));
    title->setFont(fontOf(title, 18, 700));
    QPalette dark = title->palette();
    dark.setColor(QPalette::WindowText, Tones::text());
    title->setPalette(dark);
    row->addWidget(title, 1);
    // Hands the button back so that the caller can add a tooltip or, for the dock button, keep the
    // pointer whose icon toggleSide() changes later.
    const auto button = [this, row](const char* name, std::optional<Icon> icon, const QString& text,
                                    QColor color, auto onTap) {
      auto* made = new HeaderButton(icon, text, std::move(color));
      made->setObjectName(QStringLiteral("menu-settings-") + QString::fromUtf8(name));
      connect(made, &QAbstractButton::clicked, this, onTap);
      row->addWidget(made);
      return made;
    };
    m_dockButton = button("dock", Icon::chevronLeft, {}, Tones::muted(), [this] { toggleSide(); });
    m_dockButton->setToolTip(uz(kMoveLeft));
    button("import", Icon::upload, {}, Tones::muted(), [this] {
      spawn(importSettingsFile(this, m_consumer, fileTones(),
                               [this](bool wanted) { return paymentFlagAllowed(wanted); }));
    })->setToolTip(uz(kImportTip));
    button("export", Icon::download, {}, Tones::muted(), [this] {
      spawn(exportSettingsFile(this, m_consumer, fileTones()));
    })->setToolTip(uz(kExportTip));
    button("reset", std::nullopt, uz(kReset), Tones::danger(), [this] { reset(); });
    button("close", Icon::close, {}, Tones::muted(), [this] { closePanel(); });
    return bar;
  }

  QWidget* tabStrip() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("menu-settings-tabs"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hidden, the horizontal bar still holds the scroll position, and eventFilter() moves the
    // strip through it.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(40);
    scroll->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    for (int i = 0; i < int(menuTabTitles().size()); ++i) {
      auto* tab = new TabButton(uz(menuTabTitles()[size_t(i)]));
      tab->setObjectName(QStringLiteral("menu-settings-tab-%1").arg(i));
      // Agrees with the stacked widget, which starts on its first page.
      tab->setChosen(i == 0);
      connect(tab, &QAbstractButton::clicked, this, [this, i] { chooseTab(i); });
      row->addWidget(tab);
      m_tabs.push_back(tab);
    }
    row->addStretch(1);
    scroll->setWidget(strip);
    // QScrollArea::setWidget() turns the widget's background filling on, so this has to come after
    // it.
    strip->setAutoFillBackground(false);
    // Eight names are wider than the panel: a swipe or the wheel moves them.
    QScroller::grabGesture(scroll->viewport(), QScroller::TouchGesture);
    scroll->viewport()->installEventFilter(this);
    // Has to be set before events reach the viewport, as eventFilter() goes through this pointer
    // for whatever it watches.
    m_tabScroll = scroll;
    return scroll;
  }

  // Moves page, underline and scroll position together. A tab half out of sight is scrolled in,
  // with 24 pixels to spare beside it.
  void chooseTab(int index) {
    m_pages->setCurrentIndex(index);
    for (int i = 0; i < int(m_tabs.size()); ++i) m_tabs[size_t(i)]->setChosen(i == index);
    m_tabScroll->ensureWidgetVisible(m_tabs[size_t(index)], 24, 0);
  }

  // Turns the wheel over the strip into sideways scrolling. A sideways turn goes before an upright
  // one, and half of it is taken: a usual notch of 120 moves the strip by 60 pixels. setValue()
  // keeps within the bar's range, and returning true stops the scroll area from handling the same
  // turn again.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_tabScroll->viewport() && event->type() == QEvent::Wheel) {
      const QPoint turn = static_cast<QWheelEvent*>(event)->angleDelta();
      QScrollBar* bar = m_tabScroll->horizontalScrollBar();
      bar->setValue(bar->value() - (turn.x() != 0 ? turn.x() : turn.y()) / 2);
      return true;
    }
    return QWidget::eventFilter(watched, event);
  }

  // The slide starts from where the sheet is now: a second tap at m_dockAt 0.5 turns it round
  // there, without a jump. The arrow and the tooltip tell of the next move, not of the present
  // side.
  void toggleSide() {
    m_left = !m_left;
    sheet()->setDockedLeft(m_left);
    m_dockButton->setIcon(m_left ? Icon::chevronRight : Icon::chevronLeft);
    m_dockButton->setToolTip(uz(m_left ? kMoveRight : kMoveLeft));
    m_dock->stop();
    m_dock->setStartValue(m_dockAt);
    m_dock->setEndValue(m_left ? 1.0 : 0.0);
    m_dock->start();
  }

  // The default record in every key, without asking.
  void reset() {
    updateSettings(this, [](const PosSettings&) { return PosSettings(); });
  }

  static SettingsFileTones fileTones() { return {Tones::accent(), Tones::danger()}; }

  // Whether the till's own payment flag may become `wanted`: a change of it
  // waits for an administrator.
  QCoro::Task<bool> paymentFlagAllowed(bool wanted) {
    // An unchanged flag needs no approval. A changed one is refused when nobody is there to
    // approve it, rather than let through.
    if (wanted == storedPosSettings(this).waiterCanAcceptPayment) co_return true;
    if (!m_parts.approveByManager) co_return false;
    auto approval = m_parts.approveByManager(this, m_consumer.container(), uz(kApprovalMessage),
                                             uz(kApprovalTitle));
    co_return co_await std::move(approval);
  }

  Consumer& m_consumer;
  MenuSettingsParts m_parts;
  HeaderButton* m_dockButton = nullptr;
  QStackedWidget* m_pages = nullptr;
  std::vector<TabButton*> m_tabs;
  QScrollArea* m_tabScroll = nullptr;
  QVariantAnimation* m_dock = nullptr;
  bool m_left = false;
  // 0 docked right, 1 docked left.
  double m_dockAt = 0;
  // Start values for a resize that comes before the first rebuild().
  double m_dialogWidth = PosSettings().dialogWidth;
  double m_globalScale = 1;
};

}  // namespace

void showMenuSettings(QWidget* context, ProviderContainer& container) {
  QWidget* host = cashierNavigatorKey().currentNavigator();
  if (host == nullptr) host = context;
  auto* panel = makeConsumerWidget<SettingsPanel>(container);
  DialogOptions options;
  options.name = QStringLiteral("menuSettings");
  options.barrierColor = Tones::barrier();
  options.fadeInMs = kFadeMs;
  options.placement = DialogPlacement::rightEdge;
  options.barrierLabel = uz(kBarrierLabel);
  // Nothing waits for the dialog's end: the edits were written as they were made, so closing has
  // no result to bring back.
  spawn(showDialog(host, panel, std::move(options)));
}

}  // namespace cashier
