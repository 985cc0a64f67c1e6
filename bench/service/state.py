#!/usr/bin/env python3
"""The local service's cost per call against the size of its stored history, on 127.0.0.1 only.

    state.py PROGRAM [HISTORY_ROWS]

Two runs of the program side by side, each with a fresh state folder and the same two accounts:
  1. the resident size of the second with an empty history;
  2. HISTORY_ROWS (30,000) messages sent between its two accounts, and its resident size again;
  3. two calls that change nothing, "ServerStatus" (reads no state) and "GetPendingNotifications"
     (reads an account and its queue), each on one and on eight kept-open connections, against the
     empty service and the full one in turns of a second (so that the machine's other load weighs
     on both alike);
  4. 200 accounts (100 pairs of contacts), each on its own connection, send a message at the same
     moment, 20 times over.

Goals: the no-change rate at HISTORY_ROWS at least 0.8 x its empty-state rate (one connection and
eight); "SendMessage" p99 under 100 ms with 200 connections sending at once; the resident size
after HISTORY_ROWS messages within 16 MiB of the empty state's. Exit status 1 when one is missed.
"""
import http.client
import json
import multiprocessing as mp
import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flood  # noqa: E402

GOAL_RATIO = 0.8
GOAL_P99_MS = 100
GOAL_RSS_MIB = 16
RATE_SECONDS = 6


class Conn:
    """One kept-open HTTPS connection."""

    def __init__(self, port):
        self.port = port
        self.c = http.client.HTTPSConnection("127.0.0.1", port, timeout=30, context=flood.CTX)

    def post(self, method, body):
        for attempt in range(2):
            try:
                self.c.request("POST", "/" + method, json.dumps(body).encode(), {"Content-Type": "application/json"})
                r = self.c.getresponse()
                text = r.read()
                return json.loads(text) if r.status == 200 else {"CodError": f"HTTP {r.status}"}
            except (http.client.HTTPException, OSError):
                if attempt:
                    raise
                self.c.close()
                self.c = http.client.HTTPSConnection("127.0.0.1", self.port, timeout=30, context=flood.CTX)


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        fields = dict(line.split(":", 1) for line in f)
    return int(fields["VmRSS"].split()[0]) / 1024


def _call_loop(port, method, body, seconds, out):
    c = Conn(port)
    c.post(method, body)
    n, end = 0, time.monotonic() + seconds
    while time.monotonic() < end:
        assert c.post(method, body)["CodError"] == "0"
        n += 1
    out.put(n)


def call_rate(port, call, conns, seconds):
    out = mp.Queue()
    procs = [mp.Process(target=_call_loop, args=(port, *call, seconds, out)) for _ in range(conns)]
    for p in procs:
        p.start()
    total = sum(out.get() for _ in procs)
    for p in procs:
        p.join()
    return total


def rates_in_turns(empty, full, calls, conns):
    """Calls per second of each service, measured in alternating turns of a second."""
    done = {"empty": 0, "full": 0}
    turns = [("empty", empty), ("full", full)]
    for i in range(RATE_SECONDS):
        for key, (svc, body) in turns if i % 2 == 0 else reversed(turns):
            done[key] += call_rate(svc.port, (calls, body), conns, 1)
    return done["empty"] / RATE_SECONDS, done["full"] / RATE_SECONDS


def _send_loop(port, sender, token, contact, count, out):
    c = Conn(port)
    for i in range(count):
        r = c.post("SendMessage", {"Usuario": sender, "Token": token, "Contacto": contact, "Content": f"m{i}"})
        assert r["CodError"] == "0", r
    out.put(count)


def fill_history(svc, tokens, rows):
    ana, bob = tokens
    out = mp.Queue()
    per = rows // 8
    procs = []
    for i in range(8):
        who = ("Ana", ana, "Bob") if i % 2 == 0 else ("Bob", bob, "Ana")
        procs.append(mp.Process(target=_send_loop, args=(svc.port, *who, per + (rows % 8 if i == 0 else 0), out)))
    for p in procs:
        p.start()
    sent = sum(out.get() for _ in procs)
    for p in procs:
        p.join()
    return sent


def _burst(port, accounts, barrier, count, method, out):
    """Threads of one process: each account on its own connection, all starting together."""
    times, errors = [], []
    lock = threading.Lock()

    def run(name, token, contact):
        c = Conn(port)
        c.post("ServerStatus", {})
        mine = []
        for i in range(count):
            barrier.wait()
            t0 = time.monotonic()
            body = {"Usuario": name, "Token": token, "Contacto": contact, "Content": f"b{i}"}
            r = c.post(method, body if method == "SendMessage" else {})
            mine.append(time.monotonic() - t0)
            if r["CodError"] != "0":
                errors.append(r["CodError"])
        with lock:
            times.extend(mine)

    threads = [threading.Thread(target=run, args=a) for a in accounts]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    out.put((times, errors))


