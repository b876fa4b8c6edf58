// The texts the grid reports (rank matrices) show or print: end-of-run and
// collection messages of the calculations, the grid descriptions, the rank
// matrix's words, the preview page's menu, details and status-bar texts, and
// the captions of the section and controller, and the option pages' texts
// that change at run time (their fixed captions are in the pages' .ui
// files).  Code and tests share them from here.
#pragma once

#include <QString>

namespace GridTexts {
// ---- calculations
inline const QString NotEnoughData = QStringLiteral("There was not enough data for the options you selected.");
// The texts are inline constants, so all including files share one object for each, and other code
// may bind a reference to it instead of copying.
inline const QString CalcError = QStringLiteral("An error occured trying to calculate your results.");
// The collection messages differ by the step that failed. This one and ErrWholeFarm are separated
// by the word "grid" alone, so take care which of the two a step reports.
inline const QString ErrWholeFarmGrid = QStringLiteral("Error collecting the whole farm grid data.");
inline const QString ErrIncomeGrid = QStringLiteral("Error collecting the income grid data.");
inline const QString ErrExpense = QStringLiteral("Error collecting the expense data.");
inline const QString ErrCrop = QStringLiteral("Error collecting the crop data.");
inline const QString ErrLivestock = QStringLiteral("Error collecting the livestock data.");
inline const QString ErrDirectExpense = QStringLiteral("Error collecting the direct expense data.");
inline const QString ErrOverheadExpense = QStringLiteral("Error collecting the overhead expense data.");
inline const QString ErrFeedQuantity = QStringLiteral("Error collecting the feed fed quantity data.");
inline const QString ErrOtherInfo = QStringLiteral("Error collecting the other information.");
inline const QString ErrWholeFarm = QStringLiteral("Error collecting the whole farm data.");
inline const QString ErrIncome = QStringLiteral("Error collecting the income data.");
// Three feed messages stand side by side: quantities, livestock feed fed and feed in general.
// Keeping them distinct lets the user's wording point to the failing step.
inline const QString ErrFeedFed = QStringLiteral("Error collecting the livestock feed fed data.");
inline const QString ErrFeed = QStringLiteral("Error collecting the feed data.");

// ---- descriptions
inline const QString HeadWholeFarm = QStringLiteral("Whole Farm");
// Begins with the same words as HeadWholeFarm, so the two headings can be told apart only by
// comparing the whole text.
inline const QString HeadCropPrices = QStringLiteral("Whole Farm Crop Prices");
inline const QString HeadFeedFed = QStringLiteral("Feed Fed Prices");
// The leading space lets this be added straight after a name; TotalDollars works the same way,
// while LivestockPrefix carries its space at the end because it goes in front.
inline const QString PerHundredRevenue = QStringLiteral(" per $100 gross revenue");
inline const QString TotalDollars = QStringLiteral(" total $");
inline const QString LivestockPrefix = QStringLiteral("Livestock ");
inline const QString Filtered = QStringLiteral("Filtered");
inline const QString AllTenures = QStringLiteral("All Tenures");
// This text, SortedBy and Unsorted match the three values of GridSortChoice. SortedBy ends in a
// colon and a space, ready for the name of the measure.
inline const QString AllColumnsSorted = QStringLiteral("All Columns Sorted");
inline const QString SortedBy = QStringLiteral("Sorted by: ");
inline const QString Unsorted = QStringLiteral("Unsorted");
inline const QString PracticeNormal = QStringLiteral("Normal");
inline const QString PracticeEst = QStringLiteral("Est");
inline const QString PracticeDC = QStringLiteral("DC");
inline const QString PracticeIrr = QStringLiteral("Irr");
// The three organic transition words go with bOrganicNoAnswer, bOrganicYes and bOrganicNo; a new
// option set has the first and the last switched on.
inline const QString OrgNoAnswer = QStringLiteral("No Org Ans");
inline const QString OrgTranYes = QStringLiteral("Org Tran Yes");
inline const QString OrgTranNo = QStringLiteral("Org Tran No");
inline const QString AllShared = QStringLiteral("All Shared");
inline const QString Shared = QStringLiteral("Shared");
inline const QString SpecialSorts = QStringLiteral("Special Sorts");

// ---- report master and rank matrix
inline const QString GroupListing = QStringLiteral("Group Listing");
inline const QString Median = QStringLiteral("Median");
inline const QString Average = QStringLiteral("Average");
inline const QString Undefined = QStringLiteral("Und");
inline const QString FarmId = QStringLiteral("Farm ID");
inline const QString Value = QStringLiteral("Value");
// Ends in a space so that the name of the source can follow directly.
inline const QString DataSourcePrefix = QStringLiteral("Data Source: ");
inline const QString PlanDescription = QStringLiteral("Velmor");
// The heading to repeat takes the place of %1 through QString::arg, so the marker must survive any
// change of wording.
inline const QString Continued = QStringLiteral("%1 (continued)");

// ---- grid preview page
inline const QString NotAvailable = QStringLiteral("n/a");
inline const QString SplitText = QStringLiteral("-Split-");
inline const QString ShowFarmInfo = QStringLiteral("Show Farm Info");
// Many menu texts come in pairs for farm and client or for doing and undoing. A change to one
// wording normally needs the same change in its partner.
inline const QString ShowClientInfo = QStringLiteral("Show Client Info");
inline const QString HighlightFarm = QStringLiteral("Highlight Farm");
inline const QString HighlightClient = QStringLiteral("Highlight Client");
inline const QString HighlightEnterprise = QStringLiteral("Highlight Enterprise");
inline const QString SortAscending = QStringLiteral("Sort Ascending");
inline const QString SortDescending = QStringLiteral("Sort Descending");
inline const QString DeleteEnterprise = QStringLiteral("Delete Enterprise");
inline const QString UndeleteEnterprise = QStringLiteral("Undelete Enterprise");
inline const QString DeleteClient = QStringLiteral("Delete Client");
inline const QString UndeleteClient = QStringLiteral("Undelete Client");
// The two spaces after the colon are part of the text and set the figure apart; Avg and StdDev
// have them too.
inline const QString Count = QStringLiteral("Count:  ");
inline const QString Avg = QStringLiteral("Avg:  ");
inline const QString StdDev = QStringLiteral("StdDev:  ");
// Differs from BarFarm only in the spacing after the colon, one space here and two there, so the
// two cannot stand in for each other in a comparison.
inline const QString StatusFarm = QStringLiteral("Farm: ");
inline const QString StatusClient = QStringLiteral("Client: ");
inline const QString BarFarm = QStringLiteral("Farm:  ");
inline const QString BarClient = QStringLiteral("Client:  ");
inline const QString BarAnalyst = QStringLiteral(" - Analyst: ");
// The detail labels end in a space and are completed by the value that follows.
inline const QString DetailFarmerId = QStringLiteral("Farmer ID: ");
inline const QString DetailName = QStringLiteral("Name: ");
inline const QString DetailAddress = QStringLiteral("Address: ");
inline const QString DetailAnalyst = QStringLiteral("Analyst: ");
inline const QString DetailEnterprise = QStringLiteral("Field/Enterprise: ");
inline const QString DeleteQuestion = QStringLiteral("Delete Enterprise from reports?");
// Has no colon, unlike SortedBy among the descriptions, so the two give different results: "Sorted
// by Yield" here, "Sorted by: Yield" there.
inline const QString SortedByCaption = QStringLiteral("Sorted by ");
inline const QString FieldPrefix = QStringLiteral("Field ");
inline const QString EnterprisePrefix = QStringLiteral("Enterprise ");

// ---- controller, tool bar and option pages
inline const QString ControllerCaption = QStringLiteral("Group Listing:");
inline const QString GuideCategory = QStringLiteral("Report Options");
inline const QString DisplayDetails = QStringLiteral("Display Details");
inline const QString DataElements = QStringLiteral("Data Elements");
// The same two words in both orders: this one is the tool bar button's text, PreviewGrid its tool
// tip.
inline const QString GridPreview = QStringLiteral("Grid Preview");
inline const QString PreviewGrid = QStringLiteral("Preview Grid");
inline const QString OneClient = QStringLiteral("One individual client");
// The percentage that goes with this choice is kept between 1 and 49 by StoreGridDisplayChoice.
inline const QString TopBottomClients = QStringLiteral("Only show top and bottom percent of clients");
// The leading space is for a number put in front, as in "3 Items Selected".
inline const QString ItemsSelected = QStringLiteral(" Items Selected");
// A grid without a measure cannot be calculated: said on the data page
// instead of the calculation's general error.
inline const QString SelectAtLeastOneItem = QStringLiteral("Select at least one item.");

// ---- section
inline const QString SectionTitle = QStringLiteral("Reports|Group Listing");
// GridOpenRefusal gives this for the farm grid when the database has neither analyses nor cash
// flows.
inline const QString NeedAgData = QStringLiteral("You need clients with Agricultural data to run this type of report.");
// Given for the other six kinds when there is no analysis, even if cash flows are present.
inline const QString NeedEnterpriseData =
    QStringLiteral("You need clients with Ag Enterprise Analysis data to run this type of report.");
// The refusal for report type 0, which stands for an option set name that no table knows; it
// therefore names no missing data.
inline const QString UnableToRun = QStringLiteral("Unable to run this report.");
} // namespace GridTexts
