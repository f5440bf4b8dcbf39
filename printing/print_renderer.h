#pragma once

#include <optional>
#include <string>
#include <utility>

#include "printing/esc_pos.h"
#include "printing/print_job.h"
#include "printing/receipt_template.h"

namespace printing {

/// The printer bytes of a job, or why it could not be rendered.
class RenderResult {
 public:
  [[nodiscard]] static RenderResult success(Bytes bytes);
  [[nodiscard]] static RenderResult failure(std::string error);

  [[nodiscard]] bool ok() const { return !m_error; }
  explicit operator bool() const { return ok(); }
  /// Empty for a failure.
  [[nodiscard]] const Bytes& bytes() const { return m_bytes; }
  [[nodiscard]] Bytes takeBytes() { return std::move(m_bytes); }
  /// Empty for a success.
  [[nodiscard]] const std::string& error() const;

 private:
  Bytes m_bytes;
  std::optional<std::string> m_error;
};

/// Turns jobs into the bytes of one kind of printer. Rendering is synchronous
/// and may run on any thread; one renderer may render several jobs at once.
class PrintRenderer {
 public:
  virtual ~PrintRenderer() = default;

  /// The bytes of `job`, laid out by `tmpl` (reconciled with the job's type)
  /// or by the catalog's default without one. A job that cannot be rendered,
  /// for any reason, gives an error result; nothing is thrown.
  [[nodiscard]] RenderResult render(
      const PrintJob& job, const std::optional<ReceiptTemplate>& tmpl = std::nullopt) const;

 protected:
  /// Throws for a job that cannot be rendered.
  [[nodiscard]] virtual Bytes renderBytes(const PrintJob& job,
                                          const ReceiptTemplate* tmpl) const = 0;
};

}  // namespace printing
