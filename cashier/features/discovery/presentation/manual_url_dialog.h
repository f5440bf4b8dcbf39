#pragma once

#include <optional>
#include <string_view>

#include <QCoro/QCoroTask>

#include "cashier/core/widgets/dialog_panel.h"

#include "cashier/features/discovery/domain/discovered_server.h"

class QLineEdit;

namespace cashier {

class Consumer;
class ProviderContainer;

/// Whether a typed text may become the address of every request: an "http"
/// or "https" URL with an authority part (the part after "//", which may be
/// empty, so that the pre-filled "http://" passes and then fails its health
/// check). Other schemes are refused: Qt would read a "file:" URL from disk.
[[nodiscard]] bool acceptsTypedServerUrl(std::string_view text);

/// The server typed on the setup screen: its URL and an optional branch id.
/// "Connect" submits (the Enter key does not); a refused URL shows "Invalid
/// URL format" at the bottom of the window and keeps the text.
///
/// Keys: "manual-url-field", "manual-branch-field", "manual-cancel",
/// "manual-connect".
class ManualUrlDialog : public DialogPanel {
  Q_OBJECT

 public:
  explicit ManualUrlDialog(Consumer& consumer, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _submit();

  Consumer& m_consumer;
  QLineEdit* m_url;
  QLineEdit* m_branch;
};

/// Opens the dialog on the navigator of `context`; the server typed, or none
/// on "Cancel" or a tap outside.
QCoro::Task<std::optional<DiscoveredServer>> showManualUrlDialog(QWidget* context,
                                                                 ProviderContainer& container);

}  // namespace cashier
