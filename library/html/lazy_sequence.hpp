// A sequence whose items are produced one at a time, when asked for, and can
// be read once: the HTML list, its processed entries and the output chunks
// flow through the driver this way, so that one entry is read, formatted and
// written before the next is read.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

namespace bramblet {

template <class T>
class LazySequence {
 public:
  // Gives the next item, or nothing once the sequence is over.
  using Producer = std::function<std::optional<T>()>;

  explicit LazySequence(Producer producer) : producer_(std::move(producer)) {}

  // The next item; nothing at the end, and nothing ever after.
  std::optional<T> next() {
    if (done_) return std::nullopt;
    auto item = producer_();
    if (!item) done_ = true;
    return item;
  }

  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    explicit iterator(LazySequence* sequence) : sequence_(sequence) { ++*this; }

    T& operator*() const { return *sequence_->current_; }
    T* operator->() const { return &*sequence_->current_; }
    iterator& operator++() {
      sequence_->current_ = sequence_->next();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool at_end() const { return !sequence_ || !sequence_->current_; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.at_end(); }

   private:
    LazySequence* sequence_ = nullptr;
  };

  // Reading starts here: begin() takes the first item.
  iterator begin() { return iterator(this); }
  std::default_sentinel_t end() { return {}; }

 private:
  Producer producer_;
  std::optional<T> current_;
  bool done_ = false;
};

}  // namespace bramblet
