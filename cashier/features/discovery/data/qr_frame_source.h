#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QImage;

namespace cashier {

/// One code read from a picture: its text, when it carries any.
struct ScannedCode {
  std::optional<std::string> rawText;

  bool operator==(const ScannedCode&) const = default;
};

/// The camera of the QR page: a live picture that reports the QR codes read
/// in it, one detection (the codes of one picture, in the reader's order) at
/// a time. Everything is reported on the UI thread.
class QrFrameSource {
 public:
  using FrameHandler = std::function<void(const QImage&)>;
  using DetectHandler = std::function<void(const std::vector<ScannedCode>&)>;

  virtual ~QrFrameSource() = default;

  /// Opens the camera; from now on every picture and every detection goes to
  /// the handlers.
  virtual void start(FrameHandler onFrame, DetectHandler onDetect) = 0;
  /// Lets the camera go; nothing is reported afterwards. A second call does
  /// nothing.
  virtual void release() = 0;
};

}  // namespace cashier
