// Stores one value again and again until it is killed, for the torn-write test:
//   prefs_writer_child <support folder> <count>
// Prints "ready" once the first value is on disk.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/tests/prefs_test_values.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::filesystem::path folder = argv[1];
  const int count = std::atoi(argv[2]);
  auto store = std::make_shared<cashier::CrashSafePrefsStore>([folder] { return folder; });
  cashier::Preferences prefs(store);
  for (int i = 0; i < count; ++i) {
    auto saved = prefs.setString(std::string(cashier::prefs_test::kTornKey),
                                 cashier::prefs_test::tornValue(i));
    saved.waitForFinished();
    if (!saved.result()) return 1;
    if (i == 0) {
      std::puts("ready");
      std::fflush(stdout);
    }
  }
  return 0;
}
