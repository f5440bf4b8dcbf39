#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QString>
#include <QWidget>

#include "ui_kit/icons.h"

namespace cashier {

// The rows of the menu settings panel's tabs: each an immutable description
// that a tab builder makes from the published record at every rebuild, and
// the widget that shows it. A widget is given the next description of its
// row in place, so a slider keeps its drag while the record changes under it.

struct SliderRow {
  QString key;
  QString label;
  double value = 0;
  double minimum = 0;
  double maximum = 1;
  /// max - min to the nearest whole number when none.
  std::optional<int> divisions;
  std::function<void(double)> onChanged;
};

struct SwitchRow {
  QString key;
  QString label;
  bool value = false;
  std::function<void(bool)> onChanged;
};

struct IntPickerRow {
  QString key;
  QString label;
  std::optional<int64_t> value;
  std::vector<int64_t> options;
  /// The chip of "no number", first, when given.
  std::optional<QString> emptyLabel;
  std::function<void(std::optional<int64_t>)> onChanged;
};

struct SegmentRow {
  QString key;
  QString label;
  /// Each choice's text and the value it stands for.
  std::vector<std::pair<QString, int>> choices;
  int value = 0;
  std::function<void(int)> onChanged;
};

struct ColorPickerRow {
  QString key;
  QString label;
  /// ARGB: alpha in the top byte.
  int64_t value = 0;
  std::function<void(int64_t)> onChanged;
};

/// A bold heading, with a divider above it when `dividerAbove`.
struct HeadingRow {
  QString key;
  QString text;
  bool dividerAbove = false;
};

/// Small grey text.
struct NoteRow {
  QString key;
  QString text;
};

struct DividerRow {
  QString key;
};

/// One entry of the pinned header actions.
struct PinEntryRow {
  QString key;
  QString actionId;
  ui_kit::Icon icon = ui_kit::Icon::moreVert;
  QString label;
  /// Its index in the stored list; none when not pinned.
  std::optional<int> position;
  std::function<void()> onToggle;
  /// Given for a pinned entry below the first.
  std::function<void()> onUp;
};

using MenuRow = std::variant<SliderRow, SwitchRow, IntPickerRow, SegmentRow, ColorPickerRow,
                             HeadingRow, NoteRow, DividerRow, PinEntryRow>;

/// One tab page: its rows in order.
struct TabContent {
  std::vector<MenuRow> rows;
};

[[nodiscard]] const QString& keyOf(const MenuRow& row);

/// The widget of a row, named after its key.
class MenuRowView : public QWidget {
 public:
  using QWidget::QWidget;
  /// Shows `row`, which has this row's key and kind.
  virtual void apply(const MenuRow& row) = 0;
};

[[nodiscard]] MenuRowView* makeRowView(const MenuRow& row);

/// A colour as hue (degrees), saturation, brightness and alpha, in reals.
struct Hsva {
  double h = 0;
  double s = 0;
  double v = 0;
  double a = 1;
};

/// The hue, saturation and brightness of `argb` taken opaque, its alpha apart.
[[nodiscard]] Hsva hsvaOf(int64_t argb);
/// The ARGB value of `hsva`, its parts limited to their ranges first; each
/// channel times 255, halves away from zero.
[[nodiscard]] int64_t argbOf(Hsva hsva);
/// `hsva` at `hue`, with a grey's saturation and a near black's brightness
/// raised so that the new hue shows.
[[nodiscard]] Hsva withHue(Hsva hsva, double hue);

/// The slider's value text: one decimal when fractional, else whole.
[[nodiscard]] QString sliderValueText(double value);

}  // namespace cashier
