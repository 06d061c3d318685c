"""Starts every port of the local server on loopback and prints them as one JSON line:
    {"http": P, "https": P, "https_untrusted": P (with --untrusted), "game": P, "control": P, "ca": PATH,
     "sink": PATH}
The game port speaks the game protocol (see game_server).
It runs until it is sent SIGTERM or SIGINT, and then removes its certificates."""

import argparse
import json
import os
import shutil
import signal
import ssl
import sys
import tempfile
import threading

from . import certificates
from .content_server import ContentServer, serve_in_background
from .control import ControlServer
from .faults import FaultTable
from .game_server import GameServer
from .sink import Sink


def _context(certificate):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(*certificate)
    return context


def main():
    parser = argparse.ArgumentParser(prog="python3 -m tools.local_server", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", help="the folder served as content (none: every GET is 404)")
    parser.add_argument("--sink", help="the JSON lines file of recorded requests (default: in the temporary folder)")
    parser.add_argument("--ports-file", help="also write the ports line to this file, complete once it exists")
    parser.add_argument("--untrusted", action="store_true",
                        help="add an HTTPS port whose certificate comes from a second CA that is not handed out")
    arguments = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="local-server-")
    stopping = threading.Event()
    servers = []
    try:
        trusted = certificates.make_authority(folder, "trusted")
        contexts = {"http": None, "https": _context(certificates.make_server_certificate(folder, "trusted", trusted))}
        if arguments.untrusted:
            untrusted = certificates.make_authority(folder, "untrusted")
            contexts["https_untrusted"] = _context(
                certificates.make_server_certificate(folder, "untrusted", untrusted))

        sink = Sink(arguments.sink or os.path.join(folder, "requests.jsonl"))
        faults = FaultTable()
        ports = {}
        for name, context in contexts.items():
            server = ContentServer(name, arguments.root, sink, faults, stopping, context)
            servers.append(server)
            ports[name] = server.port
        game = GameServer(stopping)
        servers.append(game)
        ports["game"] = game.port
        control = ControlServer(faults, ports)
        servers.append(control)
        ports.update(control=control.port, ca=trusted[0], sink=sink.path)
        for server in servers:
            serve_in_background(server)

        line = json.dumps(ports)
        if arguments.ports_file:
            # Written beside and renamed, so that a reader never sees half a line.
            partial = arguments.ports_file + ".partial"
            with open(partial, "w", encoding="utf-8") as file:
                file.write(line + "\n")
            os.replace(partial, arguments.ports_file)
        print(line, flush=True)

        done = threading.Event()
        for number in (signal.SIGTERM, signal.SIGINT):
            signal.signal(number, lambda *_: done.set())
        done.wait()
    finally:
        stopping.set()
        for server in servers:
            server.shutdown()
            server.server_close()
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
