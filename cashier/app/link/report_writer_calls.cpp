// The reports' PDF (through the text layout and its drawing library) and
// workbook writers, opened at the first export.
#include <cairo-pdf.h>
#include <cairo.h>
#include <glib-object.h>
#include <pango/pangocairo.h>
#include <xlsxwriter.h>

#include "cashier/app/link/lazy_library.h"

// The layout's drawing library, the layout and the object system are the
// libraries the text layout's Cairo part needs: one handle reaches all.
#define CASHIER_PDF_CALL(ret, name, params, args) \
  CASHIER_LAZY_CALL(CASHIER_PANGOCAIRO_SONAME, ret, name, params, args)
// Workbook calls name a library of their own, so they do not ask for the text layout's, and PDF
// calls do not ask for this one. Whichever workbook call comes first opens the library; the others
// find its handle already stored and add one name lookup each. An export that writes 1000 text
// cells therefore looks up worksheet_write_string once and then makes 1000 plain calls through the
// stored pointer. If the library cannot be opened, the first call throws std::runtime_error before
// it reaches the writer, so no lxw_error comes back for the caller to test.
#define CASHIER_XLSX_CALL(ret, name, params, args) \
  CASHIER_LAZY_CALL(CASHIER_XLSXWRITER_SONAME, ret, name, params, args)

// Looking a name up in a handle also searches the libraries it depends on, which is how
// cairo_create and g_object_unref are found through the Pango handle. Sharing that handle matters
// because objects cross between the libraries: a cairo_t from cairo_create is passed to
// pango_cairo_create_layout, so both must work on the same loaded Cairo. Callbacks pass through
// unchanged, so the write_func given to cairo_pdf_surface_create_for_stream is called by Cairo
// directly. A function added to this list needs a fixed parameter list, since the macro hands on
// named arguments and cannot forward a "...".
CASHIER_PDF_CALL(PangoLayout*, pango_cairo_create_layout, (cairo_t * cr), (cr))
CASHIER_PDF_CALL(void, pango_cairo_show_layout, (cairo_t * cr, PangoLayout* layout), (cr, layout))
CASHIER_PDF_CALL(void, pango_font_description_free, (PangoFontDescription * desc), (desc))
CASHIER_PDF_CALL(PangoFontDescription*, pango_font_description_from_string, (const char* str),
                 (str))
CASHIER_PDF_CALL(void, pango_layout_get_size, (PangoLayout * layout, int* width, int* height),
                 (layout, width, height))
CASHIER_PDF_CALL(void, pango_layout_set_alignment, (PangoLayout * layout, PangoAlignment alignment),
                 (layout, alignment))
CASHIER_PDF_CALL(void, pango_layout_set_ellipsize,
                 (PangoLayout * layout, PangoEllipsizeMode ellipsize), (layout, ellipsize))
CASHIER_PDF_CALL(void, pango_layout_set_font_description,
                 (PangoLayout * layout, const PangoFontDescription* desc), (layout, desc))
CASHIER_PDF_CALL(void, pango_layout_set_text, (PangoLayout * layout, const char* text, int length),
                 (layout, text, length))
CASHIER_PDF_CALL(void, pango_layout_set_width, (PangoLayout * layout, int width), (layout, width))
CASHIER_PDF_CALL(int, pango_units_from_double, (double d), (d))
CASHIER_PDF_CALL(double, pango_units_to_double, (int i), (i))
CASHIER_PDF_CALL(cairo_t*, cairo_create, (cairo_surface_t * target), (target))
CASHIER_PDF_CALL(void, cairo_destroy, (cairo_t * cr), (cr))
CASHIER_PDF_CALL(void, cairo_fill, (cairo_t * cr), (cr))
CASHIER_PDF_CALL(void, cairo_line_to, (cairo_t * cr, double x, double y), (cr, x, y))
CASHIER_PDF_CALL(void, cairo_move_to, (cairo_t * cr, double x, double y), (cr, x, y))
CASHIER_PDF_CALL(int, cairo_pdf_surface_add_outline,
                 (cairo_surface_t * surface, int parent_id, const char* utf8,
                  const char* link_attribs, cairo_pdf_outline_flags_t flags),
                 (surface, parent_id, utf8, link_attribs, flags))
CASHIER_PDF_CALL(cairo_surface_t*, cairo_pdf_surface_create_for_stream,
                 (cairo_write_func_t write_func, void* closure, double width_in_points,
                  double height_in_points),
                 (write_func, closure, width_in_points, height_in_points))
CASHIER_PDF_CALL(void, cairo_rectangle,
                 (cairo_t * cr, double x, double y, double width, double height),
                 (cr, x, y, width, height))
CASHIER_PDF_CALL(void, cairo_set_line_width, (cairo_t * cr, double width), (cr, width))
CASHIER_PDF_CALL(void, cairo_set_source_rgb, (cairo_t * cr, double red, double green, double blue),
                 (cr, red, green, blue))
CASHIER_PDF_CALL(void, cairo_show_page, (cairo_t * cr), (cr))
CASHIER_PDF_CALL(const char*, cairo_status_to_string, (cairo_status_t status), (status))
CASHIER_PDF_CALL(void, cairo_stroke, (cairo_t * cr), (cr))
CASHIER_PDF_CALL(void, cairo_surface_destroy, (cairo_surface_t * surface), (surface))
CASHIER_PDF_CALL(void, cairo_surface_finish, (cairo_surface_t * surface), (surface))
CASHIER_PDF_CALL(cairo_status_t, cairo_surface_status, (cairo_surface_t * surface), (surface))
CASHIER_PDF_CALL(void, g_object_unref, (gpointer object), (object))

CASHIER_XLSX_CALL(char*, lxw_strerror, (lxw_error error_num), (error_num))
CASHIER_XLSX_CALL(lxw_worksheet*, workbook_add_worksheet,
                  (lxw_workbook * workbook, const char* sheetname), (workbook, sheetname))
CASHIER_XLSX_CALL(lxw_error, workbook_close, (lxw_workbook * workbook), (workbook))
CASHIER_XLSX_CALL(lxw_workbook*, workbook_new_opt,
                  (const char* filename, lxw_workbook_options* options), (filename, options))
CASHIER_XLSX_CALL(lxw_error, worksheet_write_number,
                  (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, double number,
                   lxw_format* format),
                  (worksheet, row, col, number, format))
CASHIER_XLSX_CALL(lxw_error, worksheet_write_string,
                  (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, const char* string,
                   lxw_format* format),
                  (worksheet, row, col, string, format))
