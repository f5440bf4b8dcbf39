#pragma once

#include <QScrollArea>

namespace cashier {

/// A scroll area that asks for all of its content's height at its width, so
/// that a dialog is as tall as its content until its own limit (the area's
/// maximum height, or the dialog's), and scrolls past it.
class FittedScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  explicit FittedScrollArea(QWidget* content, QWidget* parent = nullptr);

  /// Shows `content` in place of the one before, which goes.
  void replaceContent(QWidget* content);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// The content's height inside the frame at an inner width of `width`.
  [[nodiscard]] int contentHeight(int width) const;
};

}  // namespace cashier
