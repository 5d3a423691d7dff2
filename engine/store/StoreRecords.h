// Small helpers the stores share for moving texts between records and rows.
#pragma once

#include <QByteArray>
#include <QVariant>
#include <cstddef>

#include "core/util/TextRoutines.h"
#include "kelmconf/PasswordCodec.h"

// A fixed text field as a bound value (UTF-8 text up to its zero).
template <size_t N>
QVariant textValue(const char (&field)[N]) {
  return QVariant(QString::fromUtf8(fieldBytes(field, N)));
}

// Copies a column's text into a fixed field, cut on a character boundary
// and zero-terminated.
template <size_t N>
void setField(char (&field)[N], const QVariant& value) {
  copyUtf8ToField(value.toString().toUtf8(), field, N);
}

template <size_t N>
void setField(char (&field)[N], const QByteArray& value) {
  copyUtf8ToField(value, field, N);
}

template <size_t N>
QByteArray fieldOf(const char (&field)[N]) {
  return fieldBytes(field, N);
}

// A password field as the stores keep it: the engine's hex encoding.
template <size_t N>
QString storedPassword(const char (&field)[N]) {
  char stored[2 * N + 1] = {};
  encryptPasswordHex(fieldOf(field).constData(), stored, sizeof(stored), true);
  return QString::fromLatin1(stored);
}
