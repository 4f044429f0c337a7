// Per-address limits: which address a client counts as, its token bucket, its share of connections.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

#include "AddressLimits.h"
#include "ManualClock.h"

namespace scores {
namespace {

using namespace std::chrono_literals;
using testing::ManualClock;

TEST(ClientAddress, CountsIpv4AsItselfAndIpv6ByItsPrefix)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
        const char* text;  // of a
    };
    const Case cases[] = {
        {"10.1.2.3", "10.1.2.3", true, "10.1.2.3"},
        {"10.1.2.3", "10.1.2.4", false, "10.1.2.3"},
        {"::ffff:10.1.2.3", "10.1.2.3", true, "10.1.2.3"},
        {"2001:db8:1:2:aaaa::1", "2001:db8:1:2:bbbb:cccc:dddd:9", true, "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:3::1", false, "2001:db8:1:2::/64"},
        // An IPv4-mapped address keeps its last bytes: it is one IPv4 client, not a /64.
        {"::ffff:10.1.2.3", "::ffff:10.1.2.4", false, "10.1.2.3"},
        {"not an address", "", true, "unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClientAddress::fromText(c.a) == ClientAddress::fromText(c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(ClientAddress::fromText(c.a).text(), c.text) << c.a;
    }
}

TEST(ClientAddress, FromTheAcceptedSocketAddress)
{
    sockaddr_in6 mapped{};
    mapped.sin6_family = AF_INET6;
    const unsigned char bytes[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 192, 0, 2, 7};
    std::memcpy(&mapped.sin6_addr, bytes, 16);
    EXPECT_EQ(ClientAddress::fromSocket(reinterpret_cast<sockaddr*>(&mapped), sizeof mapped),
              ClientAddress::fromText("192.0.2.7"));
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_addr.s_addr = htonl(0xC0000207);
    EXPECT_EQ(ClientAddress::fromSocket(reinterpret_cast<sockaddr*>(&v4), sizeof v4).text(), "192.0.2.7");
    // A truncated address is not trusted.
    EXPECT_EQ(ClientAddress::fromSocket(reinterpret_cast<sockaddr*>(&v4), 4).text(), "unknown");
}

TEST(AddressLimits, SubmissionsPerMinuteAtAndPastTheEdge)
{
    struct Case {
        const char* name;
        std::uint32_t perMinute;
        int takenBefore;                       // at one instant
        std::chrono::milliseconds waitBefore;  // then the clock moves this far
        bool allowed;
        std::chrono::seconds retryAfter;  // when refused
    };
    const Case cases[] = {
        {"the whole burst", 60, 59, 0ms, true, 0s},
        {"one past the burst", 60, 60, 0ms, false, 1s},
        {"a token refilled", 60, 60, 1000ms, true, 0s},
        {"not quite refilled", 60, 60, 990ms, false, 1s},
        {"slow rate: the Nth", 3, 2, 0ms, true, 0s},
        {"slow rate: one past", 3, 3, 0ms, false, 20s},
        {"slow rate: half refilled", 3, 3, 10000ms, false, 10s},
        {"slow rate: refilled", 3, 3, 20000ms, true, 0s},
        {"off", 0, 100000, 0ms, true, 0s},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        AddressLimits limits({0, c.perMinute}, clock.now());
        ClientAddress client = ClientAddress::fromText("198.51.100.1");
        for (int i = 0; i < c.takenBefore; ++i)
            ASSERT_TRUE(limits.takeSubmission(client).allowed) << c.name << " " << i;
        clock.advance(c.waitBefore);
        AddressLimits::Verdict verdict = limits.takeSubmission(client);
        EXPECT_EQ(verdict.allowed, c.allowed) << c.name;
        if (!c.allowed) {
            EXPECT_EQ(verdict.retryAfter, c.retryAfter) << c.name;
        }
        // Another address has a bucket of its own.
        if (c.perMinute) {
            EXPECT_TRUE(limits.takeSubmission(ClientAddress::fromText("198.51.100.2")).allowed) << c.name;
        }
    }
}

TEST(AddressLimits, ConnectionShareAtAndPastTheEdge)
{
    AddressLimits limits({3, 0});
    ClientAddress a = ClientAddress::fromText("2001:db8::1");
    ClientAddress sameHousehold = ClientAddress::fromText("2001:db8::ffff");
    AddressLimits::Slot slots[6];
    EXPECT_TRUE(limits.openConnection(a, slots[0]));
    EXPECT_TRUE(limits.openConnection(sameHousehold, slots[1]));
    EXPECT_TRUE(limits.openConnection(a, slots[2]));
    EXPECT_FALSE(limits.openConnection(sameHousehold, slots[3]));
    EXPECT_TRUE(limits.openConnection(ClientAddress::fromText("2001:db8:0:1::1"), slots[4]));
    limits.closeConnection(slots[0]);
    // A refused connection's slot counts nothing: closing it frees no share.
    limits.closeConnection(slots[3]);
    EXPECT_TRUE(limits.openConnection(sameHousehold, slots[5]));
    EXPECT_FALSE(limits.openConnection(a, slots[3]));
    limits.closeConnection(slots[3]);
    EXPECT_FALSE(limits.openConnection(a, slots[3]));

    AddressLimits off({0, 0});
    AddressLimits::Slot slot;
    for (int i = 0; i < 10000; ++i) ASSERT_TRUE(off.openConnection(a, slot));
}

TEST(AddressLimits, IdleAddressesAreForgotten)
{
    ManualClock clock;
    AddressLimits limits({8, 60}, clock.now());
    for (std::uint32_t i = 0; i < 20000; ++i) {
        in_addr raw{htonl(0x0A000000u + i)};
        char text[16];
        ClientAddress client = ClientAddress::fromText(inet_ntop(AF_INET, &raw, text, sizeof text));
        AddressLimits::Slot slot;
        ASSERT_TRUE(limits.openConnection(client, slot));
        ASSERT_TRUE(limits.takeSubmission(client).allowed);
        limits.closeConnection(slot);
    }
    // An address is remembered only while it has a connection open or a token missing: once
    // the buckets have refilled, none of the twenty thousand is left.
    clock.advance(2s);
    EXPECT_EQ(limits.trackedAddresses(), 0u);
    // A connection's slot draws on its address's bucket, the same one a lookup finds.
    {
        AddressLimits slotted({8, 2}, clock.now());
        ClientAddress client = ClientAddress::fromText("10.8.8.8");
        AddressLimits::Slot slot;
        ASSERT_TRUE(slotted.openConnection(client, slot));
        EXPECT_TRUE(slotted.takeSubmission(client, &slot).allowed);
        EXPECT_TRUE(slotted.takeSubmission(client).allowed);
        EXPECT_FALSE(slotted.takeSubmission(client, &slot).allowed);
        slotted.closeConnection(slot);
        EXPECT_FALSE(slotted.takeSubmission(client).allowed);
    }
    // A connection still open is remembered however long it lasts.
    ClientAddress held = ClientAddress::fromText("10.9.9.9");
    AddressLimits::Slot heldSlot;
    ASSERT_TRUE(limits.openConnection(held, heldSlot));
    clock.advance(1h);
    EXPECT_EQ(limits.trackedAddresses(), 1u);
}

}  // namespace
}  // namespace scores
