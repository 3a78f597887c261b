#!/usr/bin/env python3
"""A small HTTPS server for the update tests, on 127.0.0.1 with the test's own certificate.

    guncelleme_sunucusu.py ROOT CERT KEY

Prints the port it listens on, then serves ROOT until it is killed. Besides the plain files:
  /yonlendir-http/REST    302 to http://127.0.0.1:PORT/REST (a redirect to plain http)
  /yonlendir-https/REST   302 to https://127.0.0.1:PORT/REST
  /html/ANY               200 with an HTML error page
  /yavas/REST             the file ROOT/REST, sent slowly in small pieces
"""
import http.server
import os
import ssl
import sys
import time

KOK, SERTIFIKA, ANAHTAR = sys.argv[1:4]


class Isleyici(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        ".txt": "text/plain; charset=utf-8",
        ".imza": "text/plain",
        ".deb": "application/vnd.debian.binary-package",
        "": "application/octet-stream",
    }

    def __init__(self, *a, **k):
        super().__init__(*a, directory=KOK, **k)

    def log_message(self, *a):
        pass

    def yonlendir(self, sema, geri):
        self.send_response(302)
        self.send_header("Location", "%s://127.0.0.1:%d/%s" % (sema, self.server.server_port, geri))
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        yol = self.path.split("?", 1)[0]
        if yol.startswith("/yonlendir-http/"):
            return self.yonlendir("http", yol[len("/yonlendir-http/"):])
        if yol.startswith("/yonlendir-https/"):
            return self.yonlendir("https", yol[len("/yonlendir-https/"):])
        if yol.startswith("/html/"):
            govde = "<!DOCTYPE html><html><body><h1>Bakım çalışması</h1></body></html>".encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(govde)))
            self.end_headers()
            self.wfile.write(govde)
            return
        if yol.startswith("/yavas/"):
            dosya = os.path.join(KOK, os.path.normpath(yol[len("/yavas/"):]).lstrip("/"))
            if not os.path.isfile(dosya):
                return self.send_error(404)
            with open(dosya, "rb") as f:
                veri = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(veri)))
            self.end_headers()
            try:
                for i in range(0, len(veri), 8192):
                    self.wfile.write(veri[i:i + 8192])
                    self.wfile.flush()
                    time.sleep(0.02)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                pass
            return
        return super().do_GET()


sunucu = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Isleyici)
baglam = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
baglam.load_cert_chain(SERTIFIKA, ANAHTAR)
sunucu.socket = baglam.wrap_socket(sunucu.socket, server_side=True)
print(sunucu.server_port, flush=True)
sunucu.serve_forever()
