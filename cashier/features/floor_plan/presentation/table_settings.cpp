/*
 * Builds the panel that edits the look of the hall's tables and opens it as a dialog at the right
 * edge. The panel keeps no copy of the settings. A control's tap or drag becomes an edit of the
 * stored record through updateSettings, and the new record comes back as a PosSettingsChangeEvent,
 * on which sync() shows it in the controls. Each row builder therefore does two things: it
 * connects its control to an edit, and it adds to m_syncs a function that shows a record in that
 * control. The controls have no values until the first sync, which runs when the panel is shown.
 */
#include "cashier/features/floor_plan/presentation/table_settings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/widgets/side_panel_frame.h"
#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/floor_plan/presentation/painted_part.h"
#include "cashier/features/floor_plan/presentation/table_settings_controls.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/presentation/settings_panel_actions.h"
#include "cashier/l10n/floor_plan/table_settings_texts.h"
#include "cashier/l10n/settings/settings_file_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/hall_tones.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

using ui_kit::Icon;

using Tones = ui_kit::HallTones;
using namespace tableSettingsParts;
using namespace tableSettingsTexts;
using settingsFileTexts::kExportTip;
using settingsFileTexts::kImportTip;
using settingsFileTexts::kReset;

constexpr int kFadeMs = 250;
// Like the other lengths here this is unscaled; the panel multiplies it by its own scale where it
// is used.
constexpr qreal kWidth = 570;
constexpr qreal kCornerRadius = 16;
// How far the raised sheet's shadow reaches to its left, and how dark it is.
constexpr qreal kElevation = 16;
// 72 of 255, so the shadow is a little over a quarter opaque. An opacity, so it is not scaled.
constexpr int kShadowAlpha = 0x48;
// The aspect slider's 22 steps of a tenth from 0.3 to 2.5.
constexpr double kAspectLow = 0.3;
constexpr double kAspectHigh = 2.5;
constexpr double kAspectStep = 0.1;
// Must stay equal to (kAspectHigh - kAspectLow) / kAspectStep, here 2.2 / 0.1 = 22. The slider
// runs over step numbers, so a change to one of the four constants needs the others checked.
constexpr int kAspectSteps = 22;

QString uz(const char* text) {
  return QString::fromUtf8(text);
}

// Joins the parts with hyphens, so "columns" with the piece "3" gives "table-settings-columns-3".
// The result owns its text, so a caller may pass a pointer into a temporary string.
QString nameOf(const char* key, const char* piece = nullptr) {
  QString name = QStringLiteral("table-settings-") + QString::fromUtf8(key);
  if (piece != nullptr) name += u'-' + QString::fromUtf8(piece);
  return name;
}

class TableSettingsPanel : public SidePanelFrame {
 public:
  // The base is constructed before m_scale is set, which is why the scale is read from `context`
  // once for the look and once more for the member. The panel keeps a reference to the consumer
  // for import and export, so the consumer must outlive it.
  TableSettingsPanel(Consumer& consumer, QWidget* context)
      : SidePanelFrame(look(s(context, 1))), m_consumer(consumer), m_scale(s(context, 1)) {
    setObjectName(QString::fromUtf8(kBarrierLabel));
    sheet()->setObjectName(QStringLiteral("table-settings-sheet"));
    auto* column = new QVBoxLayout(sheet());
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
    // m_list has to be set before buildRows(), because each row builder adds straight into it.
    m_list = new QVBoxLayout(list);
    m_list->setContentsMargins(sc(20), sc(8), sc(20), sc(24));
    m_list->setSpacing(sc(4));
    buildRows();
    // Takes up the spare height below the last row, so that a short list stays at the top instead
    // of spreading its rows apart.
    m_list->addStretch(1);
    // QScrollArea::setWidget turns on the background fill of the widget it is given, so the fill
    // can only be turned off after this call.
    scroll->setWidget(list);
    // On the sheet's own white.
    list->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
  }

  // The width counts the shadow's strip as well as the sheet: at scale 1 it is 16 + 570 = 586, by
  // 720 high.
  [[nodiscard]] QSize sizeHint() const override { return QSize(sc(kElevation + kWidth), sc(720)); }

 protected:
  // Catches the notice of a new settings record, whoever changed it, and shows that record in the
  // controls before the event goes on.
  bool event(QEvent* event) override {
    if (event->type() == PosSettingsChangeEvent::type()) sync();
    return QWidget::event(event);
  }

  // The first values arrive here: the constructor leaves the switches, sliders and chips blank.
  // Syncing before the base handler fills them as part of the show itself.
  void showEvent(QShowEvent* event) override {
    sync();
    QWidget::showEvent(event);
  }

