#!/usr/bin/env python3
"""Element balance of a rewritten HTML document against its source.

Reads two HTML files, the source and the rewritten document, with Python's
html.parser, and lists for each the elements left open and the closing tags
that close nothing open. Prints every such fault that the rewritten document
has and the source did not already have (one per line) and exits with 1 when
there is any, 0 otherwise.

    html_balance.py SOURCE REWRITTEN
"""

import collections
import html.parser
import sys

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
        "source", "track", "wbr"}


class Balance(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.faults = collections.Counter()

    def handle_starttag(self, tag, attrs):
        if tag not in VOID:
            self.open.append(tag)

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if tag not in self.open:
            self.faults["stray </%s>" % tag] += 1
            return
        while self.open:
            top = self.open.pop()
            if top == tag:
                break
            self.faults["unclosed <%s>" % top] += 1

    def finish(self):
        self.close()
        for tag in self.open:
            self.faults["unclosed <%s>" % tag] += 1
        return self.faults


def faults_of(path):
    with open(path, encoding="utf-8", newline="") as document:
        parser = Balance()
        parser.feed(document.read())
        return parser.finish()


def main():
    source, rewritten = faults_of(sys.argv[1]), faults_of(sys.argv[2])
    new = rewritten - source
    for fault, count in sorted(new.items()):
        print("%s x%d" % (fault, count))
    return 1 if new else 0


if __name__ == "__main__":
    sys.exit(main())
