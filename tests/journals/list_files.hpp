// Journal list files written for a test into a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace bramblet::testing {

inline constexpr std::string_view kListHeader =
    "Full name accepted\tAbbreviation with periods accepted\t"
    "Abbreviation without periods accepted\n";

// A test name made of the words of a description ("name twice" -> name_twice).
inline std::string case_name(std::string_view what) {
  std::string name;
  for (char c : what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

class ListFiles {
 public:
  ListFiles() {
    std::random_device seed;
    dir_ = std::filesystem::temp_directory_path() /
           ("bramblet-journals-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(dir_);
  }
  ~ListFiles() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ListFiles(const ListFiles&) = delete;
  ListFiles& operator=(const ListFiles&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

  // Writes the bytes as they are.
  std::filesystem::path write(const std::string& name, std::string_view bytes) const {
    auto path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // A list with the usual header and the given rows.
  std::filesystem::path write_rows(std::string_view rows) const {
    return write("Journal_abbreviations.csv", std::string(kListHeader) + std::string(rows));
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace bramblet::testing
