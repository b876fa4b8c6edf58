/*
 * Turns a report's selections into the texts it prints, and copies option and variable rows for
 * the report code. The criteria routines walk an option dataset, collect the values of its ticked
 * rows and append them to the caller's Lines through one shared formatter. The heading routines
 * deal the words of a title out over short lines and then move them down, so that unused lines
 * stand at the top. Routines that walk a dataset leave its cursor moved, so a caller that needs
 * its position must restore it.
 */
#include "rankingdb/queries/report_criteria_texts.h"

#include <map>

#include "core/orsel_cds_util.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"

namespace {

const QString kAll = QStringLiteral("All");
const QString kTwoBlanks = QStringLiteral("  ");
// Width of a heading line in characters, counting the blanks between words.
constexpr int kLineWidth = 10;

bool rowChecked(TDataSet* DataSet, const QString& CheckField)
{
    return DataSet->FieldByName(CheckField)->AsBoolean();
}

// The values of ValueField of the checked rows, in row order.
QStringList checkedValues(TDataSet* DataSet, const QString& CheckField, const QString& ValueField)
{
    QStringList values;
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        if (rowChecked(DataSet, CheckField))
            values << DataSet->FieldByName(ValueField)->AsString();
    }
    return values;
}

// Title and values as the criteria lines of a report.
void addValueLines(bool OneLine, const QString& Title, const QString& Separator, const QStringList& values,
                   QStringList& Lines)
{
    if (OneLine) {
        // With no values not even the Title is written. Title "Years:", Separator "; " and the
        // values 2019 and 2020 give "Years:  2019; 2020".
        if (!values.isEmpty())
            Lines << Title + kTwoBlanks + values.join(Separator);
        return;
    }
    // Here the Separator is a prefix of each value, the first included: "Years:", "; 2019", ";
    // 2020".
    Lines << Title;
    for (const QString& value : values)
        Lines << Separator + value;
}

// The 1 is the blank that joins the word to the line. "Net" and "Farm" make 3 + 1 + 4 = 8 and fit;
// "Net Farm" and "Income" make 8 + 1 + 6 = 15 and do not.
bool fitsWith(const QString& line, const QString& word)
{
    return line.length() + 1 + word.length() <= kLineWidth;
}

// Keeps up to 9 characters and adds two dots, so "Technology" becomes "Technolog..", which is 11
// long. Cutting such an 11-character result again gives the same text, so SplitTitleIntoTwoLines
// may apply the cut twice to one line.
QString cutToWidth(const QString& line)
{
    return line.left(kLineWidth - 1) + QStringLiteral("..");
}

// Codes 106, 205 and 303 are not in this map: GetSortByTitle names them by NetType before it looks
// here.
const std::map<int, const char*> kSortNames = {
    {1, "Years"},
    {2, "Years"},
    {20, "County"},
    {60, "Banch"},
    {103, "Farm Type"},
    {104, "Total Acres"},
    {105, "Gross Farm Income"},
    {107, "Total Farm Assets"},
    {108, "Debt to Asset Ratio"},
    {109, "Age of Operator"},
    {110, "Number of Years Farming"},
    {203, "Cost of Production"},
    {309, "Cost of Production"},
    {204, "Crop Tenure Type"},
    {207, "Crop Tenure Type"},
    {206, "Enterprise Size"},
    {304, "Enterprise Size"},
    {208, "Tillage System"},
    {209, "Row Width"},
    {210, "GMO Technology"},
    {211, "Organic Transition"},
    {212, "Manure Application"},
    {213, "Cover Crop"},
    {214, "Grown after Cover Crop"},
    {215, "Prevous Crop"},
    {305, "Gender"},
    {306, "Shared"},
    {307, "Contract Type"},
    {403, "Net Return"},
    {503, "Net Return"},
};

// NetType is the index, counted from 0, here and in the next table. The order of the entries is
// therefore part of their meaning, and a name put in the middle would rename those after it.
const char* const kFarmNetNames[] = {"Net Farm Income",
                                     "NFI Before Owner Wages - Cost",
                                     "NFI Before Owner Wages - Mkt",
                                     "NFI Before Wages - Cost/Oper",
                                     "NFI Before Wages - Mkt/Oper",
                                     "Rate of Return on Assets - Cost",
                                     "Rate of Return on Assets - Mkt"};
