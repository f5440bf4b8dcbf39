/*
 * Turns the row descriptions of a menu tab into widgets, with one view class per row kind.
 * makeRowView() picks the class by the type held in the variant; a view builds its children once
 * and takes later data through apply(). Input goes out through the row's callback, and the next
 * apply() shows what the record then holds. The keys name the widgets and, through keyOf(), let
 * the caller tell whether a view can be kept.
 */
#include "cashier/features/settings/presentation/menu_settings_rows.h"

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/features/settings/presentation/menu_slider.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/menu_settings_tones.h"

namespace cashier {

using Tones = ui_kit::MenuSettingsTones;

namespace {

constexpr int kLabelWidth = 100;
constexpr int kValueWidth = 40;
constexpr int kChipGap = 6;
constexpr int kChipHeight = 32;
constexpr int kNumberChipWidth = 38;

QFont fontOf(const QWidget* widget, int pixelSize, int weight) {
  QFont font = widget->font();
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Weight(weight));
  return font;
}

// Colours the text through the palette, as QLabel draws with the WindowText role. The label has no
// parent until a layout takes it.
QLabel* textLabel(const QString& text, int pixelSize, int weight, const QColor& color) {
  auto* label = new QLabel(text);
  label->setFont(fontOf(label, pixelSize, weight));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

// The fixed width lines up the controls of the rows that use it; a longer label wraps instead of
// pushing its control aside.
QLabel* labelColumn(const QString& text) {
  QLabel* label = textLabel(text, 12, 500, Tones::text());
  label->setFixedWidth(kLabelWidth);
  label->setWordWrap(true);
  return label;
}

// Leaves the alpha out, so that tracks and thumbs stay visible while a nearly transparent colour
// is edited.
QColor opaque(const Hsva& hsva) {
  return PosSettings::c(argbOf({hsva.h, hsva.s, hsva.v, 1}));
}

// A rounded button for one choice. A tap does not light it: that is left to setSelected(), which
// the row calls from apply(), so a change that is not taken up leaves the old chip lit.
class Chip : public QAbstractButton {
 public:
  Chip(const QString& text, int width) : m_width(width) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kChipHeight);
  }

  void setSelected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    update();
  }
  [[nodiscard]] bool selected() const { return m_selected; }

  [[nodiscard]] QSize sizeHint() const override {
    if (m_width > 0) return QSize(m_width, kChipHeight);
    // Measured in the bold weight of a selected chip even while it is not selected, so that
    // choosing it does not change its width and shift the chips after it.
    const int text = QFontMetrics(fontOf(this, 12, 700)).horizontalAdvance(this->text());
    return QSize(text + 24, kChipHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_selected ? Tones::accent() : Tones::chip());
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    p.setFont(fontOf(this, 12, m_selected ? 700 : 500));
    p.setPen(m_selected ? Tones::surface() : Tones::text());
    p.drawText(rect(), Qt::AlignCenter, text());
  }

 private:
  int m_width;
  bool m_selected = false;
};

class SliderRowView : public MenuRowView {
 public:
  explicit SliderRowView(const SliderRow& row) {
    setObjectName(row.key);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(8);
    line->addWidget(labelColumn(row.label));
    m_slider = new MenuSlider(32, 9);
    m_slider->setObjectName(row.key + QStringLiteral("-slider"));
    m_slider->paintTrack = plainTrack([] { return Tones::accent(); });
    // Looks the callback up at the moment of the move, so the one that the latest apply() stored
    // is called, not the one the view was built with.
    m_slider->onMoved = [this](double value) {
      if (m_onChanged) m_onChanged(value);
    };
    line->addWidget(m_slider, 1);
    m_value = textLabel({}, 12, 700, Tones::text());
    m_value->setObjectName(row.key + QStringLiteral("-value"));
    m_value->setFixedWidth(kValueWidth);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(m_value);
    apply(row);
  }

