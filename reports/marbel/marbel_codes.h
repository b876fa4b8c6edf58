// The codes of the Marbel report kind: its report types (the open
// database's current report type while a Marbel option window is open),
// the whole-farm section codes that choose a page segment, the asset
// valuation a page prints with, and the help number of the
// database-information reports' preview section.
#pragma once

enum TMarbelRepType : int {
    mrtWholeFarm = 2,
    mrtCropEnterprise = 3,
    mrtLivestockEnterprise = 4,
    mrtSummaryReserved = 5,
    mrtDataSource = 6,
    mrtErrorCheck = 7,
    mrtEnterpriseInstances = 8,
    mrtSpecialSortInstances = 9,
};

// The value method handed to a page segment: 1 market values, 2 cost values.
enum TMarbelValueMethod : int { mvmMarket = 1, mvmCost = 2 };

// Report columns of crop reports that change how pages are planned.
inline constexpr int kColumnCodeCropTenures = 204;
inline constexpr int kColumnCodeGrownAfterCoverCrop = 214;

// The help number of the database-information reports' preview section.
inline constexpr int kDbInfoHelpContext = 7950;

// Livestock code printed under its own name instead of the setup list's.
inline constexpr int kDairyHeifersCode = 101;

// The page length the database-information reports start with.
inline constexpr int kDbInfoPageLines = 55;

// The year an instance report falls back to when its stored year is no number.
inline constexpr int kInstanceReportDefaultYear = 2014;

// Enterprise codes from these on are user-added, or no enterprise of the
// setup lists: the enterprise-instances report counts those below.
inline constexpr int kCropUserAddedCodesFrom = 800;
inline constexpr int kLvstUserAddedCodesFrom = 3500;
inline constexpr int kVaddUserAddedCodesFrom = 16500;
