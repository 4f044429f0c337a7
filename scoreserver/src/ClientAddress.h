// A client's address as the limits count it: IPv4 as itself, IPv6 by its /64 prefix.
#pragma once

#include <sys/socket.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace scores {

// One household or office gets one IPv6 /64, and may pick any address inside it at will, so the
// prefix is what stands for one client. An IPv4-mapped IPv6 address is the IPv4 client it maps.
struct ClientAddress {
    // IPv4 as ::ffff:a.b.c.d; IPv6 with its last eight bytes cleared; all zero when unknown.
    std::array<unsigned char, 16> bytes{};

    static ClientAddress fromSocket(const sockaddr* address, socklen_t size);
    // "a.b.c.d" or an IPv6 text; unknown (all zero) when it is neither.
    static ClientAddress fromText(std::string_view text);

    bool isIpv4() const;
    // "a.b.c.d", "2001:db8:1:2::/64" or "unknown", for log lines.
    std::string text() const;
    bool operator==(const ClientAddress& other) const = default;
};

struct ClientAddressHash {
    std::size_t operator()(const ClientAddress& address) const;
};

}  // namespace scores