  // std::get throws on another kind of row, so a view may be given only its own kind. The tab page
  // compares the variant's index for that reason before it reuses a view.
  void apply(const MenuRow& any) override {
    const auto& row = std::get<SliderRow>(any);
    // Without given divisions a step is about one unit: a range of 8 to 24 gets 16 steps. A range
    // of 0 to 1 would get a single step, so such a row has to bring its own divisions.
    const int steps =
        row.divisions.value_or(static_cast<int>(std::lround(row.maximum - row.minimum)));
    m_slider->showValue(row.value, row.minimum, row.maximum, steps);
    m_value->setText(sliderValueText(row.value));
    m_onChanged = row.onChanged;
  }

 private:
  MenuSlider* m_slider;
  QLabel* m_value;
  std::function<void(double)> m_onChanged;
};

class Switch : public QAbstractButton {
 public:
  Switch() {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(44, 26);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? Tones::accent() : Tones::border());
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    // In the fixed size of 44 by 26 the box is 42 by 24. The knob's radius is then 9 and its
    // centre lies 12 from the box's end, which leaves a rim of 3 pixels.
    const qreal knob = box.height() / 2 - 3;
    const qreal x = isChecked() ? box.right() - box.height() / 2 : box.left() + box.height() / 2;
    p.setBrush(Tones::surface());
    p.drawEllipse(QPointF(x, box.center().y()), knob, knob);
  }
};

class SwitchRowView : public MenuRowView {
 public:
  explicit SwitchRowView(const SwitchRow& row) {
    setObjectName(row.key);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(8);
    line->addWidget(labelColumn(row.label));
    line->addStretch(1);
    m_switch = new Switch;
    m_switch->setObjectName(row.key + QStringLiteral("-switch"));
    // Listens to clicked, not toggled: setChecked() in apply() emits toggled as well, and the
    // record's own value would go back out as if the user had changed it.
    connect(m_switch, &QAbstractButton::clicked, this, [this](bool on) {
      if (m_onChanged) m_onChanged(on);
    });
    line->addWidget(m_switch);
    apply(row);
  }

  void apply(const MenuRow& any) override {
    const auto& row = std::get<SwitchRow>(any);
    m_switch->setChecked(row.value);
    m_onChanged = row.onChanged;
  }

 private:
  Switch* m_switch;
  std::function<void(bool)> m_onChanged;
};

// The label column beside a wrapping line of chips, one per choice.
class ChipsRowView : public MenuRowView {
 public:
  // Each chip's name piece, text and width (0: by its text).
  struct ChipSpec {
    QString piece;
    QString text;
    int width = 0;
  };

  // The chips are made only here and apply() only lights them, so a later row given to the same
  // view has to bring the same choices in the same order.
  ChipsRowView(const QString& key, const QString& label, const std::vector<ChipSpec>& chips) {
    setObjectName(key);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(8);
    line->addWidget(labelColumn(label), 0, Qt::AlignTop);
    auto* area = new QWidget;
    auto* flow = new ui_kit::FlowLayout(kChipGap, kChipGap, area);
    flow->setLeftAligned(true);
    flow->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < chips.size(); ++i) {
      auto* chip = new Chip(chips[i].text, chips[i].width);
      chip->setObjectName(key + QStringLiteral("-chip-") + chips[i].piece);
      // A chip reports just its index. The subclass turns that into a value, so the specs must
      // stand in the order of its choices.
      connect(chip, &QAbstractButton::clicked, this, [this, i] { tapped(i); });
      flow->addWidget(chip);
      m_chips.push_back(chip);
    }
    line->addWidget(area, 1);
  }

 protected:
  virtual void tapped(size_t index) = 0;
  // Asks about all the chips in one pass, so the former choice goes dark as the new one lights up.
  void select(const std::function<bool(size_t)>& selected) {
    for (size_t i = 0; i < m_chips.size(); ++i) m_chips[i]->setSelected(selected(i));
  }

 private:
  std::vector<Chip*> m_chips;
};

