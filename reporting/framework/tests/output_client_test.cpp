// The output data module's option store and Clear, and the calculations'
// field totals.
#include <gtest/gtest.h>

#include "platform/dataset/field.h"
#include "recording_report_kind.h"

namespace {

// Each test starts from its own output. Its two tables are made by InitializeDataSets, which must
// have run by the time New returns, because the tests use cdsResults and cdsKept without a null
// check.
std::unique_ptr<RecordingOutput> newOutput()
{
    return TdmVmCustomOutputClient::New<RecordingOutput>(nullptr);
}

void addRow(TClientDataSet* table, int code, double amount)
{
    table->Append();
    table->FieldByName("Code")->SetAsInteger(code);
    table->FieldByName("Amount")->SetAsFloat(amount);
    table->Post();
}

} // namespace

TEST(OutputDataModule, OptionStore)
{
    auto output = newOutput();
    EXPECT_EQ(output->GetAllOptions(), QStringLiteral("TextPreview=No\nInputWorksheet=No\n"));
    EXPECT_FALSE(output->TextPreview());

    // Setting an existing name (in any case) moves it to the end.
    output->SetOptionAsBoolean(QStringLiteral("textpreview"), true);
    output->SetOptionAsInteger(QStringLiteral("Copies"), -3);
    // The line left untouched moves up to first place, and the moved line takes the caller's
    // spelling of the name. A new name such as Copies goes to the end.
    EXPECT_EQ(output->GetAllOptions(), QStringLiteral("InputWorksheet=No\ntextpreview=Yes\nCopies=-3\n"));
    EXPECT_TRUE(output->TextPreview());

    // Only the exact text "Yes" reads as true. A whole number may have a leading blank, but "12x"
    // falls back to the default 7. An empty value still counts as found, so the text is "" and not
    // "none", and "a=b" shows that the name ends at the first equals sign.
    const struct
    {
        const char* line;
        bool asBoolean;     // default False
        int asInteger;      // default 7
        const char* asText; // default "none"
    } cases[] = {
        {"Flag=Yes", true, 7, "Yes"},   {"Flag=yes", false, 7, "yes"},
        {"Flag=No", false, 7, "No"},    {"Flag=12", false, 12, "12"},
        {"Flag= 12", false, 12, " 12"}, {"Flag=12x", false, 7, "12x"},
        {"Flag=", false, 7, ""},        {"Flag=a=b", false, 7, "a=b"},
        {"Other=Yes", true, 7, "Yes"}, // the first line of the name is the second line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The added second Flag line shows that the first match wins: "Flag=No" still reads as No.
        // It also mixes line ends, since the first line closes with CR LF and the second with LF
        // alone.
        output->SetAllOptions(QString::fromLatin1(c.line) + QStringLiteral("\r\nFlag=Yes\n"));
        EXPECT_EQ(output->GetOptionAsBoolean(QStringLiteral("FLAG"), false), c.asBoolean);
        EXPECT_EQ(output->GetOptionAsInteger(QStringLiteral("flag"), 7), c.asInteger);
        EXPECT_EQ(output->GetOptionAsString(QStringLiteral("Flag"), QStringLiteral("none")), QLatin1String(c.asText));
    }
    // A null string removes the initial lines too, so TextPreview then takes the caller's default
    // of true instead of its earlier No.
    output->SetAllOptions(QString());
    EXPECT_TRUE(output->GetAllOptions().isEmpty());
    EXPECT_TRUE(output->GetOptionAsBoolean(QStringLiteral("TextPreview"), true)) << "the default without a line";
}

TEST(OutputDataModule, ClearEmptiesOnlyClearableDatasets)
{
    auto output = newOutput();
    // Both tables get the same rows and filter, so any difference after Clear comes from
    // CanClearDataSet, which refuses cdsKept.
    for (TClientDataSet* table : {output->cdsResults, output->cdsKept}) {
        addRow(table, 1, 10);
        addRow(table, 2, 20);
        table->SetFilter(QStringLiteral("Code = 2"));
        table->SetFiltered(true);
    }
    output->slWarnings << QStringLiteral("a warning");
    output->Clear();
    EXPECT_TRUE(output->slWarnings.isEmpty());
    // Zero could also mean that a filter hides the rows, so the next two checks make sure that no
    // filter is left.
    EXPECT_EQ(output->cdsResults->RecordCount(), 0);
    EXPECT_FALSE(output->cdsResults->Filtered());
    EXPECT_TRUE(output->cdsResults->Filter().isEmpty());
    EXPECT_EQ(output->cdsResults->FieldCount(), 2) << "the fields stay";
    EXPECT_EQ(output->cdsKept->RecordCount(), 1) << "still filtered";
    EXPECT_EQ(output->cdsKept->Filter(), QStringLiteral("Code = 2"));
    EXPECT_EQ(output->DataSets(), std::vector<TClientDataSet*>({output->cdsResults, output->cdsKept}));
}

TEST(Calculations, TotalFieldKeepsTheCursor)
{
    auto output = newOutput();
    TClientDataSet* table = output->cdsResults;
    EXPECT_DOUBLE_EQ(TVmCustomCalculations::TotalField(table, QStringLiteral("Amount")), 0);
    EXPECT_FALSE(table->ControlsDisabled());

    addRow(table, 10, 1.25);
    addRow(table, 20, 2.5);
    addRow(table, 30, -0.75);
    // The cursor goes to the middle row, 20, because a total that left it on the first or last row
    // would otherwise go unnoticed.
    table->First();
    table->Next();
    EXPECT_DOUBLE_EQ(TVmCustomCalculations::TotalField(table, QStringLiteral("Amount")), 3.0);
    EXPECT_EQ(table->FieldByName("Code")->AsInteger(), 20);
    EXPECT_FALSE(table->ControlsDisabled());

    // A field that is not there: the error passes, the cursor and the
    // controls are back as they were.
    table->Last();
    EXPECT_ANY_THROW(TVmCustomCalculations::TotalField(table, QStringLiteral("Missing")));
    EXPECT_EQ(table->FieldByName("Code")->AsInteger(), 30);
    EXPECT_FALSE(table->ControlsDisabled());
}
