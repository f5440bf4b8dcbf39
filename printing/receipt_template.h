#pragma once

// The layout the branch chooses for a job type: which blocks print, in which
// order. The blocks themselves are the renderers' (receipt_layout.h).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"
#include "printing/print_job.h"

namespace printing {

/// The block ids a template may name. The JSON of a section is {"id",
/// "visible"} and whatever else the server put there, kept as it came.
namespace blocks {
inline constexpr std::string_view logo = "logo";
inline constexpr std::string_view shopHeader = "shopHeader";
inline constexpr std::string_view preheader = "preheader";
inline constexpr std::string_view orderDetails = "orderDetails";
inline constexpr std::string_view items = "items";
inline constexpr std::string_view totals = "totals";
inline constexpr std::string_view payments = "payments";
inline constexpr std::string_view fiscal = "fiscal";
inline constexpr std::string_view qr = "qr";
inline constexpr std::string_view footer = "footer";
inline constexpr std::string_view thanks = "thanks";
inline constexpr std::string_view footerLogo = "footerLogo";
inline constexpr std::string_view station = "station";
inline constexpr std::string_view title = "title";
inline constexpr std::string_view lines = "lines";
}  // namespace blocks

/// One block of a template.
struct ReceiptTemplateSection {
  std::string id;
  bool visible = true;
  /// The section's JSON as it came (its other keys are written back from it);
  /// none for a section the catalog added.
  core::SharedJsonObject source;

  /// "id", "visible", then the other keys of `source` in their order.
  [[nodiscard]] nlohmann::ordered_json toJson() const;

  /// Equal when their JSON is: a section read back from the cache equals the
  /// one it was written from.
  friend bool operator==(const ReceiptTemplateSection& a, const ReceiptTemplateSection& b);
};

/// A template: its version, the job type it lays out and its sections in order.
struct ReceiptTemplate {
  int64_t version = 0;
  PrintJobType type = PrintJobType::receipt;
  std::vector<ReceiptTemplateSection> sections;

  /// Reads {"version", "type", "sections"}. None when the value is no object,
  /// "version" is present but no whole number, "type" is present but names no
  /// job type, or "sections" is present but no list. An absent version reads
  /// as 0, an absent type as receipt (`ReceiptTemplateCatalog::reconcile`
  /// gives a template the type it is filed under). A section without a text
  /// "id" is dropped; "visible" is true unless it is false.
  [[nodiscard]] static std::optional<ReceiptTemplate> fromJson(const nlohmann::json& value);
  [[nodiscard]] static std::optional<ReceiptTemplate> fromJson(const nlohmann::ordered_json& value);

  /// The cache form {"version", "type", "sections"}.
  [[nodiscard]] nlohmann::ordered_json toJson() const;

  /// Whether the section `id` is present and visible.
  [[nodiscard]] bool shows(std::string_view id) const;

  friend bool operator==(const ReceiptTemplate&, const ReceiptTemplate&) = default;
};

/// The blocks each job type prints, in their default order.
struct ReceiptTemplateCatalog {
  ReceiptTemplateCatalog() = delete;

  [[nodiscard]] static std::span<const std::string_view> blockIds(PrintJobType type);

  /// `tmpl` for `type`: its sections that the catalog knows, in its order and
  /// each at its first occurrence, then the catalog's blocks it left out,
  /// visible. Unknown and repeated ids are dropped; the version is kept.
  [[nodiscard]] static ReceiptTemplate reconcile(const ReceiptTemplate& tmpl, PrintJobType type);

  /// Every block of `type`, visible, in the catalog's order.
  [[nodiscard]] static ReceiptTemplate defaultTemplate(PrintJobType type);
};

}  // namespace printing
