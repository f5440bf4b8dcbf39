#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "cashier/features/settings/domain/pos_settings.h"

class QLabel;
class QSlider;

namespace cashier {

/// `settings` with the seventeen look, limit and board-size keys of the queue
/// boards back at their defaults; the board's theme, the spoken announcements
/// and everything else kept.
[[nodiscard]] PosSettings _resetQueue(const PosSettings& settings);

/// The number beside a slider: a whole value without a point, any other with
/// exactly one decimal.
[[nodiscard]] QString _rowNumber(double value);

/// One slider of the sheet: its range, its steps and the value stored now,
/// shown as stored even when it lies outside the range.
class _Row : public QWidget {
 public:
  _Row(QString label, double min, double max, std::optional<int> divisions,
       std::function<void(double)> onChanged, double scale, QWidget* parent = nullptr);

  void setValue(double value);
  [[nodiscard]] QSlider* slider() const { return m_slider; }
  [[nodiscard]] QLabel* number() const { return m_number; }
  [[nodiscard]] double min() const { return m_min; }
  [[nodiscard]] double max() const { return m_max; }
  [[nodiscard]] int divisions() const { return m_divisions; }

 private:
  double m_min;
  double m_max;
  int m_divisions;
  std::function<void(double)> m_onChanged;
  QSlider* m_slider = nullptr;
  QLabel* m_number = nullptr;
};

/// The look of the queue boards, one slider per setting in five sections,
/// each move stored at once; "Standart" puts them all back. It keeps no
/// state: it shows the settings of the moment.
class QueueSettingsSheet : public QWidget {
  Q_OBJECT

 public:
  explicit QueueSettingsSheet(QWidget* context, QWidget* parent = nullptr);

  /// The share of the available height the sheet takes now.
  [[nodiscard]] double extent() const { return m_extent; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Bound {
    _Row* row;
    std::function<double(const PosSettings&)> read;
  };

  QLabel* _title(const QString& text, QWidget* parent);
  void _render();
  void _drag(double dy);

  double m_scale;
  QPointer<QWidget> m_navigator;
  double m_extent = 0.75;
  std::optional<double> m_dragFrom;
  double m_extentFrom = 0.75;
  QWidget* m_header = nullptr;
  std::vector<Bound> m_rows;
};

/// Shows the sheet in the till's bottom sheet; ends when it closes.
QCoro::Task<> showQueueSettingsSheet(QWidget* context);

}  // namespace cashier
