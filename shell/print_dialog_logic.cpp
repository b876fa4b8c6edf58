/*
 * Turns the print dialog's texts into a copy count and an output destination, with a fallback for
 * unusable text.
 */
#include "shell/print_dialog_logic.h"

#include "reporting/framework/framework_texts.h"

int PrintCopiesFromText(const QString& Text)
{
    bool ok = false;
    // " 2 " gives 2; "2.5", "-3" and a number too large for int give 1.
    const int copies = Text.trimmed().toInt(&ok);
    return ok && copies > 0 ? copies : 1;
}

PrintFileKind PrintFileKindFor(const QString& Kind)
{
    if (Kind == kPdfFileKind)
        return {rdPDFFile, QStringLiteral(".PDF"), QStringLiteral("PDF files (*.pdf)|*.PDF")};
    if (Kind == kTextFileKind)
        return {rdFile, QStringLiteral(".TXT"), QStringLiteral("Text files (*.txt)|*.TXT|All files (*.*)|*.*")};
    return {};
}
