#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace test_support {

/// A file system of a few pages (a tmpfs) on a folder of the test's, which
/// the test fills to the last block and empties again: a full disk for real,
/// where a write fails with "no space left on device". It is mounted in a
/// mount namespace of the calling thread's own, which the threads it starts
/// afterwards share (a store's writer thread); the rest of the machine never
/// sees it. Needs root; unmounted with the object.
class SmallFileSystem {
 public:
  /// None, with the reason in `whyNot`, where it cannot be made.
  static std::unique_ptr<SmallFileSystem> mount(const std::filesystem::path& folder,
                                                std::string& whyNot);
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  [[nodiscard]] const std::filesystem::path& folder() const { return m_folder; }
  /// Takes every free block.
  void fill();
  /// Gives back what `fill` took.
  void empty();

 private:
  explicit SmallFileSystem(std::filesystem::path folder) : m_folder(std::move(folder)) {}

  std::filesystem::path m_folder;
};

}  // namespace test_support
