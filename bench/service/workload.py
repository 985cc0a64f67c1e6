#!/usr/bin/env python3
"""The local service under a real workload, on 127.0.0.1 only.

    workload.py PROGRAM [SHAPE ...]

Each shape starts the program afresh with a state folder of its own:
  senders  200 accounts (100 pairs of contacts), each on its own kept-open connection, send 30,000
           messages in all, as fast as they are answered. Every acknowledged message must be in its
           conversation afterwards (0 lost), and the write-ahead log's size, sampled every 20 ms,
           must peak at 64 MiB or less.
  history  a conversation of 40,000 messages; two clients fetch it from id 0 over and over while
           another user sends a message every 50 ms: that user's "SendMessage" p99 must stay under
           100 ms (the same sends with nobody fetching are shown for reference).
  burst    2,000 TLS connections made at once, each with one "ServerStatus", then closed.
In every shape the service's resident size 10 s after the shape ended must be within 32 MiB of what
it was before the shape began. Exit status 1 when a goal is missed.
"""
import multiprocessing as mp
import os
import socket
import ssl
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flood  # noqa: E402
import state  # noqa: E402

GOAL_LOG_MIB = 64
GOAL_P99_MS = 100
GOAL_RSS_MIB = 32
SETTLE_S = 10


def load():
    return " ".join(open("/proc/loadavg").read().split()[0:3])


def rss_after(svc, before):
    time.sleep(SETTLE_S)
    after = state.rss_mib(svc.proc.pid)
    good = after - before <= GOAL_RSS_MIB
    print(f"  resident size: {before:.1f} MiB before, {after:.1f} MiB {SETTLE_S} s after: {after - before:+.1f} MiB "
          f"(goal <= +{GOAL_RSS_MIB} MiB) {'ok' if good else 'MISSED'}")
    return good


class LogWatch:
    """The write-ahead log's largest size, sampled every 20 ms."""

    def __init__(self, folder):
        self.path, self.peak, self.stop = os.path.join(folder, "service.db-wal"), 0, threading.Event()
        self.thread = threading.Thread(target=self._run)
        self.thread.start()

    def _run(self):
        while not self.stop.wait(0.02):
            try:
                self.peak = max(self.peak, os.stat(self.path).st_size)
            except OSError:
                pass

    def finish(self):
        self.stop.set()
        self.thread.join()
        return self.peak / (1 << 20)


def _senders(port, accounts, count, out):
    kept = {}
    lock = threading.Lock()

    def run(name, token, contact):
        c = state.Conn(port)
        ok = 0
        for i in range(count):
            try:
                r = c.post("SendMessage", {"Usuario": name, "Token": token, "Contacto": contact, "Content": f"w{i}"})
                ok += r["CodError"] == "0"
            except Exception:
                pass
        with lock:
            kept[name] = ok

    threads = [threading.Thread(target=run, args=a) for a in accounts]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    out.put(kept)


def shape_senders(program, senders=200, messages=30000, procs_n=8):
    svc = flood.Service(program)
    ok = True
    try:
        accounts = state.burst_accounts(svc, senders)
        before = state.rss_mib(svc.proc.pid)
        watch = LogWatch(svc.state.name)
        out = mp.Queue()
        per = messages // senders
        t0 = time.monotonic()
        procs = [mp.Process(target=_senders, args=(svc.port, accounts[k::procs_n], per, out)) for k in range(procs_n)]
        for p in procs:
            p.start()
        kept = {}
        for _ in procs:
            kept.update(out.get())
        for p in procs:
            p.join()
        took = time.monotonic() - t0
        peak = watch.finish()
        acked = sum(kept.values())
        lost = 0
        for name, token, contact in accounts[0::2]:
            r = flood.post(svc.port, "GetMessages", {"Usuario": name, "Token": token, "Contacto": contact, "ID": "-1"})
            lost += kept[name] + kept[contact] - int(r.get("nmessages", "0"))
        good = lost == 0 and acked == per * senders and peak <= GOAL_LOG_MIB
        ok &= good
        print(f"senders (load {load()}): {acked} of {per * senders} sends acknowledged in {took:.1f} s "
              f"({acked / took:.0f}/s on {senders} connections), {lost} lost; log peak {peak:.1f} MiB "
              f"(goal <= {GOAL_LOG_MIB} MiB) {'ok' if good else 'MISSED'}")
        ok &= rss_after(svc, before)
    finally:
        svc.stop()
    return ok


