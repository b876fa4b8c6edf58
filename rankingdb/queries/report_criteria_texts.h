// What the report kinds print about a report's selections and how they title
// its columns: the checked rows of an option dataset as criteria lines, the
// "sorted by" title, column headings of two or three short lines made from a
// title, a category list copied in reverse order, and a report-variable row
// copied into its record.
//
//     QStringList lines;
//     AddCheckedItemsToLines(true, client.RunTimeOptions().RTcdsRepOptYears(), true, QString(), "Description", "; ",
//                            "     Year(s):", false, lines);
//     QString l1, l2, l3;
//     SplitTitleIntoThreeLines("Net Farm Income Cost", l1, l2, l3);   // "Net Farm", "Income", "Cost"
//
// The current time in UTC for page headers is NowUTC (core/misc_ld_util.h).
#pragma once

#include <QString>
#include <QStringList>

class TClientDataSet;
class TDataSet;
struct TReportVarRec;

// The FullName of every row whose CheckField is True, under Title: one line
// each (Separator + name), or with OneLine all on one line (Title, two
// blanks, the names joined by Separator).  Nothing when no row is checked;
// AddBlankLine puts a line of two blanks first.
void AddCheckedNamesToLines(bool OneLine, TDataSet* DataSet, const QString& Title, const QString& Separator,
                            bool AddBlankLine, QStringList& Lines, const QString& CheckField);

// The ValueField of every row whose CheckField (empty: "Checked") is True.
// With SkipWhenAll nothing is written when the dataset has no SubCategory
// field or its first row is a checked "All" row.  On separate lines the
// Title is written even when no row is checked; on one line only when one is.
void AddCheckedItemsToLines(bool OneLine, TDataSet* DataSet, bool SkipWhenAll, const QString& CheckField,
                            const QString& ValueField, const QString& Separator, const QString& Title,
                            bool AddBlankLine, QStringList& Lines);

// "Farms Sorted By " (with WithPrefix) and the name of the criterion Code;
// the net-return criteria are named by NetType.  An unknown Code or NetType
// adds no name.
QString GetSortByTitle(bool WithPrefix, int Code, int NetType);

// Three heading lines of at most 10 characters where the words allow, filled
// from the last line up; words that do not fit are dropped.
void SplitTitleIntoThreeLines(const QString& Title, QString& Line1, QString& Line2, QString& Line3);
// Two heading lines, a line that cannot hold its words cut to 9 characters
// and "..".
void SplitTitleIntoTwoLines(const QString& Title, QString& Line1, QString& Line2);

// Rebuilds Dest with Source's fields: Source's first ("All") row, then the
// other rows from the last to the first, their SubCategoryID renumbered 1,
// 2, 3 ... in the new order.
void CopyCdsReversed(TClientDataSet* Source, TClientDataSet* Dest);

// Copies the current row of a report-variable list into Var (IsOrganic
// False).
void ReportVarFromCds(TDataSet* DataSet, TReportVarRec& Var);
