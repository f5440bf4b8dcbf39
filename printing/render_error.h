#pragma once

#include <stdexcept>

namespace printing {

/// A job that cannot be rendered: a payload of the wrong shape, a font that
/// cannot be read. `PrintRenderer::render` turns it into an error result.
class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace printing
