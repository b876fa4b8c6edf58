// The words the data-entry framework shows or writes, in one place so that
// code and tests use the same texts.  Texts marked "translated" pass through
// LdTranslate before they are shown.
#pragma once

#include <QString>

namespace DataEntryTexts {
// Host window.
inline const QString kUnableToLoad = QStringLiteral("Unable to load the data"); // translated
inline const QString kPageCounter = QStringLiteral("Page %d of %d     ");       // translated
inline const QString kModified = QStringLiteral("[modified]");
inline const QString kCannotHideMdiChild = QStringLiteral("Cannot hide an MDI Child Form");
inline const QString kBtnClose = QStringLiteral("Close");
inline const QString kBtnReturn = QStringLiteral("Return to Input");
inline const QString kBtnPrevYr = QStringLiteral("<< Prev Alt.");
inline const QString kBtnNextYr = QStringLiteral("Next Alt. >>");
inline const QString kBtnPrev = QStringLiteral("< &Previous");
inline const QString kBtnNext = QStringLiteral("&Next >");

// Close dialog (translated caption and items).
inline const QString kCloseCaption = QStringLiteral("Before You Go...");
inline const QString kCloseSave = QStringLiteral("Save my changes");
inline const QString kCloseAbort = QStringLiteral("No, do not save my changes");
inline const QString kCloseCancel = QStringLiteral("Return to data entry");
inline const QString kCloseOk = QStringLiteral("&OK");

// Pages and detail windows.
inline const QString kDeleteAllPrompt =
    QStringLiteral("This will delete ALL entries in detail. Proceed?"); // translated
inline const QString kNoDataEntryControl = QStringLiteral("Main DataEntryControl is not assigned for ");
inline const QString kDetailCaption = QStringLiteral("Detail"); // translated, then ": " and the cell's caption

// Dressers.
inline const QString kNoDataSet =
    QStringLiteral("The DataSource.DataSet property must be set before calling InitDresser.");
inline const QString kNotACheckGroup = QStringLiteral("It's not a CheckGroup");
inline const QString kLostRecordAfterBuild =
    QStringLiteral("ProcessDataSetOnBuild, failed to locate to original record. DataSet=%s, Fields[0].Name=%s, "
                   "OriginalID=[%s], RecordCount=[%d]");
// A numeric cell or a date cell that was given text it cannot read: the
// entry is refused and the cell keeps its value.
inline const QString kNotANumber = QStringLiteral("'%s' is not a valid floating point value"); // translated
inline const QString kNotADate = QStringLiteral("'%s' is not a valid date");                   // translated

// Diagnostic listing of a host's pages (debug log).
inline const QString kDumpTitle = QStringLiteral("*** Form Dump ***");
inline const QString kDumpDefinitions = QStringLiteral("Form Definitions List (FGuideList), %d items");
inline const QString kDumpDefinition = QStringLiteral("  #%4d: %-30s; Other=%32s; Category=%4d; Class=%s;");
inline const QString kDumpInstances = QStringLiteral("Form Instance List (FlstAllForms), %d items");
inline const QString kDumpInstance = QStringLiteral("  #%4d: Class=%s");
inline const QString kDumpNotInstantiated = QStringLiteral("  #%4d: not instantiated");
inline const QString kDumpButtons = QStringLiteral("Items in the Guide List (cbGuide), %d items");
inline const QString kDumpButton = QStringLiteral("  #%4d: %-30s; Category=%4d;");
inline const QString kDumpButtonNoCategory = QStringLiteral("  #%4d: %-30s; Category not assigned!!");

// Actions of the data-entry host (captions).
inline const QString kAcEditCopy = QStringLiteral("&Copy");
inline const QString kAcEditPaste = QStringLiteral("&Paste");
inline const QString kAcEditUndo = QStringLiteral("&Undo");
inline const QString kAcEditCut = QStringLiteral("Cu&t");
inline const QString kAcRepeatLastNumber = QStringLiteral("&Repeat Last Number");
inline const QString kAcDeleteLine = QStringLiteral("&Delete Line");
inline const QString kAcInsertLine = QStringLiteral("&Insert Line");
inline const QString kAcDetail = QStringLiteral("D&etail");
inline const QString kAcNotes = QStringLiteral("&Notes");
inline const QString kAcPreview = QStringLiteral("Preview");
inline const QString kAcCalculator = QStringLiteral("&Calculator");
inline const QString kAcInputGuide = QStringLiteral("&Input Guide");
inline const QString kAcLoanCalculator = QStringLiteral("&Loan Calculator");
inline const QString kMnuEdit = QStringLiteral("&Edit");
inline const QString kMnuView = QStringLiteral("&View");

// Report option host (hints) and its extra action.
inline const QString kHintRepeat = QStringLiteral("Repeat last number entered");
inline const QString kHintDeleteLine = QStringLiteral("Delete line");
inline const QString kHintInsertLine = QStringLiteral("Insert line");
inline const QString kHintDetail = QStringLiteral("View / edit detail");
inline const QString kHintNotes = QStringLiteral("View / edit notes");
inline const QString kHintPreview = QStringLiteral("Preview output");
inline const QString kAcLoanCalc = QStringLiteral("Loan Calc");
inline const QString kAcPrint = QStringLiteral("Print");
inline const QString kHintPrint = QStringLiteral("Print this detail");

// Tool bar forms.
inline const QString kCustomToolbarCaption = QStringLiteral("Custom Toolbar Form");
inline const QString kDetailToolbarCaption = QStringLiteral("Standard Detail Toolbar Form");
inline const QString kPreviewOptions = QStringLiteral("Options");
} // namespace DataEntryTexts
