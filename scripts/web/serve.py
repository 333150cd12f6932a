#!/usr/bin/env python3
"""Serves build/web. Plain HTTP on 127.0.0.1 by default; with --lan, HTTPS on every interface
with a self-signed certificate, because phones only give motion events to secure pages."""
import argparse
import functools
import http.server
import os
import socket
import ssl
import subprocess


def lan_address():
    # The address this machine would use to reach the network; nothing is sent.
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        try:
            s.connect(("192.0.2.1", 9))
            return s.getsockname()[0]
        except OSError:
            return "127.0.0.1"


def certificate(folder):
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    if not os.path.exists(cert):
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "365",
                        "-subj", "/CN=twistgrip", "-keyout", key, "-out", cert],
                       check=True, capture_output=True)
    return cert, key


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def end_headers(self):
        # A rebuilt game must not meet a stale cached half.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    p = argparse.ArgumentParser()
    p.add_argument("folder")
    p.add_argument("--port", type=int, default=8000)
    p.add_argument("--lan", action="store_true")
    p.add_argument("--cert-dir", default="build/web-cert")
    a = p.parse_args()
    host = "0.0.0.0" if a.lan else "127.0.0.1"
    handler = functools.partial(Handler, directory=a.folder)
    server = http.server.ThreadingHTTPServer((host, a.port), handler)
    if a.lan:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(*certificate(a.cert_dir))
        server.socket = ctx.wrap_socket(server.socket, server_side=True)
        print(f"Twistgrip on https://{lan_address()}:{server.server_address[1]}/ (accept the certificate warning once)",
              flush=True)
    else:
        print(f"Twistgrip on http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