const char* const kEnterpriseNetNames[] = {"Return to Overhead",
                                           "Net Return",
                                           "Return Over Labor & Mgmt",
                                           "Cost of Production",
                                           "Cost of Prod with Labor & Mgt",
                                           "Cost of Prod with Lbr, Mgt & Other"};

// N comes from the array itself, so the upper limit follows the number of names. NetType 6 is the
// last farm name but already out of range for the six enterprise names, and gives an empty text
// there.
template <size_t N>
QString nameByNetType(const char* const (&names)[N], int NetType)
{
    return NetType >= 0 && NetType < int(N) ? QLatin1String(names[NetType]) : QString();
}

} // namespace

void AddCheckedNamesToLines(bool OneLine, TDataSet* DataSet, const QString& Title, const QString& Separator,
                            bool AddBlankLine, QStringList& Lines, const QString& CheckField)
{
    // The names are collected before anything is written, so that a list without ticked rows
    // leaves no blank line and no bare Title behind.
    const QStringList names = checkedValues(DataSet, CheckField, QStringLiteral("FullName"));
    if (names.isEmpty())
        return;
    if (AddBlankLine)
        Lines << kTwoBlanks;
    addValueLines(OneLine, Title, Separator, names, Lines);
}

void AddCheckedItemsToLines(bool OneLine, TDataSet* DataSet, bool SkipWhenAll, const QString& CheckField,
                            const QString& ValueField, const QString& Separator, const QString& Title,
                            bool AddBlankLine, QStringList& Lines)
{
    const QString checkField = CheckField.isEmpty() ? QStringLiteral("Checked") : CheckField;
    if (SkipWhenAll) {
        const TField* subCategory = DataSet->FindField(QStringLiteral("SubCategory"));
        if (!subCategory)
            return;
        // The test below reads the current row, so the cursor must stand on the first one.
        DataSet->First();
        if (subCategory->AsString() == kAll && rowChecked(DataSet, checkField))
            return;
    }
    // Written before the rows are read, so with OneLine and no ticked row the blank line stands
    // alone.
    if (AddBlankLine)
        Lines << kTwoBlanks;
    addValueLines(OneLine, Title, Separator, checkedValues(DataSet, checkField, ValueField), Lines);
}

QString GetSortByTitle(bool WithPrefix, int Code, int NetType)
{
    QString title = WithPrefix ? QStringLiteral("Farms Sorted By ") : QString();
    // Code 106 with NetType 0 gives "Net Farm Income", code 205 with NetType 0 "Return to
    // Overhead". Codes outside these three ignore NetType.
    if (Code == 106)
        return title + nameByNetType(kFarmNetNames, NetType);
    if (Code == 205 || Code == 303)
        return title + nameByNetType(kEnterpriseNetNames, NetType);
    const auto name = kSortNames.find(Code);
    if (name != kSortNames.end())
        title += QLatin1String(name->second);
    return title;
}

// Starts with one word on each line, then joins words from the top down. "Net Farm Income Cost"
// starts as "Net", "Farm", "Income"; "Farm" fits behind "Net", "Income" moves up and "Cost" fills
// the third line.
void SplitTitleIntoThreeLines(const QString& Title, QString& Line1, QString& Line2, QString& Line3)
{
    Line1.clear();
    Line2.clear();
    Line3.clear();
    if (Title.isEmpty())
        return;
    const QStringList words = Title.split(QLatin1Char(' '));
    qsizetype next = 0;
    const auto take = [&]() { return next < words.size() ? words.at(next++) : QString(); };
    Line1 = take();
    Line2 = take();
    Line3 = take();
    // Joining needs an unread word to refill the third line, which would otherwise become empty.
    // Three short words therefore stay on three lines.
    while (next < words.size() && fitsWith(Line1, Line2)) {
        Line1 += QLatin1Char(' ') + Line2;
        Line2 = Line3;
        Line3 = take();
    }
    while (next < words.size() && fitsWith(Line2, Line3)) {
        Line2 += QLatin1Char(' ') + Line3;
        Line3 = take();
    }
    // Words still unread after this loop are dropped without a mark.
    while (next < words.size() && fitsWith(Line3, words.at(next)))
        Line3 += QLatin1Char(' ') + take();
    // Two words move down by one line. A single word is then still on the second line, and the
    // next test moves it to the third.
    if (Line3.isEmpty()) {
        Line3 = Line2;
        Line2 = Line1;
        Line1.clear();
    }
    if (Line3.isEmpty()) {
        Line3 = Line2;
        Line2.clear();
    }
}

