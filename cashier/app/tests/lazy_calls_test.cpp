// The till's own definitions of the functions of the libraries it opens at
// their first call: each must reach the library's function (not itself),
// fail with the library's name when it cannot, and keep the library out of
// what the executable needs at its start.
#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>
#include <dlfcn.h>
#include <pango/pangocairo.h>
#include <qrencode.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "cashier/app/link/lazy_library.h"
#include "test_support/temp_dir.h"

namespace {

// The file that holds the code at `address`.
std::string fileOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
  return std::filesystem::canonical(info.dli_fname).string();
}

std::string thisProgram() {
  return std::filesystem::canonical("/proc/self/exe").string();
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

TEST(LazyCalls, ReachTheLibrariesThroughTheTillsOwnDefinitions) {
  // The calls below go to this program's definitions, which must hand them
  // on to the libraries.
  for (const void* own : {reinterpret_cast<const void*>(&QRcode_encodeData),
                          reinterpret_cast<const void*>(&cairo_create),
                          reinterpret_cast<const void*>(&workbook_new_opt),
                          reinterpret_cast<const void*>(&cupsServer)}) {
    EXPECT_EQ(fileOf(own), thisProgram());
  }

  const std::string text = "https://example.test/receipt/42";
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(static_cast<int>(text.size()),
                        reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_M),
      &QRcode_free);
  ASSERT_NE(code, nullptr);
  EXPECT_GE(code->width, 21);

  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(&appendTo, &pdf, 200, 100);
  ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_layout_set_text(layout, "Osh", -1);
  int width = 0;
  int height = 0;
  pango_layout_get_size(layout, &width, &height);
  EXPECT_GT(width, 0);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");

  test_support::TempDir dir;
  const std::string book = (dir.path() / "report.xlsx").string();
  lxw_workbook* workbook = workbook_new_opt(book.c_str(), nullptr);
  ASSERT_NE(workbook, nullptr);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sales");
  EXPECT_EQ(worksheet_write_string(sheet, 0, 0, "Osh", nullptr), LXW_NO_ERROR);
  EXPECT_EQ(worksheet_write_number(sheet, 0, 1, 42.5, nullptr), LXW_NO_ERROR);
  ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
  EXPECT_EQ(readFile(book).substr(0, 2), "PK");

  // Read from the surroundings, so it shows the library's own answer.
  setenv("CUPS_SERVER", "print-server.test", 1);
  EXPECT_STREQ(cupsServer(), "print-server.test");
  unsetenv("CUPS_SERVER");
}

TEST(LazyCalls, NameWhatIsMissingInsteadOfCallingNothing) {
  struct Case {
    const char* soname;
    const char* function;
    const char* named;
  };
  for (const Case& c :
       {Case{"libcashier-no-such-library.so.9", "anything", "libcashier-no-such-library.so.9"},
        Case{CASHIER_QRENCODE_SONAME, "QRcode_no_such_function", "QRcode_no_such_function"}}) {
    SCOPED_TRACE(c.function);
    try {
      (void)cashier::lazy_link::symbol(c.soname, c.function);
      ADD_FAILURE() << "found a function that is not there";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
}

TEST(LazyCalls, TheTillNeedsNoneOfTheLibrariesAtItsStart) {
  // Appended: GCC 12 takes a chain of string temporaries for a write out of bounds.
  std::string command("objdump -p '");
  command += CASHIER_BINARY;
  command += "' 2>/dev/null";
  const std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
  ASSERT_NE(pipe, nullptr);
  std::string needed;
  char line[512];
  while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    const std::string text(line);
    if (text.find("NEEDED") != std::string::npos) needed += text;
  }
  // The toolkit is needed at the start, so its absence means objdump read nothing.
  ASSERT_NE(needed.find("libQt6Widgets"), std::string::npos) << needed;
  for (const char* later : {CASHIER_CUPS_SONAME, CASHIER_PANGOCAIRO_SONAME, "libpango-1.0",
                            "libcairo.so", "libgobject-2.0", CASHIER_XLSXWRITER_SONAME,
                            CASHIER_QRENCODE_SONAME, "libQt6Multimedia", "libZXing"}) {
    EXPECT_EQ(needed.find(later), std::string::npos) << later << " is needed at the start";
  }
}

}  // namespace