std::vector<ChipsRowView::ChipSpec> intChips(const IntPickerRow& row) {
  std::vector<ChipsRowView::ChipSpec> chips;
  // The empty choice comes before the numbers, and choiceAt() counts on that.
  if (row.emptyLabel) chips.push_back({QStringLiteral("none"), *row.emptyLabel, 0});
  for (const int64_t option : row.options) {
    chips.push_back({QString::number(option), QString::number(option), kNumberChipWidth});
  }
  return chips;
}

class IntPickerRowView : public ChipsRowView {
 public:
  explicit IntPickerRowView(const IntPickerRow& row)
      : ChipsRowView(row.key, row.label, intChips(row)) {
    apply(row);
  }

  void apply(const MenuRow& any) override {
    m_row = std::get<IntPickerRow>(any);
    // A value that is not among the choices leaves all the chips dark.
    select([this](size_t i) { return choiceAt(i) == m_row.value; });
  }

 protected:
  void tapped(size_t index) override {
    if (m_row.onChanged) m_row.onChanged(choiceAt(index));
  }

 private:
  // Goes back from a chip's index to its value, in the order of intChips(). With an empty label
  // and the options 2, 3 and 4, chip 0 means no value and chip 2 is 3; without the label chip 2 is
  // 4.
  [[nodiscard]] std::optional<int64_t> choiceAt(size_t index) const {
    if (m_row.emptyLabel) {
      if (index == 0) return std::nullopt;
      --index;
    }
    return m_row.options[index];
  }

  // The whole row is kept, as a later tap needs its options and its callback.
  IntPickerRow m_row;
};

std::vector<ChipsRowView::ChipSpec> segmentChips(const SegmentRow& row) {
  std::vector<ChipsRowView::ChipSpec> chips;
  // The name piece is the value and not the text, so a chip keeps its object name when the
  // language changes.
  for (const auto& [text, value] : row.choices) chips.push_back({QString::number(value), text, 0});
  return chips;
}

class SegmentRowView : public ChipsRowView {
 public:
  explicit SegmentRowView(const SegmentRow& row)
      : ChipsRowView(row.key, row.label, segmentChips(row)) {
    apply(row);
  }

  void apply(const MenuRow& any) override {
    m_row = std::get<SegmentRow>(any);
    select([this](size_t i) { return m_row.choices[i].second == m_row.value; });
  }

 protected:
  void tapped(size_t index) override {
    if (m_row.onChanged) m_row.onChanged(m_row.choices[index].second);
  }

 private:
  SegmentRow m_row;
};

class Swatch : public QWidget {
 public:
  Swatch() { setFixedSize(22, 22); }
  // A plain field: whoever sets it has to call update() as well, as the colour picker's apply()
  // does.
  QColor color;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Tones::border(), 1));
    p.setBrush(color);
    // Half a pixel inwards, the border of one pixel falls on whole pixels and is not cut off at
    // the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  }
};

