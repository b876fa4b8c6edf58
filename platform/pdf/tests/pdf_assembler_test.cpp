/*
 * Checks joining and counting on small documents drawn with QPdfWriter, without files on disk. The
 * page counts are taken both from the assembler's own counter and from the saved bytes parsed
 * again, so a wrong save shows even if the counter is right.
 */
#include "platform/pdf/pdf_assembler.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {

// A PDF of that many pages, each saying its label and number.
QByteArray MakePdf(const QString& label, int pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // The writer starts with its first page open, so three pages need two breaks.
        if (page > 1)
            writer.newPage();
        painter.drawText(100, 100, QStringLiteral("%1 %2").arg(label).arg(page));
    }
    // Ending the painter completes the PDF; the buffer read earlier would hold an unfinished
    // document.
    painter.end();
    return buffer.data();
}

} // namespace

TEST(PdfAssembler, JoinsPagesInTheOrderAppended)
{
    PdfAssembler document;
    QString error;
    ASSERT_TRUE(document.append(MakePdf("first", 2), &error)) << error.toStdString();
    ASSERT_TRUE(document.append(MakePdf("second", 3), &error)) << error.toStdString();
    EXPECT_EQ(document.pageCount(), 5);
    QByteArray joined;
    ASSERT_TRUE(document.save(joined, &error)) << error.toStdString();
    EXPECT_EQ(pdfPageCount(joined), 5);

    // A joined document can itself be joined again.
    PdfAssembler again;
    ASSERT_TRUE(again.append(joined));
    ASSERT_TRUE(again.append(MakePdf("third", 1)));
    QByteArray all;
    ASSERT_TRUE(again.save(all));
    EXPECT_EQ(pdfPageCount(all), 6);

    document.clear();
    EXPECT_EQ(document.pageCount(), 0);
}

TEST(PdfAssembler, UnreadableDocumentsAreReported)
{
    PdfAssembler document;
    QString error;
    EXPECT_FALSE(document.append("not a pdf at all", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(document.pageCount(), 0);
    EXPECT_EQ(pdfPageCount(QByteArray()), -1);
    // A failed append leaves the assembler usable: the next good document counts as page one.
    ASSERT_TRUE(document.append(MakePdf("ok", 1)));
    EXPECT_EQ(document.pageCount(), 1);
}
