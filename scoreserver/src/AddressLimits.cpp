// The sharded table behind the per-address limits, with idle addresses forgotten.
#include "AddressLimits.h"

#include <algorithm>

namespace scores {

AddressLimits::AddressLimits(AddressLimitSettings settings, Now now)
    : settings_(settings),
      rate_{settings.maxSubmissionsPerMinute, settings.maxSubmissionsPerMinute},
      now_(std::move(now)) {}

AddressLimits::Shard& AddressLimits::shardOf(const ClientAddress& address) {
  return shards_[ClientAddressHash{}(address) % shardCount];
}

bool AddressLimits::idle(const Entry& entry, TimePoint now) const {
  return entry.open == 0 && (rate_.perMinute == 0 || entry.bucket.full(rate_, now));
}

void AddressLimits::sweep(Shard& shard, TimePoint now) {
  std::erase_if(shard.entries, [&](const auto& item) { return idle(item.second, now); });
  shard.sweepAt = std::max(minimumSweep, shard.entries.size() * 2);
}

AddressLimits::Entry& AddressLimits::entryIn(Shard& shard, const ClientAddress& address, TimePoint now) {
  auto found = shard.entries.find(address);
  if (found != shard.entries.end()) return found->second;
  if (shard.entries.size() >= shard.sweepAt) sweep(shard, now);
  return shard.entries.try_emplace(address, Entry{0, TokenBucket(rate_, now)}).first->second;
}

bool AddressLimits::openConnection(const ClientAddress& address, Slot& slot) {
  slot = Slot{};
  if (settings_.maxConnectionsPerAddress == 0) return true;
  Shard& shard = shardOf(address);
  TimePoint now = now_();
  std::lock_guard lock(shard.mutex);
  Entry& entry = entryIn(shard, address, now);
  if (entry.open >= settings_.maxConnectionsPerAddress) return false;
  ++entry.open;
  slot.shard_ = &shard;
  slot.entry_ = &entry;
  return true;
}

void AddressLimits::closeConnection(Slot& slot) {
  if (!slot.entry_) return;
  auto& shard = *static_cast<Shard*>(slot.shard_);
  auto& entry = *static_cast<Entry*>(slot.entry_);
  slot = Slot{};
  std::lock_guard lock(shard.mutex);
  // Left for the next sweep once idle: erasing here would need the lookup the slot spares.
  --entry.open;
}

AddressLimits::Verdict AddressLimits::takeSubmission(const ClientAddress& address) {
  if (rate_.perMinute == 0) return {};
  Shard& shard = shardOf(address);
  TimePoint now = now_();
  std::lock_guard lock(shard.mutex);
  Entry& entry = entryIn(shard, address, now);
  if (entry.bucket.take(rate_, now)) return {};
  return Verdict{false, entry.bucket.untilNext(rate_)};
}

std::size_t AddressLimits::trackedAddresses() {
  TimePoint now = now_();
  std::size_t total = 0;
  for (Shard& shard : shards_) {
    std::lock_guard lock(shard.mutex);
    sweep(shard, now);
    total += shard.entries.size();
  }
  return total;
}

}  // namespace scores
