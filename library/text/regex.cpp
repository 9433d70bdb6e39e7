/*
 * Runs patterns through PCRE2 on char32_t text. A pattern is first rewritten so that \w, \s, \b
 * and their opposites use fixed Unicode classes, then compiled unanchored; the anchored forms
 * follow on first use. The matching methods all go through run, which picks the form, borrows the
 * thread's match buffers and copies the offsets into a Match. A Match points back at its Regex and
 * at the subject's characters, so both must stay in place for as long as it is used. The cache
 * shares one Regex for each pair of pattern and flags.
 */
#include "text/regex.hpp"

// Must stand before the include: it makes the plain pcre2 names mean the 32-bit library, whose
// offsets are then indexes of char32_t.
#define PCRE2_CODE_UNIT_WIDTH 32
#include <pcre2.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "text/block_scan.hpp"

namespace bramblet {
namespace {

// Word characters: Alphabetic, marks, decimal digits, connector punctuation,
// and the zero-width joiners.
constexpr std::u32string_view kWordClass = U"\\p{Alpha}\\p{M}\\p{Nd}\\p{Pc}\\x{200C}\\x{200D}";
// Written without brackets, so the same text fits both inside a class and outside one.
constexpr std::u32string_view kSpace = U"\\p{White_Space}";
constexpr std::u32string_view kNotSpace = U"\\P{White_Space}";

bool is_hex(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Only for error messages: a character beyond ASCII shows as a question mark.
std::string narrow(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

std::string error_text(int code) {
  PCRE2_UCHAR buffer[256];
  int n = pcre2_get_error_message(code, buffer, 256);
  if (n < 0) return "unknown PCRE2 error " + std::to_string(code);
  return narrow(std::u32string_view(reinterpret_cast<const char32_t*>(buffer), n));
}

// What a match needs besides the pattern, kept for reuse because making it costs far more than
// many a short match. The next match on the thread overwrites the offsets in data, so run copies
// them out before it returns.
struct MatchResources {
  pcre2_match_data* data = nullptr;
  pcre2_match_context* context = nullptr;
  pcre2_jit_stack* stack = nullptr;
  MatchResources() {
    data = pcre2_match_data_create(Match::kMaxGroups, nullptr);
    context = pcre2_match_context_create(nullptr);
    // Generous JIT stack: patterns that backtrack over long lines need it.
    stack = pcre2_jit_stack_create(64 * 1024, 16 * 1024 * 1024, nullptr);
    // With a null callback, PCRE2 takes the last argument as the stack itself.
    pcre2_jit_stack_assign(context, nullptr, stack);
  }
  ~MatchResources() {
    pcre2_jit_stack_free(stack);
    pcre2_match_context_free(context);
    pcre2_match_data_free(data);
  }
};

// A count rather than a flag, so that scopes can nest, and one for each thread, so that a scope
// changes nothing for matches running elsewhere.
thread_local int valid_text_scopes = 0;

MatchResources& resources() {
  thread_local MatchResources r;
  return r;
}

}  // namespace

// All that a Regex knows about its pattern. Apart from the anchored forms, which run adds later,
// it is filled in by the constructor and only read afterwards, which lets threads share it.
struct Regex::Compiled {
  // One compiled form for each way of anchoring: none, start, both ends.
  pcre2_code* code[3] = {nullptr, nullptr, nullptr};
  // Whether each form has machine code, which a checked subject may enter
  // directly, past the argument checks of pcre2_match.
  bool jitted[3] = {false, false, false};
  // Group 0, the whole match, is not counted.
  std::size_t capture_count = 0;
  // The anchored forms are compiled on first use; patterns are shared by
  // the threads of a run, so each is compiled exactly once. The flag spares
  // every later match the once-call.
  std::once_flag compiled_once[3];
  std::atomic<bool> compiled_ready[3] = {false, false, false};
  // Kept after construction because the anchored forms are compiled from it later.
  std::u32string translated;
  uint32_t options = 0;
  // The numbers of the groups of each name, in the pattern's order; a few
  // short names, looked up on nearly every match, so a list beats a tree.
  struct NamedGroups {
    std::u32string name;
    std::vector<std::size_t> numbers;
  };
  std::vector<NamedGroups> names;

  const NamedGroups* groups_named(std::u32string_view name) const {
    for (const NamedGroups& g : names)
      if (g.name.size() == name.size() && g.name == name) return &g;
    return nullptr;
  }

  // Forms that were not needed are still null, which pcre2_code_free accepts.
  ~Compiled() {
    for (auto* c : code) pcre2_code_free(c);
  }

  // A pattern that does not compile throws, but a failed JIT step only leaves jitted false, and
  // run then goes through pcre2_match.
  void compile_form(int which, uint32_t extra) {
    code[which] = compile(extra);
    jitted[which] = pcre2_jit_compile(code[which], PCRE2_JIT_COMPLETE) == 0;
  }

  pcre2_code* compile(uint32_t extra) const {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* c = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()),
                                  translated.size(), options | extra, &error, &offset, nullptr);
    if (!c)
      throw RegexError("pattern does not compile at " + std::to_string(offset) + ": " +
                       error_text(error) + " (" + narrow(translated) + ")");
    return c;
  }
};

// Copies the pattern while tracking whether it is inside a class, since an escape may need another
// form there: \w gives a bracketed class outside and the bare members inside. Escapes without a
// case of their own, such as \d, pass through unchanged. A backslash at the very end is copied too
// and left for PCRE2 to reject.
std::u32string Regex::translate(std::u32string_view p) {
  std::u32string out;
  out.reserve(p.size() * 2);
  bool in_class = false;
  std::size_t class_body_start = 0;  // index in p of the first character of the class body
  for (std::size_t i = 0; i < p.size(); ++i) {
    char32_t c = p[i];
    if (c == '\\' && i + 1 < p.size()) {
      char32_t e = p[++i];
      switch (e) {
        case 'w':
          if (in_class)
            out += kWordClass;
          else
            out.append(U"[").append(kWordClass).append(U"]");
          continue;
        case 'W':
          // The word class is a list of several members, and its complement cannot be written as a
          // list inside another class.
          if (in_class) throw RegexError("\\W inside a class is not supported");
          out.append(U"[^").append(kWordClass).append(U"]");
          continue;
        case 's':
          out += kSpace;
          continue;
        case 'S':
          out += kNotSpace;
          continue;
        case 'b':
          if (in_class) break;  // backspace inside a class
          // A boundary has a word character on exactly one side. The lookarounds are negative for
          // the other side, so they also hold at the start and end of the subject, where there is
          // no character at all.
          out.append(U"(?:(?<=[").append(kWordClass).append(U"])(?![").append(kWordClass);
          out.append(U"])|(?<![").append(kWordClass).append(U"])(?=[").append(kWordClass);
          out.append(U"]))");
          continue;
        case 'B':
          if (in_class) break;
          out.append(U"(?:(?<=[").append(kWordClass).append(U"])(?=[").append(kWordClass);
          out.append(U"])|(?<![").append(kWordClass).append(U"])(?![").append(kWordClass);
          out.append(U"]))");
          continue;
        case 'u':
          if (i + 4 < p.size() && is_hex(p[i + 1]) && is_hex(p[i + 2]) && is_hex(p[i + 3]) &&
              is_hex(p[i + 4])) {
            out.append(U"\\x{").append(p.substr(i + 1, 4)).append(U"}");
            i += 4;
            continue;
          }
          throw RegexError("\\u needs four hexadecimal digits");
        default:
          break;
      }
      out.push_back('\\');
      out.push_back(e);
      continue;
    }
    if (!in_class) {
      if (c == '[') {
        in_class = true;
        out.push_back(c);
        if (i + 1 < p.size() && p[i + 1] == '^') out.push_back(p[++i]);
        // A "]" in this place is an ordinary member. In "[]a]" the body starts at 1, so the
        // bracket at 1 is text and the one at 3 closes; in "[^]a]" the body starts at 2.
        class_body_start = i + 1;
        continue;
      }
      out.push_back(c);
      continue;
    }
    // Inside a class.
    if (c == ']' && i != class_body_start) {
      in_class = false;
      out.push_back(c);
      continue;
    }
    // A named class is taken whole, or its "]" would seem to close the outer class. "[[:lower:]_]"
    // becomes "[\p{Lower}_]"; other names are copied as they are. Without a closing ":]" the
    // bracket is an ordinary member.
    if (c == '[' && i + 1 < p.size() && p[i + 1] == ':') {
      auto close = p.find(U":]", i + 2);
      if (close != std::u32string_view::npos) {
        auto name = p.substr(i + 2, close - (i + 2));
        if (name == U"lower" || name == U"^lower") {
          // Under PCRE2_UCP, [:lower:] would mean only the letters of category Ll; the Lowercase
          // property also covers characters such as U+00AA.
          out += name[0] == '^' ? U"\\P{Lower}" : U"\\p{Lower}";
          i = close + 1;
          continue;
        }
        out.append(p.substr(i, close + 2 - i));
        i = close + 1;
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

// Compiles the unanchored form at once, so a bad pattern throws here and not at its first match.
// The group count and names are read from this form and hold for the anchored ones too, which come
// from the same text.
Regex::Regex(std::u32string_view pattern, unsigned flags)
    : pattern_(pattern), compiled_(std::make_unique<Compiled>()) {
  compiled_->translated = translate(pattern);
  compiled_->options = PCRE2_UTF | PCRE2_UCP | PCRE2_DUPNAMES;
  if (flags & IgnoreCase) compiled_->options |= PCRE2_CASELESS;
  // Without JIT support the interpreter runs the pattern.
  compiled_->compile_form(0, 0);

  uint32_t capture_count = 0;
  pcre2_pattern_info(compiled_->code[0], PCRE2_INFO_CAPTURECOUNT, &capture_count);
  compiled_->capture_count = capture_count;
  // The extra one is group 0, which takes a place in a Match as well.
  if (capture_count + 1 > Match::kMaxGroups)
    throw RegexError("pattern has more than " + std::to_string(Match::kMaxGroups - 1) + " groups");

  uint32_t name_count = 0, entry_size = 0;
  PCRE2_SPTR table = nullptr;
  pcre2_pattern_info(compiled_->code[0], PCRE2_INFO_NAMECOUNT, &name_count);
  pcre2_pattern_info(compiled_->code[0], PCRE2_INFO_NAMEENTRYSIZE, &entry_size);
  pcre2_pattern_info(compiled_->code[0], PCRE2_INFO_NAMETABLE, &table);
  for (uint32_t k = 0; k < name_count; ++k) {
    // An entry in the 32-bit table is the group number in one unit, then the name ending in a
    // zero; entry_size counts units, not bytes.
    const auto* entry = reinterpret_cast<const char32_t*>(table + k * entry_size);
    std::size_t number = entry[0];
    std::u32string name(entry + 1);
    auto& names = compiled_->names;
    // PCRE2_DUPNAMES lets several groups share a name, so their numbers are gathered under one
    // entry.
    auto same =
        std::find_if(names.begin(), names.end(), [&](const auto& g) { return g.name == name; });
    if (same != names.end())
      same->numbers.push_back(number);
    else
      names.push_back({std::move(name), {number}});
  }
}

// Defaulted here, where Compiled is a complete type and can be destroyed.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

// The one way into PCRE2 for matching. No match gives nullopt; any other negative result, such as
// a match limit reached, throws, so it cannot pass for a plain miss.
std::optional<Match> Regex::run(std::u32string_view subject, std::size_t pos,
                                unsigned options) const {
  int which = 0;
  if (options & PCRE2_ENDANCHORED)
    which = 2;
  else if (options & PCRE2_ANCHORED)
    which = 1;
  // The chosen form already has the anchoring compiled in. Passed again at match time, these
  // options would make pcre2_match fall back to the interpreter.
  options &= ~(PCRE2_ANCHORED | PCRE2_ENDANCHORED);
  // Anchored forms are compiled on first use so that they keep the JIT.
  if (which != 0 && !compiled_->compiled_ready[which].load(std::memory_order_acquire))
    std::call_once(compiled_->compiled_once[which], [&] {
      // If this throws, the once-flag stays unset and the next call tries again.
      compiled_->compile_form(which,
                              which == 1 ? PCRE2_ANCHORED : PCRE2_ANCHORED | PCRE2_ENDANCHORED);
      // Pairs with the acquire load above: a thread that sees true also sees the finished code and
      // its jitted flag.
      compiled_->compiled_ready[which].store(true, std::memory_order_release);
    });
  auto& r = resources();
  const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
  int rc = 0;
  // A subject known to be valid needs none of pcre2_match's checks (the
  // offset is checked here); any other goes through them.
  if (valid_text_scopes > 0 && compiled_->jitted[which] && pos <= subject.size())
    rc = pcre2_jit_match(compiled_->code[which], text, subject.size(), pos, options, r.data,
                         r.context);
  else
    rc =
        pcre2_match(compiled_->code[which], text, subject.size(), pos,
                    options | (valid_text_scopes > 0 ? PCRE2_NO_UTF_CHECK : 0u), r.data, r.context);
  if (rc == PCRE2_ERROR_NOMATCH) return std::nullopt;
  if (rc < 0)
    throw RegexError("regular expression failed: " + error_text(rc) + " (" + narrow(pattern_) +
                     ")");
  const uint32_t pairs = pcre2_get_ovector_count(r.data);
  // Built where the caller receives it: a match is never copied here.
  return std::optional<Match>(std::in_place, Match::Unfilled{}, this, subject,
                              std::min<std::size_t>(compiled_->capture_count + 1, pairs),
                              pcre2_get_ovector_pointer(r.data), static_cast<std::size_t>(rc));
}

Match::Match(Unfilled, const Regex* regex, std::u32string_view subject, std::size_t count,
             const std::size_t* offsets, std::size_t set)
    : regex_(regex), subject_(subject), count_(count) {
  // PCRE2 reports a group that took no part in two ways. When "(a)|(b)|(c)" matches "b", set is 3
  // and count_ is 4: group 1 is marked PCRE2_UNSET, while group 3 lies beyond set and its offsets
  // must not be relied on. Both end up as npos.
  for (std::size_t g = 0; g < count_; ++g) {
    const bool took_part = g < set && offsets[2 * g] != PCRE2_UNSET;
    bounds_[2 * g] = took_part ? offsets[2 * g] : npos;
    bounds_[2 * g + 1] = took_part ? offsets[2 * g + 1] : npos;
  }
  // The groups the pattern lacks never took part; every bound holds a value,
  // so that a match is copied whole.
  std::fill(bounds_.begin() + static_cast<std::ptrdiff_t>(2 * count_), bounds_.end(), npos);
}

std::optional<Match> Regex::match(std::u32string_view subject, std::size_t pos) const {
  return run(subject, pos, PCRE2_ANCHORED);
}

std::optional<Match> Regex::fullmatch(std::u32string_view subject) const {
  return run(subject, 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED);
}

std::optional<Match> Regex::search(std::u32string_view subject, std::size_t pos) const {
  return run(subject, pos, 0);
}

// For "a*" on "baa" this gives an empty match at 0, "aa" from 1 to 3, and an empty match at 3.
// After the first, the search repeats from 0 but refuses an empty match there, so it moves on
// instead of looping.
std::vector<Match> Regex::find_all(std::u32string_view subject) const {
  std::vector<Match> out;
  std::size_t pos = 0;
  unsigned options = 0;
  // The end itself is a valid place to search, so an empty subject can still give one empty match.
  while (pos <= subject.size()) {
    auto m = run(subject, pos, options);
    if (!m) break;
    out.push_back(*m);
    pos = m->end();
    // After an empty match, the next one may not be empty at the same place.
    options = m->start() == m->end() ? PCRE2_NOTEMPTY_ATSTART : 0;
    if (options && pos >= subject.size()) break;
  }
  return out;
}

// Empty both for a group that has() rejects and for one that matched no characters; ask has() to
// tell them apart.
std::u32string_view Match::str(std::size_t group) const {
  if (!has(group)) return {};
  return subject_.substr(start(group), end(group) - start(group));
}

// Where groups share a name, the first that took part wins: "(?<n>a)|(?<n>b)" on "b" skips group 1
// and gives 2. An unknown name and a name whose groups all stayed out both give nullopt.
std::optional<std::size_t> Match::group_number(std::u32string_view name) const {
  if (!regex_) return std::nullopt;
  const auto* groups = regex_->compiled_->groups_named(name);
  if (!groups) return std::nullopt;
  for (auto number : groups->numbers)
    if (has(number)) return number;
  return std::nullopt;
}

bool Match::has(std::u32string_view name) const { return group_number(name).has_value(); }

std::optional<std::u32string_view> Match::named(std::u32string_view name) const {
  auto number = group_number(name);
  if (!number) return std::nullopt;
  return str(*number);
}

bool is_valid_utf32(std::u32string_view s) { return block_scan::all_scalar_values(s); }

// While a scope lives, run skips PCRE2's validity checks on this thread, so every subject matched
// meanwhile must already be valid UTF-32. A scope has to end on the thread that began it, or the
// two counts go wrong.
ValidTextScope::ValidTextScope() { ++valid_text_scopes; }
ValidTextScope::~ValidTextScope() { --valid_text_scopes; }

// The reference stays good until the program ends: entries are not removed, and each Regex has its
// own allocation, which a rehash leaves in place. Compiling happens under the lock, so two threads
// cannot build the same entry; a pattern that throws leaves nothing in the cache.
const Regex& cached_regex(std::u32string_view pattern, unsigned flags) {
  static std::mutex mutex;
  static std::unordered_map<std::u32string, std::unique_ptr<Regex>> cache;
  std::lock_guard lock(mutex);
  std::u32string key(pattern);
  // The flags are always the last character of the key, so one pattern with different flags gets
  // separate entries.
  key.push_back(static_cast<char32_t>(flags));
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, std::make_unique<Regex>(pattern, flags)).first;
  return *it->second;
}

}  // namespace bramblet
