// The sharded table behind the per-address limits, with idle addresses forgotten.
#include "AddressLimits.h"

#include <algorithm>
#include <iterator>

namespace scores {

// Both values of tokenRate come from maxSubmissionsPerMinute. A perMinute of zero turns the
// submission limit off.
AddressLimits::AddressLimits(AddressLimitSettings settings, Now now)
    : limitSettings(settings), tokenRate{settings.maxSubmissionsPerMinute, settings.maxSubmissionsPerMinute},
      timeSource(std::move(now))
{
}

AddressLimits::Shard& AddressLimits::shardOf(const ClientAddress& address)
{
    return shards[ClientAddressHash{}(address) % shardCount];
}

bool AddressLimits::idle(const Entry& entry, TimePoint now) const
{
    // An entry whose bucket is still refilling is kept, because forgetting it would give the
    // address a full bucket again. An entry with connections open is never idle, so the pointers a
    // Slot holds stay valid.
    return entry.open == 0 && (tokenRate.perMinute == 0 || entry.bucket.full(tokenRate, now));
}

void AddressLimits::sweep(Shard& shard, TimePoint now)
{
    for (auto at = shard.entries.begin(); at != shard.entries.end();) {
        auto next = std::next(at);
        if (idle(at->second, now)) {
            if (shard.spare.size() < maxSpare) {
                // The node keeps its storage for entryIn to reuse. next was taken first because
                // extract and erase invalidate only at.
                shard.spare.push_back(shard.entries.extract(at));
            } else {
                shard.entries.erase(at);
            }
        }
        at = next;
    }
    // The next sweep waits until the shard has doubled, with minimumSweep as the floor. For
    // example, 300 entries left means no sweep before 600, so sweeps stay rare as the table grows.
    shard.sweepAt = std::max(minimumSweep, shard.entries.size() * 2);
}

AddressLimits::Entry& AddressLimits::entryIn(Shard& shard, const ClientAddress& address, TimePoint now)
{
    auto found = shard.entries.find(address);
    if (found != shard.entries.end()) return found->second;
    // Only an address not yet in the table can trigger a sweep, so lookups of known addresses
    // never pay for it.
    if (shard.entries.size() >= shard.sweepAt) sweep(shard, now);
    if (shard.spare.empty())
        return shard.entries.try_emplace(address, Entry{0, TokenBucket(tokenRate, now)}).first->second;
    Table::node_type node = std::move(shard.spare.back());
    shard.spare.pop_back();
    node.key() = address;
    node.mapped() = Entry{0, TokenBucket(tokenRate, now)};
    // find failed above, so this insert cannot meet a duplicate key. unordered_map keeps element
    // references across rehashes, which lets a Slot hold this entry.
    return shard.entries.insert(std::move(node)).position->second;
}

bool AddressLimits::openConnection(const ClientAddress& address, Slot& slot)
{
    // The slot is cleared first, so a refused call, or one with the limit off, leaves a slot that
    // closeConnection ignores.
    slot = Slot{};
    if (limitSettings.maxConnectionsPerAddress == 0) return true;
    Shard& shard = shardOf(address);
    TimePoint now = timeSource();
    std::lock_guard lock(shard.mutex);
    Entry& entry = entryIn(shard, address, now);
    if (entry.open >= limitSettings.maxConnectionsPerAddress) return false;
    ++entry.open;
    slot.heldShard = &shard;
    slot.heldEntry = &entry;
    return true;
}

void AddressLimits::closeConnection(Slot& slot)
{
    if (!slot.heldEntry) return;
    auto& shard = *static_cast<Shard*>(slot.heldShard);
    auto& entry = *static_cast<Entry*>(slot.heldEntry);
    // The slot is emptied before locking, so closing the same slot twice takes back one count
    // only.
    slot = Slot{};
    std::lock_guard lock(shard.mutex);
    // Left for the next sweep once idle: erasing here would need the lookup the slot spares.
    --entry.open;
}

AddressLimits::Verdict AddressLimits::takeSubmission(const ClientAddress& address, const Slot* slot)
{
    if (tokenRate.perMinute == 0) return {};
    // A slot that holds an entry skips the hash and the table lookup.
    bool counted = slot && slot->heldEntry;
    Shard& shard = counted ? *static_cast<Shard*>(slot->heldShard) : shardOf(address);
    TimePoint now = timeSource();
    std::lock_guard lock(shard.mutex);
    Entry& entry = counted ? *static_cast<Entry*>(slot->heldEntry) : entryIn(shard, address, now);
    if (entry.bucket.take(tokenRate, now)) return {};
    return Verdict{false, entry.bucket.untilNext(tokenRate)};
}

std::size_t AddressLimits::trackedAddresses()
{
    TimePoint now = timeSource();
    std::size_t total = 0;
    for (Shard& shard : shards) {
        std::lock_guard lock(shard.mutex);
        sweep(shard, now);
        total += shard.entries.size();
    }
    // Shards are locked one at a time, so the sum is no snapshot across all shards.
    return total;
}

}  // namespace scores
