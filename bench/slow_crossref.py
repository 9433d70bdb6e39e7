#!/usr/bin/env python3
"""A local stand-in for Crossref that answers each works request after a delay,
for measuring long runs (scripts/measure-long-run).

Usage: slow_crossref.py PORT_FILE [DELAY_SECONDS]
Answers every request with one work whose title is the query and whose DOI is
made from it, so that every lookup finds a DOI. Writes the port to PORT_FILE
once it listens; serves until killed.
"""

import hashlib
import json
import os
import sys
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

port_file = sys.argv[1]
delay = float(sys.argv[2]) if len(sys.argv) > 2 else 0.3


class Handler(BaseHTTPRequestHandler):
    def do_GET(self):
        time.sleep(delay)
        query = urllib.parse.parse_qs(urllib.parse.urlparse(self.path).query).get("query", [""])[0]
        doi = "10.5555/" + hashlib.sha1(query.encode("utf-8")).hexdigest()[:10]
        body = json.dumps({"status": "ok", "message": {"items": [{"DOI": doi, "title": [query]}]}})
        data = body.encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(port_file + ".tmp", port_file)
server.serve_forever()
