/*
 * Runs jobs on child processes, each joined to this one by two pipes: job lines go down one and
 * result lines come back on the other. Run gives each live worker one job, polls the busy ones and
 * files each answer under its job's index, so the finishing order does not matter. A failed write
 * or a closed result pipe leads to Stop, which marks the worker dead. A job that could not be sent
 * stays next in line, while one already handed over is answered with a problem.
 */
#include "solver/WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace tovarra::solver {
namespace {

// The reset to -1 makes a second call do nothing, which matters when the destructor stops a worker
// that Run has already stopped.
void CloseFd(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

// A pipe may take just part of the text, so each round resumes at the first unwritten byte. An
// interrupted write is tried again; other errors return false.
bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t now = write(fd, text.data() + written, text.size() - written);
        if (now < 0 && errno == EINTR) {
            continue;
        }
        if (now <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(now);
    }
    return true;
}

}  // namespace

WorkerPool::WorkerPool(const std::filesystem::path& program,
                       std::vector<std::string> workerArguments, int workers) {
    // A worker that dies must come back as a failed write, not end the search.
    signal(SIGPIPE, SIG_IGN);
    for (int index = 0; index < workers; ++index) {
        workers_.push_back(Spawn(program, workerArguments));
    }
}

WorkerPool::~WorkerPool() {
    for (Worker& worker : workers_) {
        Stop(worker);
    }
}

WorkerPool::Worker WorkerPool::Spawn(const std::filesystem::path& program,
                                     const std::vector<std::string>& arguments) {
    int jobPipe[2];
    int resultPipe[2];
    // O_CLOEXEC keeps these descriptors out of the workers, while the dup2 copies below lose the
    // flag. If a later worker inherited an earlier one's job pipe, closing it in Stop would not
    // end that worker's input, and waitpid would hang.
    if (pipe2(jobPipe, O_CLOEXEC) != 0 || pipe2(resultPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("the solver could not make a pipe to a worker");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, jobPipe[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, resultPipe[1], STDOUT_FILENO);
    // A worker's game logs every level start; the search reports what matters itself.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string programText = program.string();
    std::vector<char*> argv;
    argv.push_back(programText.data());
    std::vector<std::string> owned = arguments;
    for (std::string& argument : owned) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    Worker worker;
    int spawned =
        posix_spawn(&worker.pid, programText.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop the child's ends: while it held the result pipe's write end itself, a
    // worker's death would not show as end of file.
    close(jobPipe[0]);
    close(resultPipe[1]);
    worker.jobFd = jobPipe[1];
    worker.resultFd = resultPipe[0];
    // With no child started, a pid of -1 keeps Stop from waiting for one, and Run passes over the
    // dead entry.
    if (spawned != 0) {
        worker.alive = false;
        worker.pid = -1;
        CloseFd(worker.jobFd);
        CloseFd(worker.resultFd);
    }
    return worker;
}

void WorkerPool::Stop(Worker& worker) {
    // The end of its input is the worker's sign to leave.
    CloseFd(worker.jobFd);
    CloseFd(worker.resultFd);
    if (worker.pid > 0) {
        int status = 0;
        waitpid(worker.pid, &status, 0);
        worker.pid = -1;
    }
    worker.alive = false;
}

bool WorkerPool::Send(Worker& worker, int job, const std::string& line) {
    if (!WriteAll(worker.jobFd, line + "\n")) {
        Stop(worker);
        return false;
    }
    worker.job = job;
    return true;
}

bool WorkerPool::ReadLine(Worker& worker, std::string& line) {
    char buffer[4096];
    ssize_t got = read(worker.resultFd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
        return false;
    }
    if (got <= 0) {
        Stop(worker);
        return false;
    }
    worker.pending.append(buffer, static_cast<std::size_t>(got));
    // A read may end anywhere: "ab" followed by "c\nd" yields the line "abc" and leaves "d"
    // pending.
    std::size_t end = worker.pending.find('\n');
    if (end == std::string::npos) {
        return false;
    }
    line = worker.pending.substr(0, end);
    worker.pending.erase(0, end + 1);
    return true;
}

std::vector<SolveResult> WorkerPool::Run(const std::vector<SolveJob>& jobs) {
    std::vector<SolveResult> results(jobs.size());
    std::size_t next = 0;
    std::size_t answered = 0;
    while (answered < jobs.size()) {
        std::vector<pollfd> waiting;
        std::vector<Worker*> owners;
        for (Worker& worker : workers_) {
            // Ends once the worker holds a job or is dead; a failed send leaves next unchanged, so
            // another worker gets the same job.
            while (worker.alive && worker.job < 0 && next < jobs.size()) {
                if (Send(worker, static_cast<int>(next), jobs[next].ToLine())) {
                    ++next;
                }
            }
            if (worker.alive && worker.job >= 0) {
                waiting.push_back({worker.resultFd, POLLIN, 0});
                owners.push_back(&worker);
            }
        }
        // Nothing is in flight here, so the jobs before next already have their answers.
        if (waiting.empty()) {
            for (std::size_t job = next; job < jobs.size(); ++job) {
                results[job].problem = "no solver worker is left";
            }
            return results;
        }
        if (poll(waiting.data(), waiting.size(), -1) < 0 && errno != EINTR) {
            throw std::runtime_error("the solver lost its workers' pipes");
        }
        for (std::size_t index = 0; index < waiting.size(); ++index) {
            // After an interrupted poll these are still zero, which avoids a read that would
            // block.
            if (waiting[index].revents == 0) {
                continue;
            }
            Worker& worker = *owners[index];
            int job = worker.job;
            std::string line;
            // A whole line may already sit in the buffer behind a partial one.
            bool complete = ReadLine(worker, line);
            if (complete) {
                results[job] = SolveResult::FromLine(line);
                worker.job = -1;
                ++answered;
            } else if (!worker.alive) {
                results[job].problem = "a solver worker stopped";
                ++answered;
            }
        }
    }
    return results;
}

}  // namespace tovarra::solver
