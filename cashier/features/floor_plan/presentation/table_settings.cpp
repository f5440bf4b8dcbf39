#include "cashier/features/floor_plan/presentation/table_settings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringBuilder>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/confirm_dialog.h"
#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/floor_plan/presentation/painted_part.h"
#include "cashier/features/settings/data/pos_settings_io.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_file_dialogs_provider.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/kept_text.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/soft_shadow.h"

namespace cashier {
namespace {

using ui_kit::Icon;

constexpr QRgb kGreen = 0xFF38A169;
constexpr QRgb kRed = 0xFFEF4444;
// Black at 15 %.
constexpr QRgb kBarrier = 0x26000000;
constexpr int kFadeMs = 250;
constexpr qreal kWidth = 570;
constexpr qreal kCornerRadius = 16;
// How far the raised sheet's shadow reaches to its left, and how dark it is.
constexpr qreal kElevation = 16;
constexpr int kShadowAlpha = 0x48;
// The aspect slider's 22 steps of a tenth from 0.3 to 2.5.
constexpr double kAspectLow = 0.3;
constexpr double kAspectHigh = 2.5;
constexpr double kAspectStep = 0.1;
constexpr int kAspectSteps = 22;

// Spoken in Uzbek in every language.
constexpr const char* kBarrierLabel = "TableSettings";
constexpr const char* kTitle = "Stol sozlamalari";
constexpr const char* kImportTip = "Import";
constexpr const char* kExportTip = "Eksport";
constexpr const char* kReset = "Standart";
constexpr const char* kAskGuests = "Mehmon soni so'ralsin";
constexpr const char* kFilterSection = "Bo'lim filtri";
constexpr const char* kPosition = "Joylashuvi";
constexpr const char* kTop = "Tepada";
constexpr const char* kSide = "Yon";
constexpr const char* kCardSection = "Stol kartasi";
constexpr const char* kColumns = "Ustunlar";
constexpr const char* kAuto = "Avto";
constexpr const char* kAspect = "Aspect";
constexpr const char* kColorsSection = "Ranglar";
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

QString uz(const char* text) {
  return QString::fromUtf8(text);
}

QString nameOf(const char* key, const char* piece = nullptr) {
  QString name = QStringLiteral("table-settings-") + QString::fromUtf8(key);
  if (piece != nullptr) name += u'-' + QString::fromUtf8(piece);
  return name;
}

// A slider that takes the value under a tap and follows a drag, drawn as a
// thin track with a round thumb, or as a hue strip whose thumb shows the hue.
class PanelSlider : public QSlider {
 public:
  PanelSlider(int minimum, int maximum, bool hueStrip, qreal scale)
      : QSlider(Qt::Horizontal), m_hueStrip(hueStrip), m_scale(scale) {
    setRange(minimum, maximum);
    setPageStep(1);
    setFixedHeight(qRound(32 * scale));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QSlider::valueChanged, this, [this](int value) {
      if (onMoved) onMoved(value);
    });
  }

  std::function<void(int)> onMoved;

