/*
 * Checks the filter language of a dataset: what its expressions select, how faulty ones are
 * refused, and how hidden rows affect navigation, counting and lookups. The fixture builds five
 * rows with typed columns, and visible() applies a filter text and returns the Ids that remain. A
 * filter set this way stays in force after the call, and some tests go on from there. Faults are
 * raised by SetFilter itself, before any row is read through the new text.
 */
#include <gtest/gtest.h>

#include "dataset_fixture.h"

namespace {

// Rows with the columns that the program's filter texts name.
class FilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cds.SetName(QStringLiteral("cdsRows"));
        // The order of these definitions is the order of the values passed to add(), which fills
        // the fields by position.
        TFieldDefs& defs = cds.FieldDefs();
        defs.Add(QStringLiteral("Id"), ftInteger);
        defs.Add(QStringLiteral("GroupID"), ftInteger);
        defs.Add(QStringLiteral("Category"), ftString, 10);
        defs.Add(QStringLiteral("ReportType"), ftSmallint);
        defs.Add(QStringLiteral("UseInVelmorGrid"), ftBoolean);
        defs.Add(QStringLiteral("FromBalanceSheet"), ftBoolean);
        defs.Add(QStringLiteral("LoanTerm"), ftInteger);
        defs.Add(QStringLiteral("HistoricCode"), ftLargeint);
        defs.Add(QStringLiteral("Active"), ftBoolean);
        defs.Add(QStringLiteral("Checked"), ftBoolean);
        defs.Add(QStringLiteral("FilePath"), ftWideString, 60);
        defs.Add(QStringLiteral("Amount"), ftFloat);
        cds.CreateDataSet();
        // Id GroupID Category ReportType UseInVelmorGrid FromBalanceSheet LoanTerm HistoricCode Active Checked FilePath Amount
        add({1, 101, "FARM", 1, true, true, 7, 2421, true, true, "C:\\Data\\", 1.5});
        add({2, 102, "CROP", 1, false, false, 7, 2425, false, false, "C:\\Data\\O'Neil\\", -2});
        add({3, 101, "FARM", 2, true, false, 4, 2426, false, true, "D:\\", 0});
        add({4, 103, "LIVESTOCK", 1, true, true, 1, 2500, true, false, QVariant(), QVariant()});
        // Holds nothing but its Id, to show what null does to a condition: a comparison with null
        // is not true, and neither is its negation.
        add({5, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
             QVariant(), QVariant(), QVariant()});
    }

    // Appends one row with the values in field order. An invalid QVariant stores null.
    void add(const QVariantList& values)
    {
        cds.Append();
        for (int i = 0; i < values.size(); ++i)
            cds.Fields()[i]->SetValue(values[i]);
        cds.Post();
    }

    // Switches filtering off, sets the text and switches it on again. If the text is refused, the
    // error leaves the method with filtering still off. Afterwards the cursor stands behind the
    // last visible row.
    QStringList visible(const QString& filter)
    {
        cds.SetFiltered(false);
        cds.SetFilter(filter);
        cds.SetFiltered(true);
        return column(cds);
    }

    TClientDataSet cds;
};

} // namespace

