#include "codec/core/pass_team.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <system_error>
#include <thread>

#include "codec/core/little_endian.h"

namespace codec {

namespace {

void SpinPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// A bound on the team far above any machine's processor count.
constexpr int kMaxThreads = std::numeric_limits<std::uint16_t>::max();

int TeamSize(int threadCount) { return std::clamp(threadCount, 1, kMaxThreads); }
// Rounds a thread checks for what it waits for before it sleeps, first
// spinning, then giving its processor to others: the phases of a pass and
// the passes follow one another closely. The spin lasts about a millisecond:
// with a shorter one, members often slept through a pause of the caller's
// and came back on a processor that another member was using, and the two
// took turns on it for the rest of the run (one run in three 15 % slower on
// 8 processors).
constexpr int kSpinRounds = 40000;
constexpr int kYieldRounds = 200;

// Waits until value differs from old: a short spin, then sleep.
template <typename T>
T WaitForChange(const std::atomic<T>& value, T old) {
    for (int round = 0; round < kSpinRounds + kYieldRounds; ++round) {
        const T now = value.load(std::memory_order_acquire);
        if (now != old) return now;
        if (round < kSpinRounds) {
            SpinPause();
        } else {
            std::this_thread::yield();
        }
    }
    value.wait(old, std::memory_order_acquire);
    return value.load(std::memory_order_acquire);
}

}  // namespace

int DefaultThreadCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

PassTeam::PassTeam(int threadCount, std::int64_t minBytesToShare)
    : dealer_(TeamSize(threadCount)),
      plans_(kBlocksPerChunk),
      offsets_(kBlocksPerChunk),
      minBytesToShare_(minBytesToShare) {
    const int count = TeamSize(threadCount);
    // Left as they come: every table clears itself when first used, and
    // each member's first use spreads the cost over the threads.
    for (int i = 0; i < count; ++i) workspaces_.push_back(std::make_unique_for_overwrite<BlockWorkspace>());
}

PassTeam::~PassTeam() {
    if (threads_.empty()) return;
    stopping_.store(true, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void PassTeam::StartThreads() {
    // A thread the system refuses leaves a smaller team.
    try {
        for (int member = 1; member < ThreadCount(); ++member) {
            threads_.emplace_back([this, member] { MemberLoop(member); });
        }
    } catch (const std::system_error&) {
        workspaces_.resize(threads_.size() + 1);
    }
}

void PassTeam::MemberLoop(int member) {
    std::uint32_t seen = 0;
    for (;;) {
        seen = WaitForChange(generation_, seen);
        if (stopping_.load(std::memory_order_relaxed)) return;
        // A member that wakes after the job was closed has nothing to do.
        if (!JoinJob(seen)) continue;
        (*work_)(member);
        if (JobMembers(job_.fetch_sub(1, std::memory_order_acq_rel)) == 1) job_.notify_one();
    }
}

bool PassTeam::JoinJob(std::uint32_t generation) {
    std::uint64_t job = job_.load(std::memory_order_acquire);
    while (JobGeneration(job) == generation && (job & kJobOpen) != 0) {
        if (job_.compare_exchange_weak(job, job + 1, std::memory_order_acq_rel, std::memory_order_acquire)) {
            return true;
        }
    }
    return false;
}

void PassTeam::RunOnEveryMember(const std::function<void(int member)>& work,
                                const std::function<void()>& first) {
    if (threads_.empty()) StartThreads();
    work_ = &work;
    const std::uint32_t generation = generation_.load(std::memory_order_relaxed) + 1;
    job_.store(static_cast<std::uint64_t>(generation) << kJobGenerationShift | kJobOpen,
               std::memory_order_release);
    generation_.store(generation, std::memory_order_release);
    generation_.notify_all();
    if (first) first();
    work(0);
    // Every block has been taken once the caller's share of the work is
    // done: whoever has not joined by now stays out, so a member that the
    // system has not woken in time does not hold the team up.
    std::uint64_t job = job_.fetch_and(~kJobOpen, std::memory_order_acq_rel) & ~kJobOpen;
    while (JobMembers(job) != 0) job = WaitForChange(job_, job);
}

std::int32_t PassTeam::EncodePass(std::span<const std::uint8_t> input, std::int32_t blockSize,
                                  int passNumber, std::span<std::uint8_t> output,
                                  const std::function<void()>& whileWorking) {
    assert(blockSize > 0);
    const auto dataLength = static_cast<std::int32_t>(input.size());
    const std::int32_t blocks = dataLength / blockSize;
    if (ThreadCount() < 2 || dataLength < minBytesToShare_ || blocks < 2 * BlockDealer::kBlocksPerTake) {
        if (whileWorking) whileWorking();
        return codec::EncodePass(input, blockSize, passNumber, *workspaces_[0], output);
    }
    assert(static_cast<std::int64_t>(output.size()) >=
           PassOutputCapacity(static_cast<std::int64_t>(input.size()), blockSize));
    const auto n = static_cast<std::size_t>(blockSize);
    const auto blockAt = [&](std::int32_t b) { return input.subspan(static_cast<std::size_t>(b) * n, n); };

    // A chunk of blocks at a time: plan every block of it, place the records
    // by their lengths, write them.
    std::int32_t f = kDataLengthSize;
    for (std::int32_t first = 0; first < blocks; first += kBlocksPerChunk) {
        const std::int32_t count = std::min(kBlocksPerChunk, blocks - first);
        const auto plan = [&](std::int32_t b) -> BlockPlan& { return plans_[static_cast<std::size_t>(b)]; };
        const auto offset = [&](std::int32_t b) -> std::int32_t& { return offsets_[static_cast<std::size_t>(b)]; };
        dealer_.Reset(count);
        RunOnEveryMember(
            [&](int member) {
                dealer_.Deal(member, [&](std::int32_t b) {
                    plan(b) = PlanBlock(blockAt(first + b), passNumber,
                                        *workspaces_[static_cast<std::size_t>(member)]);
                });
            },
            first == 0 ? whileWorking : std::function<void()>{});
        for (std::int32_t b = 0; b < count; ++b) {
            offset(b) = f;
            f += plan(b).recordLength;
        }
        // The same shares again: each member mostly writes the records it
        // planned, whose blocks are still in its own cache.
        dealer_.Reset(count);
        RunOnEveryMember([&](int member) {
            dealer_.Deal(member, [&](std::int32_t b) {
                WritePlannedBlock(blockAt(first + b), plan(b), output, offset(b));
            });
        });
    }
    StoreInt32(output.data(), dataLength);
    return WriteTail(input, blockSize, output, f);
}

}  // namespace codec
