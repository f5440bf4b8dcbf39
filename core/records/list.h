#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace core {

/// A read-only list held by records. Copies share one immutable storage, so a
/// record keeps the list it was given without copying it, and no holder can
/// change the elements through any copy. Every empty list shares one storage.
template <class T>
class List {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;
  using iterator = const_iterator;
  using size_type = size_t;

  List() = default;
  List(std::vector<T> items)  // NOLINT(google-explicit-constructor): lists read like values
      : m_items(items.empty() ? nullptr
                              : std::make_shared<const std::vector<T>>(std::move(items))) {}
  List(std::initializer_list<T> items) : List(std::vector<T>(items)) {}

  [[nodiscard]] const std::vector<T>& items() const { return m_items ? *m_items : emptyStorage(); }
  [[nodiscard]] size_t size() const { return m_items ? m_items->size() : 0; }
  [[nodiscard]] bool empty() const { return size() == 0; }
  [[nodiscard]] const_iterator begin() const { return items().begin(); }
  [[nodiscard]] const_iterator end() const { return items().end(); }
  [[nodiscard]] const T& operator[](size_t i) const { return items()[i]; }
  [[nodiscard]] const T& at(size_t i) const { return items().at(i); }
  [[nodiscard]] const T& front() const { return items().front(); }
  [[nodiscard]] const T& back() const { return items().back(); }

  /// A new list with `value` appended; this list is unchanged.
  [[nodiscard]] List added(T value) const {
    std::vector<T> copy = items();
    copy.push_back(std::move(value));
    return List(std::move(copy));
  }
  /// Whether both lists are views of the same storage.
  [[nodiscard]] bool sharesStorageWith(const List& other) const {
    return &items() == &other.items();
  }

  friend bool operator==(const List& a, const List& b) {
    return a.m_items == b.m_items || a.items() == b.items();
  }

 private:
  static const std::vector<T>& emptyStorage() {
    static const std::vector<T> empty;
    return empty;
  }

  std::shared_ptr<const std::vector<T>> m_items;
};

}  // namespace core
