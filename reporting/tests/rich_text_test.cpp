// Rich text read into a document and printed into the printable area.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "reporting/rtf_reader.h"

TEST(RichText, ReaderKeepsTextFormatsAndParagraphs)
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
                           "{\\colortbl;\\red255\\green0\\blue0;}"
                           "{\\*\\generator Some Writer;}\\pard\\qc\\b Farm\\b0  Report\\par"
                           "\\pard\\f1\\fs20 caf\\'e9 \\u8364? \\{x\\}\\tab\\i end\\i0\\cf1  red\\par}";
    const auto document = ReadRtfDocument(rtf);
    EXPECT_EQ(document->toPlainText(), QString::fromUtf8("Farm Report\ncafé € {x}\tend red\n"));
    const QTextBlock first = document->firstBlock();
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QTextCursor cursor(document.get());
    // A cursor reports the format of the character before it, so position 1 tests the "F" and
    // position 7 the "e" of "Report".
    cursor.setPosition(1);
    EXPECT_TRUE(cursor.charFormat().font().bold());
    cursor.setPosition(7);
    EXPECT_FALSE(cursor.charFormat().font().bold());
    const QTextBlock second = first.next();
    // The \pard between the paragraphs must end the centring.
    EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    cursor.setPosition(second.position() + 2);
    EXPECT_EQ(cursor.charFormat().font().family(), "Liberation Mono");
    // \fs counts half points, so \fs20 is 10 points.
    EXPECT_DOUBLE_EQ(cursor.charFormat().font().pointSizeF(), 10.0);
    cursor.setPosition(second.position() + second.text().size());
    // \cf1 is the red entry, because the empty first entry of the colour table is number 0.
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
}

// Covers an unclosed group, surplus closing braces, a bad hex escape and a lone backslash at the
// end.
TEST(RichText, BrokenInputKeepsWhatWasRead)
{
    EXPECT_EQ(ReadRtfDocument("{\\rtf1 unfinished \\b bold")->toPlainText(), "unfinished bold");
    EXPECT_EQ(ReadRtfDocument("}}}plain{")->toPlainText(), "plain");
    EXPECT_EQ(ReadRtfDocument("\\'zz\\")->toPlainText(), "");
}

TEST(RichText, PrintedIntoThePrintableAreaOfCanvasesOnly)
{
    OpenedEngine<TestOutputControl> run(rdPDFScreen);
    auto& engine = run.engine;
    auto& f = run.f;
    engine.PrintRTFText("{\\rtf1 Cover page}");
    const auto calls = f.canvas.Calls(RecordedCanvasCall::RichText);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Cover page");
    EXPECT_EQ(calls[0].rect, QRect(48, 48, 720, 960));
    EXPECT_TRUE(engine.CloseOutput(false));

    // Closing has reset the destination, so it is set again for a text file, which is created but
    // stays empty.
    engine.ReportDest = rdFile;
    engine.FileName = f.Path("rtf");
    engine.OpenOutput(poPortrait);
    engine.PrintRTFText("{\\rtf1 Cover page}");
    EXPECT_TRUE(engine.CloseOutput(false));
    EXPECT_EQ(ReadText(f.Path("rtf.TXT")), "");
}
