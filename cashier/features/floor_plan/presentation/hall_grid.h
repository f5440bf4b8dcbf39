#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "cashier/features/floor_plan/domain/reservation_overlay.h"
#include "core/models/order.h"
#include "core/models/restaurant_table.h"
#include "core/models/user.h"

#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/floor_plan/presentation/table_card.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "core/records/list.h"
#include "core/utils/date_time.h"

class QScrollArea;
class QStackedLayout;

namespace cashier {

class AppLocalizations;
class Consumer;
class ProviderContainer;

/// How the grid splits its width.
struct HallGridSizing {
  int columns = 1;
  double gap = 12;
  /// The height of every row.
  double rowHeight = 132;
  /// Left, right and below the last row.
  double margin = 12;
};

/// The grid's columns and rows for a grid `width` wide in a window
/// `windowWidth` wide; `scale` is the settings scale of fixed sizes.
[[nodiscard]] HallGridSizing hallGridSizing(double width, double windowWidth, bool mobile,
                                            const PosSettings& settings, double scale);

/// What a desktop card of `table` shows, from its bills and the staff list.
struct HallCardFacts {
  core::RestaurantTable table{};
  ReservationTableState state = ReservationTableState::none;
  std::optional<core::DateTime> reservedAt{};
  std::vector<core::Order> bills{};
  /// Whether the open orders are known at all.
  bool ordersKnown = false;
  std::vector<core::User> employees{};
  std::optional<std::chrono::microseconds> elapsed{};
};
[[nodiscard]] TableCard::Inputs hallTableCardInputs(const AppLocalizations& l10n,
                                                    const HallCardFacts& facts,
                                                    const PosSettings& settings);

/// One cell of the grid: the card of one table, built again only when its
/// own bills, the staff list, the elapsed-time flag or its inputs change.
/// The cell is its card, one painted widget: a `TableCard` on the desktop, a
/// `MobileTableCard` on phones and tablets, named "table-card-" + the id.
class HallGridCell {
 public:
  struct Inputs {
    core::RestaurantTable table{};
    ReservationTableState state = ReservationTableState::none;
    std::optional<core::DateTime> reservedAt{};
    QString roomLabel{};
    bool mobile = false;

    bool operator==(const Inputs&) const = default;
  };

  /// A new cell of the kind `inputs.mobile` asks for, under `parent`.
  static HallGridCell* make(ProviderContainer& container, Inputs inputs,
                            std::function<void()> onTap, QWidget* parent);

  virtual ~HallGridCell();
  HallGridCell(const HallGridCell&) = delete;
  HallGridCell& operator=(const HallGridCell&) = delete;

  /// New inputs; the card is built again only when they differ.
  void setInputs(Inputs inputs);
  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }
  /// How many times the card was built.
  [[nodiscard]] int builds() const { return m_builds; }
  /// The card itself.
  [[nodiscard]] virtual QWidget* widget() = 0;

  /// What a card is built from, read from its providers.
  struct Facts {
    const AppLocalizations* l10n = nullptr;
    core::List<core::Order> bills{};
    std::vector<core::User> employees{};
    std::optional<std::chrono::microseconds> elapsed{};
  };

 protected:
  HallGridCell(Consumer& consumer, Inputs inputs, std::function<void()> onTap);

  /// Builds the card now and whenever what it read changes; called once the
  /// card is made.
  void start();
  /// Builds the card again for new settings.
  void restyle();
  /// Shows `facts` on the card.
  virtual void present(const Facts& facts) = 0;
  /// The tap the card hands on.
  [[nodiscard]] std::function<void()> tap() const;

 private:
  void build();

  Consumer& m_consumer;
  Inputs m_inputs;
  std::function<void()> m_onTap;
  int m_builds = 0;
};

/// The tables of the hall as cards: a skeleton while the list first loads,
/// an error panel with Retry when it failed without a value, a message when
/// nothing matches. Cells are made only for the rows in view (one painted
/// card each) and follow their own table's bills.
class HallGrid : public QWidget {
  Q_OBJECT

 public:
  enum class Phase { loading, failed, shown };

  struct Model {
    Phase phase = Phase::loading;
    QString error{};
    std::vector<core::RestaurantTable> tables{};
    ReservationOverlayMap overlays{};
    core::DateTime now{};
    bool myTables = false;
    bool mobile = false;
    /// `_roomLabelOf` of each table, by id.
    std::map<std::string, QString> roomLabels{};
  };

  HallGrid(ProviderContainer& container, std::function<void(const core::RestaurantTable&)> onTap,
           std::function<void()> onRetry, QWidget* parent = nullptr);
  ~HallGrid() override;

  void setModel(Model model);
  [[nodiscard]] const Model& model() const { return m_model; }
  [[nodiscard]] HallGridSizing sizing() const;
  /// The cell of `tableId` while it is built (in view).
  [[nodiscard]] HallGridCell* cell(const std::string& tableId) const;
  [[nodiscard]] int builtCells() const { return static_cast<int>(m_cells.size()); }
  /// The area the cells scroll in.
  [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
  /// Where the card of the table at `index` stands, in the grid's coordinates.
  [[nodiscard]] QRect cellRect(int index) const;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void showPhase();
  void layoutCells();
  [[nodiscard]] HallGridCell::Inputs cellInputs(size_t index) const;
  QWidget* makeSkeleton();
  QWidget* makeError();
  QWidget* makeEmpty();

  ProviderContainer& m_container;
  std::function<void(const core::RestaurantTable&)> m_onTap;
  std::function<void()> m_onRetry;
  Model m_model;
  QStackedLayout* m_stack;
  QScrollArea* m_scroll;
  QWidget* m_content;
  QWidget* m_state = nullptr;
  QString m_stateKey;
  std::map<std::string, HallGridCell*> m_cells;
};

}  // namespace cashier
