#include "tests/cipher/MessageReference.h"

#include <cstdlib>
#include <memory>

namespace msgref {
namespace {

struct Ref {
    const DNA& dna;
    const uint8_t* K;
    int64_t N[5] = {};

    std::vector<uint32_t> R, G;
    uint32_t state = 0;

    int32_t V[25] = {}, W[25] = {}, O[25] = {};
    std::vector<uint8_t> rows;               // 500,000 bytes
    std::vector<uint32_t> M;                 // 500,000 words
    std::vector<std::vector<uint32_t>> Tab;  // 25 tables of 500,000 words, [5a + b]
    int32_t P[5][5] = {}, D[5][5] = {};
    int32_t X = 0, Z = 0;
    int E = 0;
    int counter = -1;

    explicit Ref(const DNA& d) : dna(d), K(d.key_bytes) {}

    void Generator() {
        std::vector<uint32_t> A(1639);
        for (int i = 0; i < 1639; ++i) {
            A[i] = 0;
            for (int t = 0; t < 10; ++t) A[i] += K[10 * i + t];
        }
        R.assign(32780, 0);
        int x = 0, j = 0;
        for (int i = 0; i < 1639; ++i)
            for (int a = 0; a < 5; ++a)
                for (int b = 0; b < 4; ++b) {
                    R[j] = (A[i] + dna.first_params[a] + dna.second_params[b] * K[x] + K[x]) % 139371u;
                    ++j;
                    ++x;
                    if (x == 25000) x = 0;
                }
        G.assign(32768, 0);
        std::vector<uint32_t> pool(32768);
        for (uint32_t i = 0; i < 32768; ++i) pool[i] = i;
        uint32_t r = 32768;
        for (int i = 0; i < 32768; ++i) {
            const uint32_t q = R[i] % r;
            G[i] = pool[q];
            pool[q] = pool[r - 1];
            --r;
        }
    }
    void Seed(int64_t x) { state = G[x % 32768]; }
    uint32_t Next() {
        const uint32_t v = G[state];
        const uint32_t a = v % 1371, b = state % 1741;
        state = (v + K[a] + a + b + K[b]) % 32768;
        return v;
    }
    std::vector<int32_t> TablePerm(int32_t count, int64_t s, int64_t t) {
        std::vector<int32_t> perm(count), pool(count);
        Seed(t);
        for (int32_t i = 0; i < count; ++i) pool[i] = i;
        int32_t last = count - 1;
        int64_t w = s;
        for (int32_t i = 0; i <= count - 2; ++i) {
            Seed(int64_t(Next()) * w);
            const int32_t g = int32_t(Next() % uint32_t(last / 32768 + 1));
            const int32_t base = 32768 * g;
            int32_t span = last - base + 1;
            if (span > 32768) span = 32768;
            const int32_t r = int32_t(Next() % uint32_t(span));
            w = (w + r) % 32767;
            perm[i] = pool[base + r];
            pool[base + r] = pool[last];
            --last;
        }
        perm[count - 1] = pool[0];
        return perm;
    }

    void Numbers() {
        for (int i = 0; i < 2; ++i) {
            int32_t v = int32_t(uint32_t(uint64_t(N[i])));
            if (v < 0) v = int32_t(0u - uint32_t(v));
            N[i] = v;
            while (N[i] > 1000000000) N[i] -= 4756874;
        }
        const int32_t d = int32_t((N[0] / 2 + N[1] / 2) % 735 + 71);
        int64_t s = 0;
        for (int t = 0; t < 10; ++t) s += K[d + t];
        N[2] = N[0] / 3 + s;
        N[3] = N[1] / 3 + s;
        N[4] = N[0] / 4 + N[1] / 4 + N[2] / 4 + N[3] / 4;
        for (int i = 2; i < 5; ++i)
            while (N[i] > 1000000000) N[i] -= 4756874;
    }

