#!/usr/bin/python3
"""Serves one folder as a static host of the game should: each file's
brotli (.br) or gzip (.gz) copy where the browser takes it, the right types,
the page's Content-Security-Policy, "no-cache" (the browser asks again and
hears "not modified"; the offline worker keeps the copy that plays without a
network), no directory listings and nothing outside the folder.

    web/serve.py FOLDER [--port 8016] [--bind 127.0.0.1]

The browser test serves its folders with the same handler (serve_folder)."""

import argparse
import contextlib
import email.utils
import http.server
import os
import threading
import urllib.parse

# What the page may load: its own files, and WebAssembly compiled from them.
# Scripts only from its own files (no inline script, no eval).
CONTENT_SECURITY_POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
                           "style-src 'self'; img-src 'self' data: blob:; connect-src 'self'; "
                           "worker-src 'self'; object-src 'none'; base-uri 'none'; "
                           "frame-ancestors 'none'")
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".json": "application/json",
}
# The copies a browser may be sent in place of a file, best first.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class PageHandler(http.server.BaseHTTPRequestHandler):
    folder = "."
    quiet = False
    # A test's switch: the server drops every request, as a lost network would.
    offline = False
    protocol_version = "HTTP/1.1"

    def handle(self):
        # A page that moves on drops its downloads half-way: no error then.
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError):
            pass

    def do_GET(self):
        self.send_file(with_body=True)

    def do_HEAD(self):
        self.send_file(with_body=False)

    def send_file(self, with_body):
        if self.offline:
            self.close_connection = True
            return
        path = self.file_path()
        if path is None:
            self.send_error(404)
            return
        encoding, sent = None, path
        accepted = [part.split(";")[0].strip()
                    for part in self.headers.get("Accept-Encoding", "").split(",")]
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                encoding, sent = name, path + suffix
                break
        modified = int(os.path.getmtime(path))
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if modified <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.send_common_headers(path, modified)
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
            except (TypeError, ValueError):
                pass
        size = os.path.getsize(sent)
        self.send_response(200)
        self.send_common_headers(path, modified)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1],
                                                   "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(size))
        self.end_headers()
        if with_body:
            with open(sent, "rb") as source:
                self.wfile.write(source.read())

    def send_common_headers(self, path, modified):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")
        if path.endswith(".html"):
            self.send_header("Content-Security-Policy", CONTENT_SECURITY_POLICY)

    def file_path(self):
        """The file the address names inside the folder, or None."""
        relative = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path).lstrip("/")
        if relative == "" or relative.endswith("/"):
            relative += "index.html"
        root = os.path.realpath(self.folder)
        path = os.path.realpath(os.path.join(root, relative))
        if not path.startswith(root + os.sep) or not os.path.isfile(path):
            return None
        return path

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


def handler_for(folder, quiet=False):
    return type("FolderHandler", (PageHandler,), {"folder": folder, "quiet": quiet})


class Site:
    """A folder served while a test runs: its address, and a switch that
    takes it off the network."""

    def __init__(self, url, handler):
        self.url = url
        self.handler = handler

    def set_offline(self, offline):
        self.handler.offline = offline


@contextlib.contextmanager
def serve_folder(folder):
    """Serves folder on 127.0.0.1 (a free port) while the block runs; yields its Site."""
    handler = handler_for(folder, quiet=True)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield Site("http://127.0.0.1:%d/" % server.server_address[1], handler)
    finally:
        server.shutdown()
        server.server_close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8016)
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler_for(args.folder))
    print("web: serving %s on http://%s:%d/ (Ctrl-C stops)" % (args.folder, args.bind, args.port))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
