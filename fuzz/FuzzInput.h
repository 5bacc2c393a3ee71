#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The fuzzer's bytes as Qt types, and a check that aborts so libFuzzer reports the input.
namespace FuzzInput {
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Raw UTF-16 code units, lone surrogates included.
inline QString utf16(const uint8_t *data, size_t size)
{
    return QString(reinterpret_cast<const QChar *>(data), static_cast<qsizetype>(size / 2));
}

inline void require(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace FuzzInput
