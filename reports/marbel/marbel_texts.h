// The user-visible texts of the Marbel report kind and its
// database-information reports (titles, column headings, check titles and
// items, messages) and the HTML fragments their items carry.  Texts keep
// the spelling users know from earlier versions of the program.
#pragma once

#include <QString>

namespace marbel_texts {

// ---- report names
inline const QString kSummaryReport = QStringLiteral("Summary Report");
// Shorter than the names of the two instance reports below; a search for these words also finds
// "Special Sort Instance Report" and "Instance Report By Farm".
inline const QString kInstanceReport = QStringLiteral("Instance Report");
inline const QString kErrorCheckReport = QStringLiteral("Error Check Report");
// The PDF test looks for these words, and for those of the error-check, by-farm and special-sort
// titles, as literals of its own. A changed wording has to be changed there too.
inline const QString kDataSourceReport = QStringLiteral("Data Source Report");
inline const QString kInstanceByFarm = QStringLiteral("Instance Report By Farm");
inline const QString kInstanceByEnterprise = QStringLiteral("Instance Report By Enterprise");
inline const QString kSpecialSortInstanceReport = QStringLiteral("Special Sort Instance Report");
inline const QString kDatabaseInformationFooter = QStringLiteral("Database Information");
inline const QString kSortReportsCaption = QStringLiteral("Sort Reports Before Generating");

// ---- messages
inline const QString kNoDataAvailable = QStringLiteral("No data available.");
inline const QString kDataSourceFailed = QStringLiteral("Error creating the data source report.");
inline const QString kEnterpriseCountFailed = QStringLiteral("Error creating the enterprise count report.");
inline const QString kSpecialSortFailed = QStringLiteral("Error creating the Special Sort Instance report.");
inline const QString kErrorCheckFailed = QStringLiteral("Error creating the Error Check report.");
// The segment test counts the lines holding this text to learn how many checks found nothing, so a
// check should write it once and on one line.
inline const QString kCheckPassed = QStringLiteral("None found, check passed.");
// A check whose query the database refused: never reported as passed.
inline const QString kCheckNotRun = QStringLiteral("Check could not be run: %1");
// %1 takes the reason. The data-source test finds this message by the words "could not be read",
// which set an unreadable database apart from one that has no data.
inline const QString kPartNotRun = QStringLiteral("This part could not be read: %1");

// ---- names
inline const QString kDairyAndReplacementHeifers = QStringLiteral("Dairy and Replacement Heifers");
// A shorter form of the name above; the two are separate texts and do not follow each other's
// changes.
inline const QString kDairyAndReplHfrs = QStringLiteral("Dairy and Repl Hfrs");
inline const QString kBeefCowCalf = QStringLiteral("Beef Cow-Calf");
// Starts with a space and a dash because it is put directly behind a name, as is the next one.
inline const QString kContractorSuffix = QStringLiteral(" - Contractor");
inline const QString kContractGrowerSuffix = QStringLiteral(" - Contract Grower");
inline const QString kNetReturn = QStringLiteral("Net Return");
// The angle brackets belong to the text. Written raw into HTML they would be read as a tag.
inline const QString kNoAnswer = QStringLiteral("<No Answer>");

// ---- HTML fragments of the database-information reports
inline const QString kHeadLeftFirst =
    QStringLiteral("<tr> <td nowrap align=left width=\"85\" > <font face=\"arial\" size=\"2\" font color=#008463> <b>");
// Carries no <tr>, so it continues a heading row that kHeadLeftFirst has opened. The cell and the
// bold type stay open until kHeadEnd.
inline const QString kHeadRight =
    QStringLiteral("<td align=right width=\"85\" > <font face=\"arial\" size=\"2\" font color=#008463> <b>");
inline const QString kHeadLeft =
    QStringLiteral("<td align=left width=\"85\" > <font face=\"arial\" size=\"2\" font color=#008463> <b>");
inline const QString kHeadEnd = QStringLiteral("</b> </td>");
// Opens a data row together with its first cell. The tests recognise data rows by this exact text,
// and it differs from kHeadLeftFirst in the font colour and the missing <b>, so headings are not
// taken for data.
inline const QString kRowLeftFirst =
    QStringLiteral("<tr> <td nowrap align=left width=\"85\" > <font face=\"arial\" size=\"2\" font color=#000000>");
inline const QString kRowRight =
    QStringLiteral("<td nowrap align=right width=\"85\" > <font face=\"arial\" size=\"2\" font color=#000000>");
// Ends a cell inside a row; the last cell takes kCellRowEnd instead, or this one followed by
// kRowEnd. A row closed by both kCellRowEnd and kRowEnd would have two </tr>, which
// ExpectWellFormed rejects.
inline const QString kCellEnd = QStringLiteral("</td>");
inline const QString kCellRowEnd = QStringLiteral("</td></tr>");
inline const QString kRowEnd = QStringLiteral("</tr>");
// Each table opened with this needs one kTableClose, as the segment test compares the counts of
// <table> and </table>.
inline const QString kTableOpen = QStringLiteral("<div align=\"center\"> <center> <table>");
inline const QString kTableClose = QStringLiteral("</table>");
inline const QString kParagraphEnd = QStringLiteral("</p>");
inline const QString kLineBreak = QStringLiteral("<Br>");
// Opens the centred paragraph that holds the title lines; kParagraphEnd closes it.
inline const QString kTitleBlockStart =
    QStringLiteral("<p align = center> <font face=\"arial\" size=\"3\" font color=#008463>");
// Put around one title line: kTitleEnd closes the bold type and adds the line break.
inline const QString kTitleStart = QStringLiteral("<b>");
inline const QString kTitleEnd = QStringLiteral("</b> <Br>");
// Error-check headings (the farm layout's first and value columns are narrower).
inline const QString kCheckHeadFarmId =
    QStringLiteral("<tr> <td nowrap align=left width=\"35\" > <font face=\"arial\" size=\"2\" font color=#008463> <b>");
// Follows kCheckHeadFarmId in a row that is already open. It differs from kHeadLeft in the width
// alone, 35 instead of 85.
inline const QString kCheckHeadValue =
    QStringLiteral("<td align=left width=\"35\" > <font face=\"arial\" size=\"2\" font color=#008463> <b>");

// ---- column headings
inline const QString kYear = QStringLiteral("Year");
inline const QString kFarmId = QStringLiteral("Farm ID");
inline const QString kFarmName = QStringLiteral("Farm Name");
inline const QString kClientName = QStringLiteral("Client Name");
inline const QString kAnalystName = QStringLiteral("Analyst Name");
inline const QString kValue = QStringLiteral("Value");
inline const QString kCropName = QStringLiteral("Crop Name");
inline const QString kCropTenure = QStringLiteral("Crop Tenure");
inline const QString kCropType = QStringLiteral("Crop Type");
inline const QString kAcres = QStringLiteral("Acres");
inline const QString kLivestockName = QStringLiteral("Livestock Name");
// Not the same text as kDescription below, so exchanging the two constants changes what a heading
// shows.
inline const QString kDecription = QStringLiteral("Decription");
inline const QString kDescription = QStringLiteral("Description");
inline const QString kItemToCheck = QStringLiteral("Item to check");
inline const QString kSpecialSorts = QStringLiteral("Special Sort(s)");

} // namespace marbel_texts

