// Text routines the ranking-database tools and report modules share: column
// titles made from the last words of a description, the texts of the farm
// load results, menu captions, semicolon lists and identifiers made from
// GUIDs.  Also the data-source list hooks the Marbel report segments call,
// which have nothing to do.
//
//     QString t1, t2, t3;
//     SplitIntoColumnTitles("Net Farm Income Per Acre", false, t1, t3, t2);
//     // t1 "Net Farm", t2 "Income", t3 "Per Acre"
#pragma once

#include <QString>

#include "core/vm_decl.h"

class TVmLocalDatabaseFile;

// Collects whole words backwards from position iPos (1-based) of Text, at
// most 10 characters (the whole text's length with bWholeText), the first
// word always, each word's first letter made upper case.  iPos ends one
// before the blank that separates the words taken from the rest.
void TakeWordsFromEnd(const QString& Text, bool bWholeText, int& iPos, QString& Result);

// Up to three column-heading lines from the last words of a description:
// the last words up to 10 characters go to Title3, the words before them up
// to 10 characters to Title2, the rest to Title1.  With bTwoLines Title3 is
// left alone and the last words go to Title2.
void SplitIntoColumnTitles(const QString& Description, bool bTwoLines, QString& Title1, QString& Title3,
                           QString& Title2);

// The text of a farm load result (LoadResultCode, load_result_code.h);
// empty for lrNoResult and other values.  lrNoDataToLoad reads differently
// in the benchmark edition.
QString LoadResultText(int LoadResult, bool ThisIsVelmor);

// A caption for a menu item: the first "\u00FF" removed, the first "&"
// doubled so it shows instead of underlining.
QString PrepareCaptionText(const QString& Text);

// The whole number from position iPos (0-based) up to the next ";" (which
// is passed) or the end of the text; 0 when the characters are no number.
int NextSemicolonValue(int& iPos, const QString& Text);

// A GUID as a name part: "-" becomes "_", braces are dropped.
QString GuidToIdentifier(const QString& Guid);

// The data-source report's group list is not kept by this system.
void FinishDataSourceList(pDataSourceRec DataSourceList, TVmLocalDatabaseFile* Database);
void AddToDataSourceList(const QString& sOrganizationId, pDataSourceRec DataSourceList);
void FreeDataSourceList(pDataSourceRec DataSourceList);
