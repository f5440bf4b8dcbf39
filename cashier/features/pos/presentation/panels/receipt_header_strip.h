#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

namespace ui_kit {
class ElidedLabel;
}

namespace cashier {

/// The band above the receipt: when the order was opened with its guests,
/// the order's title with its place, and its waiter with the waiter's role.
/// The terminal hands it every text.
class ReceiptHeaderStrip : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    std::optional<QString> openedAt{};
    std::optional<QString> guests{};
    QString title{};
    QString place{};
    QString waiterName{};
    QString ownerCaption{};
    /// The order's waiter is not the signed-in waiter: the waiter is tinted amber.
    bool foreignWaiter = false;

    bool operator==(const Inputs&) const = default;
  };

  /// The rules between the cells: white at 25 %.
  [[nodiscard]] static QColor dividerColor();

  explicit ReceiptHeaderStrip(QWidget* parent = nullptr);

  void setInputs(const Inputs& inputs);
  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  class Cell;

  [[nodiscard]] QWidget* divider();
  void applySizes();

  Inputs m_inputs;
  bool m_shown = false;
  Cell* m_cells[3];
};

}  // namespace cashier
