/*
 * Turns the ticked rows of an option dataset into list text and ticks rows again from such text.
 * Writers and readers come in pairs that must agree on the format, and most of them hand the row
 * walk to a few shared helpers, adding only how one item is written or found. They work through
 * the dataset's cursor and its flag fields, so the caller's row position is lost. Readers are
 * lenient and skip what they cannot match; the IsWellFormed functions let a caller test a text
 * beforehand, since no reader calls them.
 */
#include "rankingdb/client/report_selection_lists.h"

#include <QStringList>
#include <QVariantList>
#include <functional>

#include "core/general_utilities.h"
#include "platform/dataset/data_set.h"
#include "platform/sql/sql_text.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/report_option_codes.h"

namespace {

const QString kChecked = QStringLiteral("Checked");
// What AnalystListFromCds writes when a row named All is the only one ticked: the length 3, a
// comma, the name.
const QString kAnalystAllList = QStringLiteral("3,All");
// Lines of the organization and branch lists end as the stored texts of
// the older program's files do.
const QString kLineBreak = QStringLiteral("\r\n");

QString checkFieldOf(const QString& CheckField)
{
    return CheckField.isEmpty() ? kChecked : CheckField;
}

// Works on the row the cursor stands on, so callers position the dataset first.
void setFlag(TDataSet* DataSet, const QString& field, bool value)
{
    DataSet->Edit();
    DataSet->FieldByName(field)->SetAsBoolean(value);
    DataSet->Post();
}

// Leaves the cursor past the last row; callers move it before touching a row again.
void clearFlags(TDataSet* DataSet, const QString& field)
{
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
        setFlag(DataSet, field, false);
}

// With no rows at all nothing is ticked and nothing is edited.
void checkFirstRow(TDataSet* DataSet, const QString& field)
{
    DataSet->First();
    if (!DataSet->Eof())
        setFlag(DataSet, field, true);
}

bool flagOf(TDataSet* DataSet, const QString& field)
{
    return DataSet->FieldByName(field)->AsBoolean();
}

// A piece StrToIntDef reads as a number: the same answer whatever the
// default.
bool isNumber(const QString& piece)
{
    // "x" gives 0 and then 1, so it is no number, while "0" gives 0 both times. An empty piece
    // also takes the default, which is why the list checks let empty pieces through separately.
    return StrToIntDef(piece, 0) == StrToIntDef(piece, 1);
}

// The pieces between commas; the empty piece after a final comma is none.
QStringList commaPieces(const QString& List)
{
    // Splitting an empty text would yield one empty piece, which would count as an item.
    if (List.isEmpty())
        return {};
    QStringList pieces = List.split(QLatin1Char(','));
    // "5,12," splits into "5", "12" and an empty piece, and the last is dropped. Empty pieces
    // further in, as in "5,,12,", stay and are counted.
    if (List.endsWith(QLatin1Char(',')))
        pieces.removeLast();
    return pieces;
}

// A code list of the checked rows: With WithAll a checked first row gives
// the empty list and the first row is never listed.
void codeListFromRows(TDataSet* DataSet, bool WithAll, const QString& CheckField, QString& List,
                      const std::function<QString()>& item)
{
    const QString check = checkFieldOf(CheckField);
    List.clear();
    DataSet->First();
    if (WithAll && !DataSet->Eof()) {
        // A ticked first row overrides the other ticks. With no row ticked the text is empty as
        // well, so the two cases cannot be told apart when it is read back.
        if (flagOf(DataSet, check)) {
            DataSet->First();
            return;
        }
        DataSet->Next();
    }
    // item() has no argument: it reads the row the cursor is on, so it must not move the dataset.
    for (; !DataSet->Eof(); DataSet->Next()) {
        if (flagOf(DataSet, check))
            List += item() + QLatin1Char(',');
    }
    DataSet->First();
}

// Ticks the row that locate finds for each number of the list.
void checkRowsFromCodes(TDataSet* DataSet, bool WithAll, bool ClearFirst, const QString& CheckField,
                        const QString& List, const std::function<bool(int number)>& locate)
{
    const QString check = checkFieldOf(CheckField);
    // Without ClearFirst the listed rows are added to the ticks already there.
    if (ClearFirst)
        clearFlags(DataSet, check);
    if (!List.isEmpty()) {
        int pos = 0;
        while (pos < List.size()) {
            // NextCommaInteger moves pos past the piece it reads, and the loop relies on that to
            // end.
            const int number = NextCommaInteger(List, pos);
            // A successful locate leaves the cursor on the row found, which is the row setFlag
            // then edits.
            if (locate(number))
                setFlag(DataSet, check, true);
        }
    } else if (WithAll && ClearFirst) {
        // Reached only when the ticks were just cleared; otherwise an empty list leaves the
        // existing selection alone.
        checkFirstRow(DataSet, check);
    }
    DataSet->First();
}

void idListFromRows(TDataSet* DataSet, const QString& idField, QString& List)
{
    List.clear();
    DataSet->First();
    // The first row is taken as the "All" row without a WithAll switch, so its own id is never
    // written. An empty dataset gives an empty text.
    if (DataSet->Eof() || flagOf(DataSet, kChecked)) {
        DataSet->First();
        return;
    }
    for (DataSet->Next(); !DataSet->Eof(); DataSet->Next()) {
        if (flagOf(DataSet, kChecked))
            List += DataSet->FieldByName(idField)->AsString() + kLineBreak;
    }
    DataSet->First();
}

void checkRowsFromIdLines(TDataSet* DataSet, const QString& idField, const QString& List)
{
    clearFlags(DataSet, kChecked);
    // A text of blank lines counts as empty. Case is levelled by upper-casing, so kAllFGuidText
    // has to be in upper case to match.
    const QString trimmed = List.trimmed();
    if (trimmed.isEmpty() || trimmed.toUpper() == kAllFGuidText) {
        checkFirstRow(DataSet, kChecked);
        DataSet->First();
        return;
    }
    // Splitting at the line feed and trimming each line removes the carriage return, so both CR LF
    // and plain LF endings are read.
    for (const QString& line : List.split(QLatin1Char('\n'))) {
        const QString id = line.trimmed();
        if (!id.isEmpty() && DataSet->Locate(idField, id, loCaseInsensitive))
            setFlag(DataSet, kChecked, true);
    }
    DataSet->First();
}

} // namespace

