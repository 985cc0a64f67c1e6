#!/usr/bin/env python3
"""Second, independent reading of the steganography formats, written from their definitions.

Prints the values that StegoGoldenTest.cpp freezes. It builds the scatter generator's tables as
rotated word arrays and runs the warm-up draw by draw, unlike the engine, so agreement between the
two is a real cross-check. Run: python3 tests/cipher/tools/stego_golden.py
"""

M32 = 1 << 32


def w32(v):
    v %= M32
    return v - M32 if v >= 1 << 31 else v


def srem(a, m):  # remainder with the dividend's sign
    r = abs(a) % m
    return -r if a < 0 else r


def sdiv(a, b):  # division truncating toward zero
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def make_dna(seed):
    x = (seed * 2654435761 + 12345) % M32
    def nxt():
        nonlocal x
        x = (x * 1664525 + 1013904223) % M32
        return x
    kb = [1 + (nxt() >> 8) % 255 for _ in range(25000)]
    fp = [nxt() % 2100000000 for _ in range(5)]
    sp = [1 + nxt() % 65213 for _ in range(4)]
    return kb, fp, sp


class Keyed:
    def __init__(self, dna):
        kb, fp, sp = dna
        self.kb, self.fp = kb, fp
        sums = [sum(kb[10 * i:10 * i + 10]) for i in range(1639)]
        vals = []
        j = 0
        for i in range(1639):
            for c in range(5):
                for d in range(4):
                    vals.append(((sums[i] + fp[c] + sp[d] * kb[j] + kb[j]) % M32) % 139371)
                    j = (j + 1) % 25000
        pool = list(range(32768))
        m = 32768
        self.table = []
        for i in range(32768):
            k = vals[i] % m
            self.table.append(pool[k])
            pool[k] = pool[m - 1]
            m -= 1
        self.state = 0

    def seed(self, s):
        self.state = self.table[s % 32768]

    def next(self):
        v = self.table[self.state]
        r1, r2 = v % 1371, self.state % 1741
        self.state = (v + self.kb[r1] + r1 + r2 + self.kb[r2]) % 32768
        return v

    def shuffle(self, n, a, seed):
        self.seed(seed)
        pool = list(range(n))
        last = n - 1
        out = []
        for _ in range(n - 1):
            self.seed(((self.next() % 32768) + 3 * a) % 32768)
            blk = self.next() % (last // 32768 + 1)
            base = 32768 * blk
            span = min(last - base + 1, 32768)
            off = self.next() % span
            a = (a + off) % 32767
            out.append(pool[base + off])
            pool[base + off] = pool[last]
            last -= 1
        out.append(pool[0])
        return out

    def mask(self, seed, n):
        self.seed(seed)
        m = [self.next() % 256 for _ in range(n)]
        for i in range(n):
            k = self.next() % 8
            m[i] ^= (1 << (k + 1)) - 1
        return m

    def perforate(self, value, seed, filler):
        rot = self.fp[seed % 5] % 7
        digits = [int(ch) for ch in str(value)] if value else []
        cube = [[[(filler[((p * 10 + r) * 20 + c) // 8] >> (7 - ((p * 10 + r) * 20 + c) % 8)) & 1
                  for c in range(20)] for r in range(10)] for p in range(5)]
        for i, d in enumerate(digits):
            cube[0][d][i + 2] = 5
        for r in range(10):
            for c in range(1, 20):
                if all(cube[p][r][c] == 0 for p in range(5)):
                    cube[0][r][c] = 1
        for r in range(10):
            for c in range(1, 19):
                if cube[0][r][c] == 5:
                    for p in range(5):
                        cube[p][r][c] = 0
        for p in (1, 3):
            for r in range(10):
                keep = cube[p][r][7]
                for c in range(19, 0, -1):
                    cube[p][r][c] = cube[p][r][c - 1]
                cube[p][r][0] = keep
        q = [cube[p][r][c] for r in range(10) for c in range(20) for p in range(5)]
        stored = [0] * 1000
        for j in range(1000):
            stored[(j + rot) % 1000] = q[j] & 1
        out = pack(stored)
        m = self.mask(seed, 125)
        return [b ^ (0xFF if i % 2 == 0 else m[i]) for i, b in enumerate(out)]


def pack(bits):
    out = []
    for i in range(0, len(bits), 8):
        b = 0
        for k in range(8):
            b = (b << 1) | (bits[i + k] & 1)
        out.append(b)
    return out


def unpack(data):
    return [(b >> (7 - k)) & 1 for b in data for k in range(8)]


SCHED = []
for c in range(99):
    if c <= 24:
        a = k = c
    elif c <= 49:
        m = c - 25
        a = k = 5 * (m % 5) + m // 5
        if c == 30:
            a = k = 20
    elif c <= 74:
        m = c - 50
        a = k = 5 * (m // 5) + 4 - m % 5
        if c == 62:
            a = k = 13
    else:
        m = c - 75
        a = k = 5 * (4 - m % 5) + 4 - m // 5
        if c == 80:
            a, k = 23, 12
    SCHED.append((a, k))


class Scatter:
    def __init__(self, dna, a1, a2):
        kb, fp, _ = dna
        self.fp = fp
        x, y = a1 % 5371 + 3137, a2 % 7131 + 1737
        K = [w32(fp[c] + kb[x] + kb[y] + kb[x + 3] + kb[y + 7]) for c in range(5)]
        self.K = K
        t = (K[0] % 111 + K[1] % 111 + K[2] % 111) % 11 + 3
        add = []
        for k in range(25):
            v = kb[k + t] + kb[k + t + 17]
            add.append(kb[v] + 7 * v)
        P = []
        for i in range(5):
            for j in range(i, 5):
                P.append(w32(sdiv(K[i], 37) + fp[j] // 31 + add[len(P)]))
        for i in range(5):
            for j in range(i + 1, 5):
                P.append(w32(sdiv(K[i], 57) + sdiv(K[j], 47) + add[len(P)]))
        rows = [[(kb[xx] + P[m]) % 256 for xx in range(20000)] for m in range(25)]
        P = [abs(p) for p in P]
        self.P = P
        off = []
        for i in range(5):
            for j in range(5):
                off.append(abs(w32(sdiv(K[i], 37) + sdiv(w32(fp[j]), 41) + P[0])) % 10000)
        self.off = off
        data = bytearray()
        for m in range(25):
            data += bytes(rows[m][(xx + off[m]) % 20000] for xx in range(20000))
        data = bytes(data) * 4
        self.words = [int.from_bytes(data[4 * w:4 * w + 4], 'little') for w in range(500000)]
        self.inc = srem(w32(sum(fp)), 37894) + 47331
        self.pidx = 0
        self.acc = srem(w32(sum(K)), 42371) + fp[0] % 42371
        self.place(self.acc)
        self.step = 0
        for _ in range(1024):
            self.permutation(4096)
        self.permutation(1024)
        self.draw(1024)

    def entry(self, table, x):
        return self.words[(x + 11 * self.off[table]) % 500000]

    def place(self, x):
        x = w32(x + self.P[self.pidx] % 2371)
        self.pidx = (self.pidx + 1) % 14
        self.pos = [abs(srem(w32(self.K[k // 5] + x + 10 * self.off[k]), 500000)) for k in range(25)]
        s = 23
        self.delta = []
        for i in range(5):
            for j in range(5):
                d = (w32(self.K[i] + self.P[j + 5] + s + x) % M32) % 3 + 1
                if srem(w32(self.K[i] + s + x), 100) > 49:
                    d = -d
                self.delta.append(d)
                s += 1773

    def advance(self):
        for k in range(25):
            self.pos[k] += self.delta[k]
            if self.pos[k] > 499999:
                self.pos[k] -= 499999
                self.acc = w32(self.acc + self.inc)
                self.place(self.acc)
            elif self.pos[k] < 0:
                self.pos[k] += 499999

    def draw(self, n):
        self.step += 1
        c = self.step
        if c <= 98:
            a, k = SCHED[c]
            return self.entry(a, self.pos[k]) % n
        self.step = -1
        self.advance()
        return self.entry(0, self.pos[0]) % n

    def permutation(self, n):
        self.step = 0
        pool = list(range(n))
        m = n
        out = []
        for _ in range(n):
            r = self.draw(m)
            out.append(pool[r])
            pool[r] = pool[m - 1]
            m -= 1
        return out


def fnv(data):
    h = 0xcbf29ce484222325
    for b in data:
        h = ((h ^ b) * 0x100000001b3) % (1 << 64)
    return h


def make_bmp(min_bytes, seed=7):
    width = 256
    row = width * 3
    height = max(1, (min_bytes - 54 + row - 1) // row)
    size = 54 + row * height
    b = bytearray(size)
    def put32(at, v):
        b[at:at + 4] = (v % M32).to_bytes(4, 'little')
    b[0:2] = b'BM'
    put32(2, size); put32(10, 54); put32(14, 40); put32(18, width); put32(22, height)
    b[26] = 1; b[28] = 24
    put32(34, size - 54)
    x = seed
    for i in range(54, size):
        x = (x * 1103515245 + 12345) % M32
        b[i] = (x >> 16) & 0xFF
    return b


def hide(dna, payload, name, picture, a1, a2, filler):
    kb, fp, _ = dna
    g = Keyed(dna)
    pic = bytearray(picture)
    k = fp[3] // 1949
    while True:
        ad1 = k % 137
        k += 17
        if ad1:
            break
    pos = 2000 + ad1

    def block_seed(s):
        g.seed(s)
        while True:
            v = g.next() % 32768
            s += 11
            g.seed(s)
            if v:
                return v

    def gap(s, m):
        g.seed(s)
        while True:
            v = g.next() % m
            s += 1
            g.seed(s)
            if v:
                return v

    def hidden(data, reverse):
        nonlocal pos
        data = list(reversed(data)) if reverse else list(data)
        for i, b in enumerate(data):
            for s in range(8):
                r = g.next() % 3
                at = pos + 24 * i + 3 * s + r
                pic[at] = (pic[at] & 0xFE) | ((b >> order[s]) & 1)
        pos += 24 * len(data)

    v1 = block_seed(ad1 * 3877)
    blk = g.perforate(a1, v1, filler[0])
    order = g.shuffle(8, (fp[4] // 4312) % 32768, (fp[2] // 5874) % 32768)
    g.seed(ad1 * 1377)
    hidden(blk, True)
    ad2 = gap(a1, 213)
    pos += ad2
    v2 = block_seed(ad2 * 4039)
    blk = g.perforate(a2, v2, filler[1])
    g.seed(ad2 * 1411)
    hidden(blk, False)
    pos += gap((a1 + a2) // 2, 57)
    sc = Scatter(dna, a1, a2)
    P = sc.P
    perm = g.shuffle(256, a1, a2)
    check = [kb[31 + 3 * i] ^ kb[1371 + 7 * i] for i in range(32)]
    bits = unpack(check)
    hidden(pack([bits[perm[i]] for i in range(256)]), False)
    blk = g.perforate(len(payload), P[23] % 32768, filler[2])
    g.seed(P[21] % 32768)
    hidden(blk, True)
    blk = g.perforate(len(name), P[13] % 32768, filler[3])
    g.seed(P[1] % 32768)
    hidden(blk, False)
    g.seed(P[19] % 32768)
    hidden(list(name), False)
    k = P[22] % 32768
    while True:
        ad4 = k % 97
        k += 41
        if ad4:
            break
    pos += ad4
    remaining = len(payload)
    reverse = P[23] % 140 < 70
    c1, c2 = P[7] % a1, P[5] % a2
    at = 0
    while True:
        chunk = 100000 if remaining >= 150000 else 90000 if remaining >= 120000 else remaining
        data = payload[at:at + chunk]
        at += chunk
        bb = unpack(data)
        disp = sc.permutation(8 * chunk)
        data = pack([bb[disp[i]] for i in range(8 * chunk)])
        order = g.shuffle(8, c1, c2)
        c1, c2 = P[17] % (c1 + 1), P[15] % (c2 + 1)
        total = sum(data)
        hidden(data, reverse)
        reverse = total % 100 < 50
        remaining -= chunk
        if remaining == 0:
            break
    return bytes(pic)


def main():
    dna = make_dna(42)
    g = Keyed(dna)
    print("table[0..7]", g.table[:8])
    g.seed(1000)
    print("next after seed 1000", [g.next() for _ in range(10)])
    print("shuffle 8 a=123 seed=456", g.shuffle(8, 123, 456))
    print("shuffle 256 a=1234 seed=31000 first 12", g.shuffle(256, 1234, 31000)[:12])
    print("mask seed 0", g.mask(0, 16))
    filler = [(i * 37 + 11) & 255 for i in range(125)]
    blk = g.perforate(1234567, 77, filler)
    print("perforate 1234567 seed 77 fnv", hex(fnv(blk)), blk[:8])
    sc = Scatter(dna, 1234, 31000)
    print("K", sc.K)
    print("P", sc.P)
    print("pos", sc.pos)
    perm = sc.permutation(800)
    print("perm 800 first 12", perm[:12], "fnv", hex(fnv(b''.join(v.to_bytes(4, 'little') for v in perm))))
    payload = bytes((i * 7 + 3) & 255 for i in range(300))
    picture = make_bmp(24 * 300 + 50000)
    fill = [[(k * 50 + i * 13) & 255 for i in range(125)] for k in range(4)]
    out = hide(dna, payload, b"g.bin", picture, 1234, 31000, fill)
    changed = sum(1 for a, b in zip(out, picture) if a != b)
    print("hide picture", len(out), "changed", changed, "fnv", hex(fnv(out)))


if __name__ == "__main__":
    main()
