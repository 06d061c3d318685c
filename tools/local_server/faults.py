"""Faults that a test sets through the control endpoint, per path or for every path.

A fault is a JSON object:
    {"kind": "stall",   "after": 0}       send `after` body bytes (0: not even the headers), then nothing
    {"kind": "cut",     "after": 100}     send the headers and `after` body bytes, then close the connection
    {"kind": "status",  "status": 404}    answer with that status and a short body; a "location" adds that
                                          header, so that {"status": 302, "location": "/b"} redirects
    {"kind": "corrupt"}                   flip bits of the body while sending it
    {"kind": "slow",    "rate": 1000}     send the body at `rate` bytes per second
    {"kind": "whole"}                     ignore a Range header and send the whole file
An optional "times" limits how many requests the fault hits; then it is gone.
"""

import threading

KINDS = {"stall", "cut", "status", "corrupt", "slow", "whole"}


class FaultError(ValueError):
    pass


def check(fault):
    if not isinstance(fault, dict) or fault.get("kind") not in KINDS:
        raise FaultError(f"a fault needs a kind out of {sorted(KINDS)}")
    for key in ("after", "status", "rate", "times"):
        if key in fault and (not isinstance(fault[key], int) or fault[key] < 0):
            raise FaultError(f"{key} must be a non-negative integer")
    if "location" in fault and not isinstance(fault["location"], str):
        raise FaultError("location must be a text")
    if fault["kind"] == "status" and not 100 <= fault.get("status", 0) <= 599:
        raise FaultError("a status fault needs a status from 100 to 599")
    if fault["kind"] == "slow" and fault.get("rate", 0) <= 0:
        raise FaultError("a slow fault needs a positive rate")
    return dict(fault)


class FaultTable:
    """Faults by path; the path None holds the one for every path. A path's own fault wins."""

    def __init__(self):
        self._lock = threading.Lock()
        self._faults = {}

    def set(self, path, fault):
        fault = check(fault)
        with self._lock:
            self._faults[path] = fault

    def clear(self, path=None, everything=False):
        with self._lock:
            if everything:
                self._faults.clear()
            else:
                self._faults.pop(path, None)

    def take(self, path):
        """The fault for a request of `path`, counting one use of it; None when there is none."""
        with self._lock:
            key = path if path in self._faults else None
            fault = self._faults.get(key)
            if fault is None:
                return None
            if "times" in fault:
                fault["times"] -= 1
                if fault["times"] <= 0:
                    del self._faults[key]
            return dict(fault)

    def snapshot(self):
        with self._lock:
            return {("*" if path is None else path): dict(fault) for path, fault in self._faults.items()}
