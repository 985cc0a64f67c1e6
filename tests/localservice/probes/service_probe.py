#!/usr/bin/env python3
"""Probes of the local service program as a hostile or unlucky client would use it, on 127.0.0.1 only.

    service_probe.py PROGRAM slow     [--clients 500] [--seconds 10]
    service_probe.py PROGRAM bodies
    service_probe.py PROGRAM pictures [--users 10]
    service_probe.py PROGRAM codes    [--seconds 5]

PROGRAM is the velmorant_localservice binary; each probe starts it on ephemeral ports with a fresh state
folder, prints its figures and stops it. Every loop is bounded in count and time.

slow:     CLIENTS slow clients on each port (on the HTTPS port half send their TLS hello a byte a
          second, half finish TLS and send their request head a byte a second; on the file channel
          they send their header line a byte a second), dropped ones replaced at once; meanwhile a
          normal request on each port every 100 ms (a new connection each): the answered share and
          the latency.
bodies:   8 parallel 60 MB bodies, one chunked 300 MB body: how they are answered, how long the
          service takes to answer a normal request during and after, and its resident memory.
pictures: registrations and changes with a picture of 10 MB and 30 MB (refused), USERS accounts with a
          picture at the cap, and the time of a request of another user.
codes:    validation codes and wrong guesses for one address as fast as one connection goes: how many
          codes were sent and guesses answered before the address was held.
"""
import argparse
import hashlib
import http.client
import os
import re
import selectors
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


