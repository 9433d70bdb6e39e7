// The loaded journal list: the four name forms of every journal, in file order.
// The names are kept as UTF-8 in one block (the list is mostly ASCII, so this
// takes a quarter of the memory of separate UTF-32 strings) and are decoded
// when a row is asked for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "journals/name_form.hpp"

namespace bramblet {

class JournalTable {
 public:
  std::size_t size() const { return ends_.size() / N_NAME_FORMS; }
  bool empty() const { return ends_.empty(); }

  // The four names of a row.
  JournalNames operator[](std::size_t row) const;
  std::u32string name(std::size_t row, NameForm form) const;
  std::string_view name_utf8(std::size_t row, NameForm form) const {
    return name_utf8(row * N_NAME_FORMS + static_cast<std::size_t>(form));
  }
  // The name numbered 4 × row + form.
  std::string_view name_utf8(std::size_t number) const;

  // Room for `rows` rows and `bytes` bytes of names; memory that is reserved
  // but never filled costs nothing.
  void reserve(std::size_t rows, std::size_t bytes);
  void push_back(const JournalNames& names);
  // A row whose names are given as valid UTF-8.
  void push_back_utf8(const std::array<std::string_view, N_NAME_FORMS>& names);

 private:
  std::string text_;                 // every name, one after another
  std::vector<std::uint32_t> ends_;  // where each name ends in text_, four per row

  void end_name();
};

}  // namespace bramblet
