/*
 * Checks how Round settles halves and how Trunc cuts, then the text lookup before, during and
 * after a dictionary is loaded.
 */
#include "platform/text/delphi_text.h"

#include <gtest/gtest.h>

TEST(DelphiRound, HalvesGoToTheEvenNeighbour)
{
    struct Case
    {
        double in;
        int64_t out;
    };
    // -2.5 has the floor -3 and a fraction of 0.5; -3 is odd, so one is added, giving -2.
    const Case cases[] = {
        {0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},  {-1.5, -2},
        {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {1e12 + 0.5, 1000000000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.in), c.out) << c.in;
}

TEST(DelphiTrunc, GoesTowardZero)
{
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_EQ(Trunc(0.0), 0);
}

TEST(LdTranslate, IdentityWithoutDictionaryAndLookupWithOne)
{
    EXPECT_EQ(LdTranslate("Open"), "Open");
    LdSetTranslationDictionary({{"Open", "Ouvrir"}});
    EXPECT_EQ(LdTranslate("Open"), "Ouvrir");
    EXPECT_EQ(LdTranslate("Close"), "Close");
    // The dictionary outlives the test, so it is emptied here.
    LdSetTranslationDictionary({});
    EXPECT_EQ(LdTranslate("Open"), "Open");
}
