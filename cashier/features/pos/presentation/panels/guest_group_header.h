#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "ui_kit/app_color_tokens.h"
#include "ui_kit/kept_text.h"

class QPainter;

namespace cashier {

/// The band over one guest's lines, or over the takeaway lines: its title,
/// its amount, and a look that tells the takeaway group (purple), the active
/// guest (green) and the others apart.
class GuestGroupHeader : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    QString title{};
    QString amount{};
    bool active = false;
    bool takeaway = false;
    std::function<void()> onTap{};
  };

  /// Its height at scale 1.
  static constexpr int kHeight = 36;

  /// The band drawn into `box`, for the receipt's list and this widget alike.
  /// `kept` shapes the title and the amount again only when they change.
  static void paint(QPainter& painter, const QRect& box, const Inputs& inputs,
                    const ui_kit::AppColorTokens& tokens, double scale, ui_kit::KeptText* kept);

  explicit GuestGroupHeader(Inputs inputs, QWidget* parent = nullptr);

  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Inputs m_inputs;
  ui_kit::KeptText m_kept[2];
};

}  // namespace cashier
