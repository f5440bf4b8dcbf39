#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class QProcess;

namespace printing {

/// A cupsd of one test, all in `folder`: it listens only on a socket there,
/// and its one backend, rawcopy, copies each job to a listener on
/// 127.0.0.1. Stopped by its pid when the object goes.
class PrivateCupsd {
 public:
  /// Starts it and waits until it answers; throws when it does not.
  explicit PrivateCupsd(const std::filesystem::path& folder);
  ~PrivateCupsd();
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

  /// The local socket it listens on, for `cupsSetServer`.
  [[nodiscard]] std::string socket() const { return m_socket.string(); }

  /// Adds and enables a raw queue whose jobs go to 127.0.0.1:`port`.
  void addRawQueue(const std::string& queue, uint16_t port);

 private:
  std::filesystem::path m_folder;
  std::filesystem::path m_socket;
  std::unique_ptr<QProcess> m_process;
};

}  // namespace printing
