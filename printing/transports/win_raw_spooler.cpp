/*
 * Passes raw print jobs to the Windows spooler API, converting UTF-8 text to UTF-16 on the way in
 * and printer names back on the way out. A job calls openPrinter, startDocPrinter,
 * startPagePrinter and writePrinter, then ends the page and the document and closes, all on the
 * handle that openPrinter gave. These steps report failure as false and leave the code to
 * lastError, which has to be read before another API call on the same thread replaces it;
 * printerNames throws instead.
 */
#ifdef _WIN32

#include "printing/transports/win_raw_spooler.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <windows.h>
#include <winspool.h>

namespace printing {
namespace {

// Local printers and printer connections.
constexpr DWORD kEnumFlags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;

// The first call only measures, the second converts. Empty text returns early because
// MultiByteToWideChar rejects a length of 0.
std::wstring wide(const std::string& text) {
  if (text.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length);
  return out;
}

std::string narrow(const wchar_t* text) {
  // A length of -1 reads up to the terminator and counts it: "POS" measures 4 and is cut back to 3
  // below. A result of 1 is an empty name and 0 a failure; both give an empty string.
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return {};
  std::string out(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
  out.resize(static_cast<size_t>(length - 1));
  return out;
}

HANDLE handleOf(RawSpooler::Handle handle) {
  return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(handle));
}

}  // namespace

bool WinRawSpooler::openPrinter(const std::string& name, Handle& handle) {
  // OpenPrinterW takes a non-const name, hence the local copy. On failure `handle` keeps its old
  // value.
  std::wstring printer = wide(name);
  HANDLE opened = nullptr;
  if (!OpenPrinterW(printer.data(), &opened, nullptr)) return false;
  handle = static_cast<Handle>(reinterpret_cast<uintptr_t>(opened));
  return true;
}

bool WinRawSpooler::startDocPrinter(Handle handle, int level, const DocInfo& info) {
  // DOC_INFO_1W holds only pointers, so these strings have to live until StartDocPrinterW returns.
  std::wstring docName = wide(info.docName);
  std::wstring outputFile = info.outputFile ? wide(*info.outputFile) : std::wstring();
  std::wstring dataType = wide(info.dataType);
  DOC_INFO_1W document{};
  document.pDocName = docName.data();
  document.pOutputFile = info.outputFile ? outputFile.data() : nullptr;
  document.pDatatype = dataType.data();
  // The structure is the level 1 form, so `level` has to be 1. Success is a non-zero job id, which
  // is not passed on.
  return StartDocPrinterW(handleOf(handle), static_cast<DWORD>(level),
                          reinterpret_cast<LPBYTE>(&document)) != 0;
}

bool WinRawSpooler::startPagePrinter(Handle handle) {
  return StartPagePrinter(handleOf(handle)) != FALSE;
}

bool WinRawSpooler::writePrinter(Handle handle, const uint8_t* data, uint32_t length,
                                 uint32_t& written) {
  // WritePrinter wants a non-const buffer, so the data is copied.
  std::vector<BYTE> buffer(data, data + length);
  DWORD count = 0;
  const BOOL ok = WritePrinter(handleOf(handle), buffer.data(), length, &count);
  // Set on failure too, so that the caller can compare it with `length`.
  written = count;
  return ok != FALSE;
}

bool WinRawSpooler::endPagePrinter(Handle handle) {
  return EndPagePrinter(handleOf(handle)) != FALSE;
}

bool WinRawSpooler::endDocPrinter(Handle handle) {
  return EndDocPrinter(handleOf(handle)) != FALSE;
}

bool WinRawSpooler::closePrinter(Handle handle) {
  return ClosePrinter(handleOf(handle)) != FALSE;
}

uint32_t WinRawSpooler::lastError() {
  return GetLastError();
}

std::vector<std::optional<std::string>> WinRawSpooler::printerNames() {
  DWORD needed = 0;
  DWORD returned = 0;
  // Called without a buffer just to learn the size in bytes; its failure is expected and ignored.
  EnumPrintersW(kEnumFlags, nullptr, 4, nullptr, 0, &needed, &returned);
  if (needed == 0) return {};
  std::vector<BYTE> buffer(needed);
  if (!EnumPrintersW(kEnumFlags, nullptr, 4, buffer.data(), needed, &needed, &returned)) {
    throw std::runtime_error("EnumPrinters failed (err " + std::to_string(GetLastError()) + ")");
  }
  // The records and the names they point to share `buffer`, so it has to outlive the loop.
  const auto* records = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  std::vector<std::optional<std::string>> names;
  for (DWORD i = 0; i < returned; ++i) {
    if (records[i].pPrinterName == nullptr) {
      // A record without a name keeps its place in the list.
      names.emplace_back(std::nullopt);
    } else {
      names.emplace_back(narrow(records[i].pPrinterName));
    }
  }
  return names;
}

std::shared_ptr<RawSpooler> defaultRawSpooler() {
  return std::make_shared<WinRawSpooler>();
}

}  // namespace printing

#endif  // _WIN32
