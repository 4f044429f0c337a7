// Reducing a peer's socket address to the key the per-address limits use.
#include "ClientAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace scores {

namespace {

constexpr unsigned char mappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

ClientAddress fromIpv4(const in_addr& address)
{
    ClientAddress key;
    std::memcpy(key.bytes.data(), mappedPrefix, sizeof mappedPrefix);
    // in_addr holds the address in network order, so the key keeps the bytes as they travel, right
    // after the mapped prefix.
    std::memcpy(key.bytes.data() + 12, &address, 4);
    return key;
}

ClientAddress fromIpv6(const in6_addr& address)
{
    ClientAddress key;
    std::memcpy(key.bytes.data(), &address, 16);
    // A mapped address stays whole, so it equals the key fromIpv4 makes for the same IPv4 client.
    if (std::memcmp(key.bytes.data(), mappedPrefix, sizeof mappedPrefix) == 0) return key;
    // The interface half is cleared, so 2001:db8:1:2::5 and 2001:db8:1:2::9 become one key,
    // 2001:db8:1:2::.
    for (std::size_t i = 8; i < 16; ++i) key.bytes[i] = 0;
    return key;
}

}  // namespace

ClientAddress ClientAddress::fromSocket(const sockaddr* address, socklen_t size)
{
    // The size check keeps a short buffer from being read as a sockaddr_in or sockaddr_in6. Null,
    // other families and short sizes all give the default key.
    if (address && address->sa_family == AF_INET && size >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
        return fromIpv4(reinterpret_cast<const sockaddr_in*>(address)->sin_addr);
    }
    if (address && address->sa_family == AF_INET6 && size >= static_cast<socklen_t>(sizeof(sockaddr_in6))) {
        return fromIpv6(reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    }
    return {};
}

ClientAddress ClientAddress::fromText(std::string_view text)
{
    // inet_pton needs a terminated string, which a string_view does not promise.
    std::string copy(text);
    in_addr v4{};
    if (::inet_pton(AF_INET, copy.c_str(), &v4) == 1) return fromIpv4(v4);
    in6_addr v6{};
    if (::inet_pton(AF_INET6, copy.c_str(), &v6) == 1) return fromIpv6(v6);
    return {};
}

bool ClientAddress::isIpv4() const
{
    // Both IPv4 keys and IPv4-mapped IPv6 keys carry this prefix, so both read as IPv4 here and in
    // text.
    return std::memcmp(bytes.data(), mappedPrefix, sizeof mappedPrefix) == 0;
}

std::string ClientAddress::text() const
{
    char out[INET6_ADDRSTRLEN] = {};
    if (isIpv4()) {
        ::inet_ntop(AF_INET, bytes.data() + 12, out, sizeof out);
        return out;
    }
    if (*this == ClientAddress{}) return "unknown";
    ::inet_ntop(AF_INET6, bytes.data(), out, sizeof out);
    return std::string(out) + "/64";
}

std::size_t ClientAddressHash::operator()(const ClientAddress& address) const
{
    // FNV-1a over the sixteen bytes: cheap, and spreads neighbouring addresses over the shards.
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char byte : address.bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    // The fold brings the high bits down, which matters because shardOf keeps only the hash modulo
    // shardCount.
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

}  // namespace scores
