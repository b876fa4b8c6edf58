// The words the preview windows, the PDF viewer, the report sorter and the
// print-options dialog show, in one place so that code and tests use the
// same texts.  Texts marked "translated" pass through LdTranslate before
// they are shown.
#pragma once

#include <QString>

namespace PreviewTexts {
// Preview hosts.
inline const QString kHostCaption = QStringLiteral("  ");
inline const QString kMnuView = QStringLiteral("&View");
inline const QString kOutputGuide = QStringLiteral("&Output Guide");
inline const QString kCalculator = QStringLiteral("&Calculator");
inline const QString kNoDocumentPage = QStringLiteral("Report");

// Tool bars.
inline const QString kReturnToInput = QStringLiteral("Return to Input");
inline const QString kZoomIn = QStringLiteral("Zoom In");
inline const QString kZoomOut = QStringLiteral("Zoom Out");
inline const QString kPreview = QStringLiteral("Preview");
inline const QString kReportOptionsToolbarCaption = QStringLiteral("HDB Reports Toolbar Form");

// The viewer's pop-up menu and the viewer dialog.
inline const QString kPrevious = QStringLiteral("Previous");
inline const QString kNext = QStringLiteral("Next");
inline const QString kFitPageHeight = QStringLiteral("Fit page height");
inline const QString kFitPageWidth = QStringLiteral("Fit page width");
inline const QString kPrintMenu = QStringLiteral("Print...");
inline const QString kSaveToPdfFile = QStringLiteral("Save to PDF file...");
inline const QString kPreviewSaveFilter = QStringLiteral("PDF files(s) (*.PDF)");
inline const QString kViewerSaveFilter = QStringLiteral("PDF files (*.pdf)");
inline const QString kPdfExtension = QStringLiteral("PDF");
inline const QString kViewerPageLabel = QStringLiteral("Page %d of %d");
inline const QString kSaveText = QStringLiteral("Save Text");
inline const QString kSavePdf = QStringLiteral("Save PDF");
inline const QString kPrint = QStringLiteral("Print");
inline const QString kClose = QStringLiteral("Close");
inline const QString kPdfMimeType = QStringLiteral("application/pdf");
// A copy that cannot be written is said, not passed over.
inline const QString kSaveFailed = QStringLiteral("The file %1 could not be written.");

// Report sorter.
inline const QString kSorterCaption = QStringLiteral("Sort Reports Before Printing");
inline const QString kMoveUp = QStringLiteral("Move Up");
inline const QString kMoveDown = QStringLiteral("Move Down");
inline const QString kDelete = QStringLiteral("Delete");
inline const QString kDone = QStringLiteral("Done");

// Print-options dialog.
inline const QString kPrintOptionsCaption = QStringLiteral("Print");
inline const QString kAdvanced = QStringLiteral("&Advanced");
// Its print-margins dialog.
inline const QString kPrintMarginsCaption = QStringLiteral("Print Margins");
inline const QString kLeftMargin = QStringLiteral("Left margin (in.)");
inline const QString kTopMargin = QStringLiteral("Top margin (in.)");
inline const QString kBottomMargin = QStringLiteral("Bottom margin (in.)");
inline const QString kMarginsFont = QStringLiteral("Font");
inline const QString kTextExtension = QStringLiteral(".TXT");
inline const QString kPdfFileExtension = QStringLiteral(".PDF");
inline const QString kHtmlExtension = QStringLiteral(".HTML");
} // namespace PreviewTexts
