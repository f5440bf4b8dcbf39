/*
 * Opens shared libraries on demand and finds functions in them by name. symbol() gets the handle
 * from library(), which keeps one per soname for the life of the process; either step throws with
 * the loader's own message.
 */
#include "cashier/app/link/lazy_library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace cashier::lazy_link {
namespace {

std::string lastError() {
  // dlerror() clears the message it returns, so it is called once and the text copied.
  const char* error = dlerror();
  return error != nullptr ? std::string(error) : std::string("unknown error");
}

void* library(const char* soname) {
  static std::mutex lock;
  static std::map<std::string, void*> opened;
  // Held across dlopen() too, so two threads asking first do not both open the library.
  const std::lock_guard hold(lock);
  if (const auto found = opened.find(soname); found != opened.end()) return found->second;
  // Its functions are reached through this handle only, so they stay out of
  // the process's global lookup.
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::string message("could not open ");
    message += soname;
    message += ": ";
    message += lastError();
    throw std::runtime_error(message);
  }
  // Only a successful open is stored; after a failure the next ask tries again.
  opened.emplace(soname, handle);
  return handle;
}

}  // namespace

void* symbol(const char* soname, const char* name) {
  void* handle = library(soname);
  (void)dlerror();
  void* found = dlsym(handle, name);
  if (found == nullptr) {
    std::string message(soname);
    message += " has no ";
    message += name;
    message += ": ";
    message += lastError();
    throw std::runtime_error(message);
  }
  return found;
}

}  // namespace cashier::lazy_link
