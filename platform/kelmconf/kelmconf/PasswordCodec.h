// Reversible hexadecimal encodings in which passwords are stored.
//
// Stored form: the password's bytes, zero-padded to the next multiple of 8
// strictly above its length, Blowfish-ECB encrypted with a zero chain, written
// as upper-case hex (16 digits for 0-7 bytes, 32 for 8-15, ...). Decoding
// refuses odd lengths, characters other than 0-9 A-F and partial blocks, and
// cuts the decrypted bytes at the first zero.
//
// Every call builds its own cipher: any thread may call these functions.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <optional>

#include "kelmconf/PasswordKeys.h"

// Key-parameterised forms (the named routines below pick the configured key).
QByteArray encodePasswordHex(const QByteArray& password, const PasswordKey& key);
std::optional<QByteArray> decodePasswordHex(const QByteArray& hex, const PasswordKey& key);

// Size of the stored form of a password of `length` bytes, without terminator.
constexpr size_t storedPasswordHexLength(size_t length) { return 16 * (length / 8 + 1); }

// Device passwords (devices.db, recordplan.db): the device-password key when
// deviceKey is true, else the alternate key. Writes the zero-terminated
// stored form; false (output untouched) when it does not fit outSize.
bool encryptPasswordHex(const char* text, char* out, size_t outSize, bool deviceKey = true);
// Writes the zero-terminated password; false (output untouched) when the text
// does not decode or the password does not fit outSize.
bool decryptPasswordHex(const char* hex, char* out, size_t outSize, bool deviceKey = true);

// User passwords (users.db and the program's stored passwords): the
// user-password key; same contracts as above.
bool blowfishEncryptHex(const char* text, char* out, size_t outSize);
bool blowfishDecryptHex(const char* hex, char* out, size_t outSize);
