#include "crossref/works_answer.hpp"

#include <nlohmann/json.hpp>
#include <vector>

#include "crossref/crossref_error.hpp"
#include "crossref/doi_text.hpp"

namespace bramblet {
namespace {

using nlohmann::json;

// What a value in the answer is to the lookup; everything else is skipped.
enum class Role { Other, Answer, Message, Items, Work, Titles, Title, Doi };

Role member_role(Role object, std::string_view name) {
  if (object == Role::Answer && name == "message") return Role::Message;
  if (object == Role::Message && name == "items") return Role::Items;
  if (object == Role::Work && name == "title") return Role::Titles;
  if (object == Role::Work && name == "DOI") return Role::Doi;
  return Role::Other;
}

Role element_role(Role array, std::size_t index) {
  if (array == Role::Items && index == 0) return Role::Work;
  if (array == Role::Titles && index == 0) return Role::Title;
  return Role::Other;
}

enum class Kind { Object, Array, String, Scalar };

// What the lookup needs to find at a place; nothing where anything will do.
std::optional<Kind> needed_kind(Role role) {
  switch (role) {
    case Role::Answer:
    case Role::Message:
    case Role::Work:
      return Kind::Object;
    case Role::Items:
    case Role::Titles:
      return Kind::Array;
    case Role::Title:
    case Role::Doi:
      return Kind::String;
    case Role::Other:
      break;
  }
  return std::nullopt;
}

std::string json_text(const std::string& text) { return json(text).dump(); }

// A DOI shown in a message: short, and with every control character escaped.
std::string shown_doi(std::string_view doi) {
  constexpr std::size_t kShown = 80;
  if (doi.size() <= kShown) return json(std::string(doi)).dump(-1, ' ', /*ensure_ascii=*/true);
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(doi[cut]) & 0xC0) == 0x80) --cut;
  return json(std::string(doi.substr(0, cut))).dump(-1, ' ', true) + "...";
}

// Reads the answer as a stream of events, keeping only the first work's title
// and DOI (and, when asked, its text). Nesting is counted and stops the read
// past kDeepestAnswer, so that no part of reading or logging the answer
// recurses as deep as the answer does.
class FirstWorkReader final : public json::json_sax_t {
 public:
  explicit FirstWorkReader(bool with_debug_text) : with_debug_text_(with_debug_text) {}

  bool too_deep() const { return too_deep_; }

  std::optional<FirstWork> result() const {
    if (shape_error_) throw CrossrefError(*shape_error_);
    if (!saw_message_) throw CrossrefError("the service's answer has no \"message\" object");
    if (!saw_items_)
      throw CrossrefError("the service's answer has no \"items\" array in its \"message\"");
    return work_;
  }

  bool null() override { return scalar("null"); }
  bool boolean(bool value) override { return scalar(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return scalar(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return scalar(std::to_string(value)); }
  bool number_float(number_float_t, const string_t& text) override { return scalar(text); }
  bool binary(binary_t&) override { return scalar("null"); }  // not in JSON text

  bool string(string_t& value) override {
    const Role role = begin_value(Kind::String);
    if (role == Role::Title) work_->title = value;
    if (role == Role::Doi) {
      if (is_usable_doi(value))
        work_->doi = value;
      else
        fail("the \"DOI\" of the first work is not a usable DOI: " + shown_doi(value));
    }
    if (writing_) text() += json_text(value);
    return true;
  }

  bool start_object(std::size_t) override { return open(Kind::Object); }
  bool start_array(std::size_t) override { return open(Kind::Array); }
  bool end_object() override { return close('}'); }
  bool end_array() override { return close(']'); }

  bool key(string_t& name) override {
    Level& level = levels_.back();
    if (writing_) text() += (level.count > 0 ? "," : "") + json_text(name) + ":";
    ++level.count;
    level.member_role = member_role(level.role, name);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  struct Level {
    Role role;
    bool is_object;
    std::size_t count = 0;           // members or elements begun
    Role member_role = Role::Other;  // of the member whose name came last
  };

  std::string& text() { return work_->content; }

  void fail(std::string message) {
    if (!shape_error_) shape_error_ = std::move(message);
  }

  // Where the value that starts now stands, checked against what the lookup
  // needs there.
  Role begin_value(Kind kind) {
    Role role = Role::Answer;
    if (!levels_.empty()) {
      Level& level = levels_.back();
      if (level.is_object) {
        role = level.member_role;
      } else {
        role = element_role(level.role, level.count);
        if (writing_ && level.count > 0) text() += ',';
        ++level.count;
      }
    }
    switch (role) {
      case Role::Answer:
        if (kind != Kind::Object) fail("the service's answer has no \"message\" object");
        break;
      case Role::Message:
        if (kind != Kind::Object) fail("the service's answer has no \"message\" object");
        saw_message_ = true;
        break;
      case Role::Items:
        if (kind != Kind::Array)
          fail("the service's answer has no \"items\" array in its \"message\"");
        saw_items_ = true;
        break;
      case Role::Work:
        if (kind != Kind::Object) fail("the first work of the service's answer is no object");
        work_ = FirstWork{};
        break;
      case Role::Titles:
      case Role::Title:
        if (kind != (role == Role::Titles ? Kind::Array : Kind::String))
          fail("the \"title\" of the first work is not a list of titles");
        break;
      case Role::Doi:
        if (kind != Kind::String) fail("the \"DOI\" of the first work is not text");
        break;
      case Role::Other:
        break;
    }
    return role;
  }

  bool scalar(const std::string& text_form) {
    begin_value(Kind::Scalar);
    if (writing_) text() += text_form;
    return true;
  }

  bool open(Kind kind) {
    if (levels_.size() == kDeepestAnswer) {
      too_deep_ = true;
      return false;  // stops the read at once
    }
    const Role role = begin_value(kind);
    // Only a work that is an object is kept, and only its text is written.
    const bool starts_work = role == Role::Work && kind == Kind::Object;
    if (starts_work && with_debug_text_) {
      writing_ = true;
      work_level_ = levels_.size();
    }
    // Values inside a misshapen part have no role for the lookup.
    const bool shaped = needed_kind(role) == kind;
    levels_.push_back({shaped ? role : Role::Other, kind == Kind::Object});
    if (writing_) text() += kind == Kind::Object ? '{' : '[';
    return true;
  }

  bool close(char bracket) {
    if (writing_) text() += bracket;
    if (writing_ && levels_.size() - 1 == work_level_) writing_ = false;
    levels_.pop_back();
    return true;
  }

  const bool with_debug_text_;
  std::vector<Level> levels_;
  std::optional<FirstWork> work_;
  bool writing_ = false;
  std::size_t work_level_ = 0;
  bool saw_message_ = false;
  bool saw_items_ = false;
  bool too_deep_ = false;
  std::optional<std::string> shape_error_;
};

}  // namespace

std::optional<FirstWork> first_work(std::string_view body, bool with_debug_text) {
  FirstWorkReader reader(with_debug_text);
  const bool read = json::sax_parse(body.data(), body.data() + body.size(), &reader);
  if (reader.too_deep())
    throw CrossrefError("the service's answer is nested too deeply (more than " +
                        std::to_string(kDeepestAnswer) + " levels of arrays and objects)");
  if (!read) throw CrossrefError("the service's answer is not JSON");
  return reader.result();
}

}  // namespace bramblet
