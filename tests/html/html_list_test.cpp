#include "html/html_list.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/log.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

using Entries = std::vector<ListEntry>;

ListEntry plain(std::u32string content) { return {std::nullopt, std::move(content)}; }
ListEntry decorated(std::u32string decoration, std::u32string content) {
  return {std::move(decoration), std::move(content)};
}

Entries read_all(HTMLList& list) {
  Entries entries;
  for (const auto& entry : list) entries.push_back(entry);
  return entries;
}

// The document written again with every entry as read.
std::u32string assemble_unchanged(HTMLList& list) {
  std::u32string document;
  for (auto& chunk : list.assemble_html(LazySequence<ListEntry>([&list] { return list.next(); }))) {
    document += from_utf8(chunk);
  }
  return document;
}

std::string utf8(const std::optional<std::u32string>& text) {
  return text ? to_utf8(*text) : std::string("(none)");
}

// Collects what is logged while it lives.
class LogCapture {
 public:
  LogCapture() : handler_(std::make_shared<Recorder>()) { log::root().add_handler(handler_); }
  ~LogCapture() { log::root().remove_handler(handler_); }
  const std::vector<log::Record>& records() const { return handler_->records; }

 private:
  struct Recorder : log::Handler {
    std::vector<log::Record> records;
    void emit(const log::Record& record) override { records.push_back(record); }
  };
  std::shared_ptr<Recorder> handler_;
};

TEST(FindTag, MatchesTheNameAsTheStartOfATagNameIgnoringCase) {
  struct Case {
    std::u32string text;
    std::u32string name;
    std::optional<TagPosition> found;
  };
  const std::vector<Case> cases = {
      {U"x<li>y", U"li", TagPosition{1, 5}},
      {U"<LI CLASS=a>", U"li", TagPosition{0, 12}},
      // The name only has to begin the tag's name.
      {U"<link rel=x><li>", U"li", TagPosition{0, 12}},
      {U"<pre>code</pre><p>", U"p", TagPosition{0, 5}},
      // White space after "<", also before the slash of a closing name.
      {U"a< /li>", U"/li", TagPosition{1, 7}},
      {U"<\n li\nvalue=2>", U"li", TagPosition{0, 14}},
      // But not between the slash and the rest of the name.
      {U"</ li>", U"/li", std::nullopt},
      {U"</li>", U"li", std::nullopt},
      {U"<li without end", U"li", std::nullopt},
      {U"<BODY bgcolor=white>text</Body>", U"/body", TagPosition{24, 31}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.text) + " / " + to_utf8(c.name));
    EXPECT_EQ(_find_tag(c.text, c.name), c.found) << to_utf8(c.text) << " / " << to_utf8(c.name);
  }
}

TEST(NextTag, FindsTheFirstOpeningElementTagWithItsNameFolded) {
  struct Case {
    std::u32string text;
    std::optional<LocatedTag> found;
  };
  const std::vector<Case> cases = {
      {U"text <UL type=disc>", LocatedTag{U"ul", {5, 19}}},
      // Closing tags, comments and declarations are passed over.
      {U"</div><!-- <p> --><![if !supportLists]>< Ol>", LocatedTag{U"p", {11, 14}}},
      {U"</div><!-- note --><![if !supportLists]>< Ol>", LocatedTag{U"ol", {40, 45}}},
      // Full case folding: the sharp s folds to "ss".
      {U"<STRA\u1E9EE>", LocatedTag{U"strasse", {0, 8}}},
      {U"only text and </closing>", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.text));
    const auto found = _next_tag(c.text);
    EXPECT_EQ(found, c.found) << to_utf8(c.text) << " gave "
                              << (found ? to_utf8(found->name) : std::string("(none)"));
  }
}

