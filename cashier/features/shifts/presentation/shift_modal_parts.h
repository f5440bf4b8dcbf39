#pragma once

// What the open-shift and close-shift dialogs are built of: the scrolling
// card they sit in, their amount boxes and tinted notes, and the fiscal
// notice they show.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

namespace core {
class Logger;
}

namespace cashier {

class FiscalRepository;
class ProviderContainer;

/// The fiscal client once the tenant's tax flag is read; none while the
/// integration is off or its flag cannot be read.
QCoro::Task<std::shared_ptr<FiscalRepository>> settledFiscalRepository(
    ProviderContainer& container);

/// The card of a shift dialog: the settings' dialog width (95 % of a window
/// narrower than 600), radius and padding, its content scrolling when the
/// window is too low for it.
class ShiftModalCard : public QWidget {
 public:
  explicit ShiftModalCard(QWidget* parent);

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  /// Where the content goes.
  [[nodiscard]] QVBoxLayout* body() const { return m_body; }
  /// Takes every widget and layout out of the content and deletes them.
  void clearBody();
  [[nodiscard]] int scaled(qreal n) const;

 private:
  qreal m_width;
  qreal m_radius;
  int m_padding;
  QScrollArea* m_scroll;
  QVBoxLayout* m_body;
};

/// A rounded box with one centred text in it, as a money entry shows; a tap
/// calls its action while it has one.
class AmountBox : public QWidget {
 public:
  struct Look {
    QColor fill;
    QColor border;
    qreal borderWidth = 1;
    QColor text;
    int pixelSize = 20;
  };

  explicit AmountBox(QWidget* parent = nullptr);

  void set(const QString& text, const Look& look);
  void setAction(std::function<void()> onTap) { m_onTap = std::move(onTap); }
  [[nodiscard]] const QString& text() const { return m_text; }
  [[nodiscard]] const Look& look() const { return m_look; }

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString m_text;
  Look m_look;
  std::function<void()> m_onTap;
};

/// A pale box of `tint` behind what is laid out in it.
class TintedBox : public QWidget {
 public:
  explicit TintedBox(QColor tint, QWidget* parent = nullptr);

  void setTint(QColor tint);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_tint;
};

/// A money entry as typed read as a number: none while empty, 0 when it does
/// not read ("5." reads as 5).
[[nodiscard]] std::optional<double> typedAmount(std::string_view text);

/// The log of the shift dialogs, "cashier.shift".
const core::Logger& shiftDialogLog();
/// A UTF-8 text of the server or of the formatting as shown.
QString shiftText(const std::string& text);
/// An amount with the currency, as the shift dialogs show it.
QString shiftMoney(double amount);

/// A label named `key`, wrapped.
QLabel* shiftLabel(const char* key, const QString& text, int pixelSize, QFont::Weight weight,
                   const QColor& color);

/// The grey cross of a dialog's header, named `key`, that pops its dialog.
ui_kit::PosButton* dialogCloseButton(QWidget* dialog, const char* key, int size);

/// The orange notice of a fiscal step that failed, over the navigator of
/// `dialog`.
void showFiscalNotice(QWidget* dialog, const QString& text);

}  // namespace cashier
