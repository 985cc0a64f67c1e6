#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/WorkerPool.h"

namespace {

TEST(WorkerPool, RangesCoverTheLoopOnce) {
    struct Case {
        int64_t n, parts;
    };
    const Case cases[] = {{1, 4}, {5, 8}, {7, 7}, {1000, 7}, {1 << 20, 32}};
    for (const Case& c : cases) {
        auto hits = std::make_unique<std::atomic<int>[]>(static_cast<size_t>(c.n));
        std::atomic<int64_t> calls{0};
        platform::ParallelRanges(c.n, c.parts, [&](int64_t b, int64_t e) {
            ASSERT_LE(0, b);
            ASSERT_LT(b, e);
            ASSERT_LE(e, c.n);
            ++calls;
            for (int64_t i = b; i < e; ++i) hits[static_cast<size_t>(i)].fetch_add(1);
        });
        for (int64_t i = 0; i < c.n; ++i)
            ASSERT_EQ(hits[static_cast<size_t>(i)].load(), 1) << c.n << " at " << i;
        EXPECT_LE(calls.load(), c.parts) << c.n;
    }
}

TEST(WorkerPool, ExceptionReachesTheCallerAndThePoolGoesOn) {
    std::atomic<int> done{0};
    EXPECT_THROW(platform::ParallelRanges(64, 16,
                                          [&](int64_t b, int64_t) {
                                              if (b == 32) throw std::runtime_error("range failed");
                                              ++done;
                                          }),
                 std::runtime_error);
    // Every other range still ran before the exception came back.
    EXPECT_EQ(done.load(), 15);
    std::atomic<int64_t> sum{0};
    platform::ParallelRanges(100, 10, [&](int64_t b, int64_t e) {
        for (int64_t i = b; i < e; ++i) sum += i;
    });
    EXPECT_EQ(sum.load(), 4950);
}

TEST(WorkerPool, LoopsInsideLoopsAndFromSeveralThreadsFinish) {
    std::atomic<int64_t> total{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 3; ++t)
        callers.emplace_back([&] {
            platform::ParallelRanges(16, 16, [&](int64_t, int64_t) {
                platform::ParallelRanges(1000, 8, [&](int64_t b, int64_t e) { total += e - b; });
            });
        });
    for (auto& c : callers) c.join();
    EXPECT_EQ(total.load(), 3 * 16 * 1000);
}

// A process held to one processor gets the pool's least size, not one thread per processor of the
// machine. Run in a fresh process: the pool is made once per process.
TEST(WorkerPoolDeathTest, SizeFollowsTheProcessorsAllowed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            cpu_set_t set;
            CPU_ZERO(&set);
            if (::sched_getaffinity(0, sizeof set, &set) != 0) std::_Exit(100);
            int first = 0;
            while (!CPU_ISSET(first, &set)) ++first;
            CPU_ZERO(&set);
            CPU_SET(first, &set);
            if (::sched_setaffinity(0, sizeof set, &set) != 0) std::_Exit(101);
            std::_Exit(static_cast<int>(platform::WorkerCount()));
        },
        ::testing::ExitedWithCode(2), "");
}

}  // namespace

namespace {

// The pool is destroyed with the process's statics, which joins its workers: the end must come.
TEST(WorkerPoolDeathTest, TheProcessEndsWhileThePoolIsUp) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atomic<int64_t> sum{0};
            platform::ParallelRanges(1000, 16, [&](int64_t b, int64_t e) { sum += e - b; });
            std::exit(sum == 1000 ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
}

}  // namespace
