#pragma once

// First: the records before any Qt header.
#include "core/models/restaurant_table.h"
#include "core/models/room.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QMargins>
#include <QSize>
#include <QString>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/core/widgets/system_bar_dialog_metrics.h"

class QHBoxLayout;
class QGridLayout;
class QScrollArea;

namespace cashier {

class Consumer;

/// The tables of the floor plan but the order's own, free ones first, by
/// number within their status; filtered by room and by a part of the number.
[[nodiscard]] std::vector<core::RestaurantTable> movableTables(
    const std::vector<core::RestaurantTable>& tables, const std::optional<std::string>& currentId,
    const std::optional<std::string>& roomId, const QString& numberFilter);

/// What one area of the dialog shows: still loading, failed with a text, or
/// its items.
template <typename T>
struct FloorListView {
  enum class State { loading, failed, list };
  State state = State::loading;
  QString error{};
  std::vector<T> items{};
};

struct MoveTableViews {
  FloorListView<core::Room> rooms;
  FloorListView<core::RestaurantTable> tables;
};

/// The views from the floor plan's providers, watched by `consumer`; a list
/// not there yet reads as loading.
[[nodiscard]] MoveTableViews watchMoveTableViews(Consumer& consumer);

/// Where the dialog stands in a window of `window`: below 768 wide by the
/// window less its system bars (`bars`, made with a margin of 8), else by
/// the window and the monoblock's landscape form.
struct MoveTableFrame {
  QSize size;
  QMargins margins;

  friend bool operator==(const MoveTableFrame&, const MoveTableFrame&) = default;
};
[[nodiscard]] MoveTableFrame moveTableFrame(QSize window, bool monoblockLandscape,
                                            const SystemBarDialogMetrics& bars);

/// Picks the table the order moves to. A tap on any table, whatever its
/// status, closes the dialog and then hands it to the pick action. Open it
/// with `moveTableDialogOptions` so it keeps its margins.
///
/// Keys: "move-table-modal", "move-table-close", "move-table-filter",
/// "move-table-room-all", "move-table-room-<id>", "move-table-empty",
/// "move-table-loading", "move-table-error", "move-table-card-<id>".
class MoveTableModal : public DialogPanel {
  Q_OBJECT

 public:
  using OnPick = std::function<void(const core::RestaurantTable&)>;
  /// Where the rooms and tables come from; the floor plan's providers when
  /// none is given.
  using ViewSource = std::function<MoveTableViews(Consumer&)>;

  MoveTableModal(Consumer& consumer, std::optional<std::string> currentTableId, OnPick onPick,
                 QWidget* parent = nullptr, ViewSource source = {});

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] const MoveTableFrame& frame() const { return m_frame; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void renderRooms(const FloorListView<core::Room>& rooms);

  Consumer& m_consumer;
  std::optional<std::string> m_currentTableId;
  OnPick m_onPick;
  ViewSource m_source;
  MoveTableFrame m_frame;
  std::optional<std::string> m_roomId;
  // The room chosen at the last drawing, whose chip hands its look over.
  std::optional<std::string> m_drawnRoomId;
  QString m_filter;
  QHBoxLayout* m_roomRow;
  QGridLayout* m_grid;
  QScrollArea* m_tablesScroll;
};

/// The options that keep the dialog opened over `context` at its margins.
[[nodiscard]] DialogOptions moveTableDialogOptions(QWidget* context);

}  // namespace cashier
