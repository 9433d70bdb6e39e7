/*
 * Keeps all names end to end in one UTF-8 string, with the offset where each one ends. Writers
 * append a name's bytes and then call end_name, so offsets stay in step with the text; readers cut
 * a name out between two neighbouring offsets.
 */
#include "journals/journal_table.hpp"

#include <limits>
#include <stdexcept>

#include "text/utf.hpp"

namespace bramblet {

std::string_view JournalTable::name_utf8(std::size_t number) const {
  // With ends 4, 4, 9, name 1 is empty and name 2 covers bytes 4 to 8.
  const std::size_t begin = number == 0 ? 0 : ends_[number - 1];
  return std::string_view(text_).substr(begin, ends_[number] - begin);
}

std::u32string JournalTable::name(std::size_t row, NameForm form) const {
  return from_utf8(name_utf8(row, form));
}

JournalNames JournalTable::operator[](std::size_t row) const {
  JournalNames names;
  for (std::size_t f = 0; f < N_NAME_FORMS; ++f)
    names[f] = from_utf8(name_utf8(row * N_NAME_FORMS + f));
  return names;
}

void JournalTable::reserve(std::size_t rows, std::size_t bytes) {
  ends_.reserve(rows * N_NAME_FORMS);
  text_.reserve(bytes);
}

void JournalTable::end_name() {
  // Offsets are 32-bit, so a longer text would wrap in the cast below.
  if (text_.size() >= std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("journal list: more than 4 GB of names");
  ends_.push_back(static_cast<std::uint32_t>(text_.size()));
}

void JournalTable::push_back(const JournalNames& names) {
  for (const auto& name : names) {
    text_ += to_utf8(name);
    end_name();
  }
}

void JournalTable::push_back_utf8(const std::array<std::string_view, N_NAME_FORMS>& names) {
  for (const auto name : names) {
    text_ += name;
    end_name();
  }
}

}  // namespace bramblet