// Edits one packed colour as hue, saturation, brightness and alpha. m_hsva ties the four sliders
// together: apply() splits the record's colour into it, and a moved slider sends out its own new
// part with the other three taken from there. A move does not change m_hsva itself; that waits for
// the next apply().
class ColorPickerRowView : public MenuRowView {
 public:
  explicit ColorPickerRowView(const ColorPickerRow& row) {
    setObjectName(row.key);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 6);
    column->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    m_swatch = new Swatch;
    m_swatch->setObjectName(row.key + QStringLiteral("-swatch"));
    top->addWidget(m_swatch);
    top->addWidget(textLabel(row.label, 11, 600, Tones::text()), 1);
    column->addLayout(top);
    m_hue = strip(row.key + QStringLiteral("-hue"), [this](QLinearGradient& g) {
      // Seven stops 60 degrees apart are enough, since between two neighbours only one of red,
      // green and blue changes, and in a straight line. The last stop is red again, like the
      // first.
      for (int i = 0; i <= 6; ++i) g.setColorAt(i / 6.0, opaque({i * 60.0, 1, 1, 1}));
    });
    // Goes through withHue() because a grey holds no hue once packed: with the bare hue, hsvaOf()
    // would answer 0 and the thumb would fall back to the start.
    m_hue->onMoved = [this](double hue) { emitColor(withHue(m_hsva, hue)); };
    column->addWidget(m_hue);
    // The stops are worked out from m_hsva when the track is painted, so the strip follows the
    // present hue and brightness. Captured as values here, they would stay those of the first
    // colour.
    m_saturation = strip(row.key + QStringLiteral("-saturation"), [this](QLinearGradient& g) {
      g.setColorAt(0, opaque({m_hsva.h, 0, m_hsva.v, 1}));
      g.setColorAt(1, opaque({m_hsva.h, 1, m_hsva.v, 1}));
    });
    m_saturation->onMoved = [this](double s) { emitColor({m_hsva.h, s, m_hsva.v, m_hsva.a}); };
    column->addWidget(m_saturation);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    m_brightness = strip(row.key + QStringLiteral("-brightness"), [this](QLinearGradient& g) {
      g.setColorAt(0, opaque({m_hsva.h, m_hsva.s, 0, 1}));
      g.setColorAt(1, opaque({m_hsva.h, m_hsva.s, 1, 1}));
    });
    m_brightness->onMoved = [this](double v) { emitColor({m_hsva.h, m_hsva.s, v, m_hsva.a}); };
    bottom->addWidget(m_brightness, 1);
    auto* alpha = new QWidget;
    alpha->setFixedWidth(80);
    auto* alphaLine = new QHBoxLayout(alpha);
    alphaLine->setContentsMargins(0, 0, 0, 0);
    alphaLine->setSpacing(2);
    alphaLine->addWidget(textLabel(QStringLiteral("A"), 10, 600, Tones::muted()));
    m_alpha = new MenuSlider(20, 6);
    m_alpha->setMinimumWidth(20);
    m_alpha->setObjectName(row.key + QStringLiteral("-alpha"));
    m_alpha->paintTrack = plainTrack([this] { return opaque(m_hsva); });
    m_alpha->onMoved = [this](double a) { emitColor({m_hsva.h, m_hsva.s, m_hsva.v, a}); };
    alphaLine->addWidget(m_alpha, 1);
    m_alphaText = textLabel({}, 10, 600, Tones::text());
    m_alphaText->setObjectName(row.key + QStringLiteral("-alpha-value"));
    m_alphaText->setFixedWidth(24);
    m_alphaText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    alphaLine->addWidget(m_alphaText);
    bottom->addWidget(alpha);
    column->addLayout(bottom);
    apply(row);
  }

  void apply(const MenuRow& any) override {
    const auto& row = std::get<ColorPickerRow>(any);
    m_onChanged = row.onChanged;
    // Comes before the rest, as the thumb colours and positions below, and later the painted
    // tracks, are taken from it.
    m_hsva = hsvaOf(row.value);
    m_swatch->color = PosSettings::c(row.value);
    m_swatch->update();
    // The hue thumb shows the pure hue, as its strip does; the saturation and brightness thumbs
    // show the edited colour itself, without its alpha.
    m_hue->thumbColor = opaque({m_hsva.h, 1, 1, 1});
    m_hue->showValue(m_hsva.h, 0, 360, 0);
    m_saturation->thumbColor = opaque(m_hsva);
    m_saturation->showValue(m_hsva.s, 0, 1, 0);
    m_brightness->thumbColor = opaque(m_hsva);
    m_brightness->showValue(m_hsva.v, 0, 1, 0);
    m_alpha->thumbColor = Tones::surface();
    m_alpha->thumbBorder = Tones::border();
    // Twenty steps over 0 to 1 move the alpha by 0.05, so a drag changes the percentage beside it
    // in fives. An alpha of 0.5 reads 50.
    m_alpha->showValue(m_hsva.a, 0, 1, 20);
    m_alphaText->setText(QString::number(std::lround(m_hsva.a * 100)));
  }

 private:
  // Makes a slider with a gradient as its track. `stops` is kept inside the paint function and
  // runs at each painting, so it may read members but must not hold on to locals by reference.
  MenuSlider* strip(const QString& name, std::function<void(QLinearGradient&)> stops) {
    auto* made = new MenuSlider(20, 6);
    made->setObjectName(name);
    made->paintTrack = [stops = std::move(stops)](QPainter& p, const QRectF& box, double) {
      // Reaches 6 pixels past the box at either end and leaves 6 free above and below: in a box 20
      // high the bar is 8 high.
      const QRectF bar = box.adjusted(-6, 6, 6, -6);
      QLinearGradient gradient(bar.topLeft(), bar.topRight());
      stops(gradient);
      p.setPen(Qt::NoPen);
      p.setBrush(gradient);
      p.drawRoundedRect(bar, 4, 4);
    };
    return made;
  }

  // The packed form has 8 bits a channel, so the parts that come back through apply() may differ a
  // little from those sent out.
  void emitColor(const Hsva& hsva) {
    if (m_onChanged) m_onChanged(argbOf(hsva));
  }

  Hsva m_hsva;
  Swatch* m_swatch;
  MenuSlider* m_hue;
  MenuSlider* m_saturation;
  MenuSlider* m_brightness;
  MenuSlider* m_alpha;
  QLabel* m_alphaText;
  std::function<void(int64_t)> m_onChanged;
};

