"""Throwaway certificates made with the `openssl` command: a trusted test CA with a server certificate for the
loopback address, and on demand a second CA that nobody trusts with a certificate of its own."""

import os
import subprocess

_SERVER_EXTENSIONS = (
    "basicConstraints=critical,CA:FALSE\n"
    "keyUsage=critical,digitalSignature,keyEncipherment\n"
    "extendedKeyUsage=serverAuth\n"
    "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
)


def _openssl(*arguments):
    subprocess.run(["openssl", *arguments], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_authority(folder, name):
    """Makes a self-signed CA in `folder`; returns (certificate path, key path)."""
    certificate = os.path.join(folder, f"{name}-ca.pem")
    key = os.path.join(folder, f"{name}-ca.key")
    _openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-keyout", key, "-out", certificate, "-days", "2", "-subj", f"/CN={name} test authority",
             "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    return certificate, key


def make_server_certificate(folder, name, authority):
    """Makes a certificate for 127.0.0.1 and localhost signed by `authority`; returns (certificate, key) paths."""
    authority_certificate, authority_key = authority
    certificate = os.path.join(folder, f"{name}-server.pem")
    key = os.path.join(folder, f"{name}-server.key")
    request = os.path.join(folder, f"{name}-server.csr")
    extensions = os.path.join(folder, f"{name}-server.ext")
    with open(extensions, "w", encoding="ascii") as file:
        file.write(_SERVER_EXTENSIONS)
    _openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-keyout", key, "-out", request, "-subj", "/CN=127.0.0.1")
    _openssl("x509", "-req", "-in", request, "-CA", authority_certificate, "-CAkey", authority_key,
             "-set_serial", str(int.from_bytes(os.urandom(8), "big")), "-days", "2",
             "-extfile", extensions, "-out", certificate)
    return certificate, key
