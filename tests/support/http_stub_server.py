#!/usr/bin/env python3
"""A stand-in HTTP server for the tests.

Usage: http_stub_server.py FOLDER [CERTIFICATE KEY]

Listens on a free loopback port and writes the port number to FOLDER/port. Each request is
answered from FOLDER/reply.json ({"status": 200, "body": "...", "delay": seconds}; 200 and an
empty body when the file is missing) and recorded as one JSON line in FOLDER/requests.jsonl:
method, path (with any query), headers, and the body in base64. With a certificate and its key
it speaks HTTPS.
"""

import base64
import http.server
import json
import os
import ssl
import sys
import time

FOLDER = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_POST(self):
        self.answer()

    def do_GET(self):
        self.answer()

    def answer(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length else b""
        record = {
            "method": self.command,
            "path": self.path,
            "headers": {name.lower(): value for name, value in self.headers.items()},
            "body": base64.b64encode(body).decode("ascii"),
        }
        with open(os.path.join(FOLDER, "requests.jsonl"), "a", encoding="utf-8") as log:
            log.write(json.dumps(record) + "\n")
        reply = {"status": 200, "body": "", "delay": 0}
        try:
            with open(os.path.join(FOLDER, "reply.json"), encoding="utf-8") as file:
                reply.update(json.load(file))
        except FileNotFoundError:
            pass
        time.sleep(reply["delay"])
        data = reply["body"].encode("utf-8")
        self.send_response(reply["status"])
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, format, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
if len(sys.argv) == 4:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[2], sys.argv[3])
    server.socket = context.wrap_socket(server.socket, server_side=True)
with open(os.path.join(FOLDER, "port.tmp"), "w") as file:
    file.write(str(server.server_address[1]))
os.replace(os.path.join(FOLDER, "port.tmp"), os.path.join(FOLDER, "port"))
server.serve_forever()
