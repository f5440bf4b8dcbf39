#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

namespace cashier {

/// The photo behind the sign-in and lock screens.
inline constexpr auto kLoginBackgroundImage = ":/assets/images/login_background.webp";
/// The photo of the wide side of the split PIN layout.
inline constexpr auto kPinBackgroundImage = ":/assets/images/login_pin_background.webp";

/// The sign-in gradient: top left to bottom right, edge, middle, edge.
void paintSignInGradient(QPainter& painter, const QRectF& area);

/// A photo over the whole area, scaled to cover it (cropped, never
/// stretched), decoded at a given width and dimmed on request. A photo that
/// cannot be read draws nothing, so whatever lies beneath shows.
class LoginBackground : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    QString image = QString::fromLatin1(kLoginBackgroundImage);
    bool dim = true;
    int decodeWidth = 1920;
  };

  explicit LoginBackground(Options options, QWidget* parent = nullptr);
  explicit LoginBackground(QWidget* parent = nullptr) : LoginBackground(Options{}, parent) {}

  void setDecodeWidth(int width);
  [[nodiscard]] int decodeWidth() const { return m_options.decodeWidth; }
  /// The decoded photo; null while decoding and when it cannot be read.
  [[nodiscard]] const QImage& image() const { return m_image; }
  /// Whether the last decode has ended, with or without a photo.
  [[nodiscard]] bool settled() const { return m_settled; }
  /// Whether it paints every pixel of its area, hiding what lies beneath.
  [[nodiscard]] bool opaque() const { return !m_image.isNull() && !m_image.hasAlphaChannel(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void decode();
  void adopt(const QImage& photo, int generation);

  Options m_options;
  QImage m_image;
  bool m_settled = false;
  int m_generation = 0;
};

/// The photo of the split layout's wide side, decoded at the width it is shown
/// in device pixels.
class PinBackground : public QWidget {
  Q_OBJECT

 public:
  explicit PinBackground(QWidget* parent = nullptr);

  /// The decode width for `maxWidth` logical pixels at `devicePixelRatio`:
  /// rounded half away from zero, at least 1 and at most 1999; an unbounded,
  /// unknown or empty width decodes at 1999.
  [[nodiscard]] static int decodeWidthFor(double maxWidth, double devicePixelRatio);

  [[nodiscard]] LoginBackground* background() const { return m_background; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  LoginBackground* m_background;
};

/// The sign-in gradient with the dimmed photo over it, behind one child.
class LoginBackdrop : public QWidget {
  Q_OBJECT

 public:
  explicit LoginBackdrop(QWidget* child, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  LoginBackground* m_background;
};

}  // namespace cashier
