/*
 * Passes values and errors on to a stream controller, with the template's members compiled here
 * for two list types only.
 */
#include "cashier/features/pos/tests/menu_feed.h"

#include <utility>

namespace cashier {

template <typename T>
MenuFeed<T>::MenuFeed() = default;

template <typename T>
MenuFeed<T>::~MenuFeed() = default;

template <typename T>
Stream<T> MenuFeed<T>::stream() const {
  return m_controller.stream();
}

template <typename T>
void MenuFeed<T>::add(T value) {
  m_controller.add(std::move(value));
}

template <typename T>
void MenuFeed<T>::addError(std::exception_ptr error) {
  m_controller.addError(std::move(error));
}

// A further list type needs its line here and its extern twin in the header.
template class MenuFeed<core::List<core::Product>>;
template class MenuFeed<core::List<core::Category>>;

}  // namespace cashier
