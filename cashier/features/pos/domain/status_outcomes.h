#pragma once

namespace cashier {

/// How a completion after payment ended; the payment dialog acts on it.
enum class PaymentCloseOutcome {
  /// Completed on the server; the order was let go.
  closed,
  /// The server's total grew past what was paid.
  needsMorePayment,
  failed,
};

/// What became of a draft that the till may abandon.
enum class UnsentDraftOutcome {
  /// No order, not a draft, or lines of it reached the server.
  notApplicable,
  /// Cancelled on the server.
  abandoned,
  /// The cancel was refused.
  abandonFailed,
  /// The server's copy holds lines or a total.
  hasSavedWork,
  /// The server's copy could not be read.
  unknown,
};

}  // namespace cashier
