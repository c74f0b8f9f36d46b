#pragma once
// Encodes the blocks of a pass on several threads. The blocks of one pass do
// not depend on one another: the team first plans every block (escape byte
// and search cascade, where nearly all the time goes), then, with every
// record's length known, each record's place in the output, then writes the
// records side by side; a long pass goes through these steps a chunk of
// blocks at a time. The bytes are those EncodePass writes on one thread.
//
// The calling thread works as one member of the team and returns only when
// the pass is done; the other members wait for work between passes.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "codec/core/block_dealer.h"
#include "codec/core/block_workspace.h"
#include "codec/core/pass_encoder.h"

namespace codec {

// One thread per processor of the machine, and at least one. (CompressFile
// asks the system how many this process may really use.)
int DefaultThreadCount();

class PassTeam {
public:
    // A pass over less data than this runs on the caller alone: waking the
    // others would cost more than it saves.
    static constexpr std::int64_t kMinBytesToShare = 64 * 1024;
    // Blocks planned and written together: a chunk's blocks and records fit
    // the processors' shared cache, so writing a record does not read its
    // block from memory again (a pass over 100 MB took a tenth longer).
    static constexpr std::int32_t kBlocksPerChunk = 2048;

    // threadCount counts the caller; below 1 it is taken as 1. Passes over
    // minBytesToShare bytes or more are shared. Creates the workspaces and
    // the plans of one chunk at once, and the other threads when a pass
    // first needs them. Throws std::bad_alloc when the tables cannot be had.
    explicit PassTeam(int threadCount, std::int64_t minBytesToShare = kMinBytesToShare);
    ~PassTeam();
    PassTeam(const PassTeam&) = delete;
    PassTeam& operator=(const PassTeam&) = delete;

    // Writes exactly what EncodePass writes and returns the record's length.
    // The caller's thread runs whileWorking, when given, once the other
    // members are at work on the pass, and then joins them: what it does
    // there costs the pass little.
    // REQUIRES: as EncodePass.
    std::int32_t EncodePass(std::span<const std::uint8_t> input, std::int32_t blockSize,
                            int passNumber, std::span<std::uint8_t> output,
                            const std::function<void()>& whileWorking = {});

    int ThreadCount() const { return static_cast<int>(workspaces_.size()); }

private:
    // Runs work(member) on the caller, as member 0 after first, when given,
    // and on every other member that comes before the caller is done with
    // it; returns when all of those are done. work must leave nothing for a
    // member that does not come.
    void RunOnEveryMember(const std::function<void(int member)>& work,
                          const std::function<void()>& first = {});
    void StartThreads();
    void MemberLoop(int member);

    std::vector<std::unique_ptr<BlockWorkspace>> workspaces_;
    BlockDealer dealer_;
    // The current chunk's plans, and where each planned record goes.
    std::vector<BlockPlan> plans_;
    std::vector<std::int32_t> offsets_;
    std::vector<std::thread> threads_;
    std::int64_t minBytesToShare_;

    // The current job: its generation, whether members may still join it,
    // and how many are in it.
    static constexpr int kJobGenerationShift = 32;
    static constexpr std::uint64_t kJobOpen = std::uint64_t{1} << 31;
    static std::uint32_t JobGeneration(std::uint64_t job) {
        return static_cast<std::uint32_t>(job >> kJobGenerationShift);
    }
    static std::uint64_t JobMembers(std::uint64_t job) { return job & (kJobOpen - 1); }
    // True when this thread joined the job of that generation, still open.
    bool JoinJob(std::uint32_t generation);

    const std::function<void(int)>* work_ = nullptr;
    std::atomic<std::uint32_t> generation_{0};  // bumped for each job and to stop
    std::atomic<std::uint64_t> job_{0};
    // Read by members that may wake late, while the destructor sets it.
    std::atomic<bool> stopping_{false};
};

}  // namespace codec
