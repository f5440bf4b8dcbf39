#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"
#include "core/utils/date_time.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "cashier/core/ui/list_model_adapter.h"
#include "ui_kit/lazy_row_list_view.h"

namespace cashier {

/// One card of a column as the board hands it: whatever the card shows, so
/// that a change of any of it remakes that card alone.
struct QueueCardRow {
  core::Order order;
  core::DateTime now;
  std::optional<int64_t> tableNumber;
  bool busy = false;
  /// Raised by the board when its settings, language or theme change.
  int64_t look = 0;
  bool operator==(const QueueCardRow&) const = default;
};

/// A column's cards, keyed by order id; a card is made when its row first
/// comes into view and measured then.
class QueueCardList : public ui_kit::LazyRowListView {
  Q_OBJECT

 public:
  using Model = ListModelAdapter<QueueCardRow>;
  using MakeCard = std::function<QWidget*(const QueueCardRow&, QWidget* parent)>;

  QueueCardList(MakeCard make, int estimate, QWidget* parent = nullptr);

  void apply(const std::vector<QueueCardRow>& rows);
  [[nodiscard]] Model* rows() const { return m_model; }
  /// The card of a row, when it was made.
  [[nodiscard]] QWidget* cardAt(int row) const { return rowWidget(row); }
  void setEstimate(int estimate) { m_estimate = estimate; }

 protected:
  [[nodiscard]] std::string rowKey(int row) const override;
  [[nodiscard]] QWidget* makeRow(int row, QWidget* parent) override;
  [[nodiscard]] int estimatedHeight(int row) const override;

 private:
  Model* m_model;
  MakeCard m_make;
  int m_estimate;
};

}  // namespace cashier