def burst_accounts(svc, senders=200):
    accounts = []
    for i in range(0, senders, 2):
        a, b = f"P{i:03d}", f"P{i + 1:03d}"
        ta, tb = flood.register(svc, a), flood.register(svc, b)
        assert flood.post(svc.port, "AddContact", {"Usuario": a, "Contacto": b, "Token": ta, "DNA": "AAAA"})["CodError"] == "0"
        assert flood.post(svc.port, "AcceptContact", {"Usuario": b, "Contacto": a, "Token": tb})["CodError"] == "0"
        accounts += [(a, ta, b), (b, tb, a)]
    return accounts


def send_burst(svc, accounts, method, count=20, procs_n=8):
    barrier = mp.Barrier(len(accounts))
    out = mp.Queue()
    procs = [mp.Process(target=_burst, args=(svc.port, accounts[k::procs_n], barrier, count, method, out))
             for k in range(procs_n)]
    for p in procs:
        p.start()
    times, errors = [], []
    for _ in procs:
        t, e = out.get()
        times += t
        errors += e
    for p in procs:
        p.join()
    times.sort()
    return times[len(times) // 2], times[min(len(times) - 1, int(len(times) * 0.99))], len(times), errors


def main():
    program = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 30000
    print(f"state and history: load average {open('/proc/loadavg').read().split()[0:3]} ({os.cpu_count()} processors)")
    svc = flood.Service(program)
    idle = flood.Service(program)
    ok = True
    try:
        tokens = flood.pair(svc)
        idle_tokens = flood.pair(idle)
        for s in (svc, idle):  # warm-up
            call_rate(s.port, ("ServerStatus", {}), 1, 1)
        rss_empty = rss_mib(svc.proc.pid)
        t0 = time.monotonic()
        sent = fill_history(svc, tokens, rows)
        fill_s = time.monotonic() - t0
        print(f"  {sent} messages sent in {fill_s:.1f} s ({sent / fill_s:.0f}/s on 8 connections)")
        rss_full = rss_mib(svc.proc.pid)
        time.sleep(2)  # the log's last checkpoint, off the calls' path, settles first
        calls = (("ServerStatus", {}, {}),
                 ("GetPendingNotifications", {"User": "Ana", "Token": idle_tokens[0]},
                  {"User": "Ana", "Token": tokens[0]}))
        for name, idle_body, body in calls:
            for n in (1, 8):
                rate_empty, rate_full = rates_in_turns((idle, idle_body), (svc, body), name, n)
                ratio = rate_full / rate_empty
                good = ratio >= GOAL_RATIO
                ok &= good
                print(f"  {name}, {n} connection{'s' if n > 1 else ''}: {rate_empty:.0f}/s empty, {rate_full:.0f}/s at "
                      f"{sent} history rows: {ratio:.2f}x (goal >= {GOAL_RATIO}x) {'ok' if good else 'MISSED'}")
        idle.stop()
        grew = rss_full - rss_empty
        good = grew <= GOAL_RSS_MIB
        ok &= good
        print(f"  resident size: {rss_empty:.1f} MiB empty, {rss_full:.1f} MiB after {sent} messages: "
              f"+{grew:.1f} MiB (goal <= {GOAL_RSS_MIB} MiB) {'ok' if good else 'MISSED'}")
        accounts = burst_accounts(svc)
        # The same burst of a call that does no store work at all shows what the machine's load and
        # the connections alone cost.
        median, p99, n, errors = send_burst(svc, accounts, "ServerStatus")
        print(f"  ServerStatus, 200 connections at once (for reference): {n} calls, median {median * 1000:.1f} ms, "
              f"p99 {p99 * 1000:.1f} ms")
        median, p99, n, errors = send_burst(svc, accounts, "SendMessage")
        good = p99 * 1000 < GOAL_P99_MS and not errors
        ok &= good
        print(f"  SendMessage, 200 connections at once: {n} sends, median {median * 1000:.1f} ms, p99 {p99 * 1000:.1f} ms "
              f"(goal < {GOAL_P99_MS} ms){', failures: ' + str(len(errors)) if errors else ''} {'ok' if good else 'MISSED'}")
    finally:
        svc.stop()
        idle.stop()
    print(f"  load average at the end: {open('/proc/loadavg').read().split()[0:3]}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
