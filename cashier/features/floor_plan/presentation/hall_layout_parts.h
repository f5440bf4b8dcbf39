#pragma once

#include <string>

#include <QString>

#include "core/enums/order_enums.h"

class QLayout;
class QScrollArea;
class QWidget;

// What the hall's body and its header build their layouts with.
namespace cashier::hallLayout {

// Below this window width the header goes compact; from this body width the
// figures stand in one row.
inline constexpr int kCompactWidth = 768;
inline constexpr int kStatsRowWidth = 1000;

inline constexpr core::TableStatus kStatuses[] = {
    core::TableStatus::free, core::TableStatus::occupied, core::TableStatus::reserved};

inline QString text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

/// A scrolling area that lets the canvas show through.
void clearBackground(QScrollArea* scroll);

/// A row of chips that scrolls sideways.
QScrollArea* sidewaysRow(QWidget* row);

/// Empties `layout`, its widgets deleted later.
void clearLayout(QLayout* layout);

}  // namespace cashier::hallLayout
