// Net-return ranges chosen as percentiles, turned into values of the
// ranked column: the reports let the user pick, say, the farms between the
// 25th and the 75th percentile of net return, and the SQL needs the net
// returns at those points.
//
//     OpenGenericCds(state, client.cdsGeneric, farmQuery + " order by " + column);
//     ConvertPercentilesToValues(client.cdsGeneric, QString(), groupsCopy);
//     // groupsCopy's LeftValue / RightValue now hold net returns
//
// Each group row holds LeftValue and RightValue as percentiles (0: no bound
// on that side).  The walk goes through the ranking (sorted by the ranked
// column, N rows) once: for each non-zero percentile P, group by group and
// left before right, it moves forward while the row's position percentage
// round(RecNo / N x 100 + 0.5) (halves to even, worked out exactly) is not
// above P, steps back to the last row within P, and puts that row's value
// in place of P.  A range that reaches the last row includes it.
#pragma once

#include <QString>

class TDataSet;

// The position percentage of row RecNo (from 1) of N rows.
int PercentilePosition(int RecNo, int N);

// Replaces the percentiles of every row of Groups by values of Ranking's
// column ValueColumn, or, with ValueColumn empty, of the column each group
// row names in its ColumnDesc.  Values are stored as whole numbers (the
// fields' type), rounded half to even.  Ranking must be open and not empty.
void ConvertPercentilesToValues(TDataSet* Ranking, const QString& ValueColumn, TDataSet* Groups);
