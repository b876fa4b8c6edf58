// RIPEMD-256 message digest.  The file cipher derives its key from a key text
// with this hash, so it must be the published algorithm bit for bit; the
// digest comes from Crypto++ rather than from code of our own.
#pragma once

#include <QByteArray>

// The 32-byte RIPEMD-256 digest of Data.
QByteArray Ripemd256Digest(const QByteArray& Data);
