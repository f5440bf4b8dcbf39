#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace ui_kit {

class NumpadKey;

/// Key and gap heights of a keypad once fitted into the height it was given.
struct NumpadMetrics {
  qreal keyHeight = 0;
  qreal gap = 0;
  /// Four keys and three gaps.
  qreal height = 0;
};

/// The keypad's natural height is four keys and three gaps of 10; when the
/// available height is finite and smaller, keys and gaps shrink by the same
/// factor. Never negative, whatever it is given.
[[nodiscard]] NumpadMetrics fitNumpad(qreal keyHeight, std::optional<qreal> availableHeight);

/// The numeric keypad of PINs, cash counts, payments and guest counts. It keeps
/// no value: the caller appends, removes and limits.
class Numpad : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    std::function<void(const QString&)> onDigit{};
    std::function<void()> onBackspace{};
    std::function<void()> onClear{};
    bool showDoubleZero = false;
    /// Wins over showDoubleZero.
    bool allowDecimal = false;
    /// The backspace in the red of a clearing key rather than in amber.
    bool redBackspace = false;
    qreal keyHeight = 64;
  };

  explicit Numpad(Options options, QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;
  /// The metrics of the current height.
  [[nodiscard]] NumpadMetrics metrics() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void layoutKeys();
  [[nodiscard]] QRectF keyRect(int row, int column, const NumpadMetrics& m) const;

  Options m_options;
  std::vector<NumpadKey*> m_keys;
  QPixmap m_shadow;
};

}  // namespace ui_kit
