// Shared enumerations of the output engine and the data-entry grids.  Their
// ordinal values are stored in settings and option rows, so the order of
// the members never changes.
#pragma once

// Where a report run sends its output; the output engine gives each its
// meaning.
enum TReportDest : int {
    rdNone,
    rdPrinter,
    rdFile,
    rdScreen,
    rdWKSFile,
    rdHtmlFile,
    rdHtmlList,
    rdFancyScreen,
    rdPDFFile,
    rdPDFScreen,
    rdCSVFile,
    rdRBPrinter,
    rdBMPCanvas,
};

// Protection and look of one cell of a data-entry grid.
enum TOGridCellProtection : int {
    gcpNoChange,
    gcpNone,
    gcpHasDetail,
    gcpSoft,
    gcpHardGrey,
    gcpBlank,
    gcpHard,
    gcpHdrColour,
    gcpTitle,
    gcpInvisibleText,
    gcpDetailOnly,
    gcpTitleBold,
    gcpDetailInPreview,
    gcpHidden,
};
