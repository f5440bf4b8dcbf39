#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <functional>
#include <optional>

#include "ui_kit/icons.h"

class QVariantAnimation;

namespace cashier {

/// A chip of the hall's filter rows: dark and raised while active, a
/// bordered surface otherwise.
class FilterBtn : public QAbstractButton {
  Q_OBJECT

 public:
  FilterBtn(QString label, bool active, std::function<void()> onTap,
            std::optional<ui_kit::Icon> icon = std::nullopt, QWidget* parent = nullptr);

  void setState(QString label, bool active);
  [[nodiscard]] bool active() const { return m_active; }

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] QFont labelFont() const;

  bool m_active;
  std::optional<ui_kit::Icon> m_icon;
};

/// A row of the room column of the phone's hall: indented by its depth,
/// green with a bar on its left edge while active.
class SideFilterItem : public QAbstractButton {
  Q_OBJECT

 public:
  SideFilterItem(QString label, std::optional<int64_t> count, int64_t depth, bool active,
                 std::function<void()> onTap, QWidget* parent = nullptr);

  [[nodiscard]] bool active() const { return m_active; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<int64_t> m_count;
  int64_t m_depth;
  bool m_active;
};

/// One figure of the hall's statistics: label over value, an icon at the
/// right; an active chip has a thick accent border and a soft accent shadow.
/// Changes fade over 140 ms.
class StatChip : public QAbstractButton {
  Q_OBJECT

 public:
  struct Look {
    ui_kit::Icon icon = ui_kit::Icon::tableRestaurant;
    QString label{};
    QString value{};
    QColor background{};
    QColor border{};
    QColor accent{};
    std::optional<QColor> valueColor{};
    bool active = false;
    /// Compact on phones: icon and label on one line above the value.
    bool compact = false;
  };

  StatChip(Look look, std::function<void()> onTap, QWidget* parent = nullptr);

  void setLook(Look look);
  [[nodiscard]] const Look& look() const { return m_look; }
  /// 0 inactive, 1 active, in between while it changes.
  [[nodiscard]] qreal activeness() const { return m_activeness; }
  [[nodiscard]] QVariantAnimation* change() const { return m_change; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Look m_look;
  qreal m_activeness = 0;
  QVariantAnimation* m_change;
};

}  // namespace cashier
