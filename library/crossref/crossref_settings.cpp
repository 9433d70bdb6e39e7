/*
 * Turns the two start-up files into one settings value: a threshold from JSON and a contact
 * address from the first line of a text file. A file found but unreadable throws CrossrefError,
 * while unusable content falls back to the default threshold or to no contact. The project fields
 * are filled before the address is applied, since the identification copies them.
 */
#include "crossref/crossref_settings.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>

#include "crossref/crossref_error.hpp"
#include "support/build_config.hpp"
#include "text/text_utils.hpp"
#include "text/utf.hpp"
#include "text/whole_file.hpp"

namespace bramblet {
namespace fs = std::filesystem;
namespace {

// The resource's bytes; a file that cannot be read ends the start-up.
std::string read_resource(const fs::path& file, std::string_view what) {
  try {
    return read_whole_file(file, what);
  } catch (const FileReadError& e) {
    throw CrossrefError("cannot read the " + std::string(what) + " " + file.string() + ": " +
                        e.reason());
  }
}

}  // namespace

int load_fuzzy_threshold(const fs::path& config_file) {
  const std::string content = read_resource(config_file, "configuration file");
  // With exceptions off, a syntax error yields a discarded value, which is not an object and so
  // takes the default below.
  const auto config = nlohmann::json::parse(content, nullptr, /*allow_exceptions=*/false);
  if (!config.is_object()) return kDefaultFuzzyThreshold;
  const auto found = config.find("fuzzy_matching_threshold");
  if (found == config.end() || !found->is_number()) return kDefaultFuzzyThreshold;
  const double value = found->get<double>();
  if (!(value >= 0.0 && value <= 100.0)) return kDefaultFuzzyThreshold;
  // 96.2 becomes 97: an integer score of 96 fails and 97 passes against either. The range check
  // above keeps the result within 0 to 100.
  return static_cast<int>(std::ceil(value));
}

std::optional<std::string> load_etiquette_email(const fs::path& email_file) {
  std::error_code ec;
  // A check that itself fails also gives false here, so it counts as a missing file instead of
  // throwing.
  if (!fs::exists(email_file, ec)) return std::nullopt;
  const std::string whole = read_resource(email_file, "contact e-mail file");
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  const std::string_view content = without_byte_order_mark(whole);
  // Without a line break this is npos and the whole text is taken. An empty first line gives no
  // address, even when a later line holds "@".
  const auto line_end = content.find_first_of("\r\n");
  const std::u32string line = from_utf8(content.substr(0, line_end));
  std::string address = to_utf8(trim(line));
  if (address.find('@') == std::string::npos) return std::nullopt;
  return address;
}

std::optional<std::string> load_etiquette_email() {
  return load_etiquette_email(get_resource(kEtiquetteEmailFileName));
}

CrossrefSettings with_contact_email(CrossrefSettings settings, const std::string& email) {
  const std::string address = to_utf8(trim(from_utf8(email)));
  if (address.find('@') == std::string::npos) return settings;
  settings.ETIQUETTE_EMAIL = address;
  settings.ETIQUETTE =
      Etiquette{settings.PROJECT_NAME, settings.PROJECT_VERSION, settings.PROJECT_URL, address};
  return settings;
}

CrossrefSettings load_crossref_settings(const fs::path& config_file, const fs::path& email_file) {
  CrossrefSettings settings;
  settings.FUZZY_THRESHOLD = load_fuzzy_threshold(config_file);
  settings.PROJECT_NAME = "Bramblet";
  settings.PROJECT_VERSION = build_config::kProjectVersion;
  settings.PROJECT_URL = build_config::kProjectUrl;
  if (const auto email = load_etiquette_email(email_file))
    settings = with_contact_email(std::move(settings), *email);
  return settings;
}

}  // namespace bramblet
