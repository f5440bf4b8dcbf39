#include "cashier/features/settings/presentation/menu_settings.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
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
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/navigator_key.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/confirm_dialog.h"
#include "cashier/features/settings/data/pos_settings_io.h"
#include "cashier/features/settings/presentation/menu_settings_tabs.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_file_dialogs_provider.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/menu_settings_tones.h"
#include "ui_kit/soft_shadow.h"

namespace cashier {

const Provider<MenuSettingsParts> menuSettingsPartsProvider("menuSettingsPartsProvider", [](Ref&) {
  return MenuSettingsParts{};
});

namespace {

using Tones = ui_kit::MenuSettingsTones;
using ui_kit::Icon;

constexpr int kFadeMs = 300;
constexpr int kDockMs = 300;
constexpr qreal kCornerRadius = 20;
constexpr qreal kElevation = 20;
constexpr int kShadowAlpha = 0x50;
constexpr double kMinWidth = 420;
constexpr double kMaxWidth = 980;

// Spoken in Uzbek in every language.
constexpr const char* kBarrierLabel = "Settings";
constexpr const char* kTitle = "Menyu Sozlamalari";
constexpr const char* kMoveLeft = "Chapga ko'chirish";
constexpr const char* kMoveRight = "O'ngga ko'chirish";
constexpr const char* kImportTip = "Import";
constexpr const char* kExportTip = "Eksport";
constexpr const char* kReset = "Standart";
constexpr const char* kImportTitle = "Sozlamalarni import qilish";
constexpr const char* kImportQuestion =
    "Joriy sozlamalar fayldagi qiymatlar bilan almashtiriladi. Davom etamizmi?";
constexpr const char* kImportCancel = "Bekor qilish";
constexpr const char* kImportConfirm = "Ha, import qilish";
constexpr const char* kImported = "Sozlamalar muvaffaqiyatli import qilindi";
constexpr const char* kBadFile = "Fayl yaroqsiz: ";
constexpr const char* kImportFailed = "Import xatosi: ";
constexpr const char* kSaved = "Saqlandi: ";
constexpr const char* kExportFailed = "Eksport xatosi: ";
// A file may change whether waiters take payments; only an administrator may.
constexpr const char* kApprovalTitle = "Administrator ruxsati";
constexpr const char* kApprovalMessage =
    "Fayl ofitsiantlarning to'lov qabul qilishini o'zgartiradi. Bu sozlamani "
    "administrator tasdiqlashi kerak.";

QString uz(const char* text) {
  return QString::fromUtf8(text);
}

QFont fontOf(const QWidget* widget, int pixelSize, int weight) {
  QFont font = widget->font();
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Weight(weight));
  return font;
}

// A flat header button: an icon, or a text, in one colour.
class HeaderButton : public QAbstractButton {
 public:
  HeaderButton(std::optional<Icon> icon, const QString& text, QColor color)
      : m_icon(icon), m_color(std::move(color)) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
  }

  void setIcon(Icon icon) {
    m_icon = icon;
    update();
  }
  [[nodiscard]] std::optional<Icon> icon() const { return m_icon; }

  [[nodiscard]] QSize sizeHint() const override {
    if (m_icon) return QSize(32, 36);
    return QSize(QFontMetrics(fontOf(this, 13, 700)).horizontalAdvance(text()) + 14, 36);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
      QColor hover = m_color;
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
    m_column->addStretch(1);
    setWidget(list);
    // On the sheet's own white (the scroll area fills what it is given).
    list->setAutoFillBackground(false);
  }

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
      m_column->insertWidget(m_column->count() - 1, view);
      m_rows.push_back(view);
      m_keys.push_back(keyOf(row));
      m_kinds.push_back(row.index());
    }
  }

 private:
  QVBoxLayout* m_column;
  std::vector<MenuRowView*> m_rows;
  std::vector<QString> m_keys;
  std::vector<size_t> m_kinds;
};

// The raised white sheet; the two corners toward the window's middle round.
class Sheet : public QWidget {
 public:
  Sheet() { setObjectName(QStringLiteral("menu-settings-sheet")); }

  bool dockedLeft = false;

  [[nodiscard]] QPainterPath shape() const {
    const QRectF box(rect());
    const qreal r = std::min({kCornerRadius, box.width() / 2, box.height() / 2});
    QPainterPath path;
    if (dockedLeft) {
      path.moveTo(box.left(), box.top());
      path.lineTo(box.right() - r, box.top());
      path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
      path.lineTo(box.right(), box.bottom() - r);
      path.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
      path.lineTo(box.left(), box.bottom());
    } else {
      path.moveTo(box.right(), box.top());
      path.lineTo(box.left() + r, box.top());
      path.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 90, 90);
      path.lineTo(box.left(), box.bottom() - r);
      path.arcTo(QRectF(box.left(), box.bottom() - 2 * r, 2 * r, 2 * r), 180, 90);
      path.lineTo(box.right(), box.bottom());
    }
    path.closeSubpath();
    return path;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(shape(), Tones::surface());
  }
};

