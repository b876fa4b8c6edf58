// The selections of a report as list texts: the checked rows of a run-time
// option dataset written as the text that the saved report criteria keep,
// and such a text checking the rows again.  Most datasets start with an
// "All" row; a checked "All" row means no restriction and is written as an
// empty list.
//
//     QString years;
//     TClientDataSet* yearRows = client.RunTimeOptions().RTcdsRepOptYears();
//     FieldValueListFromCds(yearRows, true, "Year", "Checked", years);   // "2019,2020,"
//     CheckCdsFromCodeList(yearRows, true, "Year", true, "Checked", false, years);
//
// The forms of the texts:
//   code list             each checked key and "," ("2019,2020,")
//   organic code list     code x 100 + 1 for an organic row, code x 100 otherwise
//   report/contract list  ReportId "," ContractCode "," per checked row
//   stress column list    every row: code, checked 1/0, percent change, combine 1/0
//   analyst list          the name's length, ",", the name; nothing between items
//   organization, branch  one id per line, each line ended by CR LF
// Numbers are read with NextCommaInteger: a piece that is not a number
// reads as 0.  Every routine leaves the dataset on its first row; setting a
// flag edits the row, sets the field and posts.  CheckField empty means
// "Checked".
#pragma once

#include <QString>

class TDataSet;

// ---- rows to list texts
void FieldValueListFromCds(TDataSet* DataSet, bool WithAll, const QString& KeyField, const QString& CheckField,
                           QString& List);
// The code list of KeyField and the row's IsOrganic flag.
void CodeListWithOrganicFromCds(TDataSet* DataSet, bool WithAll, const QString& KeyField, const QString& CheckField,
                                QString& List);
void ReportContractListFromCds(TDataSet* DataSet, QString& List);
void StressColumnListFromCds(TDataSet* DataSet, QString& List);
// A checked "All" row is written like any name ("3,All").
void AnalystListFromCds(TDataSet* DataSet, QString& List);
// Empty when the first ("All") row is checked.
void OrgIdListFromCds(TDataSet* DataSet, QString& List);
void BranchIdListFromCds(TDataSet* DataSet, QString& List);

// ---- list texts to rows
// ClearFirst unticks every row first; a 0 in the list is skipped unless
// AllowZero; numbers no row holds are ignored.  An empty list with WithAll
// and ClearFirst ticks the "All" row.
void CheckCdsFromCodeList(TDataSet* DataSet, bool WithAll, const QString& KeyField, bool ClearFirst,
                          const QString& CheckField, bool AllowZero, const QString& List);
// As CheckCdsFromCodeList, rows found by KeyField and IsOrganic together;
// the zero test applies to the decoded code.
void CheckCdsFromOrganicCodeList(TDataSet* DataSet, bool WithAll, const QString& KeyField, bool ClearFirst,
                                 const QString& CheckField, bool AllowZero, const QString& List);
// Unticks every row, then ticks the pairs of the list (pairs of report 0
// skipped).
void CheckCdsFromReportContractList(TDataSet* DataSet, const QString& List);
// Sets Checked, PercentChange and Combine of the listed columns; rows not in
// the list keep their values.
void StressColumnsFromList(TDataSet* DataSet, const QString& List);
// Unticks every row, then ticks the named analysts; an empty list or exactly
// "3,All" ticks the first row instead.
void CheckCdsFromAnalystList(TDataSet* DataSet, const QString& List);
// Unticks every row, then ticks the listed ids (letter case ignored); an
// empty list or the all-F GUID ticks the first row instead.
void CheckCdsFromOrgIdList(TDataSet* DataSet, const QString& List);
void CheckCdsFromBranchIdList(TDataSet* DataSet, const QString& List);

// Code x 100 + 1 when organic, code x 100 otherwise, as decimal text.
void EncodeOrganicCode(int Code, bool IsOrganic, QString& Text);
// The reverse; a text that is not a number, or 0, gives code 0, not organic.
void DecodeOrganicCode(const QString& Text, int& Code, bool& IsOrganic);

// ---- whether a stored text has the form its reader expects; a text that
// does not would be read with pieces lost or taken for other items.
// Every piece a number (empty pieces allowed).
bool IsWellFormedCodeList(const QString& List);
// Every piece a number and whole groups of GroupSize numbers (2 for report
// and contract pairs, 4 for stress columns).
bool IsWellFormedNumberGroups(const QString& List, int GroupSize);
// Every length a number and every name as long as its length says.
bool IsWellFormedAnalystList(const QString& List);
// Every line that is not blank a GUID.
bool IsWellFormedIdLines(const QString& List);