void FieldValueListFromCds(TDataSet* DataSet, bool WithAll, const QString& KeyField, const QString& CheckField,
                           QString& List)
{
    codeListFromRows(DataSet, WithAll, CheckField, List, [&] { return DataSet->FieldByName(KeyField)->AsString(); });
}

void CodeListWithOrganicFromCds(TDataSet* DataSet, bool WithAll, const QString& KeyField, const QString& CheckField,
                                QString& List)
{
    // Code 12 on an organic row adds "1201," and on any other row "1200,".
    codeListFromRows(DataSet, WithAll, CheckField, List, [&] {
        QString text;
        EncodeOrganicCode(DataSet->FieldByName(KeyField)->AsInteger(),
                          DataSet->FieldByName(QStringLiteral("IsOrganic"))->AsBoolean(), text);
        return text;
    });
}

void ReportContractListFromCds(TDataSet* DataSet, QString& List)
{
    // No row stands for "All" here: the first row is listed like the others. Report 5 with
    // contract 12 adds "5,12,".
    List.clear();
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        if (flagOf(DataSet, kChecked))
            List += DataSet->FieldByName(QStringLiteral("ReportId"))->AsString() + QLatin1Char(',') +
                DataSet->FieldByName(QStringLiteral("ContractCode"))->AsString() + QLatin1Char(',');
    }
    DataSet->First();
}

