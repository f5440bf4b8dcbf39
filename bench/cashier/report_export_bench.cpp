// What the report export's writers cost for a long shift: a workbook of
// 10,000 orders and 5,000 products beside bare workbook-writer calls putting
// the same cells into the same kind of file, and the PDF of the products
// beside bare cairo and pango drawing the same table on the same pages.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <xlsxwriter.h>

#include "cashier/features/reports/data/report_pdf.h"
#include "cashier/features/reports/data/report_xlsx.h"
#include "core/utils/money.h"

namespace {

// Generates one large report in memory and turns it into files, each format once through the
// report writers and once through direct library calls. The full bundle is built a single time and
// shared by reference between the workbook benchmarks; the PDF ones take a copy that has only the
// products section. The bare functions return the finished file as bytes, so both sides hand back
// the same kind of result.
constexpr int kOrders = 10'000;
constexpr int kProducts = 5'000;

const cashier::ReportBundle& longShift() {
  // A function-local static is filled on the first call. The callers make that call ahead of their
  // timed loops, so the generation is not measured.
  static const cashier::ReportBundle bundle = [] {
    cashier::ReportBundle b;
    b.summary = cashier::SummaryReport{12'345'678.5, kOrders, 1234.57, 15'000, 12};
    b.employees.emplace();
    for (int i = 0; i < 20; ++i) {
      b.employees->push_back(
          {"e" + std::to_string(i), "Kassir " + std::to_string(i), 500, 600'000.25 + i, 1200.5});
    }
    b.categories.emplace();
    for (int i = 0; i < 40; ++i) {
      b.categories->push_back(
          {"c" + std::to_string(i), "Kategoriya " + std::to_string(i), 300, 90'000.75 * i});
    }
    b.products.emplace();
    for (int i = 0; i < kProducts; ++i) {
      // The name mixes Latin and Cyrillic letters, so the writers also get multi-byte UTF-8.
      // Quantities run from 1 to 50 and the revenue follows them: product 49 has quantity 50 and
      // revenue 625,025.
      b.products->push_back({"p" + std::to_string(i), "Mahsulot Чой " + std::to_string(i),
                             i % 50 + 1, 12'500.5 * (i % 50 + 1)});
    }
    b.orders.emplace();
    for (int i = 0; i < kOrders; ++i) {
      core::Order order;
      order.id = "o" + std::to_string(i);
      order.orderNumber = std::to_string(i + 1);
      order.status = core::OrderStatus::completed;
      // Hours cycle through 8 to 19 and minutes through 0 to 59: order 61 is created at 09:01.
      order.createdAt = core::DateTime::local(2026, 5, 4, 8 + i % 12, i % 60);
      order.total = 45'000.5 + i;
      b.orders->push_back(std::move(order));
    }
    return b;
  }();
  return bundle;
}

cashier::ReportBundle productsOnly() {
  cashier::ReportBundle b;
  // The other sections stay unset. Such a bundle suits barePdf(), but not bareWorkbook(), which
  // dereferences every section without a check.
  b.products = longShift().products;
  return b;
}

// The bare workbook: the same sheets and cells through the writer's calls.
QByteArray bareWorkbook(const cashier::ReportBundle& b) {
  // The folder and the file in it are removed when this object goes out of scope, by which time
  // the bytes have been read into the result.
  const QTemporaryDir folder;
  const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("bare.xlsx")));
  lxw_workbook_options options{};
  // In this mode the writer keeps only the current row in memory and flushes it when a later one
  // starts. Cells must therefore be written in row order, as the loops below do.
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(path.constData(), &options);
  const auto header = [](lxw_worksheet* sheet, std::initializer_list<const char*> names) {
    lxw_col_t col = 0;
    for (const char* name : names) worksheet_write_string(sheet, 0, col++, name, nullptr);
  };
  lxw_worksheet* overall = workbook_add_worksheet(book, "Umumiy");
  header(overall, {"Ko'rsatkich", "Qiymat"});
  const std::pair<const char*, double> rows[] = {
      {"Daromad", b.summary->revenue},
      {"Buyurtma", static_cast<double>(b.summary->orderCount)},
      {"O'rtacha chek", b.summary->avgCheck},
      {"Mehmonlar", static_cast<double>(b.summary->guestCount)},
      {"Bekor", static_cast<double>(b.summary->cancelledCount)}};
  // Row 0 holds the header, so data starts at row 1. The increment sits in the last cell's call of
  // each row; moved to an earlier cell, it would split the row over two lines.
  lxw_row_t r = 1;
  for (const auto& [label, value] : rows) {
    worksheet_write_string(overall, r, 0, label, nullptr);
    worksheet_write_number(overall, r++, 1, value, nullptr);
  }
  lxw_worksheet* staff = workbook_add_worksheet(book, "Xodimlar");
  header(staff, {"Xodim", "Savdo", "Buyurtma", "O'rtacha"});
  r = 1;
  for (const auto& e : *b.employees) {
    worksheet_write_string(staff, r, 0, e.name.c_str(), nullptr);
    worksheet_write_number(staff, r, 1, e.totalSold, nullptr);
    worksheet_write_number(staff, r, 2, static_cast<double>(e.orderCount), nullptr);
    worksheet_write_number(staff, r++, 3, e.avgCheck, nullptr);
  }
  // Generic over the list type, because categories and products both offer name, qty and revenue.
  const auto named = [&](const char* sheetName, const char* column, const auto& list) {
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName);
    header(sheet, {column, "Soni", "Tushum"});
    lxw_row_t row = 1;
    for (const auto& item : list) {
      worksheet_write_string(sheet, row, 0, item.name.c_str(), nullptr);
      worksheet_write_number(sheet, row, 1, static_cast<double>(item.qty), nullptr);
      worksheet_write_number(sheet, row++, 2, item.revenue, nullptr);
    }
  };
  named("Kategoriyalar", "Kategoriya", *b.categories);
  named("Mahsulotlar", "Mahsulot", *b.products);
  lxw_worksheet* orders = workbook_add_worksheet(book, "Buyurtmalar");
  header(orders, {"Raqam", "Vaqt", "Holat", "Jami"});
  r = 1;
  char time[32];
  for (const auto& o : *b.orders) {
    const core::CivilTime t = o.createdAt.toLocal().civil();
    // Yields text such as 2026-05-04 09:01, 16 characters plus the terminator, so the 32-byte
    // buffer has room and can be reused for each order.
    std::snprintf(time, sizeof time, "%04lld-%02d-%02d %02d:%02d", static_cast<long long>(t.year),
                  t.month, t.day, t.hour, t.minute);
    worksheet_write_string(orders, r, 0, o.orderNumber->c_str(), nullptr);
    worksheet_write_string(orders, r, 1, time, nullptr);
    worksheet_write_string(orders, r, 2, "completed", nullptr);
    worksheet_write_number(orders, r++, 3, o.total, nullptr);
  }
  // Closing is what assembles the file on disk, and it also frees the workbook with its sheets. It
  // has to come before the file is read, and no sheet pointer may be used afterwards.
  workbook_close(book);
  QFile file(QString::fromLocal8Bit(path));
  (void)file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// Cairo's write callback. The document arrives in pieces, and each is added to the byte array
// passed as the closure; returning success lets cairo carry on.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data),
                                            static_cast<qsizetype>(length));
  return CAIRO_STATUS_SUCCESS;
}

// The bare PDF: the products' table on A4 pages, one layout for every cell.
QByteArray barePdf(const cashier::ReportBundle& b) {
  QByteArray out;
  // Sizes are in points, 595.28 by 841.89 being A4. The surface keeps the address of out, which
  // therefore has to live until the surface is finished.
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append, &out, 595.28, 841.89);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 9");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  // The widths add up to 515.28, the page width less a margin of 40 on each side. Each x is the
  // previous one plus its column's width, so a new width means new positions too.
  const double widths[] = {257.64, 128.82, 128.82};
  const double xs[] = {40, 297.64, 426.46};
  const double rowHeight = 19;
  double y = 40;
  const auto row = [&](const std::string(&cells)[3]) {
    // Checked before drawing, so a row is never cut by the bottom margin and no empty page follows
    // the last row. With 19 points a row, 40 rows fit: the last starts at 781 and ends at 800,
    // below the limit of 801.89.
    if (y + rowHeight > 841.89 - 40) {
      cairo_show_page(cr);
      y = 40;
    }
    // The rule under the previous row left the context grey, so black is set again before the
    // text.
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int c = 0; c < 3; ++c) {
      // The 8 points are the padding of 4 on both sides that the move below starts from. Pango
      // needs this width both to shorten long text and to align the numbers to the right.
      pango_layout_set_width(layout, pango_units_from_double(widths[c] - 8));
      pango_layout_set_alignment(layout, c == 0 ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT);
      pango_layout_set_text(layout, cells[c].c_str(), -1);
      cairo_move_to(cr, xs[c] + 4, y + 4);
      pango_cairo_show_layout(cr, layout);
    }
    y += rowHeight;
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, 40, y);
    cairo_line_to(cr, 555, y);
    cairo_stroke(cr);
  };
  row({"Mahsulot", "Soni", "Tushum"});
  for (const auto& p : *b.products) {
    row({p.name, std::to_string(p.qty), core::reportMoneyText(p.revenue)});
  }
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  // Finishing writes the rest of the document through append, so it must happen before out is
  // returned.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return out;
}

void BM_ReportXlsx(benchmark::State& state) {
  const cashier::ReportBundle& bundle = longShift();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const QByteArray file = cashier::buildReportXlsx(bundle);
    bytes = static_cast<std::size_t>(file.size());
    benchmark::DoNotOptimize(file.constData());
  }
  // The file size of the last pass, reported by both workbook benchmarks so their outputs can be
  // compared.
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportXlsx)->Unit(benchmark::kMillisecond);

void BM_ReportXlsx_BareWriter(benchmark::State& state) {
  const cashier::ReportBundle& bundle = longShift();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const QByteArray file = bareWorkbook(bundle);
    bytes = static_cast<std::size_t>(file.size());
    benchmark::DoNotOptimize(file.constData());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportXlsx_BareWriter)->Unit(benchmark::kMillisecond);

void BM_ReportPdf(benchmark::State& state) {
  const cashier::ReportBundle bundle = productsOnly();
  for (auto _ : state) {
    const QByteArray file = cashier::renderReportPdf(bundle);
    benchmark::DoNotOptimize(file.constData());
  }
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);

void BM_ReportPdf_BareCairo(benchmark::State& state) {
  const cashier::ReportBundle bundle = productsOnly();
  for (auto _ : state) {
    const QByteArray file = barePdf(bundle);
    benchmark::DoNotOptimize(file.constData());
  }
}
BENCHMARK(BM_ReportPdf_BareCairo)->Unit(benchmark::kMillisecond);

}  // namespace
