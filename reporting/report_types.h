// Declarations the output engine shares with every report that writes
// through it: justifications, font styles, colours, page-header callbacks,
// the column descriptors, the per-column arrays of the statistics layout and
// the kinds of report rows and column headings.
#pragma once

#include <QFlags>
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>

enum TPageJust : int { jLeft, jRight, jCenter };

enum TFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// A colour as the settings and option rows store it: $BBGGRR.  0 is black.
using TColor = quint32;

enum TPrinterOrientation : int { poPortrait, poLandscape };

// A report's own page-header routine.  An empty one stands for the engine's
// NoSpecialHeader: nothing is called.
using pageheaderproc = std::function<void()>;

// One column of a table: its heading rows and where and how they are printed.
struct TOneColInfo
{
    std::array<QString, 10> sHeading;
    QString sLongHeading;
    // The left edge for jLeft, the right edge for jRight and jCenter.
    double rPosInch = 0.0;
    // Characters on text destinations; also the split width of a long heading.
    int iWidth = 0;
    TPageJust pgJust = jCenter;
    TFontStyles fsStyleSet;
    QString htmlStart;
    QString htmlEnd;
};
// Column 1 of a table is the descriptor of index 0.
using TColInfo = std::array<TOneColInfo, 300>;

// Entries 0 to 24 belong to the 25 report columns, entry 25 to the
// all-farms (average) column.
using i_reportarray = std::array<int, 26>;
using r_reportarray = std::array<double, 26>;
inline constexpr int kAllFarmsColumn = 25;
inline constexpr int kReportColumns = 25;

// The kind of rows of a statistics report.
enum TReportType : int { rtFarm, rtCrop, rtLvst, rtVadd, rtNone };
// The kind of column headings of a Marbel-style report.
enum THeaderType : int { htFarm, htBalsheet, htCrop, htLvst, htVadd, htNone, htCoverCp };

// A report value that is missing; printed reports show "n/a" for it.
inline constexpr double MissingValueMarker = -2147483647.0;