void StressColumnListFromCds(TDataSet* DataSet, QString& List)
{
    const auto oneOrZero = [](bool value) { return value ? QStringLiteral("1,") : QStringLiteral("0,"); };
    List.clear();
    // Unticked rows are written too, so their percentage and combine flag are kept. Column 3,
    // ticked, with -10 percent and not combined, becomes "3,1,-10,0,".
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        List += DataSet->FieldByName(QStringLiteral("ColumnTypeCode"))->AsString() + QLatin1Char(',') +
            oneOrZero(flagOf(DataSet, kChecked)) + DataSet->FieldByName(QStringLiteral("PercentChange"))->AsString() +
            QLatin1Char(',') + oneOrZero(flagOf(DataSet, QStringLiteral("Combine")));
    }
    DataSet->First();
}

void AnalystListFromCds(TDataSet* DataSet, QString& List)
{
    List.clear();
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        if (!flagOf(DataSet, kChecked))
            continue;
        // Length first: names may hold commas.
        const QString name = DataSet->FieldByName(QStringLiteral("AnalystName"))->AsString();
        // The length counts QChars, the same unit List.mid uses when reading. "Team, A" is written
        // as "7,Team, A".
        List += QString::number(name.size()) + QLatin1Char(',') + name;
    }
    DataSet->First();
}

void OrgIdListFromCds(TDataSet* DataSet, QString& List)
{
    idListFromRows(DataSet, QStringLiteral("LdPlusOrgId"), List);
}

void BranchIdListFromCds(TDataSet* DataSet, QString& List)
{
    idListFromRows(DataSet, QStringLiteral("LdPlusBranchId"), List);
}

void CheckCdsFromCodeList(TDataSet* DataSet, bool WithAll, const QString& KeyField, bool ClearFirst,
                          const QString& CheckField, bool AllowZero, const QString& List)
{
    checkRowsFromCodes(DataSet, WithAll, ClearFirst, CheckField, List, [&](int number) {
        // Pieces that are not numbers also read as 0, so this test keeps them from ticking a row
        // whose key is 0.
        if (number == 0 && !AllowZero)
            return false;
        return DataSet->Locate(KeyField, number);
    });
}

void CheckCdsFromOrganicCodeList(TDataSet* DataSet, bool WithAll, const QString& KeyField, bool ClearFirst,
                                 const QString& CheckField, bool AllowZero, const QString& List)
{
    checkRowsFromCodes(DataSet, WithAll, ClearFirst, CheckField, List, [&](int number) {
        int code = 0;
        bool organic = false;
        // 1201 becomes code 12, organic, and both values must match the row. The number 1 decodes
        // to code 0, organic, and is skipped unless AllowZero is set.
        DecodeOrganicCode(QString::number(number), code, organic);
        if (code == 0 && !AllowZero)
            return false;
        return DataSet->Locate(KeyField + QStringLiteral(";IsOrganic"), QVariantList{code, organic});
    });
}

void CheckCdsFromReportContractList(TDataSet* DataSet, const QString& List)
{
    // An empty list leaves every row unticked; there is no fallback to the first row.
    clearFlags(DataSet, kChecked);
    int pos = 0;
    while (pos < List.size()) {
        const int report = NextCommaInteger(List, pos);
        const int contract = NextCommaInteger(List, pos);
        if (report != 0 && DataSet->Locate(QStringLiteral("ReportId;ContractCode"), QVariantList{report, contract}))
            setFlag(DataSet, kChecked, true);
    }
    DataSet->First();
}

void StressColumnsFromList(TDataSet* DataSet, const QString& List)
{
    int pos = 0;
    while (pos < List.size()) {
        // All four numbers are taken before any test, so skipping an unknown column still leaves
        // pos at the start of the next group.
        const int code = NextCommaInteger(List, pos);
        const int checked = NextCommaInteger(List, pos);
        const int percentChange = NextCommaInteger(List, pos);
        const int combine = NextCommaInteger(List, pos);
        if (code == 0 || !DataSet->Locate(QStringLiteral("ColumnTypeCode"), code))
            continue;
        DataSet->Edit();
        // Only 1 sets the flag; any other number clears it.
        DataSet->FieldByName(kChecked)->SetAsBoolean(checked == 1);
        DataSet->FieldByName(QStringLiteral("PercentChange"))->SetAsInteger(percentChange);
        DataSet->FieldByName(QStringLiteral("Combine"))->SetAsBoolean(combine == 1);
        DataSet->Post();
    }
    DataSet->First();
}

