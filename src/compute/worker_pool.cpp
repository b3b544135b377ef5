// The worker pool: threads started on the first job and kept, taking blocks of columns of the
// current jobs from a shared counter.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#endif

#include "compute/compute.h"
#include "compute/kernels.h"

// Shared between the PictureJob that owns it through state_ and every worker that joins it, so it
// outlives whichever of them lets go last; the atomics are read without the lock.
struct JobState {
    PictureSection section;
    std::int64_t* counts = nullptr;
    std::int8_t* colours = nullptr;
    Kernel kernel = Kernel::Portable;
    std::int64_t maxWorkers = 1;
    std::int64_t columns = 0;
    std::int64_t rows = 0;
    // blocks is columns divided by blockColumns, rounded up, so the last block may be short.
    std::int64_t blockColumns = 1;
    std::int64_t blocks = 0;

    std::atomic<std::int64_t> nextBlock{0}; // workers take blocks in order from here
    std::atomic<bool> stopRequested{false}; // read inside the orbits
    // finishedColumns counts the columns of every finished block, in any order; prefixColumns
    // counts only the unbroken run of finished blocks from the first.
    std::atomic<std::int64_t> finishedColumns{0};
    std::atomic<std::int64_t> prefixColumns{0};

    std::mutex mutex; // guards the fields below
    std::condition_variable changed;
    // One flag per block; prefixBlocks is how many blocks from block 0 on are all done.
    std::vector<bool> blockDone;
    std::int64_t prefixBlocks = 0;
    // The workers now running this job's kernel; join keeps it at most maxWorkers, and a stopped
    // job settles once it is back to zero.
    std::int64_t workersInside = 0;

    // nextBlock keeps counting past blocks, because takeColumns increments it before checking, so
    // the test is "less than" rather than "equal".
    bool takesWorkers() const { return !stopRequested.load() && nextBlock.load() < blocks; }
    bool finished() const { return prefixBlocks == blocks; } // under mutex
    // The waits end on this: every block done, or a stop with no worker still inside.
    bool settled() const { return finished() || (stopRequested.load() && workersInside == 0); }
};

namespace {

// Enough blocks that the workers share the work evenly, few enough that each stays cheap to hand out.
std::int64_t columnsPerBlock(std::int64_t columns) {
    // Example: 8 workers and 1000 columns give 1000 / 128 = 7 columns per block; narrow pictures
    // divide to 0 and are raised to 1, wide ones are capped at 8.
    return std::clamp<std::int64_t>(columns / (16 * workerCount()), 1, 8);
}

// A depth below 1 is raised to 1; the callbacks and context are left null for the caller to set.
KernelTask taskFor(const PictureSection& s, std::int64_t* counts, std::int8_t* colours) {
    return KernelTask{s.offsetRe,    s.offsetIm, s.stepRe,  s.stepIm,
                      s.firstColumn, s.firstRow, s.lastRow, s.depth < 1 ? 1 : s.depth,
                      counts,        colours,    nullptr,   nullptr,
                      nullptr,       nullptr,    nullptr};
}

// The job's blocks, handed to its workers' kernels one after the other.
KernelTask taskForJob(JobState& job) {
    KernelTask task = taskFor(job.section, job.counts, job.colours);
    task.context = &job;
    // Example: blockColumns 8 and firstColumn 0 give block 2 the columns 16 to 23, and the last
    // block is clipped to lastColumn.
    task.takeColumns = [](void* context, ColumnRun& run) {
        JobState& job = *static_cast<JobState*>(context);
        if (job.stopRequested.load()) return false;
        const std::int64_t block = job.nextBlock.fetch_add(1);
        if (block >= job.blocks) return false;
        run.id = block;
        run.first = job.section.firstColumn + block * job.blockColumns;
        run.last = std::min(run.first + job.blockColumns - 1, job.section.lastColumn);
        return true;
    };
    // Example: with blocks 0 and 2 done, prefixBlocks is 1; when block 1 ends, the loop carries it
    // to 3. The min caps prefixColumns where the last block is short.
    task.columnsDone = [](void* context, const ColumnRun& run) {
        JobState& job = *static_cast<JobState*>(context);
        const std::lock_guard lock(job.mutex);
        job.blockDone[static_cast<std::size_t>(run.id)] = true;
        job.finishedColumns.fetch_add(run.last - run.first + 1);
        while (job.prefixBlocks < job.blocks && job.blockDone[static_cast<std::size_t>(job.prefixBlocks)])
            ++job.prefixBlocks;
        job.prefixColumns.store(std::min(job.prefixBlocks * job.blockColumns, job.columns));
        // Waiters are also woken when a worker leaves the job and on stop.
        if (job.finished()) job.changed.notify_all();
    };
    task.stopped = [](void* context) {
        return static_cast<JobState*>(context)->stopRequested.load(std::memory_order_relaxed);
    };
    return task;
}

class WorkerPool {
  public:
    // The threads are detached and use this; the pool is never destroyed, so it stays valid.
    explicit WorkerPool(std::int64_t workers) {
        for (std::int64_t i = 0; i < workers; ++i) std::thread([this] { work(); }).detach();
    }

    void submit(std::shared_ptr<JobState> job) {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        available_.notify_all();
    }