    void Walkers() {
        int32_t c = int32_t(uint32_t(uint64_t(N[0] + N[1] + N[2]))) % 11;
        if (c < 0) c += 11;
        c += 3;
        for (int i = 0; i < 25; ++i) {
            const int u = K[i + c] + K[i + c + 17];
            V[i] = K[u] + 7 * u;
        }
        int j = 0;
        for (int a = 0; a < 5; ++a)
            for (int b = a; b < 5; ++b, ++j)
                W[j] = int32_t(uint32_t(uint64_t(N[a] / 37)) + dna.first_params[b] / 31 + uint32_t(V[j]));
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b, ++j)
                W[j] =
                    int32_t(uint32_t(uint64_t(N[b] / 47)) + uint32_t(uint64_t(N[a] / 57)) + uint32_t(V[j]));
        for (int a = 0; a < 5; ++a)
            for (int b = 0; b < 5; ++b)
                O[5 * a + b] =
                    int32_t(std::llabs(N[a] / 37 + int64_t(dna.first_params[b] / 41) + W[0]) % 10000);
        rows.assign(500000, 0);
        std::vector<uint8_t> row(20000);
        for (int r = 0; r < 25; ++r) {
            for (int t = 0; t < 20000; ++t) row[t] = uint8_t((K[t] + W[r]) % 256);
            for (int t = 0; t < 20000; ++t) rows[20000 * r + t] = row[(t + O[r]) % 20000];
        }
        M.assign(500000, 0);
        for (int i = 0; i < 500000; ++i) {
            const int p = int((4LL * i) % 500000);
            M[i] = uint32_t(rows[p]) | uint32_t(rows[p + 1]) << 8 | uint32_t(rows[p + 2]) << 16 |
                   uint32_t(rows[p + 3]) << 24;
        }
        Tab.assign(25, std::vector<uint32_t>(500000));
        for (int a = 0; a < 5; ++a)
            for (int b = 0; b < 5; ++b)
                for (int i = 0; i < 500000; ++i) Tab[5 * a + b][i] = M[(i + 11LL * O[5 * a + b]) % 500000];
        E = 0;
        X = int32_t(uint32_t(int32_t(uint32_t(uint64_t(N[0] + N[1] + N[2] + N[3] + N[4]))) % 42371) +
                    dna.first_params[0] % 42371u);
        uint32_t fs = 0;
        for (int g = 0; g < 5; ++g) fs += dna.first_params[g];
        Z = int32_t(fs) % 37894 + 47331;
        Place(X);
    }
    void Place(int32_t x) {
        x = int32_t(uint32_t(x) + uint32_t(W[E]) % 2371u);
        E += 1;
        if (E == 14) E = 0;
        for (int a = 0; a < 5; ++a)
            for (int b = 0; b < 5; ++b)
                P[a][b] = int32_t(std::llabs((N[a] + x + 10LL * O[5 * a + b]) % 500000));
        int64_t z = 23;
        for (int a = 0; a < 5; ++a)
            for (int b = 0; b < 5; ++b) {
                D[a][b] = int32_t((N[a] + int64_t(uint32_t(W[5 + b])) + z + x) % 3) + 1;
                if ((N[a] + z + x) % 100 > 49) D[a][b] = -D[a][b];
                z += 1773;
            }
        counter = -1;
    }
    void Advance() {
        for (int a = 0; a < 5; ++a)
            for (int b = 0; b < 5; ++b) {
                P[a][b] += D[a][b];
                if (P[a][b] > 499999) {
                    P[a][b] -= 499999;
                    X = int32_t(uint32_t(X) + uint32_t(Z));
                    Place(X);
                } else if (P[a][b] < 0) {
                    P[a][b] += 499999;
                }
            }
    }
    uint32_t Draw(uint32_t m) {
        ++counter;
        const int c = counter;
        if (c == 99) {
            counter = -1;
            Advance();
            return Tab[0][P[0][0]] % m;
        }
        if (c == 30) return Tab[5 * 4 + 0][P[4][0]] % m;
        if (c == 62) return Tab[5 * 2 + 3][P[2][3]] % m;
        if (c == 80) return Tab[5 * 4 + 3][P[2][2]] % m;
        int a, b;
        if (c <= 24)
            a = c / 5, b = c % 5;
        else if (c <= 49)
            a = (c - 25) % 5, b = (c - 25) / 5;
        else if (c <= 74)
            a = (c - 50) / 5, b = 4 - (c - 50) % 5;
        else
            a = 4 - (c - 75) % 5, b = 4 - (c - 75) / 5;
        return Tab[5 * a + b][P[a][b]] % m;
    }
    std::vector<int32_t> WalkPerm(int32_t count) {
        std::vector<int32_t> perm(count), pool(count);
        for (int32_t i = 0; i < count; ++i) pool[i] = i;
        uint32_t r = uint32_t(count);
        counter = 0;
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t q = Draw(r);
            perm[i] = pool[q];
            pool[q] = pool[r - 1];
            --r;
        }
        return perm;
    }
};

std::vector<uint8_t> Bits(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> bits;
    for (uint8_t b : bytes)
        for (int t = 7; t >= 0; --t) bits.push_back((b >> t) & 1);
    return bits;
}

std::vector<uint8_t> Bytes(const std::vector<uint8_t>& bits) {
    std::vector<uint8_t> bytes(bits.size() / 8);
    for (size_t i = 0; i < bytes.size(); ++i)
        for (int t = 0; t < 8; ++t) bytes[i] = uint8_t(bytes[i] << 1 | bits[8 * i + t]);
    return bytes;
}

void Field(uint8_t* f, int64_t v) {
    std::vector<uint8_t> d;
    while (v > 0) {
        d.insert(d.begin(), uint8_t(v % 10));
        v /= 10;
    }
    for (int i = 0; i < 15; ++i) f[i] = i < int(d.size()) ? d[i] : 0x20;
}

}  // namespace