TEST(ListEntry, ConstructSplitsOffTheDecoration) {
  struct Case {
    std::u32string text;
    ListEntry entry;
    std::u32string written;
  };
  const std::vector<Case> cases = {
      {U"  Smith one  ", plain(U"Smith one"), U"Smith one"},
      {U"<p class=ref>Smith one</p>", decorated(U"<p class=ref>", U"Smith one"),
       U"<p class=ref>Smith one</p>"},
      {U"<p> Jones </ p >", decorated(U"<p>", U"Jones"), U"<p>Jones</p>"},
      // The closing tag must match the decoration's name letter for letter.
      {U"<P>Brown</p>", decorated(U"<P>", U"Brown</p>"), U"<P>Brown</p></P>"},
      // An inline tag that opens the entry wraps the whole entry when written.
      {U"<b>Smith</b>, J. 2000. T.", decorated(U"<b>", U"Smith</b>, J. 2000. T."),
       U"<b>Smith</b>, J. 2000. T.</b>"},
      // White space right after a decoration that is not closed at the end stays.
      {U"<p> Jones two", decorated(U"<p>", U" Jones two"), U"<p> Jones two</p>"},
      // A tag name that only begins like the decoration's does not close it.
      {U"<p>Jones</pre>", decorated(U"<p>", U"Jones</pre>"), U"<p>Jones</pre></p>"},
      // White space is normalised everywhere, inside tags too; one line end stays.
      {U"<p\n   class=x>Smith,\nJ.  2000.\n\n Frogs .</p>",
       decorated(U"<p class=x>", U"Smith,\nJ. 2000. Frogs."),
       U"<p class=x>Smith,\nJ. 2000. Frogs.</p>"},
      // A closing tag or a comment at the start is no decoration.
      {U"</b>Smith", plain(U"</b>Smith"), U"</b>Smith"},
      {U"<!-- x -->Smith", plain(U"<!-- x -->Smith"), U"<!-- x -->Smith"},
      {U"", plain(U""), U""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.text));
    const ListEntry entry = ListEntry::construct(c.text);
    EXPECT_EQ(utf8(entry.decoration), utf8(c.entry.decoration)) << to_utf8(c.text);
    EXPECT_EQ(to_utf8(entry.content), to_utf8(c.entry.content)) << to_utf8(c.text);
    EXPECT_EQ(to_utf8(entry.to_str()), to_utf8(c.written)) << to_utf8(c.text);
  }
}

const std::u32string kExample =
    U"<html>\n"
    U"<head><title>Refs</title></head>\n"
    U"<body>\n"
    U"<h2>References</h2>\n"
    U"<ol>\n"
    U"<li>Smith, J. 2000. Frogs. <i>Zootaxa</i> 12: 1-9.</li>\n"
    U"<li>See also the appendix.</li>\n"
    U"</ol>\n"
    U"<p>Footer</p>\n"
    U"</body>\n"
    U"</html>\n";

TEST(HTMLList, ExampleDocument) {
  HTMLList list(kExample);
  EXPECT_EQ(list.preamble(), U"<html>\n<head><title>Refs</title></head>\n<body>");
  EXPECT_EQ(list.list_type(), HTMLList::ORDERED);
  // Detection drops the tags it skips and leaves the list tag in the input.
  EXPECT_TRUE(list.remaining().starts_with(U"References</h2>\n<ol>\n<li>"));
  EXPECT_EQ(read_all(list), (Entries{plain(U"Smith, J. 2000. Frogs. <i>Zootaxa</i> 12: 1-9."),
                                     plain(U"See also the appendix.")}));
  // Read once: a second pass finds nothing.
  EXPECT_TRUE(list.begin() == list.end());
  EXPECT_FALSE(list.next());
}

TEST(HTMLList, EntriesWrittenAsReadGiveTheDocumentBack) {
  HTMLList list(kExample);
  EXPECT_EQ(assemble_unchanged(list), kExample);
  // White space around an entry's content, and a decoration with its
  // closing tag, are not part of the content.
  HTMLList spaced(U"<body><ul>\r\n<li>\r\n  <p class=a> A\r\n B </p>\r\n</li></ul>\r\n</body>\r\n");
  EXPECT_EQ(assemble_unchanged(spaced),
            U"<body><ul>\r\n<li>\r\n  <p class=a> A B </p>\r\n</li></ul>\r\n</body>\r\n");
}

