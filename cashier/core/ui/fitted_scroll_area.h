#pragma once

#include <QScrollArea>

namespace cashier {

/// A scroll area that asks for all of its content's height at its width, so
/// that a dialog is as tall as its content until its own limit, and scrolls
/// past it.
class FittedScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  explicit FittedScrollArea(QWidget* content, QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace cashier