class Line : public QWidget {
 public:
  Line() { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Tones::track()); }
};

class HeadingRowView : public MenuRowView {
 public:
  explicit HeadingRowView(const HeadingRow& row) {
    setObjectName(row.key);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, row.dividerAbove ? 8 : 4, 0, 8);
    column->setSpacing(12);
    if (row.dividerAbove) column->addWidget(new Line);
    m_text = textLabel(row.text, 13, 700, Tones::text());
    m_text->setWordWrap(true);
    column->addWidget(m_text);
  }
  // Changes the text alone. The divider and the margin above are settled in the constructor, so a
  // heading that gains or loses its divider needs a new view.
  void apply(const MenuRow& any) override { m_text->setText(std::get<HeadingRow>(any).text); }

 private:
  QLabel* m_text;
};

class NoteRowView : public MenuRowView {
 public:
  explicit NoteRowView(const NoteRow& row) {
    setObjectName(row.key);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    m_text = textLabel(row.text, 11, 400, Tones::muted());
    m_text->setWordWrap(true);
    column->addWidget(m_text);
  }
  void apply(const MenuRow& any) override { m_text->setText(std::get<NoteRow>(any).text); }

 private:
  QLabel* m_text;
};

class DividerRowView : public MenuRowView {
 public:
  explicit DividerRowView(const DividerRow& row) {
    setObjectName(row.key);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->addWidget(new Line);
  }
  // A divider has nothing that could change, but the tab page calls apply() on all the rows it
  // keeps.
  void apply(const MenuRow&) override {}
};

class IconButton : public QAbstractButton {
 public:
  IconButton(ui_kit::Icon icon, qreal size) : m_icon(icon), m_size(size) {
    setCursor(Qt::PointingHandCursor);
    // Leaves 4 pixels of tap room around the icon: a size of 16 makes a button of 24.
    setFixedSize(qRound(size + 8), qRound(size + 8));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    ui_kit::paintIcon(p, QRectF(rect()), m_icon, Tones::accent(), m_size);
  }

 private:
  ui_kit::Icon m_icon;
  qreal m_size;
};