  void resizeEvent(QResizeEvent* event) override {
    const int room = sc(kElevation);
    // Leaves the strip at the left free for the shadow. At scale 1 a panel 586 wide gets a sheet
    // at x 16 that is 570 wide; a panel narrower than the strip gets a sheet of width 0, not a
    // negative one.
    placeSheet(QRect(room, 0, std::max(0, width() - room), height()));
    QWidget::resizeEvent(event);
  }

 private:
  // The shadow's strip is outside the sheet: a release there closes as one
  // on the dim does.
  static Look look(qreal scale) {
    // Static, since it runs while the base is being constructed and no member can be read yet. The
    // surface colour is given as a function that looks it up from the sheet, not as a fixed
    // colour.
    return {.cornerRadius = kCornerRadius * scale,
            .elevation = kElevation * scale,
            .shadowAlpha = kShadowAlpha,
            .surface = [](QWidget* sheet) { return ui_kit::AppColors::of(sheet).surface; },
            .closeOnTapBegunOutside = false};
  }

  // Layout lengths go through this rounding to whole pixels: 15 at scale 1.5 is 22.5 and becomes
  // 23. Font sizes and the sizes handed to the controls use m_scale unrounded.
  [[nodiscard]] int sc(qreal n) const { return qRound(n * m_scale); }

  // One change of the stored record, applied and saved at once.
  void change(const std::function<void(PosSettings&)>& edit, PosSettings::Resets resets = {}) {
    // The edit is applied to the record that updateSettings passes in, not to one remembered by
    // the panel, so it touches only the fields it names. `resets` lists the optional fields to
    // clear. Both are captured by value and do not depend on the caller's locals.
    updateSettings(this,
                   [edit, resets](const PosSettings& old) { return old.copyWith(edit, resets); });
  }