  // The position of the stored value, without calling it a move.
  void showValue(int value) {
    const QSignalBlocker quiet(this);
    setValue(value);
    update();
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return QSlider::mousePressEvent(event);
    setSliderDown(true);
    setValue(valueAt(event->position().x()));
    event->accept();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!isSliderDown()) return QSlider::mouseMoveEvent(event);
    setValue(valueAt(event->position().x()));
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!isSliderDown()) return QSlider::mouseReleaseEvent(event);
    setSliderDown(false);
    event->accept();
  }
  // The wheel scrolls the list it is in, never a setting.
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ui_kit::AppColorTokens tokens = ui_kit::AppColors::of(this);
    const qreal thumb = thumbRadius();
    const qreal mid = height() / 2.0;
    const QRectF track(thumb, mid - 3 * m_scale, std::max<qreal>(0, width() - 2 * thumb),
                       6 * m_scale);
    const qreal x = thumb + track.width() * fraction();
    p.setPen(Qt::NoPen);
    QColor thumbColor = QColor::fromRgba(kGreen);
    if (m_hueStrip) {
      QLinearGradient strip(track.topLeft(), track.topRight());
      for (int i = 0; i <= 6; ++i) strip.setColorAt(i / 6.0, QColor::fromHsvF(i % 6 / 6.0, 1, 1));
      p.setBrush(strip);
      p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
      thumbColor = QColor::fromHsvF(std::fmod(value(), 360) / 360.0, 1, 1);
    } else {
      p.setBrush(tokens.surfaceMuted);
      p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
      p.setBrush(thumbColor);
      p.drawRoundedRect(QRectF(track.left(), track.top(), x - track.left(), track.height()),
                        track.height() / 2, track.height() / 2);
    }
    p.setPen(QPen(tokens.surface, 2 * m_scale));
    p.setBrush(thumbColor);
    p.drawEllipse(QPointF(x, mid), thumb - m_scale, thumb - m_scale);
  }

 private:
  [[nodiscard]] qreal thumbRadius() const { return 10 * m_scale; }
  [[nodiscard]] qreal fraction() const {
    return maximum() == minimum() ? 0 : double(value() - minimum()) / (maximum() - minimum());
  }
  [[nodiscard]] int valueAt(qreal x) const {
    const qreal room = std::max<qreal>(1, width() - 2 * thumbRadius());
    const qreal at = std::clamp((x - thumbRadius()) / room, 0.0, 1.0);
    return minimum() + qRound(at * (maximum() - minimum()));
  }

  bool m_hueStrip;
  qreal m_scale;
};

// An on/off switch.
class PanelSwitch : public QAbstractButton {
 public:
  explicit PanelSwitch(qreal scale) : m_scale(scale) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
  }

  [[nodiscard]] QSize sizeHint() const override {
    return QSize(qRound(44 * m_scale), qRound(26 * m_scale));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ui_kit::AppColorTokens tokens = ui_kit::AppColors::of(this);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? QColor::fromRgba(kGreen) : tokens.borderStrong);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal knob = track.height() / 2 - 3 * m_scale;
    const qreal x =
        isChecked() ? track.right() - track.height() / 2 : track.left() + track.height() / 2;
    p.setBrush(tokens.surface);
    p.drawEllipse(QPointF(x, track.center().y()), knob, knob);
  }

 private:
  qreal m_scale;
};

// A flat button showing an icon or a text in one colour.
class FlatButton : public QAbstractButton {
 public:
  // Without a colour of its own it takes the theme's secondary text colour.
  FlatButton(std::optional<Icon> icon, QString text, std::optional<QColor> color, qreal scale)
      : m_icon(icon), m_color(std::move(color)), m_scale(scale) {
    setText(std::move(text));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
  }

  [[nodiscard]] QSize sizeHint() const override {
    const int side = qRound(40 * m_scale);
    if (m_icon) return QSize(side, side);
    return QSize(qRound(QFontMetricsF(labelFont()).horizontalAdvance(text()) + 24 * m_scale), side);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = m_color.value_or(ui_kit::AppColors::of(this).textSecondary);
    if (underMouse() || isDown()) {
      QColor hover = color;
      hover.setAlpha(isDown() ? 0x30 : 0x18);
      p.setPen(Qt::NoPen);
      p.setBrush(hover);
      p.drawRoundedRect(QRectF(rect()), 8 * m_scale, 8 * m_scale);
    }
    if (m_icon) {
      ui_kit::paintIcon(p, QRectF(rect()), *m_icon, color, 22 * m_scale, m_shaped);
      return;
    }
    p.setFont(labelFont());
    p.setPen(color);
    m_shaped.draw(p, QRectF(rect()), Qt::AlignCenter, text());
  }

 private:
  [[nodiscard]] QFont labelFont() const { return partFont(font(), 15 * m_scale, 700); }

  std::optional<Icon> m_icon;
  std::optional<QColor> m_color;
  qreal m_scale;
  ui_kit::KeptText m_shaped;
};

// A colour's swatch.
class Swatch : public QWidget {
 public:
  explicit Swatch(qreal scale) { setFixedSize(qRound(20 * scale), qRound(20 * scale)); }

  void setColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    update();
  }
  [[nodiscard]] const QColor& color() const { return m_color; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui_kit::AppColors::of(this).borderStrong, 1));
    p.setBrush(m_color);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  }

 private:
  QColor m_color;
};

