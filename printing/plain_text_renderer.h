#pragma once

#include <optional>
#include <vector>

#include "printing/print_renderer.h"
#include "printing/receipt_layout.h"

namespace printing {

/// Jobs as monospace text lines, each ended by "\n". With markup off, centred
/// lines are padded with blanks and images are left out. With markup on, a
/// line starts with a marker per style it has (bold, large, centre, in that
/// order) and is not padded, and an image is a line of its own; payload texts
/// never hold these markers, since control characters are removed from them.
class PlainTextRenderer : public PrintRenderer {
 public:
  static constexpr char kBoldMarker = '\x02';
  static constexpr char kLargeMarker = '\x03';
  static constexpr char kCentreMarker = '\x04';
  /// Followed by "image " and the image's width and height: "image 384x120".
  static constexpr char kImageMarker = '\x05';

  PlainTextRenderer(int lineWidth, bool markup);

  [[nodiscard]] int lineWidth() const { return m_lineWidth; }
  [[nodiscard]] bool markup() const { return m_markup; }

  /// The laid-out lines the text is written from, with images at most
  /// `imageWidthDots` wide (the line's width in printer dots when none).
  [[nodiscard]] std::vector<LayoutLine> lines(const PrintJob& job, const ReceiptTemplate* tmpl,
                                              std::optional<int> imageWidthDots = {}) const;

 protected:
  [[nodiscard]] Bytes renderBytes(const PrintJob& job, const ReceiptTemplate* tmpl) const override;

 private:
  int m_lineWidth;
  bool m_markup;
};

}  // namespace printing
