#pragma once

// First: the records before any Qt header.
#include "core/models/restaurant_table.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "cashier/core/widgets/dialog_panel.h"

class QHBoxLayout;
class QGridLayout;

namespace cashier {

class Consumer;

/// The tables of the floor plan but the order's own, free ones first, by
/// number within their status; filtered by room and by a part of the number.
[[nodiscard]] std::vector<core::RestaurantTable> movableTables(
    const std::vector<core::RestaurantTable>& tables, const std::optional<std::string>& currentId,
    const std::optional<std::string>& roomId, const QString& numberFilter);

/// Picks the table the order moves to. A tap on any table, whatever its
/// status, closes the dialog and then hands it to the pick action.
///
/// Keys: "move-table-modal", "move-table-close", "move-table-filter",
/// "move-table-room-all", "move-table-room-<id>", "move-table-empty",
/// "move-table-loading", "move-table-card-<id>".
class MoveTableModal : public DialogPanel {
  Q_OBJECT

 public:
  using OnPick = std::function<void(const core::RestaurantTable&)>;

  MoveTableModal(Consumer& consumer, std::optional<std::string> currentTableId, OnPick onPick,
                 QWidget* parent = nullptr);

 private:
  void render();

  Consumer& m_consumer;
  std::optional<std::string> m_currentTableId;
  OnPick m_onPick;
  std::optional<std::string> m_roomId;
  QString m_filter;
  QHBoxLayout* m_roomRow;
  QGridLayout* m_grid;
};

}  // namespace cashier
