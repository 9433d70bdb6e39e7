/*
 * Judges raw bytes by two separate scans that share no state. looks_like_text goes from quick
 * evidence to slow: signatures, then a UTF-16 byte-order mark, then a walk over the bytes that
 * ends at a NUL or weighs the unreadable ones against the size. holds_html_list_tags jumps from
 * one '<' to the next and compares the short name behind it.
 */
#include "runs/input_sniffing.hpp"

#include <array>
#include <cctype>
#include <string>

namespace bramblet {
namespace {

// The last entry is two literals because a hex escape takes in every hex digit that follows: in
// one piece, the E of "ELF" would become part of the escape.
constexpr std::array<std::string_view, 8> kBinarySignatures = {
    std::string_view("PK\x03\x04", 4),        // ZIP: .docx, .odt, .xlsx, .epub
    std::string_view("\xD0\xCF\x11\xE0", 4),  // OLE: old .doc, .xls
    std::string_view("%PDF-", 5),             //
    std::string_view("\x89PNG", 4),           //
    std::string_view("\xFF\xD8\xFF", 3),      // JPEG
    std::string_view("GIF8", 4),              //
    std::string_view("\x1F\x8B", 2),          // gzip
    std::string_view("\x7F"
                     "ELF",
                     4),  // a program
};

bool has_utf16_byte_order_mark(std::string_view head) {
  return head.starts_with(std::string_view("\xFF\xFE", 2)) ||
         head.starts_with(std::string_view("\xFE\xFF", 2));
}

// The length of the valid UTF-8 sequence at `at`, or 0.
std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  std::size_t length = 0;
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would pass U+10FFFF, so
  // these get 0 like a stray continuation byte.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  else
    return 0;
  // A sequence cut off by the end of the sniffed bytes counts as valid.
  for (std::size_t i = 1; i < length; ++i) {
    // Returning the bytes left, which is at least 1, takes the caller's position exactly to the
    // end and ends its loop.
    if (at + i >= bytes.size()) return bytes.size() - at;
    if ((static_cast<unsigned char>(bytes[at + i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

bool is_text_control(unsigned char byte) {
  return byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f' || byte == '\v' ||
         byte == 0x1B;
}

}  // namespace

bool looks_like_text(std::string_view head) {
  if (head.size() > kSniffedBytes) head = head.substr(0, kSniffedBytes);
  for (std::string_view signature : kBinarySignatures)
    if (head.starts_with(signature)) return false;
  // This must come before the NUL test below: ASCII characters in UTF-16 have a zero byte each.
  if (has_utf16_byte_order_mark(head)) return true;
  std::size_t unreadable = 0;
  for (std::size_t at = 0; at < head.size();) {
    const auto byte = static_cast<unsigned char>(head[at]);
    if (byte == 0) return false;
    if (byte < 0x80) {
      if ((byte < 0x20 && !is_text_control(byte)) || byte == 0x7F) ++unreadable;
      ++at;
      continue;
    }
    const std::size_t length = utf8_sequence_length(head, at);
    if (length == 0) {
      // Only one byte is passed over, so the next is judged on its own: in 0xE9 0x20 the first
      // counts as unreadable and the space does not.
      ++unreadable;
      ++at;
    } else {
      at += length;
    }
  }
  // Multiplying avoids the rounding of a division: of 10 bytes, 2 unreadable ones pass (10 <= 10)
  // and 3 do not (15 > 10).
  return unreadable * 5 <= head.size();
}

bool holds_html_list_tags(std::string_view head) {
  for (std::size_t at = head.find('<'); at != std::string_view::npos; at = head.find('<', at + 1)) {
    std::string_view rest = head.substr(at + 1);
    std::size_t name_length = 0;
    while (name_length < rest.size() && std::isalpha(static_cast<unsigned char>(rest[name_length])))
      ++name_length;
    // A closing tag such as "</p>" has a name length of 0 here, so only opening tags count.
    if (name_length == 0 || name_length > 2) continue;
    // The name must end there: "<pre>" and "<param>" are no paragraphs.
    if (name_length < rest.size()) {
      // A name that reaches the end of the bytes skips this test, so a head cut off after "<ul"
      // still counts as holding a list.
      const char after = rest[name_length];
      if (after != '>' && after != '/' && !std::isspace(static_cast<unsigned char>(after)))
        continue;
    }
    std::string name;
    for (char c : rest.substr(0, name_length))
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "ul" || name == "ol" || name == "p") return true;
  }
  return false;
}

}  // namespace bramblet