namespace marbel_texts {

// ---- option window and section (translated where shown)
inline const QString kHostCaption = QStringLiteral("Summary Reports:");
// The bar is part of the title, which TfrmMTDetailMarbelReports::Title returns as it stands.
inline const QString kSectionTitle = QStringLiteral("Reports|Summary Reports");
inline const QString kSectionDescription = QStringLiteral("Reports");
// This caption and the next two are bound by reference in the section's row table and translated
// when the list is filled. The rows are told apart by their unique ids, so a new wording does not
// affect which report opens.
inline const QString kWholeFarmRow = QStringLiteral("Whole farm");
inline const QString kCropEnterpriseRow = QStringLiteral("Crop enterprise");
inline const QString kLivestockEnterpriseRow = QStringLiteral("Livestock enterprise");
// Shown for the whole-farm set, which needs analyses but no crop or livestock list.
inline const QString kNeedAgData =
    QStringLiteral("You need clients with Agricultural data to run this type of report.");
// Shown for both enterprise sets and for either cause: a database without analyses, or one whose
// crop or livestock list is empty.
inline const QString kNeedEnterpriseData =
    QStringLiteral("You need clients with Ag Enterprise Analysis data to run this type of report.");

// ---- guide pages
inline const QString kPageReportSelection = QStringLiteral("Report Selection");
// Has the same words as kDataSourceReport but is a constant of its own, so a new page caption
// leaves the report title alone. The error-check and special-sort pages are paired with their
// titles in the same way.
inline const QString kPageDataSource = QStringLiteral("Data Source Report");
inline const QString kPageErrorCheck = QStringLiteral("Error Check Report");
inline const QString kPageEnterpriseInstances = QStringLiteral("Enterprise Instance Report");
inline const QString kPageSpecialSortInstances = QStringLiteral("Special Sort Instance Report");

} // namespace marbel_texts
