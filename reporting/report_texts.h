// The texts the output engine and the report engine write or show, in one
// place so code and tests share them.  Those marked "translated" pass
// through LdTranslate where they are used; report page texts are written as
// they stand.
#pragma once

#include <QString>

// ---- Output engine (translated) ----
inline const QString kNotAvailable = QStringLiteral("n/a");
// The leading space lets it follow a title directly; kContinued is the form that stands alone.
inline const QString kSpaceContinued = QStringLiteral(" (continued)");
inline const QString kContinued = QStringLiteral("(continued)");
// Ends in a space, so the name can follow directly.
inline const QString kWarningsFileLabel = QStringLiteral("File: ");
inline const QString kWarningsTitle = QStringLiteral("WARNINGS");
inline const QString kWarningsSection = QStringLiteral("Warnings");
inline const QString kWarningLabel = QStringLiteral("Warning");
inline const QString kUnableToCreatePdf = QStringLiteral(
    "Unable to create the PDF file. Check that it is not open in another application or by another user.");
// Format argument: the output folder followed by the file name.
inline const QString kFileNamed = QStringLiteral("File \"%s\".");
// Ends with an open bracket, which the code that uses it has to fill and close; the same holds for
// kHyperLinkException.
inline const QString kOpenOutputException = QStringLiteral("--Exception in OpenOutput [");
inline const QString kHyperLinkException = QStringLiteral("--Exception in WriteHyperLinkInPDF [");
// Errors that the Parts left silent and the caller now sees (translated).
inline const QString kUnableToWriteFile = QStringLiteral("Unable to write the file \"%s\": %s");
// Arguments are filled in after translation, as TPrintProgressState::PageText does, so a
// translated text must keep its %s.
inline const QString kUnableToPrint = QStringLiteral("Unable to print: %s");
inline const QString kPdfSeriesMissing = QStringLiteral("The PDF file \"%s\" was not created.");
// Said after a report file is written that no application on the desktop
// opened; the argument is the file's full name.
inline const QString kReportFileWritten = QStringLiteral("The report was saved in the file \"%s\".");

// ---- Output engine defaults ----
inline const QString kDefaultFontName = QStringLiteral("Arial");
// Has an entry in the table of report_fonts.cpp, which gives Liberation Mono. A name without an
// entry would be drawn in the proportional sans-serif face.
inline const QString kFixedFontName = QStringLiteral("Courier New");
inline const QString kPdfAuthor = QStringLiteral("ORSEL Software");
// The number comes first and the extension brings its own dot: 3 and ".TMP" give "pdf3.TMP".
inline const QString kInterimPdfPattern = QStringLiteral("pdf%d%s");
// The same value as the default of TReportEnvironment::TempExtension; the two are separate
// literals.
inline const QString kInterimPdfExtension = QStringLiteral(".TMP");

// ---- Report engine: page header, footer (page texts) ----
inline const QString kPageNumber = QStringLiteral("Page %d");
// The number is appended to this one, while kPageNumber takes it as a format argument.
inline const QString kFooterPage = QStringLiteral("Page ");
inline const QString kPreparedBy = QStringLiteral("Prepared by: "); // translated
inline const QString kProductFooterNotice = QStringLiteral(" - farm financial benchmarking");
inline const QString kProductFooterNotice2 =
    QStringLiteral("Figures are drawn from the analyses of participating farms.");
// Month, day and hour have no leading zero and the clock has 12 hours: 14:05 shows as "2:05 PM".
inline const QString kWebDateFormat = QStringLiteral("M/d/yyyy h:mm AP");
inline const QString kWebDateAndZone = QStringLiteral("%s (%s)");

// ---- Report engine: statistics layout (page texts) ----
inline const QString kHtmlLabelCellStart =
    QStringLiteral("<tr> <td valign=top width=\"300\"> <font face=\"arial\" size=\"2\" font color=#000000>");