// The sheet: the panel's surface, its two left corners rounded.
class Sheet : public QWidget {
 public:
  explicit Sheet(qreal scale) : m_scale(scale) {
    setObjectName(QStringLiteral("table-settings-sheet"));
  }

  [[nodiscard]] QPainterPath shape() const {
    const QRectF box(rect());
    const qreal r = std::min({kCornerRadius * m_scale, box.width() / 2, box.height() / 2});
    QPainterPath path;
    path.moveTo(box.right(), box.top());
    path.lineTo(box.left() + r, box.top());
    path.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 90, 90);
    path.lineTo(box.left(), box.bottom() - r);
    path.arcTo(QRectF(box.left(), box.bottom() - 2 * r, 2 * r, 2 * r), 180, 90);
    path.lineTo(box.right(), box.bottom());
    path.closeSubpath();
    return path;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(shape(), ui_kit::AppColors::of(this).surface);
  }

 private:
  qreal m_scale;
};

class TableSettingsPanel : public QWidget {
 public:
  TableSettingsPanel(Consumer& consumer, QWidget* context)
      : m_consumer(consumer), m_scale(s(context, 1)), m_sheet(new Sheet(m_scale)) {
    setObjectName(QString::fromUtf8(kBarrierLabel));
    m_sheet->setParent(this);
    auto* column = new QVBoxLayout(m_sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header());
    column->addWidget(divider());
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("table-settings-list"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    m_list = new QVBoxLayout(list);
    m_list->setContentsMargins(sc(20), sc(8), sc(20), sc(24));
    m_list->setSpacing(sc(4));
    buildRows();
    m_list->addStretch(1);
    scroll->setWidget(list);
    // On the sheet's own white.
    list->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
  }

  [[nodiscard]] QSize sizeHint() const override { return QSize(sc(kElevation + kWidth), sc(720)); }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == PosSettingsChangeEvent::type()) sync();
    return QWidget::event(event);
  }

  void showEvent(QShowEvent* event) override {
    sync();
    QWidget::showEvent(event);
  }

  void resizeEvent(QResizeEvent* event) override {
    const int room = sc(kElevation);
    m_sheet->setGeometry(room, 0, std::max(0, width() - room), height());
    m_shadow = QPixmap();
    QWidget::resizeEvent(event);
  }

  // The sheet's shadow falls on the dim to its left, drawn once per size.
  void paintEvent(QPaintEvent*) override {
    if (m_shadow.size() != size() * devicePixelRatioF()) {
      m_shadow = QPixmap(size() * devicePixelRatioF());
      m_shadow.setDevicePixelRatio(devicePixelRatioF());
      m_shadow.fill(Qt::transparent);
      QPainter shade(&m_shadow);
      shade.setRenderHint(QPainter::Antialiasing);
      ui_kit::paintSoftShadow(shade, m_sheet->shape().translated(m_sheet->pos()),
                              kElevation * m_scale, kElevation * m_scale / 4, kShadowAlpha);
    }
    QPainter(this).drawPixmap(0, 0, m_shadow);
  }

  // The shadow's strip is outside the sheet: a tap there closes as one on
  // the dim does.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!m_sheet->geometry().contains(event->position().toPoint())) close();
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }

 private:
  [[nodiscard]] int sc(qreal n) const { return qRound(n * m_scale); }

  // The record as stored (not fitted to the window), and the window's width.
  [[nodiscard]] PosSettings stored() const {
    PosSettingsScope* scope = PosSettingsScope::nearest(this);
    if (scope == nullptr || scope->state().stored() == nullptr) return {};
    return *scope->state().stored();
  }
  [[nodiscard]] double windowWidth() const {
    const PosSettingsScope* scope = PosSettingsScope::nearest(this);
    if (scope != nullptr && scope->windowSize()) return scope->windowSize()->width();
    return window()->width();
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

  // One change of the stored record, applied and saved at once.
  void change(const std::function<void(PosSettings&)>& edit, PosSettings::Resets resets = {}) {
    updateSettings(this,
                   [edit, resets](const PosSettings& old) { return old.copyWith(edit, resets); });
  }

  void sync() {
    if (PosSettingsScope::nearest(this) == nullptr) return;
    (void)ps(this);  // told of every new record from now on
    const PosSettings current = stored();
    const double width = windowWidth();
    for (const auto& show : m_syncs) show(current, width);
  }

  // In the theme's text colour.
  QLabel* label(const QString& text, qreal size, int weight) {
    auto* shown = new QLabel(text);
    shown->setFont(partFont(font(), size * m_scale, weight));
    return shown;
  }

  static QWidget* divider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    ui_kit::setThemeRole(line, ui_kit::ThemeRole::divider);
    return line;
  }

  QWidget* header() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("table-settings-header"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(sc(20), sc(14), sc(12), sc(14));
    row->setSpacing(sc(6));
    auto* icon =
        new ui_kit::IconView(Icon::tableRestaurant, 24 * m_scale, QColor::fromRgba(kGreen));
    row->addWidget(icon);
    row->addSpacing(sc(6));
    QLabel* title = label(uz(kTitle), 18, 800);
    title->setObjectName(QStringLiteral("table-settings-title"));
    row->addWidget(title, 1);
    const auto button = [&](const char* name, std::optional<Icon> glyph, const QString& text,
                            std::optional<QColor> color, std::function<void()> onTap) {
      auto* made = new FlatButton(glyph, text, color, m_scale);
      made->setObjectName(nameOf(name));
      connect(made, &QAbstractButton::clicked, this, std::move(onTap));
      row->addWidget(made);
      return made;
    };
    button("import", Icon::upload, {}, std::nullopt, [this] {
      spawn(importSettings());
    })->setToolTip(uz(kImportTip));
    button("export", Icon::download, {}, std::nullopt, [this] {
      spawn(exportSettings());
    })->setToolTip(uz(kExportTip));
    button("reset", std::nullopt, uz(kReset), QColor::fromRgba(kRed), [this] { reset(); });
    button("close", Icon::close, {}, std::nullopt, [this] { close(); });
    return bar;
  }

  QWidget* section(const char* title) {
    QLabel* shown = label(uz(title), 15, 800);
    shown->setContentsMargins(0, sc(12), 0, sc(4));
    return shown;
  }

  QHBoxLayout* rowOf(const char* key, const char* title, QWidget*& rowWidget) {
    rowWidget = new QWidget;
    rowWidget->setObjectName(nameOf(key));
    rowWidget->setMinimumHeight(sc(44));
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(sc(12));
    QLabel* name = label(uz(title), 14, 600);
    name->setMinimumWidth(sc(120));
    row->addWidget(name);
    m_list->addWidget(rowWidget);
    return row;
  }

  void switchRow(const char* key, const char* title, bool PosSettings::*field) {
    QWidget* widget = nullptr;
    QHBoxLayout* row = rowOf(key, title, widget);
    auto* toggle = new PanelSwitch(m_scale);
    toggle->setObjectName(nameOf(key, "switch"));
    row->addStretch(1);
    row->addWidget(toggle);
    connect(toggle, &QAbstractButton::clicked, this,
            [this, field](bool on) { change([field, on](PosSettings& c) { c.*field = on; }); });
    m_syncs.push_back([toggle, field](const PosSettings& c, double) {
      const QSignalBlocker quiet(toggle);
      toggle->setChecked(c.*field);
    });
  }

  // A chip of a choice; `chosen` says whether it is the one in force.
  // Its look comes with the first record shown.
  ui_kit::PosButton* chip(const QString& name, const QString& text, std::function<void()> onTap) {
    auto* made = new ui_kit::PosButton(
        {.label = text, .onPressed = std::move(onTap), .height = 36 * m_scale});
    made->setObjectName(name);
    return made;
  }

  ui_kit::PosButton::Options chipOptions(const QString& text, bool highlighted,
                                         std::function<void()> onTap) {
    const ui_kit::AppColorTokens tokens = ui_kit::AppColors::of(this);
    return {.label = text,
            .onPressed = std::move(onTap),
            .color = highlighted ? QColor::fromRgba(kGreen) : tokens.borderStrong,
            .foregroundColor = highlighted ? QColor(Qt::white) : tokens.textPrimary,
            .minWidth = 44 * m_scale,
            .height = 36 * m_scale,
            .outlined = !highlighted,
            .fontSize = 14 * m_scale};
  }

  void highlight(ui_kit::PosButton* chip, bool on) {
    const QVariant was = chip->property("highlighted");
    if (was.isValid() && was.toBool() == on) return;
    chip->setProperty("highlighted", on);
    ui_kit::PosButton::Options options = chip->options();
    chip->setOptions(chipOptions(options.label, on, options.onPressed));
  }

  void positionRow() {
    QWidget* widget = nullptr;
    QHBoxLayout* row = rowOf("tableFilterPosition", kPosition, widget);
    row->addStretch(1);
    const std::pair<CategoryPosition, const char*> choices[] = {{CategoryPosition::top, kTop},
                                                                {CategoryPosition::side, kSide}};
    for (const auto& [position, text] : choices) {
      const char* piece = position == CategoryPosition::top ? "top" : "side";
      ui_kit::PosButton* made =
          chip(nameOf("position", piece), uz(text), [this, position = position] {
            change([position](PosSettings& c) { c.tableFilterPosition = position; });
          });
      row->addWidget(made);
      m_syncs.push_back([this, made, position = position](const PosSettings& c, double width) {
        highlight(made, resolveTableFilterPosition(c.tableFilterPosition, width) == position);
      });
    }
  }

  // Its seven chips take a line of their own under the label.
  void columnsRow() {
    QWidget* widget = nullptr;
    QHBoxLayout* row = rowOf("tableColumns", kColumns, widget);
    row->addStretch(1);
    auto* chips = new QWidget;
    auto* flow = new QHBoxLayout(chips);
    flow->setContentsMargins(0, 0, 0, sc(6));
    flow->setSpacing(sc(6));
    m_list->addWidget(chips);
    ui_kit::PosButton* automatic = chip(nameOf("columns", "auto"), uz(kAuto), [this] {
      change([](PosSettings&) {}, {.resetTableColumns = true});
    });
    flow->addWidget(automatic);
    m_syncs.push_back([this, automatic](const PosSettings& c, double) {
      highlight(automatic, !c.tableColumns.has_value());
    });
    for (int64_t n = 3; n <= 8; ++n) {
      ui_kit::PosButton* made =
          chip(nameOf("columns", std::to_string(n).c_str()), QString::number(n),
               [this, n] { change([n](PosSettings& c) { c.tableColumns = n; }); });
      flow->addWidget(made);
      if (n == 8) flow->addStretch(1);
      m_syncs.push_back(
          [this, made, n](const PosSettings& c, double) { highlight(made, c.tableColumns == n); });
    }
  }

  // A slider of whole steps from `minimum` to `maximum` over `field`, showing
  // the stored value rounded; `shown` reads the value in force.
  void sliderRow(const char* key, const char* title, int minimum, int maximum,
                 std::function<double(const PosSettings&, double width)> shown,
                 std::function<void(PosSettings&, double)> store) {
    QWidget* widget = nullptr;
    QHBoxLayout* row = rowOf(key, title, widget);
    auto* slider = new PanelSlider(minimum, maximum, false, m_scale);
    slider->setObjectName(nameOf(key, "slider"));
    row->addWidget(slider, 1);
    QLabel* value = label({}, 14, 700);
    value->setObjectName(nameOf(key, "value"));
    value->setMinimumWidth(sc(44));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    slider->onMoved = [this, store](int position) {
      change([store, position](PosSettings& c) { store(c, position); });
    };
    m_syncs.push_back([slider, value, shown, minimum, maximum](const PosSettings& c, double width) {
      const double v = shown(c, width);
      slider->showValue(qRound(std::clamp<double>(v, minimum, maximum)));
      value->setText(QString::number(qRound(v)));
    });
  }

  void sizeRow(const char* key, const char* title, int minimum, int maximum,
               double PosSettings::*field) {
    sliderRow(
        key, title, minimum, maximum, [field](const PosSettings& c, double) { return c.*field; },
        [field](PosSettings& c, double v) { c.*field = v; });
  }

  void aspectRow() {
    QWidget* widget = nullptr;
    QHBoxLayout* row = rowOf("tableAspectRatio", kAspect, widget);
    auto* slider = new PanelSlider(0, kAspectSteps, false, m_scale);
    slider->setObjectName(nameOf("tableAspectRatio", "slider"));
    row->addWidget(slider, 1);
    QLabel* value = label({}, 14, 700);
    value->setObjectName(nameOf("tableAspectRatio", "value"));
    value->setMinimumWidth(sc(44));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    slider->onMoved = [this](int step) {
      // Tenths, without the binary fraction's tail.
      const double ratio = std::round((kAspectLow + step * kAspectStep) * 10) / 10;
      change([ratio](PosSettings& c) { c.tableAspectRatio = ratio; });
    };
    m_syncs.push_back([slider, value](const PosSettings& c, double) {
      const double v = c.tableAspectRatio;
      slider->showValue(
          qRound((std::clamp(v, kAspectLow, kAspectHigh) - kAspectLow) / kAspectStep));
      value->setText(QString::number(v, 'f', 1));
    });
  }

  void colorRow(const char* key, const char* title, int64_t PosSettings::*field) {
    QWidget* widget = nullptr;
    auto* swatch = new Swatch(m_scale);
    swatch->setObjectName(nameOf(key, "swatch"));
    QHBoxLayout* row = rowOf(key, title, widget);
    row->insertWidget(0, swatch);
    auto* slider = new PanelSlider(0, 360, true, m_scale);
    slider->setObjectName(nameOf(key, "slider"));
    row->addWidget(slider, 1);
    slider->onMoved = [this, field](int hue) {
      updateSettings(this, [field, hue](const PosSettings& old) {
        const int64_t moved = tableColorWithHue(old.*field, hue);
        const std::function<void(PosSettings&)> edit = [field, moved](PosSettings& c) {
          c.*field = moved;
        };
        return old.copyWith(edit);
      });
    };
    m_syncs.push_back([slider, swatch, field](const PosSettings& c, double) {
      swatch->setColor(PosSettings::c(c.*field));
      slider->showValue(qRound(tableColorHue(c.*field)) % 360);
    });
  }

  void buildRows() {
    switchRow("askGuestCount", kAskGuests, &PosSettings::askGuestCount);
    m_list->addWidget(divider());
    m_list->addWidget(section(kFilterSection));
    positionRow();
    sizeRow("tableFilterFontSize", "Matn", 8, 24, &PosSettings::tableFilterFontSize);
    sizeRow("tableFilterPaddingH", "Padding H", 4, 32, &PosSettings::tableFilterPaddingH);
    sizeRow("tableFilterPaddingV", "Padding V", 2, 20, &PosSettings::tableFilterPaddingV);
    sizeRow("tableFilterRadius", "Radius", 0, 24, &PosSettings::tableFilterRadius);
    m_list->addWidget(divider());
    m_list->addWidget(section(kCardSection));
    columnsRow();
    aspectRow();
    sizeRow("tableNumberSize", "Raqam", 12, 48, &PosSettings::tableNumberSize);
    sizeRow("tableBadgeSize", "Badge", 6, 20, &PosSettings::tableBadgeSize);
    sizeRow("tableCapacitySize", "Sig'im", 6, 20, &PosSettings::tableCapacitySize);
    sizeRow("tableStatusSize", "Status", 6, 20, &PosSettings::tableStatusSize);
    sizeRow("tableElapsedSize", "Vaqt", 6, 20, &PosSettings::tableElapsedSize);
    sizeRow("tableCardPadding", "Padding", 4, 32, &PosSettings::tableCardPadding);
    sizeRow("tableCardRadius", "Radius", 0, 32, &PosSettings::tableCardRadius);
    sliderRow(
        "tableGap", "Oraliq", 4, 32,
        [](const PosSettings& c, double width) {
          return c.tableGap.value_or(hallGridGapFor(width));
        },
        [](PosSettings& c, double v) { c.tableGap = v; });
    m_list->addWidget(divider());
    m_list->addWidget(section(kColorsSection));
    colorRow("tableFreeBg", "Bo'sh", &PosSettings::tableFreeBg);
    colorRow("tableOccupiedBg", "Band", &PosSettings::tableOccupiedBg);
    colorRow("tableReservedBg", "Bron", &PosSettings::tableReservedBg);
    colorRow("tableTextColor", "Matn", &PosSettings::tableTextColor);
  }

  // Every field of the panel back to the record's default, the three that
  // may be unset cleared; without asking.
  void reset() {
    change(
        [](PosSettings& c) {
          const PosSettings d;
          c.askGuestCount = d.askGuestCount;
          c.tableFilterFontSize = d.tableFilterFontSize;
          c.tableFilterPaddingH = d.tableFilterPaddingH;
          c.tableFilterPaddingV = d.tableFilterPaddingV;
          c.tableFilterRadius = d.tableFilterRadius;
          c.tableAspectRatio = d.tableAspectRatio;
          c.tableNumberSize = d.tableNumberSize;
          c.tableBadgeSize = d.tableBadgeSize;
          c.tableCapacitySize = d.tableCapacitySize;
          c.tableStatusSize = d.tableStatusSize;
          c.tableElapsedSize = d.tableElapsedSize;
          c.tableCardPadding = d.tableCardPadding;
          c.tableCardRadius = d.tableCardRadius;
          c.tableFreeBg = d.tableFreeBg;
          c.tableOccupiedBg = d.tableOccupiedBg;
          c.tableReservedBg = d.tableReservedBg;
          c.tableTextColor = d.tableTextColor;
        },
        {.resetTableColumns = true, .resetTableGap = true, .resetTableFilterPosition = true});
  }

  void notify(const QString& text, QRgb color) {
    MessageBarHost* bars = MessageBarHost::of(this);
    if (bars == nullptr) return;
    MessageBar bar;
    bar.text = text;
    bar.duration = std::chrono::seconds(4);
    bar.background = QColor::fromRgba(color);
    bar.margin = snackBarMarginAboveVersionPill(this);
    bars->show(std::move(bar));
  }

  QCoro::Task<> importSettings() {
    const LifetimeGuard shown = screenGuard(this);
    const ConfirmDialogTexts question{uz(kImportTitle), uz(kImportQuestion), uz(kImportCancel),
                                      uz(kImportConfirm)};
    const std::optional<bool> yes = co_await showConfirmDialog(this, question);
    if (!shown || yes != true) co_return;
    const std::shared_ptr<TimerFactory> timers = m_consumer.read(timerFactoryProvider);
    PosSettingsIo io(m_consumer.read(settingsFileDialogsProvider)(window()), timers->clock());
    std::optional<PosSettings> imported;
    QString failure;
    try {
      imported = co_await io.importFromFile();
    } catch (const SettingsFileFormatError& e) {
      failure = uz(kBadFile) + QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
      failure = uz(kImportFailed) + QString::fromUtf8(e.what());
    }
    if (!shown) co_return;
    if (!failure.isEmpty()) {
      notify(failure, kRed);
      co_return;
    }
    if (!imported) co_return;
    updateSettings(this, [record = *imported](const PosSettings&) { return record; });
    notify(uz(kImported), kGreen);
  }

  QCoro::Task<> exportSettings() {
    const LifetimeGuard shown = screenGuard(this);
    const std::shared_ptr<TimerFactory> timers = m_consumer.read(timerFactoryProvider);
    PosSettingsIo io(m_consumer.read(settingsFileDialogsProvider)(window()), timers->clock());
    std::optional<QString> path;
    QString failure;
    try {
      path = co_await io.exportToFile(stored());
    } catch (const std::exception& e) {
      failure = uz(kExportFailed) + QString::fromUtf8(e.what());
    }
    if (!shown) co_return;
    if (!failure.isEmpty()) {
      notify(failure, kRed);
    } else if (path) {
      notify(uz(kSaved) + *path, kGreen);
    }
  }

  Consumer& m_consumer;
  qreal m_scale;
  Sheet* m_sheet;
  QVBoxLayout* m_list = nullptr;
  QPixmap m_shadow;
  std::vector<std::function<void(const PosSettings&, double)>> m_syncs;
};

}  // namespace

void showTableSettings(QWidget* context, ProviderContainer& container) {
  auto* panel = makeConsumerWidget<TableSettingsPanel>(container, context);
  DialogOptions options;
  options.name = QStringLiteral("tableSettings");
  options.barrierColor = QColor::fromRgba(kBarrier);
  options.fadeInMs = kFadeMs;
  options.placement = DialogPlacement::rightEdge;
  options.barrierLabel = QString::fromUtf8(kBarrierLabel);
  spawn(showDialog(context, panel, std::move(options)));
}

bool openTableSettings(QWidget* context, const std::optional<core::User>& user,
                       ProviderContainer& container) {
  if (!user || user->role == core::UserRole::waiter) return false;
  showTableSettings(context, container);
  return true;
}

}  // namespace cashier
