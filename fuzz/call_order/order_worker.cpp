/*
 * Hands batches of steps to one thread: kick posts a count, loop runs the job that often, and wait
 * blocks until it is done.
 */
#include "order_worker.h"

#include <utility>

Worker::Worker() : thread_([this] { loop(); }) {}

Worker::~Worker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void Worker::setJob(std::function<void()> step) {
  wait();
  job_ = std::move(step);
}

void Worker::clearJob() {
  wait();
  job_ = nullptr;
}

void Worker::kick(int steps) {
  if (!job_ || steps <= 0) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = steps;
    // Set here rather than in loop, so a wait straight after kick cannot return before the thread
    // wakes.
    running_ = true;
  }
  changed_.notify_all();
}

void Worker::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !running_; });
}

void Worker::loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || pending_ > 0; });
    if (stop_) return;
    const int steps = std::exchange(pending_, 0);
    // Steps run unlocked; job_ stays stable because setJob and clearJob wait first.
    lock.unlock();
    for (int i = 0; i < steps; ++i) job_();
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

Worker& worker() {
  static Worker one;
  return one;
}