// kHtmlLabelCellStart opens the row as well as its first cell. A row is therefore that piece, the
// label and this end, then the value cells, each with this end, and kHtmlRowEnd once.
inline const QString kHtmlCellEnd = QStringLiteral("</td>");
inline const QString kHtmlRowEnd = QStringLiteral("</tr>");
// Breaks off before the colour: kHtmlRed and a ">" have to follow, and only then the value.
inline const QString kHtmlValueCellStart =
    QStringLiteral("<td align=right width=\"85\" > <font face=\"arial\" size=\"2\" font color=");
// Breaks off before the column count: this piece, "3", kHtmlSpanCellRest, a colour and ">" open a
// row whose cell spans three columns.
inline const QString kHtmlSpanCellStart = QStringLiteral("<tr> <td colspan = ");
inline const QString kHtmlSpanCellRest =
    QStringLiteral(" height = \"20\"> <font face=\"arial\" size=\"2\" font color = ");
// Red comes first here, unlike in TColor: red is #FF0000 in HTML but $0000FF as a TColor.
inline const QString kHtmlBlack = QStringLiteral("#000000");
inline const QString kHtmlRed = QStringLiteral("#FF0000");
inline const QString kHtmlTableEnd = QStringLiteral("</table>");
inline const QString kHtmlBreak = QStringLiteral("<Br>");
inline const QString kHtmlRuleStart = QStringLiteral("<p> <font face=\"arial\" size=\"2\" font color=#000000>");
inline const QString kHtmlParagraphEnd = QStringLiteral("</p>");
inline const QString kHtmlParagraphStart = QStringLiteral("<p>");
// The colour #008463 is written out again in the summary title, the page header and the column
// headings, so a change here does not reach those.
inline const QString kHtmlNoteStart =
    QStringLiteral("<p align = center> <font face=\"arial\" size=\"2\" font color=#008463>");
// Leaves bold open, so it is closed with kHtmlSummaryTitleEnd and not with kHtmlParagraphEnd.
inline const QString kHtmlSummaryTitleStart =
    QStringLiteral("<p> <font face=\"arial\" size=\"3\" font color=#008463> <b>");
inline const QString kHtmlSummaryTitleEnd = QStringLiteral("</b> </p>");
inline const QString kHtmlBodyEnd = QStringLiteral("</body>");
inline const QString kHtmlEnd = QStringLiteral("</html>");
// Closes cell and row together, to match kHtmlSpanCellStart, which opens both.
inline const QString kHtmlSpanRowEnd = QStringLiteral("</td> </tr>");
inline const QString kMinimumFarmsNote =
    QStringLiteral("A minimum of %d farms required per column.  Some columns were omitted.");
inline const QString kReportSummary = QStringLiteral("Report Summary");
inline const QString kClickToOpenCsv = QStringLiteral("Click to open CSV file.");
// Includes the dot. The capitals count where file names are case-sensitive.
inline const QString kCsvExtension = QStringLiteral(".CSV");

// ---- Report summary page (page texts) ----
inline const QString kHtmlTableStart = QStringLiteral("<div align=\"center\"> <center> <table>");
inline const QString kHtmlBoldLabelCellStart =
    QStringLiteral("<tr> <td valign=top width=\"300\"> <font face=\"arial\" size=\"2\" font color=#000000><b>");
inline const QString kHtmlBoldLabelCellEnd = QStringLiteral("</b> </td>");
// Four non-breaking spaces make the indent, because HTML collapses ordinary ones.
inline const QString kHtmlIndentedLabelCellStart = QStringLiteral(
    "<tr> <td valign=top width=\"300\"> <font face=\"arial\" size=\"2\" font color=#000000>&nbsp;&nbsp;&nbsp;&nbsp;");
// The colour is fixed and the tag complete, so the text follows directly, unlike after
// kHtmlValueCellStart.
inline const QString kHtmlQueryValueCellStart =
    QStringLiteral("<td width=\"500\" > <font face=\"arial\" size=\"2\" font color=#000000>");
