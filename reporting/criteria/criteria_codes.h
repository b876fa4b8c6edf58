// The numbers the report criteria pages work with: the host's Edit codes
// every criteria page switches off, the kinds of data the data-source page
// offers, the positions of the rows "Default Items" marks, and the page
// geometry the grids keep.
#pragma once

#include <QSet>

// The host's child-action codes a criteria page disables (no record
// commands on a list of criteria).
inline const QSet<int> kCriteriaMenuDisabled = {1, 3, 4, 31, 35, 40, 50, 51, 52, 60, 61, 62};

// Analysis type codes of the data-source choices.
namespace DataSourceCode {
inline constexpr int Analysis = 0;
inline constexpr int Three = 3;
inline constexpr int Projections = 5;
inline constexpr int CommercialBorrowers = 8;
} // namespace DataSourceCode

// Rows "Default Items" marks (row 1 is the "All" row, or the sales unit).
namespace DefaultRow {
inline constexpr int CropTenure = 2;
inline constexpr int CropPractice = 5;
inline constexpr int OrganicTransitionFirst = 3;
inline constexpr int OrganicTransitionLast = 4;
inline constexpr int ProductionUnit = 2;
inline constexpr int Shared = 2;
} // namespace DefaultRow

// Every criteria grid's left edge on its tab, and the dresser's margin.
inline constexpr int kCriteriaGridLeft = 24;
inline constexpr int kCriteriaGridMargin = 5;
// The crop page: the group-tenure box below the tenure grid, and the
// previous-crop controls' left edges.
inline constexpr int kGroupTenureGap = 20;
inline constexpr int kPrevCropNoteLeft = 24;
inline constexpr int kPrevCropComboLeft = 104;
