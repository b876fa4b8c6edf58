// The user-visible texts of the Marbel report kind and its
// database-information reports (titles, column headings, check titles and
// items, messages) and the HTML fragments their items carry.  Texts keep
// the spelling users know from earlier versions of the program.
#pragma once

#include <QString>

namespace marbel_texts {

// ---- report names
inline const QString kSummaryReport = QStringLiteral("Summary Report");
inline const QString kInstanceReport = QStringLiteral("Instance Report");
inline const QString kErrorCheckReport = QStringLiteral("Error Check Report");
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
inline const QString kCheckPassed = QStringLiteral("None found, check passed.");
// A check whose query the database refused: never reported as passed.
inline const QString kCheckNotRun = QStringLiteral("Check could not be run: %1");
inline const QString kPartNotRun = QStringLiteral("This part could not be read: %1");

// ---- names
inline const QString kDairyAndReplacementHeifers = QStringLiteral("Dairy and Replacement Heifers");
inline const QString kDairyAndReplHfrs = QStringLiteral("Dairy and Repl Hfrs");
inline const QString kBeefCowCalf = QStringLiteral("Beef Cow-Calf");
inline const QString kContractorSuffix = QStringLiteral(" - Contractor");
inline const QString kContractGrowerSuffix = QStringLiteral(" - Contract Grower");
inline const QString kNetReturn = QStringLiteral("Net Return");
inline const QString kNoAnswer = QStringLiteral("<No Answer>");

// ---- HTML fragments of the database-information reports
inline const QString kHeadLeftFirst =
    QStringLiteral("<tr> <td nowrap align=left width=\"85\" > <font face=\"arial\" size=\"2\" font color=#008463> <b>");
inline const QString kHeadRight =
    QStringLiteral("<td align=right width=\"85\" > <font face=\"arial\" size=\"2\" font color=#008463> <b>");
inline const QString kHeadLeft =
    QStringLiteral("<td align=left width=\"85\" > <font face=\"arial\" size=\"2\" font color=#008463> <b>");
inline const QString kHeadEnd = QStringLiteral("</b> </td>");
inline const QString kRowLeftFirst =
    QStringLiteral("<tr> <td nowrap align=left width=\"85\" > <font face=\"arial\" size=\"2\" font color=#000000>");
inline const QString kRowRight =
    QStringLiteral("<td nowrap align=right width=\"85\" > <font face=\"arial\" size=\"2\" font color=#000000>");
inline const QString kCellEnd = QStringLiteral("</td>");
inline const QString kCellRowEnd = QStringLiteral("</td></tr>");
inline const QString kRowEnd = QStringLiteral("</tr>");
inline const QString kTableOpen = QStringLiteral("<div align=\"center\"> <center> <table>");
inline const QString kTableClose = QStringLiteral("</table>");
inline const QString kParagraphEnd = QStringLiteral("</p>");
inline const QString kLineBreak = QStringLiteral("<Br>");
inline const QString kTitleBlockStart =
    QStringLiteral("<p align = center> <font face=\"arial\" size=\"3\" font color=#008463>");
inline const QString kTitleStart = QStringLiteral("<b>");
inline const QString kTitleEnd = QStringLiteral("</b> <Br>");
// Error-check headings (the farm layout's first and value columns are narrower).
inline const QString kCheckHeadFarmId =
    QStringLiteral("<tr> <td nowrap align=left width=\"35\" > <font face=\"arial\" size=\"2\" font color=#008463> <b>");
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
inline const QString kDecription = QStringLiteral("Decription");
inline const QString kDescription = QStringLiteral("Description");
inline const QString kItemToCheck = QStringLiteral("Item to check");
inline const QString kSpecialSorts = QStringLiteral("Special Sort(s)");

} // namespace marbel_texts

