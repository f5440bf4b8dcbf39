#pragma once

#include <QColor>

namespace ui_kit {

/// The text, fill and border of a chip, badge or box that shows a state.
struct StatusTone {
  QColor text;
  QColor background;
  QColor border;
  bool operator==(const StatusTone&) const = default;
};

/// The tones the till's screens give states, named by their hue, with the
/// solid colours of actions and marks beside them. They read the same in
/// either brightness: a chip carries its own fill.
struct StatusTones {
  StatusTones() = delete;

  static StatusTone amber();
  static StatusTone green();
  static StatusTone blue();
  static StatusTone grey();
  static StatusTone red();
  static StatusTone orange();
  static StatusTone slate();
  /// A note's box: amber text on a paler fill.
  static StatusTone note();
  /// A small label chip: purple on lilac, without a border of its own.
  static StatusTone purple();
  /// A message box of an error: red on a faint red, without a border.
  static StatusTone error();
  /// What marks a line's takeaway, note and delete buttons.
  static StatusTone plainAction();
  static StatusTone takeawayMark();
  static StatusTone noteMark();
  static StatusTone dangerMark();
  /// The green and the yellow of counters.
  static StatusTone countGreen();
  static StatusTone countYellow();

  /// The fill of a main action and of what is chosen.
  static QColor actionGreen();
  /// The fill of a destructive action and the mark of a conflict.
  static QColor actionRed();
  /// The mark of a warning.
  static QColor warningAmber();
};

}  // namespace ui_kit
