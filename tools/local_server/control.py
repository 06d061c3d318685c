"""The control port, plain HTTP with JSON bodies:
    POST   /faults          {"path": "/a/b" or absent for every path, "fault": {...}}   sets a fault (see faults)
    POST   /faults/clear    {"path": "/a/b"} clears that path's fault; no body clears every fault
    GET    /faults          the faults now set
    GET    /ports           the ports line again
"""

import http.server
import json

from . import faults as faults_module


class ControlServer(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, faults, ports):
        super().__init__(("127.0.0.1", 0), ControlHandler)
        self.faults = faults
        self.ports = ports  # filled in once every port is known

    @property
    def port(self):
        return self.server_address[1]


class ControlHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass

    def _body(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length == 0:
            return None
        return json.loads(self.rfile.read(length))

    def _reply(self, status, value):
        data = json.dumps(value).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def _guarded(self, action):
        try:
            self._reply(200, action())
        except (ValueError, KeyError, TypeError) as error:
            self._reply(400, {"error": str(error)})

    def do_GET(self):
        if self.path == "/faults":
            self._reply(200, self.server.faults.snapshot())
        elif self.path == "/ports":
            self._reply(200, self.server.ports)
        else:
            self._reply(404, {"error": "unknown control path"})

    def do_POST(self):
        if self.path == "/faults/clear":
            self._clear()
            return
        if self.path != "/faults":
            self._reply(404, {"error": "unknown control path"})
            return

        def put():
            body = self._body()
            if not isinstance(body, dict) or "fault" not in body:
                raise faults_module.FaultError('the body needs a "fault"')
            self.server.faults.set(body.get("path"), body["fault"])
            return self.server.faults.snapshot()

        self._guarded(put)

    def _clear(self):
        def delete():
            body = self._body()
            if body is None:
                self.server.faults.clear(everything=True)
            else:
                self.server.faults.clear(body.get("path"))
            return self.server.faults.snapshot()

        self._guarded(delete)
