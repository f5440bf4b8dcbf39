#pragma once

// A list of the menu as a test feeds it to the screens in place of the menu
// cache's stream, made in menu_feed.cpp, so that a suite's file does not
// instantiate the stream's delivery of every list it feeds.

#include <exception>

#include "cashier/core/providers/stream_controller.h"
#include "core/models/category.h"
#include "core/models/product.h"
#include "core/records/list.h"

namespace cashier {

template <typename T>
class MenuFeed {
 public:
  MenuFeed();
  ~MenuFeed();
  MenuFeed(const MenuFeed&) = delete;
  MenuFeed& operator=(const MenuFeed&) = delete;

  [[nodiscard]] Stream<T> stream() const;
  void add(T value);
  void addError(std::exception_ptr error);

 private:
  StreamController<T> m_controller;
};

extern template class MenuFeed<core::List<core::Product>>;
extern template class MenuFeed<core::List<core::Category>>;

}  // namespace cashier