  void sync() {
    // Without a settings scope above the panel there is no record to show, so the controls stay as
    // they are. The next show or change event tries again.
    if (PosSettingsScope::nearest(this) == nullptr) return;
    (void)ps(this);  // told of every new record from now on
    const PosSettings current = storedPosSettings(this);
    // The width goes along with the record because an unset filter position and an unset gap are
    // resolved from it.
    const double width = settingsWindowWidth(this);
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

  // Builds the bar above the scrolling list, so that the title and the file, reset and close
  // buttons stay in place while the rows scroll.
  QWidget* header() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("table-settings-header"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(sc(20), sc(14), sc(12), sc(14));
    row->setSpacing(sc(6));
    auto* icon = new ui_kit::IconView(Icon::tableRestaurant, 24 * m_scale, Tones::green());
    row->addWidget(icon);
    row->addSpacing(sc(6));
    QLabel* title = label(uz(kTitle), 18, 800);
    title->setObjectName(QStringLiteral("table-settings-title"));
    // The stretch gives the title the free width and pushes the buttons added after it to the
    // right end.
    row->addWidget(title, 1);
    const auto button = [&](const char* name, std::optional<Icon> glyph, const QString& text,
                            std::optional<QColor> color, std::function<void()> onTap) {
      auto* made = new FlatButton(glyph, text, color, m_scale);
      made->setObjectName(nameOf(name));
      // Naming the panel as the receiver ends the connection when the panel is destroyed, so a
      // callback that captured `this` is not called after that.
      connect(made, &QAbstractButton::clicked, this, std::move(onTap));
      row->addWidget(made);
      return made;
    };
    button("import", Icon::upload, {}, std::nullopt, [this] {
      spawn(importSettingsFile(this, m_consumer, fileTones()));
    })->setToolTip(uz(kImportTip));
    button("export", Icon::download, {}, std::nullopt, [this] {
      spawn(exportSettingsFile(this, m_consumer, fileTones()));
    })->setToolTip(uz(kExportTip));
    button("reset", std::nullopt, uz(kReset), Tones::red(), [this] { reset(); });
    button("close", Icon::close, {}, std::nullopt, [this] { closePanel(); });
    return bar;
  }

  QWidget* section(const char* title) {
    QLabel* shown = label(uz(title), 15, 800);
    shown->setContentsMargins(0, sc(12), 0, sc(4));
    return shown;
  }

  // Adds the row to m_list at once, so rows appear in the order of the calls and anything meant to
  // stand under a row must be added after this. The caller gets the layout, which holds only the
  // name so far, and puts its control there. The name's minimum width lines up the controls of
  // neighbouring rows.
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
    // Uses clicked, which setChecked does not emit, so only a user's press stores a value. The
    // signal carries the state after the flip, and that is what goes into the field.
    connect(toggle, &QAbstractButton::clicked, this,
            [this, field](bool on) { change([field, on](PosSettings& c) { c.*field = on; }); });
    // The toggle is captured as a pointer and the field as a pointer to member, so one builder
    // serves any boolean of the record.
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
            .color = highlighted ? Tones::green() : tokens.borderStrong,
            .foregroundColor = highlighted ? Tones::white() : tokens.textPrimary,
            .minWidth = 44 * m_scale,
            .height = 36 * m_scale,
            .outlined = !highlighted,
            .fontSize = 14 * m_scale};
  }

  // Restyles a chip only when its state flips. The "highlighted" property is invalid until the
  // first call, so that call gets past the check even for `on` = false and gives the chip its
  // first look.
  void highlight(ui_kit::PosButton* chip, bool on) {
    const QVariant was = chip->property("highlighted");
    if (was.isValid() && was.toBool() == on) return;
    chip->setProperty("highlighted", on);
    // The label and the tap handler are taken over from the chip's present options, since
    // setOptions is given a whole new set and they would otherwise be lost.
    ui_kit::PosButton::Options options = chip->options();
    chip->setOptions(chipOptions(options.label, on, options.onPressed));
  }

  void positionRow() {
    QWidget* widget = nullptr;
    QHBoxLayout* row = rowOf("tableFilterPosition", kPosition, widget);
    row->addStretch(1);
    const std::pair<CategoryPosition, const char*> choices[] = {{CategoryPosition::top, kTop},
                                                                {CategoryPosition::side, kSide}};
    // `position` refers into the local array, which is gone by the time a chip is tapped, so the
    // lambdas below copy its value.
    for (const auto& [position, text] : choices) {
      const char* piece = position == CategoryPosition::top ? "top" : "side";
      ui_kit::PosButton* made =
          chip(nameOf("position", piece), uz(text), [this, position = position] {
            change([position](PosSettings& c) { c.tableFilterPosition = position; });
          });
      row->addWidget(made);
      // Compares with the resolved position, not the stored one. With no choice stored, the chip
      // of the position that follows from the width is lit.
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
    // Going back to automatic means clearing the optional field, which is done through the resets;
    // the edit itself is empty.
    ui_kit::PosButton* automatic = chip(nameOf("columns", "auto"), uz(kAuto), [this] {
      change([](PosSettings&) {}, {.resetTableColumns = true});
    });
    flow->addWidget(automatic);
    m_syncs.push_back([this, automatic](const PosSettings& c, double) {
      highlight(automatic, !c.tableColumns.has_value());
    });
    for (int64_t n = 3; n <= 8; ++n) {
      // The string made by std::to_string lives to the end of this statement, long enough for
      // nameOf to copy its characters.
      ui_kit::PosButton* made =
          chip(nameOf("columns", std::to_string(n).c_str()), QString::number(n),
               [this, n] { change([n](PosSettings& c) { c.tableColumns = n; }); });
      flow->addWidget(made);
      // The stretch after the last chip keeps all of them together at the left.
      if (n == 8) flow->addStretch(1);
      // An empty optional never equals a number, so with no stored count only the automatic chip
      // is lit. A stored count outside 3 to 8 lights none.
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
    // The slider moves in whole numbers, so a move stores a whole number even where a fraction
    // stood before.
    slider->onMoved = [this, store](int position) {
      change([store, position](PosSettings& c) { store(c, position); });
    };
    // Only the thumb is held to the range; the text shows the value in force. On a slider from 4
    // to 32 a stored 40 puts the thumb at 32 and reads 40. A stored 13.6 shows as 14 and stays
    // 13.6 until the user moves the slider.
    m_syncs.push_back([slider, value, shown, minimum, maximum](const PosSettings& c, double width) {
      const double v = shown(c, width);
      slider->showValue(qRound(std::clamp<double>(v, minimum, maximum)));
      value->setText(QString::number(qRound(v)));
    });
  }

  // The slider row for a plain double field, which needs no width to know its value.
  void sizeRow(const char* key, const char* title, int minimum, int maximum,
               double PosSettings::*field) {
    sliderRow(
        key, title, minimum, maximum, [field](const PosSettings& c, double) { return c.*field; },
        [field](PosSettings& c, double v) { c.*field = v; });
  }

  void aspectRow() {
    QWidget* widget = nullptr;
    QHBoxLayout* row = rowOf("tableAspectRatio", kAspect, widget);
    // The slider knows only whole numbers, so it runs over step numbers and the two functions
    // below convert to and from the ratio.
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
      // The inverse of onMoved: a ratio of 1.2 gives 0.9 / 0.1, step 9. A stored 3.0 is held to
      // 2.5 for the thumb, step 22, while the text still reads 3.0.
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
    // rowOf has already put the name in the row, so index 0 places the swatch before it.
    row->insertWidget(0, swatch);
    auto* slider = new PanelSlider(0, 360, true, m_scale);
    slider->setObjectName(nameOf(key, "slider"));
    row->addWidget(slider, 1);
    slider->onMoved = [this, field](int hue) {
      // Does not go through change(), because the new colour is worked out from the old record's
      // colour together with the hue.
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
      // A hue of 359.6 rounds to 360, which is the same red as 0; the remainder puts the thumb at
      // the left end for both.
      slider->showValue(qRound(tableColorHue(c.*field)) % 360);
    });
  }

  // The order of calls is the order on the sheet. The two numbers of a size row are the slider's
  // limits, not limits on the stored value. A field added here also needs its line in reset().
  void buildRows() {
    switchRow("askGuestCount", kAskGuests, &PosSettings::askGuestCount);
    m_list->addWidget(divider());
    m_list->addWidget(section(kFilterSection));
    positionRow();
    sizeRow("tableFilterFontSize", kTextSize, 8, 24, &PosSettings::tableFilterFontSize);
    sizeRow("tableFilterPaddingH", kPaddingH, 4, 32, &PosSettings::tableFilterPaddingH);
    sizeRow("tableFilterPaddingV", kPaddingV, 2, 20, &PosSettings::tableFilterPaddingV);
    sizeRow("tableFilterRadius", kRadius, 0, 24, &PosSettings::tableFilterRadius);
    m_list->addWidget(divider());
    m_list->addWidget(section(kCardSection));
    columnsRow();
    aspectRow();
    sizeRow("tableNumberSize", kNumberSize, 12, 48, &PosSettings::tableNumberSize);
    sizeRow("tableBadgeSize", kBadgeSize, 6, 20, &PosSettings::tableBadgeSize);
    sizeRow("tableCapacitySize", kCapacitySize, 6, 20, &PosSettings::tableCapacitySize);
    sizeRow("tableStatusSize", kStatusSize, 6, 20, &PosSettings::tableStatusSize);
    sizeRow("tableElapsedSize", kElapsedSize, 6, 20, &PosSettings::tableElapsedSize);
    sizeRow("tableCardPadding", kPadding, 4, 32, &PosSettings::tableCardPadding);
    sizeRow("tableCardRadius", kRadius, 0, 32, &PosSettings::tableCardRadius);
    // While no gap is stored, the slider shows the one that follows from the window's width. The
    // first move stores a fixed gap, which then no longer follows the width until a reset clears
    // it.
    sliderRow(
        "tableGap", kGap, 4, 32,
        [](const PosSettings& c, double width) {
          return c.tableGap.value_or(hallGridGapFor(width));
        },
        [](PosSettings& c, double v) { c.tableGap = v; });
    m_list->addWidget(divider());
    m_list->addWidget(section(kColorsSection));
    colorRow("tableFreeBg", kFreeColor, &PosSettings::tableFreeBg);
    colorRow("tableOccupiedBg", kOccupiedColor, &PosSettings::tableOccupiedBg);
    colorRow("tableReservedBg", kReservedColor, &PosSettings::tableReservedBg);
    colorRow("tableTextColor", kTextColor, &PosSettings::tableTextColor);
  }

  // Every field of the panel back to the record's default, the three that
  // may be unset cleared; without asking.
  void reset() {
    // One edit for all the fields, so the reset is a single change of the record. Settings that
    // the panel does not show are not named and keep their values. The column count, the gap and
    // the filter position are cleared by the flags at the end, which brings back their automatic
    // values.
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

  static SettingsFileTones fileTones() { return {Tones::green(), Tones::red()}; }

  Consumer& m_consumer;
  qreal m_scale;
  QVBoxLayout* m_list = nullptr;
  // Filled while the rows are built and run in that order by sync(). The functions hold plain
  // pointers to controls on the sheet, so a control must not be deleted while its function is
  // still in the list.
  std::vector<std::function<void(const PosSettings&, double)>> m_syncs;
};

}  // namespace

void showTableSettings(QWidget* context, ProviderContainer& container) {
  // The panel is built first, at the scale of `context`, and then handed to the dialog. The dialog
  // is started without being waited for, so this returns while the panel is still open.
  auto* panel = makeConsumerWidget<TableSettingsPanel>(container, context);
  DialogOptions options;
  options.name = QStringLiteral("tableSettings");
  options.barrierColor = Tones::panelBarrier();
  options.fadeInMs = kFadeMs;
  options.placement = DialogPlacement::rightEdge;
  options.barrierLabel = QString::fromUtf8(kBarrierLabel);
  spawn(showDialog(context, panel, std::move(options)));
}

bool openTableSettings(QWidget* context, const std::optional<core::User>& user,
                       ProviderContainer& container) {
  // The empty user is tested first, so the role is read only when there is one. True means that
  // the panel was started, not that it has been closed.
  if (!user || user->role == core::UserRole::waiter) return false;
  showTableSettings(context, container);
  return true;
}

}  // namespace cashier
