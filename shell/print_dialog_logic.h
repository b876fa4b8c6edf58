// The rules of the print dialog apart from its widgets: the margins and
// font it shows and stores, the default margins, and what each file kind
// means for the report's destination and the save dialog.
//
//     PrintMarginTexts shown = MarginTextsFromSettings(settings);   // "0.50", ...
//     ... the user edits ...
//     StorePrintMargins(settings, edited);       // on OK only
//     const PrintFileKind kind = PrintFileKindFor("PDF File");   // rdPDFFile, ".PDF"
#pragma once

#include <QString>

#include "core/orsel_types.h"

class TVMProgramSettings;

struct PrintMarginTexts
{
    QString Top;
    QString Bottom;
    QString Left;
    QString Font;
};

// The stored margins with two decimals, and the stored font.
PrintMarginTexts MarginTextsFromSettings(const TVMProgramSettings& Settings);
// "Restore Defaults": left 0.30, top and bottom 0.50, "Arial".
PrintMarginTexts DefaultMarginTexts();
// Stores the three margins (a text that is no number stores its default:
// 0.5 top and bottom, 0.3 left) and the font.  The right margin, which the
// dialog does not show, keeps its stored value.
void StorePrintMargins(TVMProgramSettings& Settings, const PrintMarginTexts& Texts);

// What a file kind of the dialog's list writes.
struct PrintFileKind
{
    TReportDest Dest = rdNone;
    // The save dialog's default extension and filter.
    QString Extension;
    QString Filter;
};

// "PDF File" and "Text File"; rdNone for any other text.
PrintFileKind PrintFileKindFor(const QString& Kind);
