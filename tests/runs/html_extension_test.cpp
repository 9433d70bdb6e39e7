// Which input names look like HTML files.
#include "runs/html_extension.hpp"

#include <gtest/gtest.h>

namespace bramblet {
namespace {

TEST(HtmlExtension, ExtensionOfTheLastComponentStartingWithHtm) {
  struct Case {
    const char* path;
    bool html;
  };
  // The match is case-sensitive and looks at the last dot only. Something other than dots must
  // come before the extension: "a..htm" passes, ".htm" and "..html" do not. A trailing slash
  // leaves an empty last component.
  for (const Case& c :
       {Case{"list.html", true}, Case{"list.htm", true}, Case{"list.htmx", true},
        Case{"/a/b/list.html", true}, Case{"a..htm", true}, Case{"list.HTML", false},
        Case{"list.Htm", false}, Case{"list.txt", false}, Case{"list.html.txt", false},
        Case{".htm", false}, Case{"..html", false}, Case{"dir.html/list", false},
        Case{"dir.html/", false}, Case{"", false}, Case{"html", false}}) {
    EXPECT_EQ(has_html_extension(c.path), c.html) << c.path;
  }
}

}  // namespace
}  // namespace bramblet
