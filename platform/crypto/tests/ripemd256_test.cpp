// RIPEMD-256 against the known answers published with the algorithm.
#include <gtest/gtest.h>

#include "platform/crypto/ripemd256.h"

namespace {

struct KnownAnswer
{
    // A byte array and not a C string, so that the long messages can be built in place.
    QByteArray message;
    const char* digestHex;
};

TEST(Ripemd256, PublishedKnownAnswers)
{
    // The lengths matter as well as the contents. RIPEMD-256 works on 64-byte blocks and appends
    // at least 9 bytes of padding, so the 56 and 62 byte messages spill into a second block. The
    // 80 digits cross a block boundary, and the million letters fill exactly 15625 blocks before
    // padding.
    const KnownAnswer cases[] = {
        {"", "02ba4c4e5f8ecd1877fc52d64d30e37a2d9774fb1e5d026380ae0168e3c5522d"},
        {"a", "f9333e45d857f5d90a91bab70a1eba0cfb1be4b0783c9acfcd883a9134692925"},
        {"abc", "afbd6e228b9d8cbbcef5ca2d03e6dba10ac0bc7dcbe4680e1e42d2e975459b65"},
        {"message digest", "87e971759a1ce47a514d5c914c392c9018c7c46bc14465554afcdf54a5070c0e"},
        {"abcdefghijklmnopqrstuvwxyz", "649d3034751ea216776bf9a18acc81bc7896118a5197968782dd1fd97d8d5133"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "3843045583aac6c8c8d9128573e7a9809afb2a0f34ccc36ea9e72f16f6368e3f"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "5740a408ac16b720b84424ae931cbb1fe363d1d0bf4017f1a89f7ea6de77a0b8"},
        {QByteArray("1234567890").repeated(8), "06fdcc7a409548aaf91368c06a6275b553e3f099bf0ea4edfd6778df89a890dd"},
        {QByteArray(1000000, 'a'), "ac953744e10e31514c150d4d8d7b677342e33399788296e43ae4850ce4f97978"},
    };
    for (const KnownAnswer& c : cases) {
        // Shortened to 60 bytes so that a failure of the million-byte case does not print the
        // whole message.
        SCOPED_TRACE(c.message.left(60).toStdString());
        EXPECT_EQ(Ripemd256Digest(c.message).toHex().toStdString(), c.digestHex);
    }
}

} // namespace
