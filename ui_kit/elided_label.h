#pragma once

#include <QString>
#include <QWidget>

namespace ui_kit {

/// One line of text that is cut with an ellipsis when its space is too
/// narrow. It asks for the whole text's width but takes any less.
class ElidedLabel : public QWidget {
  Q_OBJECT

 public:
  explicit ElidedLabel(QString text = {}, QWidget* parent = nullptr);

  void setText(const QString& text);
  [[nodiscard]] const QString& text() const { return m_text; }
  /// The text as it fits the present width.
  [[nodiscard]] QString shownText() const;
  void setAlignment(Qt::Alignment alignment);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_text;
  Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

}  // namespace ui_kit
