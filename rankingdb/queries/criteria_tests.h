// Whether a farm's or an enterprise's value falls into the groups a user
// checked in a report's options.  The report calculations call these for
// every farm of a report with a run-time criteria dataset (or a list derived
// from one): its rows carry RangeType, UseLeft, LeftValue, UseRight,
// RightValue and SortReverse, optionally CategoryId, SubCategoryID and
// UseRecPos, a description field whose first row may be the "All" row and a
// checked flag.
//
//     if (!ValueInCriteriaRows(farmType, usedTypes)) continue;
//     int column = -1;
//     FindValueSubCategory(rank, farmCount, column, netIncome, netGroups);
//
// One row against a value v (L and R the row's bounds):
//   not a range            v = L
//   both bounds            L < v <= R    (SortReverse: R <= v < L)
//   only the lower bound   v > L         (SortReverse: v < L)
//   only the upper bound   v <= R        (SortReverse: v >= R)
//   neither bound          no match
// The tests move the dataset's cursor.
#pragma once

#include <QString>

class TDataSet;

// True when no dataset or an empty one is given (nothing restricts), else
// whether a row after an "All" first row matches iValue (with SortReverse).
// An error reading the rows ends the walk with the answer so far.
bool ValueInCriteriaRows(int iValue, TDataSet* DataSet, const QString& DescFieldName = QStringLiteral("Description"));

// Both parts must hold: the integer part is True when bTestInteger is False
// or IntDataSet is missing or empty, else whether some row (the first one
// included, SortReverse not read) matches iValue; the floating-point part
// likewise for fValue against the integer bounds.
bool ValuesInCriteriaRows(int iValue, bool bTestInteger, TDataSet* IntDataSet, double fValue, bool bTestFloat,
                          TDataSet* FloatDataSet);

// The group of a value: iSubCat becomes the SubCategoryID of the first
// checked row that matches (its record number for categories 20, 305 and
// 306), 26 when none matches and the value is a position percentage or the
// category is 20, 106, 205 or 303, else -1.  With UseRecPos on the first row
// the value tested is the nearest whole percentage of iPos / iCount (-1 when
// either is 0), otherwise fValue.  A dataset filtered with exactly
// "Checked = 0" lets every visible row take part.  Any error gives -1.
void FindValueSubCategory(int iPos, int iCount, int& iSubCat, double fValue, TDataSet* DataSet,
                          const QString& CheckFieldName = QStringLiteral("Checked"),
                          const QString& DescFieldName = QStringLiteral("Description"));