TEST_F(FilterTest, ProgramFilterTextsSelectTheRightRows)
{
    // Id 5 shows up under IS NULL but neither under Category <> 'FARM' nor under NOT Active, since
    // its values are null. Field names match in any letter case while texts do not, so category =
    // 'farm' selects nothing. A Boolean can be compared with 0 or TRUE or stand alone, and a quote
    // inside a text is written twice.
    const struct
    {
        const char* filter;
        const char* ids;
    } cases[] = {
        {"GroupID = 101", "1 3"},
        {"Category = 'FARM'", "1 3"},
        {"Category = 'LIVESTOCK'", "4"},
        {"ReportType = 1 AND UseInVelmorGrid <> 0", "1 4"},
        {"(FromBalanceSheet <> 0) AND (LoanTerm = 7)", "1"},
        {"(FromBalanceSheet = 0) AND (LoanTerm = 7)", "2"},
        {"HistoricCode > 2420 AND HistoricCode < 2426", "1 2"},
        {"Category = 'FARM' and Active <> 0", "1"},
        {"Checked = 0", "2 4"},
        {"Checked <> 0", "1 3"},
        {"Checked = TRUE", "1 3"},
        {"checked = false", "2 4"},
        {"FilePath = 'C:\\Data\\O''Neil\\'", "2"},
        {"HistoricCode IN (2421, 2500)", "1 4"},
        {"HistoricCode NOT IN (2421, 2500)", "2 3"},
        {"(HistoricCode <> 0) AND (HistoricCode NOT IN (2421))", "2 3 4"},
        {"FilePath IS NULL", "4 5"},
        {"FilePath IS NOT NULL", "1 2 3"},
        {"NOT (Category = 'FARM') OR LoanTerm >= 7", "1 2 4"},
        {"Category <> 'FARM'", "2 4"},
        {"category = 'farm'", ""},
        {"[Category] = 'CROP' oR Id = 5", "2 5"},
        {"Amount < 0", "2"},
        {"Amount >= 1.5", "1"},
        {"Amount > -2.5 AND Amount <= 0", "2 3"},
        {"HistoricCode = '2421'", "1"},
        {"Active", "1 4"},
        {"NOT Active", "2 3"},
        {"", "1 2 3 4 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(visible(QString::fromLatin1(c.filter)), split(c.ids)) << c.filter;
}

TEST_F(FilterTest, FiltersOfAnyLengthAndNestingAreReadOrRefused)
{
    // A chain of terms selects as a short one does, however long.
    QString chain = QStringLiteral("Id = 1");
    // Adds 200000 terms that select nothing, as Id 3 is not active, so Id 1 alone remains. A
    // reader that went one call deeper per term could run out of stack here.
    for (int i = 0; i < 200000; ++i)
        chain += QStringLiteral(" OR Id = 3 AND Active");
    EXPECT_EQ(visible(chain), split("1"));
    // Brackets and NOTs nested far beyond any real filter are refused.
    for (const QString& nested :
         {QString(100000, QLatin1Char('(')) + QStringLiteral("Id = 1") + QString(100000, QLatin1Char(')')),
          QStringLiteral("NOT ").repeated(100000) + QStringLiteral("Active")}) {
        try {
            cds.SetFilter(nested);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            // The position depends on the depth limit and is left open. A failure prints the last
            // 80 characters, since these filters run to hundreds of thousands.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("\": nested too deeply at position ")))
                << e.Message().right(80).toStdString();
        }
    }
    // Nesting as deep as people write it reads.
    EXPECT_EQ(visible(QStringLiteral("((NOT (NOT (Id = 2))))")), split("2"));
}

TEST_F(FilterTest, BadFiltersAreRefusedAndTheOldFilterStays)
{
    // Called for its effect: the filter it sets is the one that must survive the refusals below.
    visible(QStringLiteral("GroupID = 101"));
    for (const char* bad : {"Category = ", "Category = 'FARM", "Nope = 1", "GroupID = 1 AND", "GroupID == 1",
                            "GroupID IN 1", "(GroupID = 1", "GroupID = 1)"}) {
        EXPECT_THROW(cds.SetFilter(QString::fromLatin1(bad)), EDatabaseError) << bad;
        EXPECT_EQ(cds.Filter(), QStringLiteral("GroupID = 101")) << bad;
        // Checks that the old filter still selects rows, and not just that its text is kept.
        EXPECT_EQ(column(cds), split("1 3")) << bad;
    }
    // The loop above has already shown that this text raises an error; here the wording counts.
    // The dataset name is missing from it, unlike in the error of FieldByName.
    try {
        cds.SetFilter(QStringLiteral("Nope = 1"));
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'Nope' not found"));
    }
}

TEST_F(FilterTest, NumbersNamesAndTextsAreReadToTheCharacter)
{
    // An exponent may have either letter case and a sign, and a number may start with its point:
    // 15e-1 is 1.5 and .5E+0 is 0.5, so Ids 2 and 3 with -2 and 0 lie below it. Spaces around
    // operators are optional.
    const struct
    {
        const char* filter;
        const char* ids;
    } reads[] = {
        {"Amount >= 15e-1", "1"}, {"Amount<.5E+0", "2 3"},     {"Amount <= -2", "2"},
        {"[LoanTerm]>=7", "1 2"}, {"Category<>'FARM'", "2 4"},
    };
    for (const auto& c : reads)
        EXPECT_EQ(visible(QString::fromLatin1(c.filter)), split(c.ids)) << c.filter;

    // Positions count from 1. In Category = 'FARM the opening quote is character 12, and that is
    // where the unterminated text is reported, not at the end of the filter.
    const struct
    {
        const char* filter;
        const char* fault;
    } faults[] = {
        {"Id # 1", "unexpected character \"#\" at position 4"},
        {"[Id = 1", "unterminated field name at position 1"},
        {"Category = 'FARM", "unterminated text at position 12"},
        {"Amount > 1e", "unexpected \"e\" at position 11"}, // no digits, no exponent
    };
    for (const auto& c : faults) {
        try {
            cds.SetFilter(QString::fromLatin1(c.filter));
            ADD_FAILURE() << "no error for " << c.filter;
        } catch (const EDatabaseError& e) {
            // Compares the end of the message, so the wording in front of the fault is left open.
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral("\": ") + QString::fromLatin1(c.fault)))
                << e.Message().toStdString();
        }
    }
}

TEST_F(FilterTest, HiddenRowsAreInvisibleToNavigationCountAndLocate)
{
    cds.Last();
    visible(QStringLiteral("Category = 'FARM'"));
    cds.Last();
    // Ids 2, 3 and 4 pass this filter. The cursor stood on Id 3, which is still visible, and goes
    // to Id 2 all the same.
    cds.SetFilter(QStringLiteral("HistoricCode > 2422"));
    EXPECT_EQ(cds.Fields()[0]->AsInteger(), 2) << "a new filter goes to the first visible row";
    EXPECT_EQ(cds.RecordCount(), 3);
    EXPECT_FALSE(cds.Locate(QStringLiteral("Id"), 1));
    EXPECT_EQ(cds.Fields()[0]->AsInteger(), 2) << "a failed locate leaves the cursor";
    // Id 1 also has FARM and a true Checked, but it is hidden, so the search ends at Id 3. Its
    // record number is 2 because hidden rows are not counted.
    EXPECT_TRUE(
        cds.Locate(QStringLiteral("Category;Checked"), QVariantList{QStringLiteral("farm"), true}, loCaseInsensitive));
    EXPECT_EQ(cds.Fields()[0]->AsInteger(), 3);
    EXPECT_EQ(cds.RecNo(), 2);

    // An edit that takes a row out of the filter hides it.
    cds.Edit();
    // 10 is below the 2422 of the filter, so the row drops out once it is posted.
    cds.FieldByName(QStringLiteral("HistoricCode"))->SetAsInteger(10);
    cds.Post();
    EXPECT_EQ(column(cds), split("2 4"));
    // The hidden rows were never removed: all five count again, and Id 1, which Locate missed
    // before, is found.
    cds.SetFiltered(false);
    EXPECT_EQ(cds.RecordCount(), 5);
    EXPECT_TRUE(cds.Locate(QStringLiteral("Id"), 1));
}
