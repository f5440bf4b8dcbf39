#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include "core/utils/queue_board.h"
#include "ui_kit/icons.h"

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace cashier {

class Consumer;
class ProviderContainer;

/// Opens an address in the system browser; true when it opened.
using BoardOpener = std::function<QCoro::Task<bool>(QString url)>;

/// Asks the platform to open `url` in its external handler, the browser.
QCoro::Task<bool> _defaultOpener(QString url);

/// The launcher of the customer display board that the branch server serves:
/// a button per queue that opens its address, the board's theme and the
/// address to type into a TV's browser. Without a server address it says so
/// and offers nothing.
class DisplayLauncherSheet : public QWidget {
  Q_OBJECT

 public:
  DisplayLauncherSheet(Consumer& consumer, BoardOpener opener, QWidget* parent = nullptr);

  /// The all-queues address shown now, if any.
  [[nodiscard]] std::optional<std::string> address() const { return m_address; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;

 private:
  void _render();
  QCoro::Task<> _open(QString url);
  QAbstractButton* _button(const QColor& color, ui_kit::Icon icon, const char* key,
                           QWidget* parent);
  void _themeToggle(QVBoxLayout* column, QWidget* parent);
  void _urlRow(QVBoxLayout* column, QWidget* parent);

  Consumer& m_consumer;
  BoardOpener m_opener;
  std::string m_base;
  std::optional<std::string> m_address;

  QWidget* m_content = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_subtitle = nullptr;
  QLabel* m_noAddress = nullptr;
  QWidget* m_body = nullptr;
  QLabel* m_themeLabel = nullptr;
  QAbstractButton* m_dark = nullptr;
  QAbstractButton* m_light = nullptr;
  struct Opener {
    QAbstractButton* button;
    std::optional<core::QueueKind> kind;
  };
  std::vector<Opener> m_buttons;
  QLabel* m_addressLabel = nullptr;
  QLabel* m_url = nullptr;
  QAbstractButton* m_copy = nullptr;
};

/// Shows the launcher in the till's bottom sheet; ends when it closes. No
/// `opener` means the system browser.
QCoro::Task<> showDisplayLauncherSheet(QWidget* context, ProviderContainer& container,
                                       BoardOpener opener = {});

}  // namespace cashier
