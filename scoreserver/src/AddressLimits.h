// Per-address limits shared by every network thread: open connections and submissions per minute.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "ClientAddress.h"
#include "Clock.h"
#include "TokenBucket.h"

namespace scores {

struct AddressLimitSettings {
    // A fair share of the connection slots; 0 turns the limit off.
    std::size_t maxConnectionsPerAddress = 64;
    // A school or an office may send a class's scores at once from one address; 0 turns it off.
    std::uint32_t maxSubmissionsPerMinute = 60;
};

class AddressLimits {
public:
    explicit AddressLimits(AddressLimitSettings settings = {}, Now now = steadyNow());
    AddressLimits(const AddressLimits&) = delete;
    AddressLimits& operator=(const AddressLimits&) = delete;

    // Where an open connection is counted, found once when it opens so that its close needs no
    // second lookup. An entry with connections open is never forgotten, so the place stays valid.
    class Slot {
        friend class AddressLimits;
        void* heldShard = nullptr;
        void* heldEntry = nullptr;
    };

    // Counts a new connection; false (counting nothing) when the address has its share already.
    bool openConnection(const ClientAddress& address, Slot& slot);
    // Takes back what openConnection counted in the slot; a slot it left empty counts nothing.
    void closeConnection(Slot& slot);

    struct Verdict {
        bool allowed = true;
        std::chrono::seconds retryAfter{0};  // when refused: until the next submission is allowed
    };
    // The connection's slot, when it has one, spares the lookup.
    Verdict takeSubmission(const ClientAddress& address, const Slot* slot = nullptr);

    const AddressLimitSettings& settings() const { return limitSettings; }
    // Addresses remembered right now; idle ones are forgotten, so this stays bounded.
    std::size_t trackedAddresses();

private:
    struct Entry {
        std::size_t open = 0;
        TokenBucket bucket;
    };
    // Threads mostly touch different addresses, so each shard has its own lock and a lock is
    // held only for a lookup and a few sums.
    using Table = std::unordered_map<ClientAddress, Entry, ClientAddressHash>;
    struct Shard {
        std::mutex mutex;
        Table entries;
        // Entries of forgotten addresses, kept for new ones: under a stream of new addresses
        // the table would otherwise allocate and free once per connection.
        std::vector<Table::node_type> spare;
        std::size_t sweepAt = minimumSweep;
    };
    static constexpr std::size_t shardCount = 64;
    static constexpr std::size_t minimumSweep = 256;
    static constexpr std::size_t maxSpare = 256;

    Shard& shardOf(const ClientAddress& address);
    Entry& entryIn(Shard& shard, const ClientAddress& address, TimePoint now);
    bool idle(const Entry& entry, TimePoint now) const;
    // Drops the idle entries once a shard has grown; runs in time proportional to what it drops.
    void sweep(Shard& shard, TimePoint now);

    AddressLimitSettings limitSettings;
    TokenRate tokenRate;
    Now timeSource;
    std::array<Shard, shardCount> shards;
};

}  // namespace scores