void CheckCdsFromAnalystList(TDataSet* DataSet, const QString& List)
{
    clearFlags(DataSet, kChecked);
    if (List.isEmpty() || List == kAnalystAllList) {
        checkFirstRow(DataSet, kChecked);
        DataSet->First();
        return;
    }
    int pos = 0;
    while (pos < List.size()) {
        const int length = NextCommaInteger(List, pos);
        // Only the length piece is passed over here; reading goes on right behind it.
        if (length <= 0)
            continue;
        const QString name = List.mid(pos, length);
        // Nothing separates two items, so the next length starts directly after the name. In
        // "3,All7,Team, A" the first name ends at position 5, where the 7 is read.
        pos += length;
        if (DataSet->Locate(QStringLiteral("AnalystName"), name))
            setFlag(DataSet, kChecked, true);
    }
    DataSet->First();
}

void CheckCdsFromOrgIdList(TDataSet* DataSet, const QString& List)
{
    checkRowsFromIdLines(DataSet, QStringLiteral("LdPlusOrgId"), List);
}

void CheckCdsFromBranchIdList(TDataSet* DataSet, const QString& List)
{
    checkRowsFromIdLines(DataSet, QStringLiteral("LdPlusBranchId"), List);
}

void EncodeOrganicCode(int Code, bool IsOrganic, QString& Text)
{
    // Multiplied in 64 bits because a code above 21474836 times 100 no longer fits an int.
    Text = QString::number(qint64(Code) * 100 + (IsOrganic ? 1 : 0));
}

void DecodeOrganicCode(const QString& Text, int& Code, bool& IsOrganic)
{
    const int value = StrToIntDef(Text, 0);
    // 1201 gives code 12, organic; 1200 gives code 12, not organic. A remainder other than 1
    // counts as not organic.
    Code = value / 100;
    IsOrganic = value != 0 && value % 100 == 1;
}

bool IsWellFormedCodeList(const QString& List)
{
    for (const QString& piece : commaPieces(List)) {
        if (!piece.isEmpty() && !isNumber(piece))
            return false;
    }
    return true;
}

bool IsWellFormedNumberGroups(const QString& List, int GroupSize)
{
    const QStringList pieces = commaPieces(List);
    for (const QString& piece : pieces) {
        if (!piece.isEmpty() && !isNumber(piece))
            return false;
    }
    // The size test comes first because a remainder by 0 is undefined. With groups of 2, "5,12,"
    // passes and "5,12,7," fails; an empty text has zero pieces and passes.
    return GroupSize > 0 && pieces.size() % GroupSize == 0;
}

bool IsWellFormedAnalystList(const QString& List)
{
    int pos = 0;
    while (pos < List.size()) {
        const int comma = List.indexOf(QLatin1Char(','), pos);
        if (comma < 0)
            return false;
        const QString piece = List.mid(pos, comma - pos);
        if (!isNumber(piece))
            return false;
        const int length = StrToIntDef(piece, 0);
        // In "9,All" the name would have to end at position 11 of a text 5 long, so it fails. A
        // length of 0 is accepted.
        if (length < 0 || comma + 1 + length > List.size())
            return false;
        pos = comma + 1 + length;
    }
    return true;
}

bool IsWellFormedIdLines(const QString& List)
{
    for (const QString& line : List.split(QLatin1Char('\n'))) {
        const QString id = line.trimmed();
        // Blank lines pass, among them the empty piece after the final line break.
        if (!id.isEmpty() && !IsGuidText(id))
            return false;
    }
    return true;
}
