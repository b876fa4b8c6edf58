// The file cipher: block and partial-block rules checked against an
// independent computation with the raw block transform, the output format,
// and how files are replaced (or left alone).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

#include "core/crypto30.h"
#include "platform/crypto/aes256_block_cipher.h"
#include "platform/crypto/ripemd256.h"
#include "platform/text/delphi_exception.h"

namespace {

const QString KeyText = QStringLiteral("c2FtcGxlIGtleSB0ZXh0IGZvciB0aGUgZmlsZSBjaXBoZXIgdGVzdHM=");

// The result has the length of the shorter operand.
QByteArray Xor(const QByteArray& a, const QByteArray& b)
{
    QByteArray out(qMin(a.size(), b.size()), '\0');
    for (int i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(a[i] ^ b[i]);
    return out;
}

// The size is also the seed, so equal sizes give equal bytes in every run and a failure can be
// repeated.
QByteArray RandomBytes(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(size);
    for (char& b : bytes)
        b = static_cast<char>(generator.bounded(256));
    return bytes;
}

// A failed ASSERT leaves only this helper, not the test that called it. The file is closed on
// return, so its bytes are on disk before the cipher opens it.
void WriteFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, so a comparison with expected content fails instead
// of stopping the test.
QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Crypto30, FullAndPartialBlocksFollowTheFeedbackRules)
{
    // Seventeen bytes make one full block and a partial block of one byte, so both rules are
    // exercised.
    const QByteArray plain = RandomBytes(17);
    const QByteArray out = EncipherText(plain, false, KeyText);
    ASSERT_EQ(out.size(), 17);

    // The cipher key is the 32-byte RIPEMD-256 digest of the key text's Latin-1 bytes, which is
    // the length AES-256 takes.
    Aes256BlockCipher cipher(Ripemd256Digest(KeyText.toLatin1()));
    // The first feedback f0 is the encryption of sixteen 0xFF bytes. A full block is XORed with
    // the feedback and then encrypted.
    const QByteArray f0 = cipher.EncryptBlock(QByteArray(16, '\xFF'));
    const QByteArray c1 = cipher.EncryptBlock(Xor(plain.left(16), f0));
    EXPECT_EQ(out.left(16), c1);
    // The next feedback is c1 XOR f0. The byte left over is XORed with the first byte of the
    // encrypted feedback, so the output is as long as the input, without padding.
    const QByteArray f1 = Xor(c1, f0);
    EXPECT_EQ(static_cast<uint8_t>(out[16]), static_cast<uint8_t>(plain[16] ^ cipher.EncryptBlock(f1)[0]));
}

TEST(Crypto30, HexOutputIsUpperCaseAndTwiceAsLong)
{
    const QRegularExpression upperHex(QStringLiteral("^[0-9A-F]*$"));
    // One size ends on a block boundary and the other does not, so 32 and 34 hexadecimal digits
    // are expected.
    for (int size : {16, 17}) {
        SCOPED_TRACE(size);
        const QByteArray plain = RandomBytes(size);
        const QByteArray hex = EncipherText(plain, true, KeyText);
        EXPECT_EQ(hex.size(), 2 * size);
        EXPECT_TRUE(upperHex.match(QString::fromLatin1(hex)).hasMatch()) << hex.constData();
        EXPECT_EQ(QByteArray::fromHex(hex), EncipherText(plain, false, KeyText));
    }
    EXPECT_TRUE(EncipherText(QByteArray(), true, KeyText).isEmpty());
    EXPECT_TRUE(EncipherText(QByteArray(), false, KeyText).isEmpty());
}

TEST(Crypto30, SameInputAndKeyGiveSameOutput)
{
    const QByteArray plain = RandomBytes(100);
    EXPECT_EQ(EncipherText(plain, false, KeyText), EncipherText(plain, false, KeyText));
    EXPECT_NE(EncipherText(plain, false, KeyText), EncipherText(plain, false, KeyText + "x"));
}

TEST(Crypto30, PiecesOfWholeBlocksEqualOnePass)
{
    // 197 bytes: twelve full blocks and five bytes more.
    const QByteArray plain = RandomBytes(16 * 12 + 5);
    const QByteArray onePass = EncipherText(plain, false, KeyText);

    CtsEncipherer encipherer(KeyText);
    QByteArray pieces;
    int at = 0;
    // The pieces add up to twelve blocks, or 192 bytes. The piece of zero blocks checks that an
    // empty call leaves the feedback as it was.
    for (int blocks : {1, 3, 0, 2, 6}) {
        pieces += encipherer.Encipher(plain.mid(at, 16 * blocks));
        at += 16 * blocks;
    }
    // The last five bytes form the only partial block, so they have to come last.
    pieces += encipherer.Encipher(plain.mid(at));
    EXPECT_EQ(pieces, onePass);
}

TEST(Crypto30, EmptyKeyTextIsRefused)
{
    // The two functions report an empty key differently: EncipherText raises, while EncipherFile
    // answers false and leaves the file as it was.
    EXPECT_THROW(EncipherText("data", true, QString()), Exception);

    QTemporaryDir dir;
    const QString name = dir.filePath("archive.zip");
    WriteFile(name, "plain content");
    EXPECT_FALSE(EncipherFile(name, true, QString()));
    EXPECT_EQ(ReadFile(name), "plain content");
}

TEST(Crypto30, EncipherFileReplacesTheContent)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("archive.zip");
    const QByteArray plain = RandomBytes(1000);
    WriteFile(name, plain);
    ASSERT_TRUE(EncipherFile(name, true, KeyText));
    EXPECT_EQ(ReadFile(name), EncipherText(plain, true, KeyText));
    // The listing shows that no working file stays beside the result.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"archive.zip"});
}

TEST(Crypto30, MissingOrEmptyFileIsLeftAlone)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.zip");
    EXPECT_FALSE(EncipherFile(missing, true, KeyText));
    // The failed call must not have created the file either.
    EXPECT_FALSE(QFile::exists(missing));

    const QString empty = dir.filePath("empty.zip");
    WriteFile(empty, QByteArray());
    EXPECT_FALSE(EncipherFile(empty, true, KeyText));
    EXPECT_EQ(QFile(empty).size(), 0);
}

TEST(Crypto30, FailedWriteKeepsTheOriginalFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("archive.zip");
    const QByteArray plain = RandomBytes(4096);
    WriteFile(name, plain);

    // A file-size limit below the hexadecimal text's length makes the write
    // fail part way, the way a full disk would (also when running as root).
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // The 4096 bytes become 8192 hexadecimal digits, so writing stops at 5000. Only the soft limit
    // is lowered, because a process without privileges can raise that again up to the hard limit.
    limited.rlim_cur = 5000;
    // By default SIGXFSZ ends the process; when it is ignored, the write returns an error that the
    // code under test can handle.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool written = true;
    // Either way of reporting the failure is accepted, a false result or an exception.
    try {
        written = EncipherFile(name, true, KeyText);
    } catch (const Exception&) {
        written = false;
    }
    // Restored before the checks, so that the limit does not affect what the test program writes
    // later.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(name), plain);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"archive.zip"});
}

} // namespace