namespace marbel_texts {

// ---- option window and section (translated where shown)
inline const QString kHostCaption = QStringLiteral("Summary Reports:");
inline const QString kSectionTitle = QStringLiteral("Reports|Summary Reports");
inline const QString kSectionDescription = QStringLiteral("Reports");
inline const QString kWholeFarmRow = QStringLiteral("Whole farm");
inline const QString kCropEnterpriseRow = QStringLiteral("Crop enterprise");
inline const QString kLivestockEnterpriseRow = QStringLiteral("Livestock enterprise");
inline const QString kNeedAgData =
    QStringLiteral("You need clients with Agricultural data to run this type of report.");
inline const QString kNeedEnterpriseData =
    QStringLiteral("You need clients with Ag Enterprise Analysis data to run this type of report.");

// ---- guide pages
inline const QString kPageReportSelection = QStringLiteral("Report Selection");
inline const QString kPageDataSource = QStringLiteral("Data Source Report");
inline const QString kPageErrorCheck = QStringLiteral("Error Check Report");
inline const QString kPageEnterpriseInstances = QStringLiteral("Enterprise Instance Report");
inline const QString kPageSpecialSortInstances = QStringLiteral("Special Sort Instance Report");

// ---- report selection page
inline const QString kSelectAll = QStringLiteral("Select All");
inline const QString kClearAll = QStringLiteral("Clear All");
inline const QString kCustomizeOrder = QStringLiteral("Customize report order ");
inline const QString kCustomizeOrderHint = QStringLiteral("Reorder reports before generating");
inline const QString kShowAllExpenses = QStringLiteral("Show all expense items");

// ---- error-check page
inline const QString kErrorCheckTitle = QStringLiteral("Select Items to Error Check");
inline const QString kFarmItems = QStringLiteral("Farm Items");
inline const QString kCropItems = QStringLiteral("Crop Specific Items");
inline const QString kLivestockItems = QStringLiteral("Livestock Specific Items");
inline const QString kMinimumFarmId = QStringLiteral("Minimum Farm ID");
inline const QString kMaximumFarmId = QStringLiteral("Maximum Farm ID");
inline const QString kShowFarmName = QStringLiteral("Show Farm Name");
// The check boxes in screen order: the farm group (3), the crop group (8),
// the livestock group (6), then the hidden $1-value box.
inline const QString kErrorCheckCaptions[18] = {
    QStringLiteral("General common errors"),
    QStringLiteral("Deferred liabilites"),
    QStringLiteral("Labor hours and labor management allocated to crops and livestock"),
    QStringLiteral("No yield or value reported"),
    QStringLiteral("Government payments reported on select nonprogram crops"),
    QStringLiteral("Missing rent expense on cash rented acres"),
    QStringLiteral("Missing real estate taxes on owned acres"),
    QStringLiteral("Machinery cost/acre out of range on specific crops"),
    QStringLiteral("Expenses that should/should not be on specific crops (i.e Irrig, Org Cert, etc.)"),
    QStringLiteral("Any reported negative expenses"),
    QStringLiteral("Cover Crop data entry errors"),
    QStringLiteral("Common errors (No Organic Cert, Contract Prod Exp, etc)"),
    QStringLiteral("Dairy Heifer - Purchase or Sale weights"),
    QStringLiteral("Dairy - Specific Items (Marketing, SCC, etc.)"),
    QStringLiteral("Beef Cow-Calf - Sale weights"),
    QStringLiteral("Missing feed quantities"),
    QStringLiteral("Any reported negative expenses"),
    QStringLiteral("$1 Value per unit on CRP, Rented Out, Prevented Plant crops"),
};
inline const QString kErrorCheckHints[18] = {
    QStringLiteral("Look for common errors in the whole farm data"),
    QStringLiteral("Look for farms that did not report deferred liabilities"),
    QStringLiteral("Look for missing labor hours and labor management charge in crops and livestock enterprises."),
    QStringLiteral("Look for crop enterprises that did not report a yield or value per unit."),
    QStringLiteral("Look for Government Payments on select nonprogram crops"),
    QStringLiteral("Look for missing or extra rent"),
    QStringLiteral("Look for missing or extra real estate taxes"),
    QStringLiteral("Check crops for unacceptable Machinery Cost/Acre"),
    QStringLiteral("Look for missing irrigation expenses"),
    QStringLiteral("Look for negative crop expenses"),
    QStringLiteral("Check common issues with the Cover Crop selection"),
    QStringLiteral("Look for missing Organic Certification exp, Errant Contract Production exp, etc."),
    QStringLiteral("Look for Dairy Replacement Heifers enterprises with purchase or sale weights, most do not include "
                   "them."),
    QStringLiteral("Look for Dairy enterprises that are missing expenses and other specific items."),
    QStringLiteral("Look for Beef Cow-Calf enterprises that should have a Backgrounding special sort flag."),
    QStringLiteral("Look for missing feed quantities"),
    QStringLiteral("Look for negative livestock expenses"),
    QStringLiteral("These crops must have a value per unit of $1"),
};

// ---- enterprise-instance page
inline const QString kReportYear = QStringLiteral("Report Year");
inline const QString kCountCrops = QStringLiteral("Count the crops");
inline const QString kCountLivestock = QStringLiteral("Count the livestock");
inline const QString kCountMarketChannels = QStringLiteral("Count the market channel enterprises");
inline const QString kCountValueAdded = QStringLiteral("Count the value added enterprises");
inline const QString kCountNumberOf = QStringLiteral("Count Number Of...");
inline const QString kCountFarms = QStringLiteral("Farms");
inline const QString kCountFields = QStringLiteral("Fields / enterprises");
inline const QString kCropInformation = QStringLiteral("Crop Information To Count");
inline const QString kAllCrops = QStringLiteral("Count instances of all crops");
inline const QString kOneCrop = QStringLiteral("Count instances of one crop only");
inline const QString kCrossTabTitle = QStringLiteral("For each tenure type, count the following:");
inline const QString kCrossTabChoices[10] = {
    QStringLiteral("Nothing"),
    QStringLiteral("Farming Practice"),
    QStringLiteral("Tillage Types"),
    QStringLiteral("Row Width"),
    QStringLiteral("GMO Technology"),
    QStringLiteral("Organic Transition"),
    QStringLiteral("Manure"),
    QStringLiteral("Cover Crop"),
    QStringLiteral("Grown After Cover Crop"),
    QStringLiteral("Cover Crop Enterprises"),
};

// ---- special-sort-instance page
inline const QString kWholeFarmPart = QStringLiteral("Whole Farm ");
inline const QString kCropPart = QStringLiteral("Crop Enterprise");
inline const QString kLivestockPart = QStringLiteral("Livestock Enterprise");

// ---- data-source page
inline const QString kDataSourcePageCaption = QStringLiteral("Report Data Source Instances");
inline const QString kDataSourcePageLines[5] = {
    QStringLiteral("This report will display the source of the data that is in the current "),
    QStringLiteral("Quorvane database. Data in the database can come from "),
    QStringLiteral("Lindero\u2019s financial analysis, projections and commercial C & I components. "),
    QString(),
    QStringLiteral("Select the Preview or Print icons on the toolbar to generate the report."),
};

} // namespace marbel_texts
