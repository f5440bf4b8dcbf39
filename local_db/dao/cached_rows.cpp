/*
 * Holds the parts of the cached-row helpers that need no template: parsing raw_json, splitting
 * work over threads and logging rows that are left out. List reads call `forEachSlice` to decode
 * rows in parallel, collect failures by row, and pass them to `logUnreadableRow` afterwards on the
 * calling thread.
 */
#include "local_db/dao/cached_rows.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/records/record_json.h"
#include "core/utils/logger.h"
#include "local_db/database/db_future.h"

namespace local_db {

nlohmann::json parseRawJsonObject(std::string_view rawJson) {
  nlohmann::json j = core::record::parseJsonText(rawJson);
  if (!j.is_object()) {
    throw core::RecordReadError(std::string("raw_json holds JSON ") + j.type_name() +
                                ", not an object");
  }
  return j;
}

void readRawJsonObject(std::string_view rawJson,
                       const std::function<void(const nlohmann::json&)>& read) {
  // The parsed object is a temporary that ends with this call, so `read` must not keep a reference
  // to it.
  read(parseRawJsonObject(rawJson));
}

void forEachSlice(size_t count, const std::function<void(size_t, size_t)>& body) {
  // Below this many rows per slice a thread costs more than it saves.
  constexpr size_t kLeastSlice = 256;
  constexpr size_t kMostSlices = 8;
  // Read once: each asking opens and parses a file of the system.
  static const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
  // With 1000 rows and at least 3 cores, 1000 / 256 gives 3 slices of 334 rows rounded up: [0,
  // 334), [334, 668) and [668, 1000). A count of 0 still gives one slice, and `body` runs once
  // with (0, 0).
  const size_t slices = std::clamp<size_t>(count / kLeastSlice, 1, std::min(cores, kMostSlices));
  const size_t size = (count + slices - 1) / std::max<size_t>(1, slices);
  // Each slice writes its own slot, so no lock is needed. An exception leaving a thread's function
  // would end the program, hence the catch in `run`.
  std::vector<std::exception_ptr> failures(slices);
  const auto run = [&](size_t slice) {
    try {
      body(slice * size, std::min(count, (slice + 1) * size));
    } catch (...) {
      failures[slice] = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(slices - 1);
  for (size_t slice = 1; slice < slices; ++slice) {
    // Without a thread to spare the slice runs here.
    try {
      helpers.emplace_back(run, slice);
    } catch (const std::system_error&) {
      run(slice);
    }
  }
  run(0);
  // The threads use this frame's locals by reference, so all are joined before anything is
  // rethrown. The failure passed on is that of the lowest slice, not the earliest in time.
  for (std::thread& helper : helpers) helper.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

void logUnreadableRow(const TableDef& table, const ResultRow& row, std::exception_ptr error) {
  std::string id = "?";
  if (const SqlValue* value = row.find("id"); value != nullptr && value->isText()) {
    id = value->text();
  }
  std::string reason;
  try {
    // `error` must not be null, as rethrowing a null exception_ptr is undefined.
    std::rethrow_exception(error);
  } catch (const core::RecordReadError& e) {
    reason = e.describe();
  } catch (...) {
    reason = exceptionMessage(std::current_exception());
  }
  core::Logger::get("local_db")
      .warning("left an unreadable row of " + table.tableName() + " out of the list: id " + id,
               reason);
}

}  // namespace local_db
