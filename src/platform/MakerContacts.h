#pragma once

// The maker's addresses, in one place.
namespace maker {
inline constexpr const char* kName = "Contalia Software";
inline constexpr const char* kWebAddress = "https://www.contalia.example/";
inline constexpr const char* kSupportMail = "assistenza@contalia.example";
}  // namespace maker