  private:
    // The first queued job that still has blocks and room for a worker, now joined; drops spent jobs.
    std::shared_ptr<JobState> join() {
        // Runs under mutex_, inside the wait predicate. A job at its worker limit is skipped but
        // kept; only jobs that no longer take workers are erased.
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            // A copy: erasing the queue's pointer may drop the last other owner, and the job's mutex
            // must outlive the lock taken on it here.
            const std::shared_ptr<JobState> job = *it;
            bool spent = false;
            {
                const std::lock_guard lock(job->mutex);
                spent = !job->takesWorkers();
                if (!spent && job->workersInside < job->maxWorkers) {
                    ++job->workersInside;
                    return job;
                }
            }
            it = spent ? jobs_.erase(it) : std::next(it);
        }
        return nullptr;
    }

    void work() {
#if defined(__linux__)
        pthread_setname_np(pthread_self(), "Compute");
#endif
        for (;;) {
            std::shared_ptr<JobState> job;
            {
                std::unique_lock lock(mutex_);
                // The predicate rescans the queue on every wake-up and returns with the job
                // already joined.
                available_.wait(lock, [&] { return (job = join()) != nullptr; });
            }
            // runKernel returns once takeColumns refuses; only then does the worker leave the job.
            runKernel(job->kernel, taskForJob(*job));
            const std::lock_guard lock(job->mutex);
            --job->workersInside;
            job->changed.notify_all();
        }
    }

    std::mutex mutex_; // guards jobs_
    std::condition_variable available_;
    std::deque<std::shared_ptr<JobState>> jobs_;
};

// Started on first use and never destroyed: the workers live as long as the process.
WorkerPool& pool() {
    // A function-local static is initialised once even under concurrent first calls; the first job
    // to be submitted starts the threads.
    static WorkerPool* const workers = new WorkerPool(workerCount());
    return *workers;
}

} // namespace

std::int64_t workerCount() {
    // hardware_concurrency returns 0 when the count is unknown, and that case is taken as 1.
    const unsigned threads = std::thread::hardware_concurrency();
    return threads == 0 ? 1 : static_cast<std::int64_t>(threads);
}

void computeWithKernel(Kernel kernel, const PictureSection& section, std::int64_t* counts,
                       std::int8_t* colours, EngineTally* tally) {
    // Runs on the calling thread alone, the whole section as one run with id 0, never stopped.
    if (section.columns() == 0 || section.rows() == 0) return;
    struct WholeSection {
        const PictureSection& section;
        bool taken = false;
    } whole{section};
    KernelTask task = taskFor(section, counts, colours);
    task.context = &whole;
    task.takeColumns = [](void* context, ColumnRun& run) {
        WholeSection& whole = *static_cast<WholeSection*>(context);
        if (whole.taken) return false;
        whole.taken = true;
        run = ColumnRun{whole.section.firstColumn, whole.section.lastColumn, 0};
        return true;
    };
    task.columnsDone = [](void*, const ColumnRun&) {};
    task.stopped = [](void*) { return false; };
    task.tally = tally;
    runKernel(kernel, task);
}

PictureJob::PictureJob(const PictureSection& section, std::int8_t* colours)
    : PictureJob(section, nullptr, colours, activeKernel(), workerCount()) {}

PictureJob::PictureJob(const PictureSection& section, std::int64_t* counts)
    : PictureJob(section, counts, nullptr, activeKernel(), workerCount()) {}

PictureJob::PictureJob(const PictureSection& section, std::int64_t* counts, std::int8_t* colours,
                       Kernel kernel, std::int64_t maxWorkers)
    : state_(std::make_shared<JobState>()) {
    JobState& job = *state_;
    job.section = section;
    job.counts = counts;
    job.colours = colours;
    job.kernel = kernel;
    job.maxWorkers = std::max<std::int64_t>(maxWorkers, 1);
    // A section without rows counts as having no columns, so it gets no blocks.
    job.columns = section.rows() == 0 ? 0 : section.columns();
    job.rows = section.rows();
    job.blockColumns = columnsPerBlock(job.columns);
    // Example: 20 columns and blockColumns 8 give 3 blocks, the last one covering 4 columns.
    job.blocks = (job.columns + job.blockColumns - 1) / job.blockColumns;
    job.blockDone.assign(static_cast<std::size_t>(job.blocks), false);
    // A job without blocks is never submitted; it is already finished, since prefixBlocks 0 equals
    // blocks 0.
    if (job.blocks > 0) pool().submit(state_);
}

// Waiting until the job settles keeps the destructor from returning while a worker is still inside
// the job's kernel.
PictureJob::~PictureJob() {
    stop();
    wait();
}

void PictureJob::stop() {
    const std::lock_guard lock(state_->mutex);
    // A job whose blocks are all done is not marked as stopped.
    if (!state_->finished()) state_->stopRequested.store(true);
    state_->changed.notify_all();
}

std::int64_t PictureJob::finishedColumns() const {
    return state_->finishedColumns.load();
}

std::int64_t PictureJob::finishedPrefix() const {
    return state_->prefixColumns.load();
}

// Only the contiguous prefix counts; an empty job is complete from the start (0 == 0).
bool PictureJob::complete() const {
    return state_->prefixColumns.load() == state_->columns;
}

std::int64_t PictureJob::waitAtMost(std::int64_t timeoutMs) const {
    JobState& job = *state_;
    std::unique_lock lock(job.mutex);
    job.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return job.settled(); });
    // The prefix is returned whether the wait settled or timed out.
    return job.prefixColumns.load();
}

void PictureJob::wait() {
    JobState& job = *state_;
    std::unique_lock lock(job.mutex);
    job.changed.wait(lock, [&] { return job.settled(); });
}

void computePicture(const PictureSection& section, std::int8_t* colours) {
    PictureJob job(section, colours);
    job.wait();
}
