// The 8-byte Blowfish keys of the stored-password encodings. They are
// settings (see SecuritySettings); the defaults keep files written by
// earlier installations readable.
#pragma once

#include <array>
#include <cstdint>

using PasswordKey = std::array<uint8_t, 8>;

struct PasswordKeys {
  PasswordKey device{0xE4, 0xB2, 0xF8, 0xA6, 0x3D, 0x91, 0xC7, 0x5E};     // devices.db, recordplan.db
  PasswordKey alternate{0x9D, 0x3F, 0xA1, 0x7B, 0x6E, 0x2C, 0x84, 0xD0};  // second device key
  PasswordKey user{0x5A, 0x3C, 0x7E, 0x19, 0xB4, 0x66, 0xD2, 0x0F};       // users.db, program passwords
};
