#pragma once

// First: the records before any Qt header.
#include "core/models/customer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include "cashier/core/widgets/dialog_panel.h"

class QLineEdit;
class QVBoxLayout;

namespace cashier {

class Consumer;
class ProviderContainer;
class Timer;

/// The answer of the customer dialog: a customer to attach, or none to
/// remove the customer. A dialog closed without an answer changes nothing.
struct AttachCustomerResult {
  std::optional<core::Customer> customer;
};

/// The customer the dialog starts from; its block shows when `id` is given.
struct AttachCustomerInput {
  std::optional<std::string> id = std::nullopt;
  std::optional<std::string> name = std::nullopt;
  std::optional<std::string> phone = std::nullopt;
};

/// Finds a customer of the server's directory by phone or name, 300 ms
/// after the last key, creates one, or removes the current one. Changes
/// nothing itself.
///
/// Keys: "attach-customer-modal", "attach-customer-add",
/// "attach-customer-close", "attach-customer-current",
/// "attach-customer-remove", "attach-customer-search",
/// "attach-customer-loading", "attach-customer-error",
/// "attach-customer-empty", "attach-customer-create",
/// "attach-customer-row-<id>".
class AttachCustomerModal : public DialogPanel {
  Q_OBJECT

 public:
  using OnResult = std::function<void(const AttachCustomerResult&)>;

  AttachCustomerModal(Consumer& consumer, AttachCustomerInput input, OnResult onResult,
                      QWidget* parent = nullptr);
  ~AttachCustomerModal() override;

  /// Opens the dialog over `context` (a tap outside closes it with nothing)
  /// and waits for its answer.
  static QCoro::Task<std::optional<AttachCustomerResult>> open(QWidget* context,
                                                               ProviderContainer& container,
                                                               AttachCustomerInput input);

  /// The trimmed text the results are shown for.
  [[nodiscard]] const std::string& query() const { return m_query; }

  /// The query as typed when it holds at least 7 digits, else none.
  [[nodiscard]] static std::optional<QString> _phoneFromQuery(const std::string& query);
  /// The query when it is no phone and not empty, else none.
  [[nodiscard]] static std::optional<QString> _nameFromQuery(const std::string& query);

 private:
  void _onSearchChanged(const QString& text);
  /// Shows the creation dialog over this one; a customer made there is the
  /// answer of this one too.
  QCoro::Task<> _openCreateForm(std::optional<QString> prefillName,
                                std::optional<QString> prefillPhone);
  void showResults();
  void finish(AttachCustomerResult result);

  Consumer& m_consumer;
  OnResult m_onResult;
  std::string m_query;
  std::unique_ptr<Timer> m_pause;
  QLineEdit* m_search;
  QWidget* m_results;
  QVBoxLayout* m_resultRows;
};

}  // namespace cashier
