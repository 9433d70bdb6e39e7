#!/usr/bin/env python3
"""A stand-in for the Crossref works route, for the DOI lookup tests.

It listens on 127.0.0.1 (a free port), over TLS when --cert and --key are
given, and is driven through its standard input and output, one JSON object
per line; every command gets one JSON line back:

  {"port": N}                                  printed once it listens
  {"answer": {"status": S, "headers": [[name, value], ...], "body": "..."}}
                                               queue an answer -> {"ok": true}
  {"answer": {"hang": true}}                   queue an answer that never comes
  {"requests": true}                           -> {"requests": [{"line": ..., "headers": [...]}]}
                                                  the requests received so far, then forgets them

Each request takes the next queued answer; with none queued it gets 500.
End of input stops the server.
"""

import argparse
import json
import ssl
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

lock = threading.Lock()
answers = []
received = []
stopping = threading.Event()


class Handler(BaseHTTPRequestHandler):
    def do_GET(self):
        with lock:
            received.append({"line": self.requestline, "headers": [[k, v] for k, v in self.headers.items()]})
            answer = answers.pop(0) if answers else {"status": 500, "body": "no answer queued"}
        if answer.get("hang"):
            # Stay silent until the test ends; the client must give up first.
            stopping.wait(60)
            self.close_connection = True
            return
        body = answer.get("body", "").encode("utf-8")
        self.send_response(answer.get("status", 200))
        for name, value in answer.get("headers", []):
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        pass


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that rejects the certificate or times out is expected here.
        pass


def reply(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()

    server = Server(("127.0.0.1", 0), Handler)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        # The handshake happens in the request's thread, on its first read.
        server.socket = context.wrap_socket(server.socket, server_side=True,
                                            do_handshake_on_connect=False)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    reply({"port": server.server_address[1]})

    for line in sys.stdin:
        command = json.loads(line)
        if "answer" in command:
            with lock:
                answers.append(command["answer"])
            reply({"ok": True})
        elif "requests" in command:
            with lock:
                requests = list(received)
                received.clear()
            reply({"requests": requests})
        else:
            reply({"error": "unknown command"})

    stopping.set()
    server.shutdown()


if __name__ == "__main__":
    main()
