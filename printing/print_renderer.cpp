/*
 * Wraps what a renderer produces or throws into one result type. The public render calls the
 * subclass's renderBytes and turns a standard exception into a failure text.
 */
#include "printing/print_renderer.h"

#include <exception>
#include <new>
#include <utility>

namespace printing {

RenderResult RenderResult::success(Bytes bytes) {
  RenderResult result;
  result.m_bytes = std::move(bytes);
  return result;
}

RenderResult RenderResult::failure(std::string error) {
  RenderResult result;
  result.m_error = std::move(error);
  return result;
}

const std::string& RenderResult::error() const {
  static const std::string kNone;
  return m_error ? *m_error : kNone;
}

RenderResult PrintRenderer::render(const PrintJob& job,
                                   const std::optional<ReceiptTemplate>& tmpl) const {
  try {
    // The pointer refers into the caller's optional, so it is good only for this call; null means
    // no template.
    return RenderResult::success(renderBytes(job, tmpl ? &*tmpl : nullptr));
  } catch (const std::bad_alloc&) {
    // Caught ahead of its base std::exception, which would otherwise take it.
    return RenderResult::failure("render failed: out of memory");
  } catch (const std::exception& e) {
    return RenderResult::failure(std::string("render failed: ") + e.what());
  }
}

}  // namespace printing