TEST(HTMLList, ParagraphsKeepTheirOpeningTagAndAlwaysComeOutClosed) {
  HTMLList list(U"<body><p class=ref>Smith one</p>\n<p>Jones two\n<p>Brown three</body>");
  EXPECT_EQ(list.list_type(), HTMLList::PARAGRAPHS);
  EXPECT_EQ(assemble_unchanged(list),
            U"<body><p class=ref>Smith one</p>\n<p>Jones two</p>\n<p>Brown three</p></body>");
}

TEST(HTMLList, ReadsEntriesFromOddlyBuiltLists) {
  struct Case {
    const char* what;
    std::u32string document;
    HTMLList::ListType type;
    Entries entries;
  };
  const std::vector<Case> cases = {
      {"upper-case markup",
       U"<BODY><UL><LI>A</LI><LI>B</LI></UL></BODY>",
       HTMLList::UNORDERED,
       {plain(U"A"), plain(U"B")}},
      {"items without closing tags",
       U"<body>\n<ul>\n<li>Entry A\n<li>Entry B\n</ul>\n</body>",
       HTMLList::UNORDERED,
       {plain(U"Entry A"), plain(U"Entry B")}},
      {"a closing tag after a further opening tag",
       U"<ol><li>A<li>B</li><li>C</li></ol>",
       HTMLList::ORDERED,
       {plain(U"A<li>B"), plain(U"C")}},
      // The entries are the items of the detected list alone.
      {"an item of a later list is no entry",
       U"<ul><li>A</li></ul><p>x</p><ol><li>B</li></ol>",
       HTMLList::UNORDERED,
       {plain(U"A")}},
      {"the items of a later list of the same kind are no entries",
       U"<body><ul><li>A</li></ul><ul><li>B</ul><p>after</p></ul>tail</body>",
       HTMLList::UNORDERED,
       {plain(U"A")}},
      {"unclosed items end with their list; the next list is not read",
       U"<body><h1>Refs</h1><ol>\n<li><p>A</p>\n<li><p>B</p>\n</ol>\n<h2>More</h2>\n<ul>\n"
       U"<li><p>C</p>\n</ul>\n<p>Footer</p></body>",
       HTMLList::ORDERED,
       {decorated(U"<p>", U"A"), decorated(U"<p>", U"B")}},
      {"a list never closed runs to the end of the body",
       U"<body><ol><li>A<li>B</body><ul><li>C</ul>",
       HTMLList::ORDERED,
       {plain(U"A"), plain(U"B")}},
      {"a list inside an item stays in the item",
       U"<ul><li>A<ol><li>B</li></ol>\n<li>C<UL><li>D</UL></ul>",
       HTMLList::UNORDERED,
       {plain(U"A<ol><li>B"), plain(U"C<UL>"), plain(U"D")}},
      {"headings, containers and text before the list are skipped",
       U"<body><div id=x><h1>Refs</h1> text <span>s</span><!-- note --><ol start=3><li>A</li>",
       HTMLList::ORDERED,
       {plain(U"A")}},
      {"decorations inside items",
       U"<ul><li><b>Smith</b>, J. 2000. T.</li><li><P>Brown</p></li><li><p>Jones</p></li></ul>",
       HTMLList::UNORDERED,
       {decorated(U"<b>", U"Smith</b>, J. 2000. T."), decorated(U"<P>", U"Brown</p>"),
        decorated(U"<p>", U"Jones")}},
      {"an item written over several lines",
       U"<ul><li>\n  Smith, J.\n2000.   Frogs.\n</li></ul>",
       HTMLList::UNORDERED,
       {plain(U"Smith, J.\n2000. Frogs.")}},
      {"a paragraph whose closing tag follows a further opening tag",
       U"<p>A<p>B</p><p>C",
       HTMLList::PARAGRAPHS,
       {decorated(U"<p>", U"A<p>B"), decorated(U"<p>", U"C")}},
      {"an empty list", U"<body><ol></ol></body>", HTMLList::ORDERED, {}},
      // Comments, CDATA sections and the content of raw-text elements hold no
      // tags: what looks like one there neither ends an item nor starts a list.
      {"a comment holding list tags stays in its item",
       U"<ul><li>A<!-- </li><li></ul> -->B</li><li>C</li></ul>",
       HTMLList::UNORDERED,
       {plain(U"A<!-- </li><li></ul> -->B"), plain(U"C")}},
      {"a script holding list tags stays in its item",
       U"<ol><li>A<script>w('</li><li>')</script>B<li>C</ol>",
       HTMLList::ORDERED,
       {plain(U"A<script>w('</li><li>')</script>B"), plain(U"C")}},
      {"a CDATA section holding a closing list tag",
       U"<ul><li>A<![CDATA[</li></ul>]]>B</li></ul>",
       HTMLList::UNORDERED,
       {plain(U"A<![CDATA[</li></ul>]]>B")}},
      {"a paragraph tag inside a comment or style before the list",
       U"<body><!-- <p>x</p> --><style>p>b{}</style><textarea><p></textarea><ul><li>A</li></ul>",
       HTMLList::UNORDERED,
       {plain(U"A")}},
      {"a body tag inside a comment in the head",
       U"<head><!-- <body><p>x</p> --></head><body><ol><li>A</li></ol></body>",
       HTMLList::ORDERED,
       {plain(U"A")}},
      {"a closing paragraph tag inside a comment",
       U"<p>A <!-- </p><p> --> B</p>",
       HTMLList::PARAGRAPHS,
       {decorated(U"<p>", U"A <!-- </p><p> --> B")}},
      {"a closing tag at the end inside a comment left open",
       U"<ul><li><p>A <!-- </p>",
       HTMLList::UNORDERED,
       {decorated(U"<p>", U"A <!-- </p>")}},
      // Its content is text: split off as a decoration, the element's tag
      // would leave that text to be read as markup.
      {"an item that is a raw-text element has no decoration",
       U"<ul><li><xmp><b>A</b></xmp></li></ul>",
       HTMLList::UNORDERED,
       {plain(U"<xmp><b>A</b></xmp>")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HTMLList list(c.document);
    EXPECT_EQ(list.list_type(), c.type) << c.what;
    const Entries entries = read_all(list);
    ASSERT_EQ(entries.size(), c.entries.size()) << c.what;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(utf8(entries[i].decoration), utf8(c.entries[i].decoration)) << c.what;
      EXPECT_EQ(to_utf8(entries[i].content), to_utf8(c.entries[i].content)) << c.what;
    }
  }
}

TEST(HTMLList, UpperCaseListIsKeptAsWritten) {
  HTMLList list(U"<BODY><UL><LI>A</LI><LI>B</LI></UL></BODY>");
  EXPECT_EQ(list.preamble(), U"<BODY>");
  EXPECT_EQ(assemble_unchanged(list), U"<BODY><UL><LI>A</LI><LI>B</LI></UL></BODY>");
}

TEST(HTMLList, WithoutBodyTagTheWholeDocumentIsSearched) {
  HTMLList list(U"<ol><li>A</li></ol>\n");
  EXPECT_EQ(list.preamble(), U"");
  EXPECT_EQ(assemble_unchanged(list), U"<ol><li>A</li></ol>\n");
}

TEST(HTMLList, NoListOrParagraphIsLoggedAndFails) {
  const std::vector<std::u32string> documents = {
      U"<html><body>Only text</body></html>",
      U"<html><body><div>Smith, J. 2000. Frogs.</div></body></html>",
      U"",
      // Lists after the body's closing tag are not part of the body.
      U"<body><h1>x</h1></body><ul><li>A</li></ul>",
  };
  for (const auto& document : documents) {
    SCOPED_TRACE(to_utf8(document));
    LogCapture log;
    try {
      HTMLList list(document);
      ADD_FAILURE() << "no failure for " << to_utf8(document);
    } catch (const ListStructureError& error) {
      EXPECT_STREQ(error.what(), "Can't detect the structure of the reference list");
    }
    ASSERT_EQ(log.records().size(), 1u) << to_utf8(document);
    EXPECT_EQ(log.records()[0].level, log::Level::Error);
    EXPECT_EQ(log.records()[0].message, "Can't detect the structure of the reference list");
  }
}

TEST(HTMLList, CodePointsThatAreNoCharactersAreReplaced) {
  std::u32string document = U"<ul><li>A";
  document.push_back(0xD800);
  document.push_back(0x110000);
  document += U"</li></ul>";
  HTMLList list(document);
  EXPECT_EQ(read_all(list), (Entries{plain(U"A\uFFFD\uFFFD")}));
}

TEST(HTMLList, ManyEntriesWithoutClosingTags) {
  // Every entry looks for a closing tag that never comes; each must still be
  // cut at the next item.
  std::u32string document = U"<body><ul>";
  constexpr int kEntries = 2000;
  for (int i = 0; i < kEntries; ++i) document += U"<li>Entry\n";
  document += U"</ul></body>";
  HTMLList list(document);
  int count = 0;
  for (const auto& entry : list) {
    EXPECT_EQ(entry.content, U"Entry");
    ++count;
  }
  EXPECT_EQ(count, kEntries);
}

}  // namespace
}  // namespace bramblet

