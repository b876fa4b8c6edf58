// Numbers of the database window and the options dialog: the kinds of a
// section's actions, the images of its items and commands in the window's
// image list, the places of the section list, the list rows reserved for
// "new" rows, and the help contexts of the window and the option pages.
#pragma once

#include <QtGlobal>

// What a section command does; stored as a byte.
enum TVmMainTabsActionType : quint8 {
    mtaNone = 0,
    mtaOpen = 1,
    mtaNew = 2,
    mtaDelete = 3,
    mtaRename = 4,
    mtaImport = 5,
    mtaExport = 6,
    mtaLock = 7,
    mtaUnlock = 8,
};

// Images of the window's image list (ilModules).
namespace MainTabsImage {
constexpr int None = -1;
constexpr int Report = 0;
constexpr int StressReports = 7;
constexpr int FarmFileStatus = 8;
constexpr int GroupListing = 9;
constexpr int ClientInformation = 10;
constexpr int Open = 19;
constexpr int Delete = 21;
constexpr int Import = 22;
constexpr int Export = 23;
// An item shown with this image is locked: it can be neither deleted nor
// renamed.
constexpr int Locked = 24;
} // namespace MainTabsImage

// List rows 0 and 1 of a section belong to its "new" rows (Open on them
// runs New); the section's items start at row 2.
constexpr int kFirstItemRow = 2;

// The places of the section list, in the order the window shows them.
enum class MainTabsSlot {
    LinderoFileStatus,
    ClientInformation,
    DatabaseInfo,
    GroupListing,
    BenchmarkReports,
    MarbelSummaryReports,
    SummaryReports,
    StressTestingReports,
};

// Help contexts.
constexpr int kMainTabsHelpContext = 10240;
namespace OptionsHelp {
constexpr int General = 127;
constexpr int RankControls = 129;
constexpr int SummControls = 134;
constexpr int UserLogo = 136;
} // namespace OptionsHelp

// The colours ($BBGGRR) of the category headers of the database window and
// the start panel.
constexpr quint32 kCategoryColor = 12152126;
constexpr quint32 kCategoryGradientColor = 16758401;
