// Grid styles and guide colours: the values of the style table, one module,
// one font size for all.
#include <gtest/gtest.h>

#include "dataentry/grid_styles.h"

TEST(GridStylesTest, StylesHaveTheirColoursBoldnessAndTextColours)
{
    struct Case
    {
        const char* name;
        // The bytes run blue, green, red, the reverse of QColor's arguments: 0xFFFAF7 is red F7,
        // green FA and blue FF.
        quint32 color; // $BBGGRR
        bool bold;
        int textColor; // -1: none set
    };
    const Case cases[] = {
        {"cxStyleBackground", 0xFFFAF7, false, -1},          {"cxStyleContent", 0xFFFFFF, false, 0x000000},
        {"cxStyleFooter", 0xFFE9D9, true, 0x000000},         {"cxStyleBlank", 0xD8E9EC, false, 0xD8E9EC},
        {"cxStyleHard", 0xC0DCC0, false, 0x000000},          {"cxStyleHardGrey", 0xC0DCC0, false, 0x000000},
        {"cxStyleHasDetail", 0xEFD3C6, true, 0x000000},      {"cxStyleHasDetailSelected", 0x80FFFF, true, 0x000000},
        {"cxStyleTitleSelected", 0x80FFFF, true, -1},        {"cxStyleEditingCell", 0xFFFBF0, false, -2},
        {"cxStyleInvisibleText", 0xFFFFFF, false, 0xFFFFFF}, {"cxStyleIndicator", 0xCB8C6A, false, -1},
        {"cxStylePreview", 0xFFFF80, false, 0xFF0000},       {"cxStyleTitleBold", 0xFFFFFF, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TcxStyle* style = DXRepositories()->Style(QLatin1String(c.name));
        // An unknown name must end the test here, since the lines below read through the pointer;
        // the remaining rows are then not run.
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->Color, ColorFromBGR(c.color));
        EXPECT_EQ(style->Font.bold(), c.bold);
        // -1 requires an invalid QColor, which is how a style without its own text colour shows.
        // Zero and above are compared, black being 0x000000. The -2 of cxStyleEditingCell meets
        // neither branch, so that row checks only colour and boldness.
        if (c.textColor == -1) {
            EXPECT_FALSE(style->TextColor.isValid());
        } else if (c.textColor >= 0) {
            EXPECT_EQ(style->TextColor, ColorFromBGR(quint32(c.textColor)));
        }
    }
    // The table holds 14 of the 34 styles, so this count also notices a style added or dropped
    // outside it.
    EXPECT_EQ(DXRepositories()->Styles().size(), 34u);
    EXPECT_EQ(DXRepositories()->Style(QStringLiteral("cxStyleFixedFontHeader"))->Font.families().value(0),
              QStringLiteral("Courier New"));
}

TEST(GridStylesTest, OneModuleAndOneFontSizeForEveryStyle)
{
    // Addresses are compared, not contents: styles can be told apart by pointer only while a
    // getter keeps returning the same object.
    EXPECT_EQ(DXRepositories(), DXRepositories());
    EXPECT_EQ(GetStyleHard(), GetStyleHard());
    EXPECT_EQ(DXRepositories()->FontSize(), 10);
    for (const auto& style : DXRepositories()->Styles())
        EXPECT_EQ(style->Font.pointSize(), 10) << style->Name.toStdString();
    // The size belongs to the shared module, so a style fetched afterwards already has it. The
    // last line sets 10 again because tests that run later in the same process use the same
    // module.
    DXRepositories()->SetFontSize(12);
    EXPECT_EQ(GetStyleBlank()->Font.pointSize(), 12);
    DXRepositories()->SetFontSize(10);
}

TEST(GridStylesTest, SelectedVariantsAndSheets)
{
    EXPECT_TRUE(GetStyleTitle(true)->Font.bold());
    EXPECT_EQ(GetStyleTitle(true)->Color, ColorFromBGR(0x80FFFF));
    EXPECT_FALSE(GetStyleTitle(false)->Font.bold());
    EXPECT_EQ(GetStyleTitle(false)->Color, QColor(Qt::white));
    // For selected cells the vertical grid has no style of its own: both getters return one
    // object.
    EXPECT_EQ(GetStyleVerticalContent(true), GetStyleContent(true));
    EXPECT_EQ(GetTableViewStyleSheet().Caption, QStringLiteral("Classic"));
    EXPECT_EQ(GetVerticalGridStyleSheet().Style(QStringLiteral("Category")), GetStyleFooter());
    EXPECT_EQ(GetVerticalGridStyleSheet().Style(QStringLiteral("Header")), GetStyleTitle(false));
    EXPECT_EQ(GetFixedFontHeaderTableViewStyleSheet().Style(QStringLiteral("Header"))->Name,
              QStringLiteral("cxStyleFixedFontHeader"));
}

TEST(GridStylesTest, GuideAndPreviewColours)
{
    EXPECT_EQ(GetGuideCategoryColor(), QColor(0xD9, 0xE9, 0xFF));
    EXPECT_EQ(GetGuideCategoryGradientColor(), QColor(0x84, 0xBF, 0xE9));
    EXPECT_EQ(GetGuideHotButtonColor(), QColor(0xC6, 0xD3, 0xEF));
    EXPECT_EQ(GetGuideSelectedButtonColor(), QColor(0xF5, 0xBF, 0x54));
    EXPECT_EQ(GetPreviewBackgroundColor(), QColor(0xF7, 0xFA, 0xFF));
    EXPECT_EQ(GetNewItemRowColor(), ColorFromBGR(0xFFE9D9));
}
