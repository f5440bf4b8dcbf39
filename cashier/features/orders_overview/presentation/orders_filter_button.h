#pragma once

#include <cstdint>
#include <optional>

#include <QAbstractButton>

namespace cashier {

/// One tab button of the orders overview: its label and, once its source
/// has a value, the count badge; filled green while selected.
class OrdersFilterButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit OrdersFilterButton(QWidget* parent = nullptr);

  void setFace(const QString& label, std::optional<int64_t> count, bool selected, double scale);

  [[nodiscard]] std::optional<int64_t> count() const { return m_count; }
  [[nodiscard]] bool selected() const { return m_selected; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] QFont labelFont() const;
  [[nodiscard]] QFont countFont() const;
  [[nodiscard]] double badgeWidth() const;

  std::optional<int64_t> m_count;
  bool m_selected = false;
  double m_scale = 1;
};

}  // namespace cashier
