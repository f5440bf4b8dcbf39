#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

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

  explicit ReceiptHeaderStrip(QWidget* parent = nullptr);

  void setInputs(const Inputs& inputs);
  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Inputs m_inputs;
  QLabel* m_openedAt;
  QLabel* m_guests;
  QLabel* m_title;
  QLabel* m_place;
  QLabel* m_waiter;
  QLabel* m_owner;
};

}  // namespace cashier
