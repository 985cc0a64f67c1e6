#!/usr/bin/env python3
"""Floods of hostile clients against the local service program, on 127.0.0.1 only.

    flood.py PROGRAM [SHAPE ...]

Each shape starts the program afresh (ephemeral ports, a fresh state folder), seeds what it needs,
measures normal clients for a few seconds with nothing else going on (the idle baseline), then again
while the flood runs, and prints the normal clients' median and p99 latency and the service's peak
resident memory in both. Normal clients: a "ServerStatus" on a new TLS connection and a file-channel
header with an unknown ticket, each in a loop. Every loop is bounded in count and time.

Shapes:
  unread   34 clients pipeline "GetPendingMessages" for pages of 8 MiB and never read the replies
  drip     4,200 TLS connections each send a body byte every 2 s, 8 send a chunked trailer line every
           0.5 s; dropped ones are reopened at once
  idle     the service under an open-files soft limit of 1,024: 1,200 idle connections on each port,
           reopened as they are dropped
  channel  80 file-channel uploads with valid tickets that send one byte every 4 s
  upload   one 200 MB upload through the file channel, and its download

Goals in every shape: p99 under 0.5 s, peak within idle + 64 MiB. Exit status 1 when one is missed.
"""
import base64
import hashlib
import http.client
import json
import os
import re
import resource
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time

CTX = ssl.create_default_context()
CTX.check_hostname = False
CTX.verify_mode = ssl.CERT_NONE
GOAL_P99 = 0.5
GOAL_MIB = 64


