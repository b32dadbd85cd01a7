#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "solver/SolveJob.h"

namespace tovarra::solver {

// Worker processes of the game binary itself, started with argv only (no shell), each playing
// one job at a time. Results come back in the order of the jobs, so a search that hands over the
// same jobs gets the same answers however many workers there are.
class WorkerPool {
public:
    WorkerPool(const std::filesystem::path& program, std::vector<std::string> workerArguments,
               int workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int size() const { return static_cast<int>(workers_.size()); }
    // Plays every job; a worker that dies answers its job with a problem and is not used again.
    std::vector<SolveResult> Run(const std::vector<SolveJob>& jobs);

private:
    struct Worker {
        pid_t pid = -1;
        int jobFd = -1;
        int resultFd = -1;
        std::string pending;  // bytes read past the last full line
        int job = -1;         // the job in hand, or -1 when idle
        bool alive = true;
    };

    static Worker Spawn(const std::filesystem::path& program,
                        const std::vector<std::string>& arguments);
    static void Stop(Worker& worker);
    bool Send(Worker& worker, int job, const std::string& line);
    // Reads what a worker has written; true once a whole line is in `line`.
    static bool ReadLine(Worker& worker, std::string& line);

    std::vector<Worker> workers_;
};

}  // namespace tovarra::solver