inline const QString kReportNumberLabel = QStringLiteral("1. Report number");
// Begins with the dot because the section number goes in front: "7" gives "7. Panel Data Report".
// kReportNumberLabel has its number built in.
inline const QString kPanelDataSection = QStringLiteral(". Panel Data Report");
inline const QString kPanelDataLine1 = QStringLiteral("This report was generated from a list of farms that matched");
// The middle of one sentence that runs over three lines. This line takes one year and the next
// takes two, the first and the last of the span.
inline const QString kPanelDataLine2 = QStringLiteral("all of the above locations and characteristics in %d and");
inline const QString kPanelDataLine3 = QStringLiteral("had data every year from %d to %d.");
inline const QString kSuggestedCitation = QStringLiteral("Suggested citation:");
inline const QString kCitationSource = QStringLiteral("Marbel (%s). %s");
inline const QString kCitationRetrieved = QStringLiteral("Retrieved from %s (originally created  %s).");
// Settings of the citation (section and keys of the local settings file)
// and what they hold when not set.
inline const QString kCitationSettingsSection = QStringLiteral("Reports");
// Names under which values are stored: after a renaming, a value saved under the old key is no
// longer found.
inline const QString kCitationPublisherKey = QStringLiteral("CitationPublisher");
inline const QString kCitationAddressKey = QStringLiteral("BenchmarkDatabaseAddress");
inline const QString kDefaultCitationPublisher = QStringLiteral("Lindero Farm Business Software.");
inline const QString kDefaultCitationAddress = QStringLiteral("the Marbel benchmark database");

// ---- Marbel page headers and column headings (page texts) ----
inline const QString kHtmlHeaderStart =
    QStringLiteral("<p align = center> <font face=\"arial\" size=\"3\" font color=#008463>");
inline const QString kHtmlTitleStart = QStringLiteral("<b>");
// Ends bold and the line, so several titles can stand below each other in the paragraph that
// kHtmlHeaderStart opens.
inline const QString kHtmlTitleEnd = QStringLiteral("</b> <Br>");
// "Crops" becomes "Crops (continued)", the same result as appending the untranslated
// kSpaceContinued.
inline const QString kContinuedTitle = QStringLiteral("%s (continued)");
inline const QString kFarmsSortedBy = QStringLiteral("(Farms Sorted By %s)");
inline const QString kHtmlLabelHeadingStart =
    QStringLiteral("<tr> <td valign=top width=\"300\"> <font face=\"arial\" size=\"2\" font color=#000000> <b>");
inline const QString kHtmlHeadingEnd = QStringLiteral("</b> </td>");
// Leaves bold open; kHtmlHeadingEnd closes it together with the cell.
inline const QString kHtmlColumnHeadingStart =
    QStringLiteral("<td align=right width=\"85\" > <font face=\"arial\" size=\"2\" font color=#008463><b>");
// Both arguments are texts, the column span too: "2" and kHtmlBlack give "colspan = 2" and "color
// = #000000". Bold is not opened here; kHtmlBold does that.
inline const QString kHtmlPairedHeadingStart =
    QStringLiteral("<td align=center colspan = %s height = \"20\"> <font face=\"arial\" size=\"2\" font color = %s>");
inline const QString kHtmlBold = QStringLiteral("<b>");
// The spaces belong to the heading: those in front indent it on text pages, and the last one
// separates what follows.
inline const QString kAvgOfHeading = QStringLiteral("    Avg. Of ");
inline const QString kAllFarmsHeading = QStringLiteral("   All Farms");
inline const QString kNumberOfFarms = QStringLiteral("Number of farms");
inline const QString kBeginning = QStringLiteral("Beginning");
inline const QString kEnding = QStringLiteral("Ending");
inline const QString kQuantity = QStringLiteral("Quantity");
inline const QString kValue = QStringLiteral("Value");

// ---- Print progress form (translated) ----
inline const QString kPrintingPage = QStringLiteral("Printing page %d...");
