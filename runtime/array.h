// An array without fixed bounds, numbered from 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "runtime/error.h"
#include "runtime/nullable.h"

namespace store {

template <class T>
class Array {
 public:
  using Element = T;
  using Reading = std::conditional_t<Record<T>, Nullable<T>, T>;

  Array() = default;
  explicit Array(std::vector<T> elements) : elements_(std::move(elements)) {}

  // Null above the upper bound, and after a bad index that the routine survives.
  Reading get(Long index) const {
    if (index.is_null() || index < 1) {
      raise_error(error_of(index));
      return null;
    }
    if (offset_of(index) >= elements_.size()) return null;
    return elements_[offset_of(index)];
  }

  // Extends the array up to `index`. A bad index ends the routine, whatever the application says.
  void set(Long index, const T& element) {
    if (index.is_null() || index < 1) {
      rt_raise(error_of(index));
      throw Failure(error_of(index));
    }
    if (offset_of(index) >= elements_.size()) elements_.resize(offset_of(index) + 1);
    elements_[offset_of(index)] = element;
  }

  std::vector<T>& elements() { return elements_; }
  const std::vector<T>& elements() const { return elements_; }

 private:
  static RuntimeError error_of(Long bad_index) {
    return bad_index.is_null() ? RuntimeError::null_index : RuntimeError::index_out_of_range;
  }
  static std::size_t offset_of(Long index) { return static_cast<std::size_t>(*index - 1); }

  std::vector<T> elements_;
};

template <class T>
Long rt_upperbound(const Array<T>& array) {
  return static_cast<std::int32_t>(array.elements().size());
}

}  // namespace store