std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& plain, int32_t number0, int32_t number1,
                             const DNA& dna, const HeaderOverrides& ov) {
    auto ref = std::make_unique<Ref>(dna);
    Ref& s = *ref;
    const uint8_t* K = dna.key_bytes;
    const int64_t L = int64_t(plain.size());
    int64_t n = 2;
    while (8 * L >= n * n * n) n += 2;
    const int64_t B = n * n * n / 8;

    s.Generator();
    s.N[0] = number0;
    s.N[1] = number1;
    s.Numbers();
    s.Walkers();

    // Keystream of B + 1 bytes.
    const uint32_t ta = s.Tab[5 * 3 + 2][235] % 5, tb = s.Tab[5 * 1 + 4][235] % 5;
    std::vector<uint8_t> raw(B + 1);
    for (int64_t i = 0; i < B + 1; ++i) raw[i] = uint8_t(s.Tab[5 * ta + tb][i] % 256);
    std::vector<uint8_t> rawBits = Bits(raw), ksBits(rawBits.size());
    const std::vector<int32_t> kperm = s.WalkPerm(int32_t(rawBits.size()));
    for (size_t i = 0; i < rawBits.size(); ++i) ksBits[i] = rawBits[kperm[i]];
    const std::vector<uint8_t> ks = Bytes(ksBits);

    const int k = int(s.Draw(40)) + 7;
    std::vector<uint8_t> filler(k);
    s.Seed(1345);
    for (int i = 0; i < k; ++i) filler[i] = uint8_t(s.Next() % 256);
    s.Seed(1764);
    for (int i = 0; i < k; ++i) filler[i] ^= uint8_t(s.Next() % 256);

    std::vector<uint8_t> bits = Bits(plain);
    for (int64_t i = 8 * L; i < 8 * B; ++i) bits.push_back(s.Next() % 100 >= 50 ? 1 : 0);
    const std::vector<int32_t> perm = s.WalkPerm(int32_t(8 * B));
    std::vector<uint8_t> cube(8 * B), mixed(8 * B);
    for (int64_t x = 0; x < n; ++x)
        for (int64_t y = 0; y < n; ++y)
            for (int64_t z = 0; z < n; ++z) cube[n * n * x + n * y + z] = bits[perm[n * n * x + n * y + z]];
    for (int64_t x = 0; x < n; ++x)
        for (int64_t y = 0; y < n; ++y)
            for (int64_t z = 0; z < n; ++z) mixed[n * n * x + n * y + z] = cube[n * n * z + n * y + x];
    std::vector<uint8_t> body = Bytes(mixed);
    for (int64_t i = 0; i < B; ++i) {
        body[i] ^= ks[i] ^ ks[i + 1];
        if (i % 3 == 0) body[i] ^= 0xFF;
    }

    // Header.
    const int h = K[17577] % 40 + 17, H = h + 45;
    std::vector<uint8_t> hdr(H);
    s.Seed(1398);
    for (int i = 0; i < h; ++i) hdr[i] = uint8_t(s.Next() % 256);
    const int check[3] = {4127 - 4036, 4213 - 4267, 3889 - 3811};
    for (int i = 0; i < 3; ++i) hdr[3 * i + 1] = uint8_t(hdr[13 + i] ^ check[i]);
    Field(&hdr[h], ov.first.value_or(s.N[0]));
    Field(&hdr[h + 15], ov.second.value_or(s.N[1]));
    Field(&hdr[h + 30], ov.length.value_or(L));
    auto windowSum = [&](int at) {
        int64_t sum = 0;
        for (int t = 0; t <= 50; ++t) sum += K[K[at] + t];
        return sum;
    };
    {
        const std::vector<uint8_t> in = Bits(hdr);
        std::vector<uint8_t> out(in.size());
        const std::vector<int32_t> hp = s.TablePerm(8 * H, windowSum(371), windowSum(1173));
        for (size_t i = 0; i < in.size(); ++i) out[i] = in[hp[i]];
        hdr = Bytes(out);
        int x = K[7311] + 11;
        for (int i = 0; i < H; ++i) {
            hdr[i] ^= K[x++];
            if (x == 25000) x = K[735] + 11;
        }
    }
    std::vector<uint8_t> text = hdr;
    text.insert(text.end(), filler.begin(), filler.end());
    text.insert(text.end(), body.begin(), body.end());
    const int32_t T = int32_t(text.size());
    const std::vector<uint8_t> in = Bits(text);
    std::vector<uint8_t> out(in.size());
    const std::vector<int32_t> tp = s.TablePerm(8 * T, windowSum(951), windowSum(3711));
    for (size_t i = 0; i < in.size(); ++i) out[i] = in[tp[i]];
    text = Bytes(out);
    int x = K[3475] + 21;
    for (int32_t i = 0; i < T; ++i) {
        text[i] ^= K[x++];
        if (x == 25000) x = K[581] + 11;
    }
    return text;
}

}  // namespace msgref