// "Debt to Asset Ratio" gives "Debt to" and "Asset..": "Asset Ratio" would need 11 characters, so
// "Ratio" is left over and the dots show it.
void SplitTitleIntoTwoLines(const QString& Title, QString& Line1, QString& Line2)
{
    Line1.clear();
    Line2.clear();
    const QStringList words = Title.split(QLatin1Char(' '));
    qsizetype next = 0;
    const auto take = [&]() { return next < words.size() ? words.at(next++) : QString(); };
    Line1 = take();
    Line2 = take();
    while (next < words.size() && fitsWith(Line1, Line2)) {
        Line1 += QLatin1Char(' ') + Line2;
        Line2 = take();
    }
    while (next < words.size() && fitsWith(Line2, words.at(next)))
        Line2 += QLatin1Char(' ') + take();
    // Unread words are marked by the dots even when the line itself is within the width.
    if (next < words.size())
        Line2 = cutToWidth(Line2);
    if (Line2.isEmpty()) {
        Line2 = Line1;
        Line1.clear();
    }
    // A single word can be longer than the width, because fitsWith is asked only when two parts
    // are to be joined.
    if (Line1.length() > kLineWidth)
        Line1 = cutToWidth(Line1);
    if (Line2.length() > kLineWidth)
        Line2 = cutToWidth(Line2);
}

void CopyCdsReversed(TClientDataSet* Source, TClientDataSet* Dest)
{
    CopyFieldDefs(Source, Dest, true);
    Dest->SetLogChanges(false);
    Source->First();
    if (Source->IsEmpty())
        return;
    // The first row goes in ahead of the walk and keeps its own SubCategoryID. Source must begin
    // with its "All" row, since the loop passes over rows of that name and copies the others.
    CopyCurrentRecord(Source, Dest, QString(), 0);
    int subCategoryId = 0;
    // Rows All, A, B, C become All, C, B, A, with the numbers 1, 2 and 3 for C, B and A.
    for (Source->Last(); !Source->Bof(); Source->Prior()) {
        if (Source->FieldByName(QStringLiteral("SubCategory"))->AsString() == kAll)
            continue;
        CopyCurrentRecord(Source, Dest, QString(), 0);
        // Edit changes the current record of Dest, so this relies on the row just copied being the
        // current one.
        Dest->Edit();
        Dest->FieldByName(QStringLiteral("SubCategoryID"))->SetAsInteger(++subCategoryId);
        Dest->Post();
    }
}

// Reads the row the cursor stands on and does not move it; the caller chooses the row.
void ReportVarFromCds(TDataSet* DataSet, TReportVarRec& Var)
{
    const auto text = [DataSet](const char* name) { return DataSet->FieldByName(QLatin1String(name))->AsString(); };
    const auto integer = [DataSet](const char* name) { return DataSet->FieldByName(QLatin1String(name))->AsInteger(); };
    const auto boolean = [DataSet](const char* name) { return DataSet->FieldByName(QLatin1String(name))->AsBoolean(); };
    Var.HDBReportVars_GUID = text("HDBReportVars_GUID");
    Var.DisplayOrder = integer("DisplayOrder");
    Var.ReportType = integer("ReportType");
    Var.HistoricCode = integer("HistoricCode");
    Var.BSAccountCode = integer("BSAccountCode");
    Var.AssetValueMethod = integer("AssetValueMethod");
    Var.LvstProductCode = integer("LvstProductCode");
    Var.DBFieldName = text("DBFieldName");
    Var.InputListTitle = text("InputListTitle");
    Var.DisplayDescription = text("DisplayDescription");
    Var.DatasetCode = integer("DatasetCode");
    Var.VarName = text("VarName");
    Var.DecimalPlaces = integer("DecimalPlaces");
    Var.IsPercent = boolean("IsPercent");
    Var.DataType = integer("DataType");
    Var.ShowZero = boolean("ShowZero");
    Var.UseInVelmorGrid = boolean("UseInVelmorGrid");
    Var.SortAscending = boolean("SortAscending");
    Var.DefaultItem = boolean("DefaultItem");
    Var.DivideMe = boolean("DivideMe");
    Var.DivisorCode = integer("DivisorCode");
    Var.ColTitle1 = text("ColTitle1");
    Var.ColTitle2 = text("ColTitle2");
    Var.ColTitle3 = text("ColTitle3");
    // Set here and not read from the dataset, so a record used again does not keep an earlier
    // True.
    Var.IsOrganic = false;
}
