#include "runs/user_texts.hpp"

#include <filesystem>

#include "crossref/crossref_settings.hpp"
#include "support/resources.hpp"

namespace bramblet::user_texts {

std::string missing_email_warning() {
  const std::filesystem::path email_file =
      std::filesystem::absolute(get_resource(kEtiquetteEmailFileName));
  return "CrossRef API asks polite users to provide their email.\n\nPlease put a valid email "
         "into " +
         email_file.string();
}

std::string step_order_message(std::string_view what_went_wrong) {
  return std::string(what_went_wrong) + ".\nPerhaps you didn't run step 1 before step 2";
}

}  // namespace bramblet::user_texts
