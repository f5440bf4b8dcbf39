#pragma once

// First: the records before any Qt header.
#include "core/models/product.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "cashier/core/async/widget_coroutine.h"
#include "core/records/list.h"

namespace cashier {

class ProviderContainer;
class TerminalAddFlow;

/// The keyboard scanner's memory: the characters typed since the last pause
/// longer than 120 ms, timed by the key events' own time stamps. Constant
/// work per key; nothing is looked up here.
class ScanKeyBuffer {
 public:
  static constexpr std::chrono::milliseconds kMaxGap{120};
  static constexpr int kMinCodeLength = 4;

  /// One key-down at `timestampMs`: Enter answers the code to look up (more
  /// than 3 characters), any other key appends its character.
  std::optional<QString> keyDown(bool enter, const QString& text, uint64_t timestampMs);

  [[nodiscard]] const QString& buffer() const { return m_buffer; }

 private:
  QString m_buffer;
  std::optional<uint64_t> m_lastKeyAt;
};

/// The terminal's three code sources: the keyboard scanner (an application
/// event filter for as long as this lives), the search field's Enter and the
/// camera page. A code found becomes an add through the flow.
class TerminalScanner : public QObject, public WidgetPart {
  Q_OBJECT

 public:
  /// Empties the search field and its filter.
  using ClearSearch = std::function<void()>;

  TerminalScanner(ProviderContainer& container, QWidget* terminal, TerminalAddFlow& flow,
                  ClearSearch clearSearch);
  ~TerminalScanner() override;

  /// The search field whose focus turns the keyboard scanner off.
  void setSearchField(QLineEdit* field) { m_searchField = field; }

  /// Whether the event was taken: only an Enter that ends a code.
  bool _onScanKey(QEvent* event);
  /// Looks the code up by codes only and adds what it finds; silent finds
  /// nothing aloud.
  QCoro::Task<> _handleScan(QString code, bool silent = false);
  /// The cached products: now, else within 3 s, else none.
  QCoro::Task<core::List<core::Product>> _productsForScan();
  QCoro::Task<> _onSearchSubmitted(QString text);
  /// The camera page's code, looked up by code or name.
  QCoro::Task<> _scanProduct();

  [[nodiscard]] const ScanKeyBuffer& buffer() const { return m_buffer; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  [[nodiscard]] bool covered() const;
  void showNotFound(const QString& code);

  ProviderContainer& m_container;
  QPointer<QWidget> m_terminal;
  TerminalAddFlow& m_flow;
  ClearSearch m_clearSearch;
  QPointer<QLineEdit> m_searchField;
  ScanKeyBuffer m_buffer;
  struct Seen {
    const QEvent* event = nullptr;
    uint64_t timestamp = 0;
    int key = 0;
    bool operator==(const Seen&) const = default;
  };
  Seen m_lastSeen;
};

}  // namespace cashier
