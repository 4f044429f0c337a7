// The reader's loop: one queued read at a time; the store checks its connection when idle.
#include "ScoreReader.h"

#include <cstdio>

namespace scores {

ScoreReader::ScoreReader(const Factory& factory, ReaderSettings settings, Now now)
    : store_(factory()), settings_(settings), now_(std::move(now)) {
  if (!store_) throw StoreError("the score reader got no store");
  thread_ = std::thread([this] { run(); });
}

ScoreReader::~ScoreReader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

bool ScoreReader::enqueue(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (jobs_.size() >= settings_.maxQueued) return false;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

bool ScoreReader::page(std::int64_t offset, std::int64_t limit, PageDone done) {
  return enqueue([this, offset, limit, done = std::move(done)] {
    try {
      TimePoint now = now_();
      if (!count_ || !fresh(countAt_, now)) {
        count_ = store_->count();
        countAt_ = now;
      }
      done(Page{store_->ranked(offset, limit), *count_});
    } catch (const std::exception& error) {
      count_.reset();
      std::fprintf(stderr, "wtrq-scores: page read failed: %s\n", error.what());
      done(std::nullopt);
    }
  });
}

bool ScoreReader::best(std::int64_t count, std::uint64_t generation, BestDone done) {
  return enqueue([this, count, generation, done = std::move(done)] {
    try {
      TimePoint now = now_();
      if (!best_ || bestSize_ != count || bestGeneration_ != generation || !fresh(bestAt_, now)) {
        best_ = std::make_shared<const std::vector<ScoreEntry>>(store_->ranked(0, count));
        bestSize_ = count;
        bestGeneration_ = generation;
        bestAt_ = now;
      }
      done(best_);
    } catch (const std::exception& error) {
      best_.reset();
      std::fprintf(stderr, "wtrq-scores: list read failed: %s\n", error.what());
      done(nullptr);
    }
  });
}

bool ScoreReader::health(HealthDone done) {
  TimePoint queued = now_();
  return enqueue([this, queued, done = std::move(done)] {
    if (now_() - queued > settings_.healthWait) return done(false);
    try {
      store_->ranked(0, 1);
      done(true);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "wtrq-scores: health check failed: %s\n", error.what());
      done(false);
    }
  });
}

void ScoreReader::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_ || !jobs_.empty(); })) {
        lock.unlock();
        try {
          store_->idle();
        } catch (const std::exception& error) {
          std::fprintf(stderr, "wtrq-scores: score reader: %s\n", error.what());
        }
        continue;
      }
      if (jobs_.empty()) return;  // stopping with nothing left
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace scores