// One header action of the pin list: a tap on the row toggles its pin, and the arrow, where there
// is one, moves it up. Number, tones, weight and mark are chosen in the constructor by whether the
// row has a position.
class PinEntryRowView : public MenuRowView {
 public:
  explicit PinEntryRowView(const PinEntryRow& row) {
    setObjectName(row.key);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(44);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(12, 0, 12, 0);
    line->setSpacing(10);
    const bool pinned = row.position.has_value();
    const QColor tone = pinned ? Tones::accent() : Tones::muted();
    if (pinned) {
      // Positions count from 0 but are shown from 1: position 0 reads "1.".
      auto* number = textLabel(QString::number(*row.position + 1) + u'.', 13, 700, tone);
      number->setObjectName(row.key + QStringLiteral("-number"));
      line->addWidget(number);
    }
    line->addWidget(new ui_kit::IconView(row.icon, 18, tone));
    auto* label = textLabel(row.label, 13, pinned ? 700 : 400, pinned ? Tones::text() : tone);
    label->setObjectName(row.key + QStringLiteral("-label"));
    line->addWidget(label, 1);
    // The arrow is made only for a row that brings onUp. The click asks m_row again, since apply()
    // may have put another callback there.
    if (row.onUp) {
      auto* up = new IconButton(ui_kit::Icon::arrowUpward, 16);
      up->setObjectName(QStringLiteral("pinnedUp_") + row.actionId);
      connect(up, &QAbstractButton::clicked, this, [this] {
        if (m_row.onUp) m_row.onUp();
      });
      line->addWidget(up);
    }
    // The toolkit's icon font has no pin: a filled and an outlined mark.
    line->addWidget(new ui_kit::IconView(
        pinned ? ui_kit::Icon::checkCircle : ui_kit::Icon::checkCircleOutline, 18, tone));
    apply(row);
  }

  // Renews the callbacks and what paintEvent() reads, but not the children, so a changed position,
  // icon or label needs a new view.
  void apply(const MenuRow& any) override { m_row = std::get<PinEntryRow>(any); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_row.position ? Tones::pinnedBg() : Tones::unpinnedBg());
    // Two pixels stay free above and below, which turns the 44-pixel row into a tile of 40 and
    // parts it from its neighbours.
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, -2), 10, 10);
  }
  // The press has to be accepted: QWidget ignores it by default, and the release would then go to
  // the parent instead of this row.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A release outside the row does nothing, so a press can be taken back by sliding off. The
    // arrow is a button of its own and takes its clicks before they get here.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_row.onToggle) {
      m_row.onToggle();
    }
  }

 private:
  PinEntryRow m_row;
};

// Joins several lambdas into one callable for std::visit. The using line brings their call
// operators into one scope; without it a call would be ambiguous between the bases.
template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets the compiler work out the lambda types from the braces, as they have no names that could be
// written down.
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// Compiles only while all the row kinds have a `key`. The spelt-out return type keeps the result a
// reference into `row`, so it must not outlive that row.
const QString& keyOf(const MenuRow& row) {
  return std::visit([](const auto& r) -> const QString& { return r.key; }, row);
}

// There is no catch-all branch, so a new row kind without a view stops the build here. The return
// type is spelt out because std::visit needs the same one from all the branches. The new widget
// has no parent: the caller has to put it into a layout or delete it.
MenuRowView* makeRowView(const MenuRow& row) {
  return std::visit(
      Overloaded{
          [](const SliderRow& r) -> MenuRowView* { return new SliderRowView(r); },
          [](const SwitchRow& r) -> MenuRowView* { return new SwitchRowView(r); },
          [](const IntPickerRow& r) -> MenuRowView* { return new IntPickerRowView(r); },
          [](const SegmentRow& r) -> MenuRowView* { return new SegmentRowView(r); },
          [](const ColorPickerRow& r) -> MenuRowView* { return new ColorPickerRowView(r); },
          [](const HeadingRow& r) -> MenuRowView* { return new HeadingRowView(r); },
          [](const NoteRow& r) -> MenuRowView* { return new NoteRowView(r); },
          [](const DividerRow& r) -> MenuRowView* { return new DividerRowView(r); },
          [](const PinEntryRow& r) -> MenuRowView* { return new PinEntryRowView(r); },
      },
      row);
}

}  // namespace cashier
