#include "cipher/internal/ZarnithstaticPermutations.h"

#include <algorithm>

namespace zarnith {
namespace fc = filecipher;

namespace {

// Below this many entries a permutation costs less than a thread to draw it.
constexpr int64_t kBackgroundDraw = int64_t{1} << 20;

}  // namespace

PermutationSupply::~PermutationSupply() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

LayerPerms PermutationSupply::AddLayer(const WalkerState& start, const int32_t* params, int64_t size,
                                       bool holdRest) {
    std::lock_guard<std::mutex> guard(lock_);
    LayerPerms layer;
    WalkerState s = start;
    bool big = false;
    int64_t r = size;
    do {
        const int64_t m = fc::ChunkLength(r);
        r -= m;
        const bool first = layer.full < 0 && layer.rest < 0;
        if (m == fc::kBlockSize) {
            if (layer.full >= 0) continue;
            layer.full = static_cast<int>(jobs_.size());
        } else if (layer.rest < 0) {
            layer.rest = static_cast<int>(jobs_.size());
        }
        Job& job = jobs_.emplace_back();
        job.first = first;
        if (holdRest && !first) job.state = kHeld;
        job.start = s;
        std::copy_n(params, 5, job.params);
        job.n = static_cast<int32_t>(m);
        // Each permutation restarts the counter where the one before it ended.
        cipher_.SkipWords(s, m, params);
        s.counter = 0;
        big = big || m >= kBackgroundDraw;
    } while (r > 0);
    if (big && !thread_.joinable()) thread_ = std::thread([this] { Run(); });
    changed_.notify_all();
    return layer;
}

void PermutationSupply::DrawHeld() {
    std::lock_guard<std::mutex> guard(lock_);
    for (Job& job : jobs_)
        if (job.state == kHeld) job.state = kPending;
    changed_.notify_all();
}

const int32_t* PermutationSupply::Get(int j) {
    std::unique_lock<std::mutex> lk(lock_);
    Job& job = jobs_[static_cast<size_t>(j)];
    if (job.state == kPending || job.state == kHeld) {
        job.state = kDrawing;
        lk.unlock();
        Draw(job);
        lk.lock();
        job.state = kReady;
        changed_.notify_all();
    }
    changed_.wait(lk, [&] { return job.state == kReady || error_; });
    if (job.state != kReady) std::rethrow_exception(error_);
    return job.result.as<int32_t>();
}

const int32_t* PermutationSupply::ForChunk(LayerPerms& layer, int64_t m) {
    const int j = m == fc::kBlockSize ? layer.full : layer.rest++;
    if (j != layer.inUse && layer.inUse >= 0) Release(layer.inUse);
    layer.inUse = j;
    return Get(j);
}

void PermutationSupply::Release(int j) {
    std::lock_guard<std::mutex> guard(lock_);
    Job& job = jobs_[static_cast<size_t>(j)];
    if (job.state != kReady) return;
    job.state = kReleased;
    Recycle(job.result);
    changed_.notify_all();
}

// The thread's entry: a failure (out of memory) is handed to whoever waits for a permutation.
void PermutationSupply::Run() noexcept {
    std::unique_lock<std::mutex> lk(lock_);
    for (;;) {
        Job* next = nullptr;
        changed_.wait(lk, [&] {
            if (stop_ || error_) return true;
            int alive = 0;
            next = nullptr;
            // The layers run side by side: every layer's first permutation is needed before the
            // other permutations of any of them.
            for (Job& job : jobs_) {
                if (job.state == kDrawing || job.state == kReady) ++alive;
                if (job.state == kPending && (!next || (job.first && !next->first))) next = &job;
            }
            return next && alive < alive_;
        });
        if (stop_ || error_) return;
        next->state = kDrawing;
        lk.unlock();
        try {
            Draw(*next);
        } catch (...) {
            lk.lock();
            error_ = std::current_exception();
            next->state = kPending;
            changed_.notify_all();
            return;
        }
        lk.lock();
        next->state = kReady;
        changed_.notify_all();
    }
}

// Regions of released permutations are reused: fresh pages cost more than the draw itself.
void PermutationSupply::Recycle(Region& r) {
    std::lock_guard<std::mutex> guard(spareLock_);
    for (auto& s : spare_)
        if (s.size() == 0) {
            s.Swap(r);
            return;
        }
    r.Reset(0);
}

void PermutationSupply::Take(Region& r, size_t bytes) {
    {
        std::lock_guard<std::mutex> guard(spareLock_);
        for (auto& s : spare_)
            if (s.size() >= bytes) {
                r.Swap(s);
                return;
            }
        // One too small is given up before the new one is mapped, not kept beside it.
        for (auto& s : spare_)
            if (s.size() > 0) {
                r.Swap(s);
                break;
            }
    }
    r.Reset(std::max<size_t>(bytes, 64));
}

void PermutationSupply::Draw(Job& job) {
    Region perm;
    Take(perm, size_t(job.n) * sizeof(int32_t));
    {
        // The draws' scratch: the one kept here when no other draw holds it, else one of its own.
        Region own;
        Region* scratch = &own;
        std::unique_lock<std::mutex> hold(scratchLock_, std::try_to_lock);
        if (hold.owns_lock()) scratch = &scratch_;
        const size_t need = size_t(FileCipher::Engine::DrawScratch(job.n)) * sizeof(int32_t);
        if (scratch->size() < need) scratch->Reset(need);
        cipher_.DrawPermutation(job.start, job.params, perm.as<int32_t>(), job.n, scratch->as<int32_t>(),
                                inverse_);
    }
    job.result.Swap(perm);
}

}  // namespace zarnith