class Service:
    def __init__(self, program):
        self.state = tempfile.TemporaryDirectory(prefix="svc-probe-")
        self.proc = subprocess.Popen([program, "--port", "0", "--state", self.state.name],
                                     stdout=subprocess.PIPE, text=True)
        self.codes = {}
        line = self.proc.stdout.readline()
        m = re.search(r"https://127\.0\.0\.1:(\d+)/, file channel on port (\d+)", line)
        if not m:
            raise SystemExit("the service did not start: " + line)
        self.port, self.channel = int(m.group(1)), int(m.group(2))
        self.reader = threading.Thread(target=self._read_codes, daemon=True)
        self.reader.start()

    def _read_codes(self):
        for line in self.proc.stdout:
            m = re.match(r"validation code for (\S+): (\d+)", line)
            if m:
                self.codes[m.group(1).lower()] = m.group(2)

    def rss_mb(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            fields = dict(line.split(":", 1) for line in f)
        return int(fields["VmRSS"].split()[0]) / 1024, int(fields["VmHWM"].split()[0]) / 1024

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.state.cleanup()


def post(port, method, body, timeout=10):
    """(code or status, seconds) of one request on a new connection."""
    t0 = time.monotonic()
    try:
        c = http.client.HTTPSConnection("127.0.0.1", port, timeout=timeout, context=CTX)
        data = body if isinstance(body, (bytes, bytearray)) else __import__("json").dumps(body).encode()
        c.request("POST", "/" + method, data, {"Content-Type": "application/json"})
        r = c.getresponse()
        text = r.read()
        c.close()
        if r.status != 200:
            return f"HTTP {r.status}", time.monotonic() - t0
        return __import__("json").loads(text).get("CodError"), time.monotonic() - t0
    except Exception as e:  # the figure is what happened
        return type(e).__name__, time.monotonic() - t0


def channel_request(port, timeout=10):
    t0 = time.monotonic()
    try:
        s = socket.create_connection(("127.0.0.1", port), timeout=timeout)
        s.sendall(b'{"Resource":"GetMsgFile","User":"x","Token":"nope"}\r\n')
        reply = s.recv(64)
        s.close()
        return b'"-2"' in reply, time.monotonic() - t0
    except Exception:
        return False, time.monotonic() - t0


def summary(name, results):
    ok = [t for good, t in results if good]
    times = sorted(t * 1000 for _, t in results)
    if not times:
        return f"{name}: no requests"
    return (f"{name}: {len(ok)}/{len(results)} answered, latency ms median {times[len(times) // 2]:.1f}, "
            f"p90 {times[int(len(times) * 0.9)]:.1f}, max {times[-1]:.1f}")


def slow(args):
    svc = Service(args.program)
    sel = selectors.DefaultSelector()
    head = b"POST /ServerStatus HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
    hello = b"\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03" + bytes(64)
    channel_header = b'{"Resource":"GetMsgFile","User":"x","Token":"nope"}'
    slow_clients = []  # [kind, socket, position]
    dropped = [0]

    def connect(kind):
        try:
            if kind == "tls-head":
                raw = socket.create_connection(("127.0.0.1", svc.port), timeout=5)
                s = CTX.wrap_socket(raw)
            else:
                s = socket.create_connection(("127.0.0.1", svc.port if kind == "hello" else svc.channel), timeout=5)
            s.setblocking(False)
            return [kind, s, 0]
        except Exception:
            return None

    half = args.clients // 2
    for kind, n in (("hello", half), ("tls-head", args.clients - half), ("channel", args.clients)):
        for _ in range(n):
            c = connect(kind)
            if c:
                slow_clients.append(c)
    print(f"slow clients connected: {len(slow_clients)} (HTTPS {2 * half}, file channel {args.clients})")

    def drip():
        t_end = time.monotonic() + args.seconds
        while time.monotonic() < t_end:
            for i, c in enumerate(slow_clients):
                kind, s, pos = c
                data = {"hello": hello, "tls-head": head, "channel": channel_header}[kind]
                try:
                    s.send(data[pos % len(data):pos % len(data) + 1])
                    c[2] = pos + 1
                    if kind != "tls-head":
                        # A closed peer shows as readable with nothing to read.
                        try:
                            if s.recv(1) == b"":
                                raise ConnectionError
                        except BlockingIOError:
                            pass
                except (OSError, ssl.SSLError, ConnectionError):
                    dropped[0] += 1
                    s.close()
                    fresh = connect(kind)
                    if fresh:
                        slow_clients[i] = fresh
            time.sleep(1.0)

    dripper = threading.Thread(target=drip)
    dripper.start()
    https, channel = [], []
    t_end = time.monotonic() + args.seconds
    time.sleep(0.5)
    while time.monotonic() < t_end - 0.2:
        code, t = post(svc.port, "ServerStatus", {})
        https.append((code == "0", t))
        channel.append(channel_request(svc.channel))
        time.sleep(0.1)
    dripper.join()
    print(summary("HTTPS ServerStatus", https))
    print(summary("file channel header", channel))
    print(f"slow clients dropped by the service (and replaced): {dropped[0]}")
    for _, s, _ in slow_clients:
        s.close()
    svc.stop()


def bodies(args):
    svc = Service(args.program)
    big = 60 * 1000 * 1000
    results = []

    def send_big(i):
        t0 = time.monotonic()
        try:
            raw = socket.create_connection(("127.0.0.1", svc.port), timeout=30)
            s = CTX.wrap_socket(raw)
            s.sendall(f"POST /ServerStatus HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                      f"Content-Length: {big}\r\n\r\n".encode())
            piece = b" " * (1 << 20)
            sent = 0
            try:
                while sent < big:
                    s.sendall(piece)
                    sent += len(piece)
            except OSError:
                pass
            reply = s.recv(64).decode(errors="replace").split("\r\n")[0]
            s.close()
        except Exception as e:
            reply, sent = type(e).__name__, 0
        results.append((i, reply, sent, time.monotonic() - t0))

    threads = [threading.Thread(target=send_big, args=(i,)) for i in range(8)]
    t0 = time.monotonic()
    for t in threads:
        t.start()
    during = []
    while any(t.is_alive() for t in threads) and time.monotonic() - t0 < 120:
        code, t = post(svc.port, "ServerStatus", {})
        during.append((code == "0", t))
        time.sleep(0.05)
    for t in threads:
        t.join(120)
    for i, reply, sent, took in sorted(results):
        print(f"60 MB body {i}: '{reply}' after {sent / 1e6:.0f} MB sent, {took:.2f} s")
    print(summary("normal requests during the 8 bodies", during))

    # Bodies just short of the cap, 16 at once, 4 rounds: taken within the in-flight bound.
    # They are sent by other processes, so that this one measures without sharing its interpreter.
    import multiprocessing
    answers = multiprocessing.Queue()

    def send_near_cap(port):
        for _ in range(4):
            answers.put(post(port, "ServerStatus", b" " * ((4 << 20) - 1024), timeout=60)[0])

    senders = [multiprocessing.Process(target=send_near_cap, args=(svc.port,)) for _ in range(16)]
    t0 = time.monotonic()
    for p in senders:
        p.start()
    during = []
    while any(p.is_alive() for p in senders) and time.monotonic() - t0 < 120:
        code, t = post(svc.port, "ServerStatus", {})
        during.append((code == "0", t))
        time.sleep(0.05)
    for p in senders:
        p.join(120)
    counts = {}
    while not answers.empty():
        a = answers.get()
        counts[a] = counts.get(a, 0) + 1
    print(f"64 bodies of 4 MiB less 1 KiB, 16 at once: answers {counts} in {time.monotonic() - t0:.2f} s")
    print(summary("normal requests during them", during))
    rss, hwm = svc.rss_mb()
    print(f"service resident memory after them: {rss:.0f} MB (peak {hwm:.0f} MB)")

    # Chunked: 1 MB chunks until the service stops taking them (at most 300 MB).
    t0 = time.monotonic()
    sent = 0
    try:
        raw = socket.create_connection(("127.0.0.1", svc.port), timeout=30)
        s = CTX.wrap_socket(raw)
        s.sendall(b"POST /ServerStatus HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                  b"Transfer-Encoding: chunked\r\n\r\n")
        chunk = b"100000\r\n" + b" " * 0x100000 + b"\r\n"
        try:
            while sent < 300 * (1 << 20):
                s.sendall(chunk)
                sent += 0x100000
        except OSError:
            pass
        reply = s.recv(64).decode(errors="replace").split("\r\n")[0]
        s.close()
    except Exception as e:
        reply = type(e).__name__
    print(f"chunked body: '{reply}' after {sent / (1 << 20):.0f} MiB sent, {time.monotonic() - t0:.2f} s")
    after = [(c == "0", t) for c, t in (post(svc.port, "ServerStatus", {}) for _ in range(20))]
    print(summary("normal requests after", after))
    rss, hwm = svc.rss_mb()
    print(f"service resident memory after: {rss:.0f} MB (peak {hwm:.0f} MB)")
    svc.stop()


def register(svc, name, picture_bytes):
    email = f"{name}@example.test"
    code, _ = post(svc.port, "SendValidationCode", {"Email": email})
    for _ in range(100):
        if email in svc.codes:
            break
        time.sleep(0.02)
    post(svc.port, "ValidateCode", {"Email": email, "Code": svc.codes.get(email, "")})
    import base64
    b64 = lambda b: base64.b64encode(b).decode()
    picture = b"\xff\xd8\xff" + bytes(picture_bytes - 3)
    return post(svc.port, "RegisterUser", {
        "Usuario": name, "Nombre": name, "Email": email,
        "Clave": hashlib.sha512(name.encode()).hexdigest(), "Imagen": b64(picture),
        "Pub": b64(bytes(64)), "Prv": b64(b"prv"), "DNA": b64(b"dna")}, timeout=60)


def start_session(svc, name):
    code, _ = post(svc.port, "StartSession", {"Usuario": name, "Clave": hashlib.sha512(name.encode()).hexdigest(),
                                              "HWID": "probe", "Plataforma": "windows"})
    return code


def pictures(args):
    import base64
    import json
    svc = Service(args.program)
    for mb in (10, 30):
        code, t = register(svc, f"big{mb}", mb * 1000 * 1000)
        print(f"registration with a {mb} MB picture: {code} in {t * 1000:.0f} ms")
    print(f"registration with a 1.9 MB picture: {register(svc, 'small', 1900 * 1000)[0]}")
    # A change of picture: the session's token from a session start.
    c = http.client.HTTPSConnection("127.0.0.1", svc.port, timeout=30, context=CTX)
    c.request("POST", "/StartSession", json.dumps({"Usuario": "small", "Clave": hashlib.sha512(b"small").hexdigest(),
                                                   "HWID": "probe", "Plataforma": "windows"}),
              {"Content-Type": "application/json"})
    token = json.loads(c.getresponse().read()).get("Token", "")
    for mb in (10, 30):
        png = b"\x89PNG\r\n\x1a\n" + bytes(mb * 1000 * 1000 - 8)
        code, t = post(svc.port, "ChangeProfileData",
                       {"Usuario": "small", "Token": token, "Foto": base64.b64encode(png).decode()}, timeout=60)
        print(f"change to a {mb} MB picture: {code} in {t * 1000:.0f} ms")
    for i in range(args.users):
        register(svc, f"user{i}", 1900 * 1000)
    register(svc, "other", 1000)
    times = []
    for _ in range(20):
        code, t = post(svc.port, "StartSession", {"Usuario": "other", "Clave": hashlib.sha512(b"other").hexdigest(),
                                                  "HWID": "probe", "Plataforma": "windows"})
        times.append((code == "0", t))
    print(summary(f"session starts of another user beside {args.users} accounts with a 1.9 MB picture", times))
    svc.stop()


def codes(args):
    svc = Service(args.program)
    email = "victim@example.test"
    sent = refused = guesses = wrong = other = 0
    t0 = time.monotonic()
    c = http.client.HTTPSConnection("127.0.0.1", svc.port, timeout=10, context=CTX)

    def call(method, body):
        c.request("POST", "/" + method, json_dumps(body), {"Content-Type": "application/json"})
        return __import__("json").loads(c.getresponse().read()).get("CodError")

    json_dumps = __import__("json").dumps
    guess = 0
    while time.monotonic() - t0 < args.seconds:
        if call("SendValidationCode", {"Email": email}) != "0":
            refused += 1
            if refused > 3:
                break
            continue
        sent += 1
        for _ in range(5):
            r = call("ValidateCode", {"Email": email, "Code": f"{guess:06d}"})
            guess += 1
            guesses += 1
            if r == "-3":
                wrong += 1
            elif r == "0":
                print("guessed the code")
                break
            else:
                other += 1
                break
    took = time.monotonic() - t0
    print(f"codes sent for one address: {sent}, then refused; guesses answered: {guesses} "
          f"({wrong} as wrong, {other} as ended or held) in {took:.2f} s")
    svc.stop()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("program")
    sub = p.add_subparsers(dest="probe", required=True)
    s = sub.add_parser("slow")
    s.add_argument("--clients", type=int, default=500)
    s.add_argument("--seconds", type=float, default=10)
    sub.add_parser("bodies")
    s = sub.add_parser("pictures")
    s.add_argument("--users", type=int, default=10)
    s = sub.add_parser("codes")
    s.add_argument("--seconds", type=float, default=5)
    args = p.parse_args()
    {"slow": slow, "bodies": bodies, "pictures": pictures, "codes": codes}[args.probe](args)


if __name__ == "__main__":
    main()
