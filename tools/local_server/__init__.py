"""The local server that tests and `./dev run` talk to: a content tree over HTTP and HTTPS, a telemetry sink and a
control endpoint for faults. Standard library only; run it with `python3 -m tools.local_server`."""
