#pragma once

#include <cstdint>
#include <string_view>

// FNV-1a over bytes, to tell whether bytes came through whole (a write, a
// file read back); not a defence against anyone. Continue a running hash by
// passing it back.
inline constexpr std::uint64_t kChecksumStart = 14695981039346656037ULL;

inline std::uint64_t Checksum(std::string_view bytes, std::uint64_t hash = kChecksumStart) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}