// The panel: fills the navigator, the dim showing through around its sheet.
class SettingsPanel : public QWidget {
 public:
  explicit SettingsPanel(Consumer& consumer)
      : m_consumer(consumer), m_parts(consumer.read(menuSettingsPartsProvider)) {
    setObjectName(QStringLiteral("menu-settings"));
    m_sheet = new Sheet;
    m_sheet->setParent(this);
    auto* column = new QVBoxLayout(m_sheet);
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
    for (int i = 0; i < int(menuTabTitles().size()); ++i) m_pages->addWidget(new TabPage(i));
    column->addWidget(m_pages, 1);
    m_dock = new QVariantAnimation(this);
    m_dock->setDuration(kDockMs);
    m_dock->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_dock, &QVariantAnimation::valueChanged, this, [this](const QVariant& at) {
      m_dockAt = at.toDouble();
      placeSheet();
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
    rebuild();
    QWidget::showEvent(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    placeSheet();
    QWidget::resizeEvent(event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ui_kit::paintSoftShadow(p, m_sheet->shape().translated(m_sheet->pos()), kElevation,
                            kElevation / 4, kShadowAlpha);
  }

  // Only a tap begun and ended on the dim closes: a release that a child
  // left unhandled comes here too.
  void mousePressEvent(QMouseEvent* event) override {
    m_pressedOutside = !m_sheet->geometry().contains(event->position().toPoint());
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const bool outside = !m_sheet->geometry().contains(event->position().toPoint());
    if (std::exchange(m_pressedOutside, false) && outside) close();
  }

 private:
  [[nodiscard]] double windowWidth() const {
    const PosSettingsScope* scope = PosSettingsScope::nearest(this);
    if (scope != nullptr && scope->windowSize()) return scope->windowSize()->width();
    return window()->width();
  }

  [[nodiscard]] PosSettings stored() const {
    PosSettingsScope* scope = PosSettingsScope::nearest(this);
    if (scope == nullptr || scope->state().stored() == nullptr) return {};
    return *scope->state().stored();
  }

  [[nodiscard]] int sheetWidth() const {
    const double limit = std::clamp(0.65 * windowWidth(), kMinWidth, kMaxWidth);
    return int(std::lround(std::clamp(m_dialogWidth * m_globalScale, kMinWidth, limit)));
  }

  void placeSheet() {
    const int w = std::min(sheetWidth(), width());
    const int x = int(std::lround((width() - w) * (1 - m_dockAt)));
    const QRect placed(x, 0, w, height());
    if (placed == m_sheet->geometry()) return;
    m_sheet->setGeometry(placed);
    update();
  }

  void rebuild() {
    if (PosSettingsScope::nearest(this) == nullptr) return;
    const PosSettings published = ps(this);
    m_dialogWidth = published.dialogWidth;
    m_globalScale = published.globalScale;
    const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
    const MenuTabInputs in{
        .ps = published,
        .windowWidth = windowWidth(),
        .notDesktop = formFactorOf(this) != PosFormFactor::desktop,
        .l10n = l10n,
        .parts = m_parts,
        .write = [this](std::function<void(PosSettings&)> edit, PosSettings::Resets resets) {
          updateSettings(this, [edit = std::move(edit), resets](const PosSettings& old) {
            return old.copyWith(edit, resets);
          });
        }};
    for (int i = 0; i < m_pages->count(); ++i) {
      static_cast<TabPage*>(m_pages->widget(i))->showContent(buildMenuTab(i, in));
    }
    placeSheet();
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
      spawn(importSettings());
    })->setToolTip(uz(kImportTip));
    button("export", Icon::download, {}, Tones::muted(), [this] {
      spawn(exportSettings());
    })->setToolTip(uz(kExportTip));
    button("reset", std::nullopt, uz(kReset), Tones::danger(), [this] { reset(); });
    button("close", Icon::close, {}, Tones::muted(), [this] { close(); });
    return bar;
  }

  QWidget* tabStrip() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("menu-settings-tabs"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
      tab->setChosen(i == 0);
      connect(tab, &QAbstractButton::clicked, this, [this, i] { chooseTab(i); });
      row->addWidget(tab);
      m_tabs.push_back(tab);
    }
    row->addStretch(1);
    scroll->setWidget(strip);
    strip->setAutoFillBackground(false);
    // Eight names are wider than the panel: a swipe or the wheel moves them.
    QScroller::grabGesture(scroll->viewport(), QScroller::TouchGesture);
    scroll->viewport()->installEventFilter(this);
    m_tabScroll = scroll;
    return scroll;
  }

