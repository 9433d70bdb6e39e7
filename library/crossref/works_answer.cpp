#include "crossref/works_answer.hpp"

#include <nlohmann/json.hpp>

#include "crossref/crossref_error.hpp"

namespace bramblet {

std::optional<FirstWork> first_work(std::string_view body) {
  using nlohmann::json;
  const json answer = json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (answer.is_discarded()) throw CrossrefError("the service's answer is not JSON");
  if (!answer.is_object() || !answer.contains("message") || !answer["message"].is_object())
    throw CrossrefError("the service's answer has no \"message\" object");
  const json& message = answer["message"];
  if (!message.contains("items") || !message["items"].is_array())
    throw CrossrefError("the service's answer has no \"items\" array in its \"message\"");
  const json& items = message["items"];
  if (items.empty()) return std::nullopt;

  const json& work = items.front();
  if (!work.is_object()) throw CrossrefError("the first work of the service's answer is no object");
  FirstWork first;
  first.content = work.dump();
  if (const auto title = work.find("title"); title != work.end()) {
    if (!title->is_array())
      throw CrossrefError("the \"title\" of the first work is not a list of titles");
    if (!title->empty()) {
      if (!title->front().is_string())
        throw CrossrefError("the \"title\" of the first work is not a list of titles");
      first.title = title->front().get<std::string>();
    }
  }
  if (const auto doi = work.find("DOI"); doi != work.end()) {
    if (!doi->is_string()) throw CrossrefError("the \"DOI\" of the first work is not text");
    first.doi = doi->get<std::string>();
  }
  return first;
}

}  // namespace bramblet
