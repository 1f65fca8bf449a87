// The second thread of a call-order program. It runs one job at a time, a
// few steps of it each time the main thread kicks it, while the main thread
// makes the calls of one operation; the main thread waits for those steps
// before its next operation, and clears the job before the input ends.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class Worker {
 public:
  Worker();
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Only while no steps are pending.
  void setJob(std::function<void()> step);
  void clearJob();
  bool hasJob() const { return static_cast<bool>(job_); }

  // Starts that many steps of the job on the worker thread.
  void kick(int steps);
  // Until the steps kicked have run.
  void wait();

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  int pending_ = 0;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

// The one worker of the run, started at the first use.
Worker& worker();
