#!/usr/bin/env python3
"""A local HTTPS update service for the update client's tests.

usage: updateserver.py FOLDER CERT KEY

Prints its port on the first line of standard output. Behaviour comes from files in FOLDER,
read at each request:
  answer      body of the package-list answer (default "[]")
  status      HTTP status of the package-list answer (default 200)
  delay       seconds to wait before the package-list answer
  stall       when present, package downloads send half the file and then hang
  redirect    the Location of the 302 answer to every GET of /moved/...
  slow        when present, packages are sent in 16 KiB pieces 5 ms apart
Each package-list request is logged to FOLDER/requests: the Content-Type line, then the body.
Packages are served from FOLDER/packages/.
"""
import http.server
import os
import ssl
import sys
import threading
import time

folder, cert, key = sys.argv[1], sys.argv[2], sys.argv[3]


def read(name, default=None):
    try:
        with open(os.path.join(folder, name), "rb") as f:
            return f.read()
    except OSError:
        return default


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        with open(os.path.join(folder, "requests"), "ab") as log:
            log.write(b"Content-Type: " + self.headers.get("Content-Type", "").encode() + b"\n")
            log.write(body)
        if self.path != "/api/Download/GetPackageList":
            self.send_error(404)
            return
        delay = read("delay")
        if delay:
            time.sleep(float(delay))
        answer = read("answer", b"[]")
        self.send_response(int(read("status", b"200")))
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def do_GET(self):
        if self.path.startswith("/moved/"):
            body = b"<html>moved</html>"
            self.send_response(302)
            self.send_header("Location", read("redirect", b"/").decode())
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        name = os.path.basename(self.path)
        data = read(os.path.join("packages", name))
        if data is None:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if read("stall") is not None:
            self.wfile.write(data[: len(data) // 2])
            self.wfile.flush()
            time.sleep(3600)
            return
        view = memoryview(data)
        slow = read("slow") is not None
        piece = 1 << 14 if slow else 1 << 16
        for start in range(0, len(data), piece):
            self.wfile.write(view[start:start + piece])
            if slow:
                self.wfile.flush()
                time.sleep(0.005)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
try:
    sys.stdin.read()  # ends when the test closes our input or dies
finally:
    os._exit(0)
