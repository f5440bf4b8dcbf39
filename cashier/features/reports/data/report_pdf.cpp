/*
 * Draws a report bundle as an A4 PDF in memory, with Pango laying out the text and Cairo writing
 * the pages. The bundle is turned into tables, and each table becomes a heading, an outline entry
 * and rows that flow down the page from a shared vertical position. A heading or row that would
 * cross the bottom margin starts a new page first. The drawing must be finished before the bytes
 * are used, and the asynchronous entry point runs the same rendering on a thread pool.
 */
#include "cashier/features/reports/data/report_pdf.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include "cashier/core/async/thread_pool_task.h"
#include "cashier/features/reports/domain/report_formats.h"

namespace cashier {

namespace {

// A4 in points, the page's margin and the table's measures.
constexpr double kPageWidth = 595.28;
constexpr double kPageHeight = 841.89;
constexpr double kMargin = 40;
constexpr double kCellPadding = 4;
constexpr double kSectionGap = 18;
constexpr double kHeadingGap = 8;
// Grey of the rules and of the header row's ground.
constexpr double kRuleGrey = 0.75;
constexpr double kHeaderGround = 0.92;

// Pango allocates the description, so it has to be released by Pango's own function and not by
// delete.
struct FontDeleter {
  void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};
using Font = std::unique_ptr<PangoFontDescription, FontDeleter>;

// DejaVu Sans carries the Latin, Cyrillic and Uzbek letters of the names.
Font font(const char* description) {
  return Font(pango_font_description_from_string(description));
}

// Cairo calls this with each piece of output; the closure is the byte array given to the surface,
// which must therefore outlive it. The data is copied into the array, so Cairo may reuse its
// buffer.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data),
                                            static_cast<qsizetype>(length));
  return CAIRO_STATUS_SUCCESS;
}

// Keeps the write position of one document. Sections are drawn in call order, and finish() comes
// after the last of them.
class PdfFlow {
 public:
  explicit PdfFlow(QByteArray& out)
      : m_surface(cairo_pdf_surface_create_for_stream(appendTo, &out, kPageWidth, kPageHeight)),
        m_cr(cairo_create(m_surface)),
        m_layout(pango_cairo_create_layout(m_cr)),
        m_cellFont(font("DejaVu Sans 9")),
        m_boldFont(font("DejaVu Sans Bold 9")),
        m_headingFont(font("DejaVu Sans Bold 15")) {
    // Text wider than its cell is shortened with an ellipsis instead of wrapping, which lets rows
    // share one height.
    pango_layout_set_ellipsize(m_layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_font_description(m_layout, m_cellFont.get());
    // Measured once in the cell font, with padding above and below; header rows use the same
    // height.
    m_rowHeight = textHeight("Ag") + 2 * kCellPadding;
  }

  ~PdfFlow() {
    // Released in the reverse order of creation, as the layout was made from the context and the
    // context from the surface.
    g_object_unref(m_layout);
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
  }
  // A copy would hold the same raw handles and release them a second time.
  PdfFlow(const PdfFlow&) = delete;
  PdfFlow& operator=(const PdfFlow&) = delete;

  void section(const ReportTable& table) {
    pango_layout_set_font_description(m_layout, m_headingFont.get());
    // Lifts the width that the last cell of an earlier table left on the shared layout, which
    // would otherwise cut the heading short.
    pango_layout_set_width(m_layout, -1);
    pango_layout_set_text(m_layout, table.name.c_str(), -1);
    int width = 0;
    int height = 0;
    pango_layout_get_size(m_layout, &width, &height);
    const double headingHeight = pango_units_to_double(height);
    // A heading never stands alone at the foot of a page.
    if (m_y + headingHeight + kHeadingGap + 2 * m_rowHeight > kPageHeight - kMargin) newPage();
    // Built after the possible page break, so that the outline entry points to where the heading
    // really lands. For the first section it reads "page=1 pos=[40.000000 40.000000]".
    const std::string target = "page=" + std::to_string(m_page) + " pos=[" +
                               std::to_string(kMargin) + " " + std::to_string(m_y) + "]";
    cairo_pdf_surface_add_outline(m_surface, CAIRO_PDF_OUTLINE_ROOT, table.name.c_str(),
                                  target.c_str(), CAIRO_PDF_OUTLINE_FLAG_OPEN);
    // Set again because the preceding row leaves the grey of its rule as the current colour.
    cairo_set_source_rgb(m_cr, 0, 0, 0);
    cairo_move_to(m_cr, kMargin, m_y);
    pango_cairo_show_layout(m_cr, m_layout);
    m_y += headingHeight + kHeadingGap;

    const std::size_t columns = table.sheetHeader.size();
    columnsFor(columns, table.pdfWidths);
    // Numbers stand right, their headings over them; in an empty table the
    // figures after the name column are taken for numbers.
    std::vector<bool> numeric(columns);
    for (std::size_t c = 0; c < columns; ++c) {
      // The first row decides for the whole column: a string there aligns it left, any other kind
      // of value aligns it right. A cell missing from that row counts as text.
      numeric[c] = table.rows.empty()
                       ? c > 0
                       : c < table.rows.front().size() &&
                             !std::holds_alternative<std::string>(table.rows.front()[c]);
    }
    if (table.pdfHeader) row(*table.pdfHeader, true, numeric);
    std::vector<std::string> texts(columns);
    for (const auto& cells : table.rows) {
      for (std::size_t c = 0; c < columns && c < cells.size(); ++c) {
        texts[c] = reportDisplayText(cells[c]);
      }
      row(texts, false, numeric);
    }
    m_y += kSectionGap;
  }

  void finish() {
    // Finishing pushes the remaining output into the byte array. Cairo keeps errors in the
    // surface's status instead of throwing, so the status is read afterwards and turned into an
    // exception.
    cairo_surface_finish(m_surface);
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(std::string("pdf: ") +
                               cairo_status_to_string(cairo_surface_status(m_surface)));
    }
  }

