// The version written into a program file is read back from the file,
// wherever it stands in it, and nothing else passes for it.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/system/version_resource.h"
#include "testing/test_files.h"

namespace {

TEST(VersionResource, ReadsTheEmbeddedVersionOnly)
{
    QTemporaryDir dir;
    const QByteArray marker = VM_VERSION_RESOURCE_MARKER;
    // The length is given because the text holds zero bytes: 0x7f, three letters and two zeros
    // make 6. The literal is split since E would otherwise be read as another digit of the
    // hexadecimal escape.
    const QByteArray binary = QByteArray("\x7f"
                                         "ELF\0\0",
                                         6) +
        QByteArray(5000, '\x01');
    struct Case
    {
        const char* name;
        QByteArray content;
        QString version;
    };
    // Lengths count the closing zero, so "2013.1" takes 7 bytes. A bare marker followed by a zero
    // must not end the search, and a version without its closing zero is not accepted.
    const Case cases[] = {
        {"in the middle of the file", binary + marker + QByteArray("2013.1\0", 7) + binary, "2013.1"},
        {"after a copy of the bare marker",
         marker + QByteArray(1, '\0') + binary + marker + QByteArray("7.2.0.15\0", 9), "7.2.0.15"},
        {"no marker", binary, ""},
        {"marker without a version", marker + QByteArray("beta\0", 5), ""},
        {"marker without its end", binary + marker + "2013.1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath("VelmorQvn");
        ASSERT_TRUE(WriteTestFile(file, c.content));
        EXPECT_EQ(ReadVersionResource(file), c.version);
    }
    EXPECT_EQ(ReadVersionResource(dir.filePath("missing")), "");
}

} // namespace