def _fetcher(port, token, stop, out):
    c = state.Conn(port)
    n = 0
    while not stop.is_set():
        r = c.post("GetMessages", {"Usuario": "Bob", "Token": token, "Contacto": "Ana", "ID": "0"})
        n += r["CodError"] == "0"
    out.put(n)


def timed_sends(port, name, token, contact, seconds):
    c = state.Conn(port)
    c.post("ServerStatus", {})
    times, failed, end = [], 0, time.monotonic() + seconds
    while time.monotonic() < end:
        t0 = time.monotonic()
        r = c.post("SendMessage", {"Usuario": name, "Token": token, "Contacto": contact, "Content": "x"})
        times.append(time.monotonic() - t0)
        failed += r["CodError"] != "0"
        time.sleep(0.05)
    times.sort()
    return times[len(times) // 2], times[min(len(times) - 1, int(len(times) * 0.99))], len(times), failed


def shape_history(program, rows=40000, seconds=15):
    svc = flood.Service(program)
    ok = True
    try:
        ana, bob = flood.pair(svc)
        cy, di = flood.register(svc, "Cy"), flood.register(svc, "Di")
        assert flood.post(svc.port, "AddContact", {"Usuario": "Cy", "Contacto": "Di", "Token": cy, "DNA": "AAAA"})["CodError"] == "0"
        assert flood.post(svc.port, "AcceptContact", {"Usuario": "Di", "Contacto": "Cy", "Token": di})["CodError"] == "0"
        sent = state.fill_history(svc, (ana, bob), rows)
        median, p99, n, failed = timed_sends(svc.port, "Cy", cy, "Di", 5)
        print(f"history (load {load()}): {sent} messages between two users; another user's SendMessage with nobody "
              f"fetching: median {median * 1000:.1f} ms, p99 {p99 * 1000:.1f} ms ({n} sends, for reference)")
        time.sleep(2)
        before = state.rss_mib(svc.proc.pid)
        stop, out = mp.Event(), mp.Queue()
        fetchers = [mp.Process(target=_fetcher, args=(svc.port, bob, stop, out)) for _ in range(2)]
        for p in fetchers:
            p.start()
        time.sleep(1)
        median, p99, n, failed = timed_sends(svc.port, "Cy", cy, "Di", seconds)
        stop.set()
        fetched = sum(out.get() for _ in fetchers)
        for p in fetchers:
            p.join()
        good = p99 * 1000 <= GOAL_P99_MS and failed == 0 and fetched > 0
        ok &= good
        print(f"  while two clients fetch it from id 0 ({fetched} whole fetches): another user's SendMessage "
              f"median {median * 1000:.1f} ms, p99 {p99 * 1000:.1f} ms ({n} sends, {failed} failed; goal p99 <= "
              f"{GOAL_P99_MS} ms) {'ok' if good else 'MISSED'} (load {load()})")
        ok &= rss_after(svc, before)
    finally:
        svc.stop()
    return ok


def _connect_many(port, count, out):
    done = 0
    socks = []
    for _ in range(count):
        try:
            s = flood.CTX.wrap_socket(socket.create_connection(("127.0.0.1", port), timeout=30))
            socks.append(s)
        except (OSError, ssl.SSLError):
            pass
    body = b"{}"
    request = (b"POST /ServerStatus HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
               b"Content-Length: 2\r\n\r\n" + body)
    for s in socks:
        try:
            s.sendall(request)
        except (OSError, ssl.SSLError):
            pass
    for s in socks:
        try:
            done += s.recv(4096).startswith(b"HTTP/1.1 200")
        except (OSError, ssl.SSLError):
            pass
        s.close()
    out.put(done)


def shape_burst(program, connections=2000, procs_n=8):
    svc = flood.Service(program)
    ok = True
    try:
        flood.post(svc.port, "ServerStatus", {})
        time.sleep(1)
        before = state.rss_mib(svc.proc.pid)
        out = mp.Queue()
        procs = [mp.Process(target=_connect_many, args=(svc.port, connections // procs_n, out)) for _ in range(procs_n)]
        for p in procs:
            p.start()
        answered = sum(out.get() for _ in procs)
        for p in procs:
            p.join()
        print(f"burst (load {load()}): {connections} TLS connections at once, {answered} answered, then closed")
        ok &= rss_after(svc, before)
    finally:
        svc.stop()
    return ok


SHAPES = {"senders": shape_senders, "history": shape_history, "burst": shape_burst}


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    import resource
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    program, shapes = sys.argv[1], sys.argv[2:] or list(SHAPES)
    results = [SHAPES[name](program) for name in shapes]
    sys.exit(0 if all(results) else 1)


if __name__ == "__main__":
    main()
