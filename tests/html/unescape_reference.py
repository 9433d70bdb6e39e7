#!/usr/bin/env python3
"""Reference decoding for the character-reference tests: Python's
html.unescape, with one change that makes it follow the HTML tokenizer
exactly. Python drops numeric references to controls and noncharacters; a
parser keeps them (a parse error only), so the set that drops them is
emptied.

Reads UTF-8 lines from the file named by the first argument and writes, for
each, the code points of the decoded text in hexadecimal, separated by spaces.
"""

import html
import sys

html._invalid_codepoints.clear()

with open(sys.argv[1], encoding="utf-8", newline="\n") as lines:
    for line in lines:
        decoded = html.unescape(line.rstrip("\n"))
        print(" ".join(f"{ord(c):x}" for c in decoded))
