"""The content and telemetry ports: GET and HEAD serve files below the content folder (one byte range at most;
".gz" files go out as they are, with no content encoding), POST and PUT are recorded and answered 200. Every
request is recorded in the sink and passes through the fault table first."""

import http.server
import mimetypes
import os
import re
import socket
import threading
import time
import urllib.parse

_RANGE = re.compile(r"^bytes=(\d*)-(\d*)$")
_CHUNK = 16384
_STALL_LIMIT = 120  # seconds a stalled answer holds its connection at most


class ContentServer(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, name, root, sink, faults, stopping, context=None):
        super().__init__(("127.0.0.1", 0), ContentHandler)
        self.name = name
        self.root = os.path.realpath(root) if root else None
        self.sink = sink
        self.faults = faults
        self.stopping = stopping  # a threading.Event set when the whole server ends
        self.context = context

    def get_request(self):
        connection, address = super().get_request()
        if self.context is None:
            return connection, address
        # The handshake happens in the request's own thread, so that a client that never completes it blocks no one.
        return self.context.wrap_socket(connection, server_side=True, do_handshake_on_connect=False), address

    @property
    def port(self):
        return self.server_address[1]


class ContentHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "LocalServer/1"

    def setup(self):
        super().setup()
        if self.server.context is not None:
            self.connection.settimeout(10)
            try:
                self.connection.do_handshake()
            except (OSError, ValueError):
                self.close_connection = True
                self.rfile = self.wfile = None
            self.connection.settimeout(None)

    def handle(self):
        if self.rfile is None:
            return
        super().handle()

    def finish(self):
        if self.rfile is None:
            return
        try:
            super().finish()
        except OSError:
            pass

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass

    # Requests.

    def do_GET(self):
        self._serve(send_body=True)

    def do_HEAD(self):
        self._serve(send_body=False)

    def do_POST(self):
        self._receive()

    def do_PUT(self):
        self._receive()

    def _path(self):
        return urllib.parse.urlsplit(self.path).path

    def _read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def _receive(self):
        body = self._read_body()
        path = self._path()
        fault = self.server.faults.take(path)
        self.server.sink.record(self.server.name, self.command, self.path, self.request_version, self.headers, body)
        self._answer(200, b"ok", "text/plain", fault)

    def _serve(self, send_body):
        path = self._path()
        fault = self.server.faults.take(path)
        self.server.sink.record(self.server.name, self.command, self.path, self.request_version, self.headers, b"")
        file = self._resolve(path)
        if file is None:
            self._answer(404, b"not found", "text/plain", fault, send_body)
            return
        with open(file, "rb") as handle:
            content = handle.read()
        status, extra = 200, {"Accept-Ranges": "bytes"}
        wanted = None if fault and fault["kind"] == "whole" else self.headers.get("Range")
        if wanted:
            piece = self._range(wanted, len(content))
            if piece is None:
                self._answer(416, b"", "text/plain", fault, send_body, {"Content-Range": f"bytes */{len(content)}"})
                return
            start, end = piece
            status = 206
            extra["Content-Range"] = f"bytes {start}-{end - 1}/{len(content)}"
            content = content[start:end]
        kind = "application/gzip" if file.endswith(".gz") else (
            mimetypes.guess_type(file)[0] or "application/octet-stream")
        self._answer(status, content, kind, fault, send_body, extra)

    def _resolve(self, path):
        """The file below the content folder that `path` names, or None; nothing outside the folder is served."""
        if self.server.root is None:
            return None
        relative = urllib.parse.unquote(path).lstrip("/")
        if "\0" in relative:
            return None
        file = os.path.realpath(os.path.join(self.server.root, relative))
        if os.path.commonpath([file, self.server.root]) != self.server.root or not os.path.isfile(file):
            return None
        return file

    @staticmethod
    def _range(header, size):
        """(start, end) of a single byte range, end exclusive; None when it cannot be satisfied."""
        match = _RANGE.match(header.strip())
        if not match or match.group(1) == match.group(2) == "":
            return None
        first, last = match.groups()
        if first == "":
            count = int(last)
            return (max(size - count, 0), size) if count > 0 and size > 0 else None
        start = int(first)
        end = min(int(last) + 1, size) if last else size
        return (start, end) if start < size and start < end else None

    # Answers, with the fault applied.

    def _answer(self, status, body, kind, fault, send_body=True, extra=None):
        kind_of_fault = fault["kind"] if fault else None
        if kind_of_fault == "status":
            status, body, kind = fault["status"], f"status {fault['status']}".encode(), "text/plain"
            extra = {"Location": fault["location"]} if "location" in fault else None
        if kind_of_fault == "stall" and fault.get("after", 0) == 0:
            self._hold()
            return
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        for name, value in (extra or {}).items():
            self.send_header(name, value)
        self.end_headers()
        if not send_body:
            return
        if kind_of_fault == "corrupt":
            body = bytes(byte ^ 0xFF if index % 1024 == 0 else byte for index, byte in enumerate(body))
        if kind_of_fault in ("stall", "cut"):
            self.wfile.write(body[:fault.get("after", 0)])
            self.wfile.flush()
            if kind_of_fault == "stall":
                self._hold()
            else:
                self._cut()
            return
        if kind_of_fault == "slow":
            self._trickle(body, fault["rate"])
            return
        self.wfile.write(body)

    def _trickle(self, body, rate):
        step = max(1, min(rate // 10, _CHUNK))
        for offset in range(0, len(body), step):
            if self.server.stopping.is_set():
                break
            self.wfile.write(body[offset:offset + step])
            self.wfile.flush()
            time.sleep(step / rate)

    def _hold(self):
        """Keeps the connection open and silent until the client gives up or the server ends."""
        self.close_connection = True
        self.wfile.flush()
        deadline = time.monotonic() + _STALL_LIMIT
        self.connection.settimeout(0.1)
        while time.monotonic() < deadline and not self.server.stopping.is_set():
            try:
                if not self.connection.recv(4096):
                    break
            except (socket.timeout, TimeoutError):
                continue
            except (OSError, ValueError):
                break

    def _cut(self):
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def serve_in_background(server):
    thread = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.1}, daemon=True)
    thread.start()
    return thread