 private:
  double textHeight(const char* text) {
    pango_layout_set_text(m_layout, text, -1);
    int width = 0;
    int height = 0;
    pango_layout_get_size(m_layout, &width, &height);
    return pango_units_to_double(height);
  }

  void newPage() {
    cairo_show_page(m_cr);
    ++m_page;
    m_y = kMargin;
  }

  // The page's width shared by the table's weights, evenly without them.
  void columnsFor(std::size_t count, const std::vector<double>& weights) {
    const double width = kPageWidth - 2 * kMargin;
    double total = 0;
    // A column without a weight counts as 1. On the usable width of 515.28, weights 3 and 1 give
    // columns of 386.46 and 128.82, starting at 40 and 426.46.
    for (std::size_t c = 0; c < count; ++c) total += c < weights.size() ? weights[c] : 1;
    m_columnX.clear();
    m_columnWidth.clear();
    double x = kMargin;
    for (std::size_t c = 0; c < count; ++c) {
      const double share = (c < weights.size() ? weights[c] : 1) / total;
      m_columnX.push_back(x);
      m_columnWidth.push_back(width * share);
      x += width * share;
    }
  }

  void row(const std::vector<std::string>& texts, bool header,
           const std::vector<bool>& numeric = {}) {
    if (m_y + m_rowHeight > kPageHeight - kMargin) newPage();
    // Relies on columnsFor() having set at least one column for the current table.
    const double left = m_columnX.front();
    const double right = m_columnX.back() + m_columnWidth.back();
    // The ground is filled before the text is drawn, or it would cover the text.
    if (header) {
      cairo_set_source_rgb(m_cr, kHeaderGround, kHeaderGround, kHeaderGround);
      cairo_rectangle(m_cr, left, m_y, right - left, m_rowHeight);
      cairo_fill(m_cr);
    }
    pango_layout_set_font_description(m_layout, header ? m_boldFont.get() : m_cellFont.get());
    cairo_set_source_rgb(m_cr, 0, 0, 0);
    for (std::size_t c = 0; c < texts.size() && c < m_columnX.size(); ++c) {
      // A column narrower than its padding gets zero and not a negative width, because Pango reads
      // -1 as no limit and the text would run into its neighbours.
      const double inner = std::max(0.0, m_columnWidth[c] - 2 * kCellPadding);
      pango_layout_set_width(m_layout, pango_units_from_double(inner));
      pango_layout_set_alignment(
          m_layout, c < numeric.size() && numeric[c] ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
      pango_layout_set_text(m_layout, texts[c].c_str(), -1);
      cairo_move_to(m_cr, m_columnX[c] + kCellPadding, m_y + kCellPadding);
      pango_cairo_show_layout(m_cr, m_layout);
    }
    // Moving down first puts the rule on the row's lower edge, which is also where the next row
    // starts.
    m_y += m_rowHeight;
    cairo_set_source_rgb(m_cr, kRuleGrey, kRuleGrey, kRuleGrey);
    cairo_set_line_width(m_cr, 0.5);
    cairo_move_to(m_cr, left, m_y);
    cairo_line_to(m_cr, right, m_y);
    cairo_stroke(m_cr);
  }

  cairo_surface_t* m_surface;
  cairo_t* m_cr;
  PangoLayout* m_layout;
  Font m_cellFont;
  Font m_boldFont;
  Font m_headingFont;
  double m_rowHeight = 0;
  double m_y = kMargin;
  // Counts from 1, as the page numbers in outline targets do, and has to advance with each page
  // shown.
  int m_page = 1;
  std::vector<double> m_columnX;
  std::vector<double> m_columnWidth;
};

}  // namespace

QByteArray renderReportPdf(const ReportBundle& bundle) {
  QByteArray bytes;
  {
    // The inner block destroys the flow, and with it the surface that writes into the bytes,
    // before they are checked and returned.
    PdfFlow flow(bytes);
    for (const ReportTable& table : reportTables(bundle)) flow.section(table);
    flow.finish();
  }
  if (bytes.isEmpty()) throw std::runtime_error("pdf: no bytes written");
  return bytes;
}

QCoro::Task<QByteArray> buildReportPdf(ReportBundle bundle) {
  // The bundle is moved into the task, so the worker has its own data and does not depend on this
  // coroutine's parameter.
  auto rendering =
      onThreadPool<QByteArray>([bundle = std::move(bundle)] { return renderReportPdf(bundle); });
  co_return co_await std::move(rendering);
}

}  // namespace cashier
