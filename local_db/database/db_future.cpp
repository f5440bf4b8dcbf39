#include "local_db/database/db_future.h"

#include "core/utils/logger.h"

namespace local_db {

std::string exceptionMessage(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

namespace detail {

void runGuarded(const std::function<void()>& task) {
  try {
    task();
  } catch (...) {
    core::Logger::get("local_db")
        .severe("database listener failed", exceptionMessage(std::current_exception()));
  }
}

}  // namespace detail
}  // namespace local_db