class Service:
    def __init__(self, program, files_limit=None):
        self.state = tempfile.TemporaryDirectory(prefix="svc-flood-")
        limit = None
        if files_limit:
            hard = resource.getrlimit(resource.RLIMIT_NOFILE)[1]
            limit = lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (files_limit, hard))
        self.proc = subprocess.Popen([program, "--port", "0", "--state", self.state.name], stdout=subprocess.PIPE,
                                     text=True, preexec_fn=limit)
        line = self.proc.stdout.readline()
        m = re.search(r"https://127\.0\.0\.1:(\d+)/, file channel on port (\d+)", line)
        if not m:
            raise SystemExit("the service did not start: " + line)
        self.port, self.channel = int(m.group(1)), int(m.group(2))
        self.codes = {}
        threading.Thread(target=self._read_codes, daemon=True).start()

    def _read_codes(self):
        for line in self.proc.stdout:
            m = re.match(r"validation code for (\S+): (\d+)", line)
            if m:
                self.codes[m.group(1).lower()] = m.group(2)

    def reset_peak(self):
        with open(f"/proc/{self.proc.pid}/clear_refs", "w") as f:
            f.write("5")

    def peak_mib(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            fields = dict(line.split(":", 1) for line in f)
        return int(fields["VmHWM"].split()[0]) / 1024

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.state.cleanup()


def post(port, method, body, timeout=30):
    c = http.client.HTTPSConnection("127.0.0.1", port, timeout=timeout, context=CTX)
    c.request("POST", "/" + method, json.dumps(body).encode(), {"Content-Type": "application/json"})
    r = c.getresponse()
    text = r.read()
    c.close()
    return json.loads(text) if r.status == 200 else {"CodError": f"HTTP {r.status}"}


def register(svc, name):
    email = f"{name.lower()}@example.test"
    assert post(svc.port, "SendValidationCode", {"Email": email})["CodError"] == "0"
    for _ in range(100):
        if email in svc.codes:
            break
        time.sleep(0.02)
    assert post(svc.port, "ValidateCode", {"Email": email, "Code": svc.codes[email]})["CodError"] == "0"
    clave = hashlib.sha512(name.encode()).hexdigest()
    b64 = lambda b: base64.b64encode(b).decode()
    body = {"Usuario": name, "Nombre": name, "Email": email, "Clave": clave, "Imagen": b64(b"\xff\xd8\xff" + bytes(64)),
            "Pub": b64(bytes(range(64))), "Prv": b64(b"prv"), "DNA": b64(b"dna")}
    assert post(svc.port, "RegisterUser", body)["CodError"] == "0"
    r = post(svc.port, "StartSession", {"Usuario": name, "Clave": clave, "HWID": "bench", "Plataforma": "windows"})
    assert r["CodError"] == "0", r
    return r["Token"]


def pair(svc):
    """Two accounts that are each other's accepted contacts, with their tokens."""
    ana, bob = register(svc, "Ana"), register(svc, "Bob")
    assert post(svc.port, "AddContact", {"Usuario": "Ana", "Contacto": "Bob", "Token": ana, "DNA": "AAAA"})["CodError"] == "0"
    assert post(svc.port, "AcceptContact", {"Usuario": "Bob", "Contacto": "Ana", "Token": bob})["CodError"] == "0"
    return ana, bob


def upload_ticket(svc, token, size):
    r = post(svc.port, "ReserveSend", {"User": "Ana", "Contact": "Bob", "Size": str(size), "Token": token,
                                       "Type": "0", "FileName": "f.kxp"})
    assert r["CodError"] == "0", r
    return r["Token"]


class Normal:
    """Normal clients on both ports, each in its own loop, until stopped."""

    def __init__(self, svc):
        self.svc, self.times, self.failed, self.stop = svc, [], 0, threading.Event()
        self.errors, self.kinds = [], []
        self.threads = [threading.Thread(target=self._https), threading.Thread(target=self._channel)]
        for t in self.threads:
            t.start()

    def _https(self):
        while not self.stop.is_set():
            t0 = time.monotonic()
            try:
                ok = post(self.svc.port, "ServerStatus", {}, timeout=10)["CodError"] == "0"
            except Exception as e:
                ok = False
                self.errors.append("HTTPS " + type(e).__name__)
            self._record(ok, t0, "HTTPS")

    def _channel(self):
        while not self.stop.is_set():
            t0 = time.monotonic()
            try:
                s = socket.create_connection(("127.0.0.1", self.svc.channel), timeout=10)
                s.sendall(b'{"Resource":"GetMsgFile","User":"x","Token":"nope"}\r\n')
                ok = b'"-2"' in s.recv(64)
                s.close()
            except Exception as e:
                ok = False
                self.errors.append("channel " + type(e).__name__)
            self._record(ok, t0, "channel")

    def _record(self, ok, t0, kind):
        self.times.append(time.monotonic() - t0)
        self.kinds.append(kind)
        self.failed += 0 if ok else 1
        time.sleep(0.05)

    def finish(self):
        self.stop.set()
        for t in self.threads:
            t.join()
        if self.errors:
            print("  normal clients' failures:", ", ".join(sorted(set(self.errors))))
        slowest = sorted(zip(self.times, self.kinds), reverse=True)[:3]
        if os.environ.get("FLOOD_VERBOSE"):
            print("  slowest:", ", ".join(f"{k} {t * 1000:.0f} ms" for t, k in slowest))
        t = sorted(self.times) or [float("inf")]
        return t[len(t) // 2], t[min(len(t) - 1, int(len(t) * 0.99))], len(t), self.failed


def measure(svc, seconds):
    svc.reset_peak()
    normal = Normal(svc)
    time.sleep(seconds)
    median, p99, n, failed = normal.finish()
    return median, p99, n, failed, svc.peak_mib()


def run_shape(program, name, setup, flood, seconds=10, files_limit=None):
    svc = Service(program, files_limit)
    try:
        ctx = setup(svc)
        idle = measure(svc, 3)
        stop = threading.Event()
        t = threading.Thread(target=flood, args=(svc, ctx, stop))
        t.start()
        time.sleep(1)
        busy = measure(svc, seconds)
        stop.set()
        t.join()
    finally:
        svc.stop()
    met = busy[1] < GOAL_P99 and busy[4] <= idle[4] + GOAL_MIB and busy[3] == 0
    print(f"{name:8} idle: median {idle[0] * 1000:6.1f} ms  p99 {idle[1] * 1000:7.1f} ms  peak {idle[4]:6.1f} MiB | "
          f"flood: median {busy[0] * 1000:7.1f} ms  p99 {busy[1] * 1000:7.1f} ms  peak {busy[4]:6.1f} MiB "
          f"(+{busy[4] - idle[4]:.1f})  {busy[2]} requests, {busy[3]} failed  -> {'met' if met else 'NOT met'}")
    return met


# ---- the shapes ----

def seed_pages(svc):
    ana, bob = pair(svc)
    content = base64.b64encode(os.urandom(127_000)).decode()
    for _ in range(50):  # a little over one page of 8 MiB
        assert post(svc.port, "SendMessage", {"Usuario": "Ana", "Contacto": "Bob", "Token": ana,
                                              "Content": content})["CodError"] == "0"
    return bob


def flood_unread(svc, bob, stop):
    body = json.dumps({"Usuario": "Bob", "Token": bob}).encode()
    request = (f"POST /GetPendingMessages HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
               f"Content-Length: {len(body)}\r\n\r\n").encode() + body
    socks = []
    while not stop.is_set():
        while len(socks) < 34 and not stop.is_set():
            try:
                raw = socket.create_connection(("127.0.0.1", svc.port), timeout=5)
                raw.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
                s = CTX.wrap_socket(raw)
                s.sendall(request * 8)
                socks.append(s)
            except OSError:
                break
        time.sleep(0.5)
        alive = []
        for s in socks:  # a dropped one is reopened
            try:
                s.setblocking(False)
                s.send(b"")
                alive.append(s)
            except (OSError, ssl.SSLError):
                s.close()
        socks = alive
    for s in socks:
        s.close()


def flood_drip(svc, _, stop, count=4200):
    head = b"POST /ServerStatus HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n"
    chunked = b"POST /ServerStatus HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n"

    def open_one(kind):
        try:
            raw = socket.create_connection(("127.0.0.1", svc.port), timeout=5)
            s = CTX.wrap_socket(raw)
            s.sendall(head if kind == "body" else chunked)
            s.setblocking(False)
            return [kind, s, time.monotonic()]
        except (OSError, ssl.SSLError):
            return None

    conns = [c for c in (open_one("body") for _ in range(count)) if c]
    conns += [c for c in (open_one("trailer") for _ in range(8)) if c]
    while not stop.is_set():
        now = time.monotonic()
        for i, c in enumerate(conns):
            kind, s, last = c
            if now - last < (2.0 if kind == "body" else 0.5):
                continue
            try:
                s.send(b"x" if kind == "body" else b"X-T: 1\r\n")
                c[2] = now
            except (OSError, ssl.SSLError):
                s.close()
                conns[i] = open_one(kind) or c
            if stop.is_set():
                break
        time.sleep(0.05)
    for _, s, _ in conns:
        s.close()


def flood_idle(svc, _, stop, count=1200):
    conns = []
    while not stop.is_set():
        conns = [s for s in conns if s.fileno() >= 0]
        for port in (svc.port, svc.channel):
            have = sum(1 for s in conns if s.getpeername()[1] == port)
            for _ in range(count - have):
                try:
                    s = socket.create_connection(("127.0.0.1", port), timeout=2)
                    s.setblocking(False)
                    conns.append(s)
                except OSError:
                    break
        time.sleep(0.2)
        for s in conns:  # a dropped one is closed here and reopened above
            try:
                if s.recv(1) == b"":
                    s.close()
            except BlockingIOError:
                pass
            except OSError:
                s.close()
    for s in conns:
        s.close()


def seed_tickets(svc):
    ana, _ = pair(svc)
    return [upload_ticket(svc, ana, 1 << 20) for _ in range(80)]


def flood_channel(svc, tickets, stop):
    socks = []
    for t in tickets:
        s = socket.create_connection(("127.0.0.1", svc.channel), timeout=5)
        s.sendall(('{"User":"Ana","Token":"%s","Resource":"SendMsgFile"}\r\n' % t).encode())
        s.setblocking(False)
        socks.append(s)
    while not stop.wait(4):
        for s in socks:
            try:
                s.send(b"x")
            except OSError:
                pass
    for s in socks:
        s.close()


def seed_upload(svc):
    ana, bob = pair(svc)
    return ana, bob


def flood_upload(svc, tokens, stop, size=200 * 1000 * 1000):
    ana, bob = tokens
    if stop.wait(1.5):  # once the measurement runs
        return
    ticket = upload_ticket(svc, ana, size)
    s = socket.create_connection(("127.0.0.1", svc.channel), timeout=60)
    s.sendall(('{"User":"Ana","Token":"%s","Resource":"SendMsgFile"}\r\n' % ticket).encode())
    f = s.makefile("rb")
    assert b'"0"' in f.readline()
    piece = os.urandom(1 << 20)
    sent = 0
    while sent < size:
        n = min(len(piece), size - sent)
        s.sendall(piece[:n])
        sent += n
    reply = f.readline()
    s.sendall(b"OK\r\n")
    s.close()
    file_id = json.loads(reply)["ID"]
    r = post(svc.port, "ReserveFile", {"User": "Bob", "Token": bob, "ID": file_id})
    s = socket.create_connection(("127.0.0.1", svc.channel), timeout=60)
    s.sendall(('{"Resource":"GetMsgFile","User":"Bob","Token":"%s"}\r\n' % r["Token"]).encode())
    f = s.makefile("rb")
    got_size = int(json.loads(f.readline())["Size"])
    s.sendall(b"OK\r\n")
    got = 0
    while got < got_size:
        data = f.read(min(1 << 20, got_size - got))
        if not data:
            break
        got += len(data)
    s.close()
    print(f"upload: {sent} bytes sent, id {file_id}; download: {got} of {got_size} bytes")
    stop.wait()


SHAPES = {
    "unread": dict(setup=seed_pages, flood=flood_unread),
    "drip": dict(setup=lambda svc: None, flood=flood_drip, seconds=12),
    "idle": dict(setup=lambda svc: None, flood=flood_idle, files_limit=1024),
    "channel": dict(setup=seed_tickets, flood=flood_channel, seconds=12),
    "upload": dict(setup=seed_upload, flood=flood_upload, seconds=12),
}


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    program, shapes = sys.argv[1], sys.argv[2:] or list(SHAPES)
    results = [run_shape(program, name, **SHAPES[name]) for name in shapes]
    sys.exit(0 if all(results) else 1)


if __name__ == "__main__":
    main()
