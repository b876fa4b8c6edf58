// The rules of the print dialog apart from its widgets: the copies printer
// output makes and what each file kind means for the report's destination
// and the save dialog.  The margins and font it shows and stores follow
// reporting/print_margins.h, shared with the print-margins dialog.
//
//     const int copies = PrintCopiesFromText(edtCopies->text());   // 1 for "x"
//     const PrintFileKind kind = PrintFileKindFor("PDF File");   // rdPDFFile, ".PDF"
#pragma once

#include <QString>

#include "core/orsel_types.h"
#include "reporting/print_margins.h"

// What a file kind of the dialog's list writes.
struct PrintFileKind
{
    TReportDest Dest = rdNone;
    // The save dialog's default extension and filter.
    QString Extension;
    QString Filter;
};

// The copies edit's count: 1 for a text that is no whole number, or one
// below 1.
int PrintCopiesFromText(const QString& Text);

// "PDF File" and "Text File"; rdNone for any other text.
PrintFileKind PrintFileKindFor(const QString& Kind);
