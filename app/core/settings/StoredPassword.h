// Passwords the program keeps in its own files (the remembered login,
// device passwords of an exported device list) in the stored form the engine
// uses for its users: the same routines and the same key setting
// (Security/UserPasswordKey of config.ini).
//
// Any thread may call these.
#pragma once

#include <QString>
#include <optional>

namespace StoredPassword {
// The stored form of the password's UTF-8 bytes (upper-case hexadecimal);
// empty when the password is too long to store (more than
// kMaxPasswordBytes bytes).
QString encode(const QString& password);
// The password, or nullopt for a text that is not a stored form.
std::optional<QString> decode(const QString& stored);

// Longest password that the stored form and its readers' buffers take.
constexpr int kMaxPasswordBytes = 95;
}  // namespace StoredPassword
