#pragma once

#include <QString>
#include <QStringView>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/floor_plan/presentation/painted_part.h"
#include "ui_kit/kept_text.h"

class QVariantAnimation;
class QScrollArea;
class QVBoxLayout;

namespace cashier {

/// The hall sidebar's width: a fifth of the window, held to 240 to 380 at
/// the settings scale of `context`.
[[nodiscard]] double hallLeftColumnWidth(const QWidget* context);

/// A row's counter: the open orders of takeaway and delivery ("—" while
/// unknown), busy of all tables for the others ("3/8").
[[nodiscard]] QString hallSidebarCounterText(const HallBucket& bucket);

/// One row of the hall sidebar ("hall-sidebar-row-" + its index): the
/// counter on the left, the name indented by its depth; a tap ripples.
/// Painted; its pieces are found by key with `part`
/// ("hall-sidebar-counter-" + i, "hall-sidebar-name-" + i).
class HallSidebarRow : public QWidget {
  Q_OBJECT

 public:
  HallSidebarRow(int index, HallBucket bucket, bool selected, std::function<void()> onTap,
                 QWidget* parent = nullptr);
  ~HallSidebarRow() override;

  /// Shows `bucket`, in place of the row's bucket.
  void setBucket(HallBucket bucket, bool selected);

  [[nodiscard]] const HallBucket& bucket() const { return m_bucket; }
  [[nodiscard]] bool selected() const { return m_selected; }
  [[nodiscard]] std::optional<PaintedPart> part(QStringView key) const;
  /// The running ink ripple of the last tap, if any.
  [[nodiscard]] QVariantAnimation* ripple() const { return m_ripple; }

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Parts {
    PaintedPart counter;
    PaintedPart name;
    QFont counterFont;
    QFont nameFont;
  };
  [[nodiscard]] Parts laidOut() const;

  int m_index;
  HallBucket m_bucket;
  bool m_selected;
  std::function<void()> m_onTap;
  bool m_pressed = false;
  QPointF m_rippleAt;
  qreal m_rippleProgress = 0;
  QVariantAnimation* m_ripple = nullptr;
  ui_kit::KeptText m_counterText;
  ui_kit::KeptText m_nameText;
};

/// The left column of the hall ("hall-sidebar-surface"): one row per bucket,
/// the selected one marked; a tap on a row hands its bucket to `onSelected`.
class HallSidebar : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    std::vector<HallBucket> buckets{};
    int selectedIndex = 0;
    std::function<void(const HallBucket&)> onSelected{};
  };

  explicit HallSidebar(Inputs inputs, QWidget* parent = nullptr);
  ~HallSidebar() override;

  void setInputs(Inputs inputs);
  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }
  [[nodiscard]] HallSidebarRow* row(int index) const;

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildRows();

  Inputs m_inputs;
  QScrollArea* m_scroll;
  QWidget* m_list;
  QVBoxLayout* m_rows;
  QWidget* m_border;
};

}  // namespace cashier
