/*
 * Makes a uniquely named folder and deletes it again on destruction, where failures go into an
 * error_code rather than being thrown.
 */
#include "test_support/temp_dir.h"

#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace test_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cashier-test-XXXXXX").string();
  // mkdtemp() fills in the X characters in place, so `pattern` holds the real folder name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have made parts of the folder read-only to provoke failures.
  std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Rights are added before the iterator steps into the folder, or a locked one could not be
    // listed or emptied.
    if (it->is_directory(ec)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    }
  }
  std::filesystem::remove_all(m_path, ec);
}

}  // namespace test_support
