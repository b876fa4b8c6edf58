// The result lines of a thermometer (benchmark) report: one TOneThermoLine
// per measure with the highlighted farm's value and decile, the group's
// value and count and the ten deciles, gathered in line order in a
// TDataForThermoGrid that the benchmark calculations fill and the
// thermometer forms print.
//
//     TDataForThermoGrid data;
//     TOneThermoLine* line = data.AddOneMoreLine();   // line 1
//     line->sLineTitle = "Net farm income";
//     ... data.Line(1)->iFarmDecile ...
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <vector>

inline constexpr int kMaxThermoLines = 1000;

// One measure; the decile arrays are indexed 1..10 (0 unused).
struct TOneThermoLine
{
    QString sLineTitle;
    int iLineCode = 0;
    int iSectionNum = 0;
    int iDecimalPts = 0;
    double dFarmValue = 0.0;
    // 0: the farm is in no decile.
    int iFarmDecile = 0;
    // The group's average or median.
    double dGroupValue = 0.0;
    int iGroupCount = 0;
    double dGroupTotal = 0.0;
    std::array<double, 11> aDecileLine{};
    std::array<double, 11> aLeftValues{};
    std::array<double, 11> aRightValues{};
};

class TDataForThermoGrid
{
public:
    TDataForThermoGrid() = default;
    TDataForThermoGrid(const TDataForThermoGrid&) = delete;
    TDataForThermoGrid& operator=(const TDataForThermoGrid&) = delete;

    int iTotalLines() const { return int(m_lines.size()); }
    // Line 1..iTotalLines(); nullptr for any other number.
    TOneThermoLine* Line(int iLineNumber) const;
    // Appends an empty line and answers it; nullptr (nothing added) once
    // kMaxThermoLines lines exist.
    TOneThermoLine* AddOneMoreLine();
    // Removes that line; the later lines move up.  Nothing for a number
    // outside 1..iTotalLines().
    void DeleteOneLine(int iLineNumber);
    void Clear() { m_lines.clear(); }

    int iTotalEnterprises = 0;
    QString sEnterpriseDesc;
    QString sOneLineOptsDesc;

private:
    std::vector<std::unique_ptr<TOneThermoLine>> m_lines;
};