namespace bramblet {
namespace {

// Read as UTF-8: a byte-order mark, characters of two to four bytes before and
// inside entries, an invalid byte, and comments, raw text and CDATA holding
// list tags. Each entry's content (white space normalised) must be replaced at
// the right bytes, and every other byte written as read (the invalid one as
// U+FFFD).
TEST(HTMLList, Utf8DocumentIsWrittenBackAroundItsEntries) {
  const std::string document =
      "\xEF\xBB\xBF<html><head><title>R\xC3\xA9\x66 <li>x</li></title></head><body><ol>\r\n"
      "<li class=\"\xC3\xA9\">M\xC3\xBCller <!-- </li> \xE2\x80\x83 --> 2000.</li>\r\n"
      "<li>\xC3\x9Cnal \xFF bad</li><script>s=\"</li><li>\";</script>\n"
      "<li><![CDATA[</li>]]>\xF0\x9F\x98\x80 \xC3\x98rsted\r<li> \xE2\x80\x83 Smith  \n"
      "</ol><!-- unclosed <li>";
  HTMLList list{std::string(document)};
  auto bracketed = LazySequence<ListEntry>([&list]() -> std::optional<ListEntry> {
    auto entry = list.next();
    if (entry) entry->content = U"[" + entry->content + U"]";
    return entry;
  });
  std::string written;
  for (const auto& chunk : list.assemble_html(std::move(bracketed))) written += chunk;
  EXPECT_EQ(written,
            "\xEF\xBB\xBF<html><head><title>R\xC3\xA9\x66 <li>x</li></title></head><body><ol>\r\n"
            "<li class=\"\xC3\xA9\">[M\xC3\xBCller <!-- </li> --> 2000.]</li>\r\n"
            "<li>[\xC3\x9Cnal \xEF\xBF\xBD bad]</li><script>s=\"</li><li>\";</script>\n"
            "<li>[<![CDATA[</li>]]>\xF0\x9F\x98\x80 \xC3\x98rsted]\r<li> \xE2\x80\x83 [Smith]"
            "  \n</ol><!-- unclosed <li>");
}

}  // namespace
}  // namespace bramblet
