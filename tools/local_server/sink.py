"""Records every request that reaches the content and telemetry ports as one JSON line."""

import base64
import json
import threading
import time


class Sink:
    def __init__(self, path):
        self._path = path
        self._lock = threading.Lock()
        open(path, "a", encoding="utf-8").close()

    @property
    def path(self):
        return self._path

    def record(self, server, method, path, version, headers, body):
        entry = {"time": time.time(), "server": server, "method": method, "path": path, "version": version,
                 "headers": {name: value for name, value in headers.items()}}
        try:
            entry["body"] = body.decode("utf-8")
        except UnicodeDecodeError:
            entry["body_base64"] = base64.b64encode(body).decode("ascii")
        line = json.dumps(entry, ensure_ascii=False) + "\n"
        with self._lock, open(self._path, "a", encoding="utf-8") as file:
            file.write(line)
