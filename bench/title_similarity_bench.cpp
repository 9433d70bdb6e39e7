// How long the fuzzy title comparison takes for titles of growing length:
// near-identical titles (the usual fuzzy match) and unrelated ones.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "crossref/title_match.hpp"

namespace {

// Returns exactly `length` characters: the last word is cut short where the limit falls, and a
// space is added only while there is room. The engine starts from the given seed, so repeated runs
// of one build compare the same titles.
std::u32string random_words(std::size_t length, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::uniform_int_distribution<int> word_length(2, 10);
  std::u32string text;
  while (text.size() < length) {
    for (int n = word_length(rng); n > 0 && text.size() < length; --n)
      text.push_back(static_cast<char32_t>(letter(rng)));
    if (text.size() < length) text.push_back(U' ');
  }
  return text;
}

// Replaces one character in every `every`, starting half a step in: with 40 the positions are 20,
// 60, 100 and so on, which makes one edit at length 50 and two at length 100. random_words never
// produces '#', so each replacement is a real difference. `every` must not be 0, or the index
// would stand still.
std::u32string with_edits(std::u32string text, std::size_t every) {
  for (std::size_t i = every / 2; i < text.size(); i += every) text[i] = U'#';
  return text;
}

// Repeats the call until 300 ms have passed and returns the mean. The test comes after the call,
// so even a call slower than that is made once and the division is never by zero. The clock is
// read after each call, and that small cost is part of the result.
template <typename F>
double microseconds_per_call(F&& f) {
  using clock = std::chrono::steady_clock;
  int calls = 0;
  const auto start = clock::now();
  auto now = start;
  do {
    f();
    ++calls;
    now = clock::now();
  } while (now - start < std::chrono::milliseconds(300));
  return std::chrono::duration<double, std::micro>(now - start).count() / calls;
}

}  // namespace

int main() {
  std::printf("%8s %14s %14s\n", "length", "similar (us)", "unrelated (us)");
  for (std::size_t length : {50, 100, 300, 1000, 3000}) {
    const auto a = random_words(length, 1);
    const auto similar = with_edits(a, 40);
    const auto unrelated = random_words(length, 2);
    // Writes to a volatile must be carried out, so the compiler cannot discard the scores as
    // unused.
    volatile int sink = 0;
    const double near =
        microseconds_per_call([&] { sink = bramblet::similarity_score(a, similar); });
    const double far =
        microseconds_per_call([&] { sink = bramblet::similarity_score(a, unrelated); });
    std::printf("%8zu %14.1f %14.1f\n", length, near, far);
  }
}
