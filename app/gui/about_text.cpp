/*
 * Builds the About text on top of the name-and-version line, so the box and the version output
 * share one source, the build configuration.
 */
#include "gui/about_text.hpp"

#include "support/build_config.hpp"

namespace bramblet {

QString name_and_version() {
  return QStringLiteral("Bramblet ") + QString::fromUtf8(build_config::kProjectVersion);
}

QString about_text() {
  return name_and_version() +
         QStringLiteral(
             "\n\nRewrites bibliographic reference lists in a chosen citation "
             "style.\n\n") +
         QString::fromUtf8(build_config::kProjectUrl);
}

}  // namespace bramblet
