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

/// The camera of a scanning page: a live picture that reports the codes read
/// in it, one detection (the codes of one picture, in the reader's order) at
/// a time. Everything is reported on the UI thread.
class QrFrameSource {
 public:
  using FrameHandler = std::function<void(const QImage&)>;
  using DetectHandler = std::function<void(const std::vector<ScannedCode>&)>;
  /// The camera could not start (none there, access refused) or stopped on
  /// an error; no picture follows.
  using FailHandler = std::function<void()>;

  virtual ~QrFrameSource() = default;

  /// Opens the camera; from now on every picture and every detection goes to
  /// the handlers. A failure may be reported before this returns.
  virtual void start(FrameHandler onFrame, DetectHandler onDetect, FailHandler onFail) = 0;
  /// Lets the camera go; nothing is reported afterwards. A second call does
  /// nothing.
  virtual void release() = 0;

  /// Whether the camera runs and has a torch.
  [[nodiscard]] virtual bool hasTorch() const = 0;
  [[nodiscard]] virtual bool torchOn() const = 0;
  /// Switches the torch; does nothing unless `hasTorch()`.
  virtual void setTorch(bool on) = 0;
};

}  // namespace cashier