  void chooseTab(int index) {
    m_pages->setCurrentIndex(index);
    for (int i = 0; i < int(m_tabs.size()); ++i) m_tabs[size_t(i)]->setChosen(i == index);
    m_tabScroll->ensureWidgetVisible(m_tabs[size_t(index)], 24, 0);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_tabScroll->viewport() && event->type() == QEvent::Wheel) {
      const QPoint turn = static_cast<QWheelEvent*>(event)->angleDelta();
      QScrollBar* bar = m_tabScroll->horizontalScrollBar();
      bar->setValue(bar->value() - (turn.x() != 0 ? turn.x() : turn.y()) / 2);
      return true;
    }
    return QWidget::eventFilter(watched, event);
  }

  void toggleSide() {
    m_left = !m_left;
    m_sheet->dockedLeft = m_left;
    m_sheet->update();
    m_dockButton->setIcon(m_left ? Icon::chevronRight : Icon::chevronLeft);
    m_dockButton->setToolTip(uz(m_left ? kMoveRight : kMoveLeft));
    m_dock->stop();
    m_dock->setStartValue(m_dockAt);
    m_dock->setEndValue(m_left ? 1.0 : 0.0);
    m_dock->start();
  }

  void close() {
    Route* route = Route::of(this);
    if (route == nullptr || route->navigator() == nullptr) return;
    if (route->isCurrent()) {
      route->navigator()->pop();
    } else {
      route->navigator()->removeRoute(route);
    }
  }

  // The default record in every key, without asking.
  void reset() {
    updateSettings(this, [](const PosSettings&) { return PosSettings(); });
  }

  void notify(const QString& text, const QColor& color) {
    MessageBarHost* bars = MessageBarHost::of(this);
    if (bars == nullptr) return;
    MessageBar bar;
    bar.text = text;
    bar.duration = std::chrono::seconds(4);
    bar.background = color;
    bar.margin = snackBarMarginAboveVersionPill(this);
    bars->show(std::move(bar));
  }

  [[nodiscard]] PosSettingsIo settingsIo() {
    const std::shared_ptr<TimerFactory> timers = m_consumer.read(timerFactoryProvider);
    return PosSettingsIo(m_consumer.read(settingsFileDialogsProvider)(window()), timers->clock());
  }

  // Whether the till's own payment flag may become `wanted`: a change of it
  // waits for an administrator.
  QCoro::Task<bool> paymentFlagAllowed(bool wanted) {
    if (wanted == stored().waiterCanAcceptPayment) co_return true;
    if (!m_parts.approveByManager) co_return false;
    auto approval = m_parts.approveByManager(this, m_consumer.container(), uz(kApprovalMessage),
                                             uz(kApprovalTitle));
    co_return co_await std::move(approval);
  }

  QCoro::Task<> importSettings() {
    const LifetimeGuard shown = screenGuard(this);
    const ConfirmDialogTexts question{uz(kImportTitle), uz(kImportQuestion), uz(kImportCancel),
                                      uz(kImportConfirm)};
    auto asking = showConfirmDialog(this, question);
    const std::optional<bool> yes = co_await std::move(asking);
    if (!shown || yes != true) co_return;
    PosSettingsIo io = settingsIo();
    std::optional<PosSettings> imported;
    QString failure;
    try {
      auto reading = io.importFromFile();
      imported = co_await std::move(reading);
    } catch (const SettingsFileFormatError& e) {
      failure = uz(kBadFile) + QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
      failure = uz(kImportFailed) + QString::fromUtf8(e.what());
    }
    if (!shown) co_return;
    if (!failure.isEmpty()) {
      notify(failure, Tones::danger());
      co_return;
    }
    if (!imported) co_return;
    auto asked = paymentFlagAllowed(imported->waiterCanAcceptPayment);
    const bool flagAllowed = co_await std::move(asked);
    if (!shown) co_return;
    PosSettings record = *imported;
    // Without an approver everything else is taken; the flag stays as stored.
    if (!flagAllowed) record.waiterCanAcceptPayment = stored().waiterCanAcceptPayment;
    updateSettings(this, [record](const PosSettings&) { return record; });
    notify(uz(kImported), Tones::accent());
  }

  // The stored record, not the published one: the published scale already
  // holds the user's scale and the window's fit, which would be applied twice
  // on the till that imports it.
  QCoro::Task<> exportSettings() {
    const LifetimeGuard shown = screenGuard(this);
    PosSettingsIo io = settingsIo();
    std::optional<QString> path;
    QString failure;
    try {
      auto writing = io.exportToFile(stored());
      path = co_await std::move(writing);
    } catch (const std::exception& e) {
      failure = uz(kExportFailed) + QString::fromUtf8(e.what());
    }
    if (!shown) co_return;
    if (!failure.isEmpty()) {
      notify(failure, Tones::danger());
    } else if (path) {
      notify(uz(kSaved) + *path, Tones::accent());
    }
  }

  Consumer& m_consumer;
  MenuSettingsParts m_parts;
  Sheet* m_sheet = nullptr;
  HeaderButton* m_dockButton = nullptr;
  QStackedWidget* m_pages = nullptr;
  std::vector<TabButton*> m_tabs;
  QScrollArea* m_tabScroll = nullptr;
  QVariantAnimation* m_dock = nullptr;
  bool m_left = false;
  bool m_pressedOutside = false;
  // 0 docked right, 1 docked left.
  double m_dockAt = 0;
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
  spawn(showDialog(host, panel, std::move(options)));
}

}  // namespace cashier
