// The sharded table behind the per-address limits, with idle addresses forgotten.
#include "AddressLimits.h"

#include <algorithm>
#include <iterator>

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
  for (auto at = shard.entries.begin(); at != shard.entries.end();) {
    auto next = std::next(at);
    if (idle(at->second, now)) {
      if (shard.spare.size() < maxSpare) {
        shard.spare.push_back(shard.entries.extract(at));
      } else {
        shard.entries.erase(at);
      }
    }
    at = next;
  }
  shard.sweepAt = std::max(minimumSweep, shard.entries.size() * 2);
}

AddressLimits::Entry& AddressLimits::entryIn(Shard& shard, const ClientAddress& address, TimePoint now) {
  auto found = shard.entries.find(address);
  if (found != shard.entries.end()) return found->second;
  if (shard.entries.size() >= shard.sweepAt) sweep(shard, now);
  if (shard.spare.empty()) return shard.entries.try_emplace(address, Entry{0, TokenBucket(rate_, now)}).first->second;
  Table::node_type node = std::move(shard.spare.back());
  shard.spare.pop_back();
  node.key() = address;
  node.mapped() = Entry{0, TokenBucket(rate_, now)};
  return shard.entries.insert(std::move(node)).position->second;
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

AddressLimits::Verdict AddressLimits::takeSubmission(const ClientAddress& address, const Slot* slot) {
  if (rate_.perMinute == 0) return {};
  bool counted = slot && slot->entry_;
  Shard& shard = counted ? *static_cast<Shard*>(slot->shard_) : shardOf(address);
  TimePoint now = now_();
  std::lock_guard lock(shard.mutex);
  Entry& entry = counted ? *static_cast<Entry*>(slot->entry_) : entryIn(shard, address, now);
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
