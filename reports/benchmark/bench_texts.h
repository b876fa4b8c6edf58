// The texts of the benchmark reports: messages (shown through the
// translator), report labels, option lines and the thermometer chart's
// captions (printed as they stand).
#pragma once

#include <QString>
#include <QStringList>

// ---- messages (translated) ----
inline const QString kBenchNotEnoughData = QStringLiteral("There was not enough data for the options you selected.");
// Declared inline, each constant of this header is one object shared by the source files that
// include it; a plain const at namespace scope would give each of them a copy of its own.
inline const QString kBenchBalanceSheetNotBuilt =
    QStringLiteral("Fix the procedure BSCalculations in VmBenchRepCalculations");
// A query of the run that the database refused (our own text: the old run
// reported such failures as missing data).
inline const QString kBenchQueryFailed = QStringLiteral("The benchmark data could not be read:\n%1");

// ---- option descriptions beside the title ----
inline const QString kBenchFiltered = QStringLiteral("; Filtered");
// These words carry no separator, unlike kBenchFiltered, which brings its "; " along: code that
// joins one of them to other text has to supply it.
inline const QString kBenchAllTenures = QStringLiteral("All Tenures");
inline const QString kBenchAllShared = QStringLiteral("All Shared");
inline const QString kBenchShared = QStringLiteral("Shared");
// The gender list's row of enterprises whose gender was not given.
inline const QString kBenchNoAnswer = QStringLiteral("No Answer");
inline const QString kBenchSpecialSorts = QStringLiteral("Special Sorts");
// The closing space lets a code follow directly: joined with 12, the text becomes "Div Code 12".
inline const QString kBenchDivCode = QStringLiteral("Div Code ");
// Rows the calculations could not read (our own warning).
inline const QString kBenchRowsSkipped = QStringLiteral("%1 rows with unreadable values were left out.");

// ---- report names ----
inline const QString kBenchReportType = QStringLiteral("Benchmark Report");
inline const QString kBenchRepairs = QStringLiteral("Repairs");
inline const QString kBenchYieldPerAcre = QStringLiteral("Yield per acre");
inline const QString kBenchLoadDirectExpenses = QStringLiteral("LoadDirectExpenseVars");
inline const QString kBenchLoadOverheadExpenses = QStringLiteral("LoadOverheadExpenseVars");

// ---- thermometer chart (printed as they stand) ----
inline const QString kThermoGroup = QStringLiteral("Group");
inline const QString kThermoAverage = QStringLiteral("Average");
inline const QString kThermoMedian = QStringLiteral("Median");
inline const QString kThermoCount = QStringLiteral("Count");
inline const QString kThermoMy = QStringLiteral("My");
inline const QString kThermoFarm = QStringLiteral("Farm");
inline const QString kThermoClient = QStringLiteral("Client");
inline const QString kThermoVelmor = QStringLiteral("Velmor");
// Like the three labels after it, this one ends in a colon and a space, so the value can be joined
// on as it is: with 0042 the line reads "Farm ID: 0042".
inline const QString kThermoFarmId = QStringLiteral("Farm ID: ");
inline const QString kThermoPreparedBy = QStringLiteral("Prepared by: ");
// The hyphen in front is part of the text and sets the label off from what is printed before it.
inline const QString kThermoWebClient = QStringLiteral("-Client: ");
// The three spaces in front keep the label apart from the text before it, so they must survive
// until the two are joined.
inline const QString kThermoDeskFarm = QStringLiteral("   Farm: ");
inline const QString kThermoNotAvailable = QStringLiteral("n/a");
// The rights holder named in the ownership notice.
inline const QString kThermoRightsHolder = QStringLiteral("ORSEL Software");
inline const QString kThermoRightsHolderFull = QStringLiteral("ORSEL Software Corporation");

// ---- option lines of the chart's selections (printed as they stand) ----
inline const QString kBenchReportSelections = QStringLiteral("Report Selections:");
// The number of farms replaces %1 through arg(): 12 gives "Benchmark Report, 12 Farms". Without
// that call the marker itself would be printed.
inline const QString kBenchFarmsCaption = QStringLiteral("Benchmark Report, %1 Farms");
inline const QString kBenchEnterprisesCaption = QStringLiteral("Benchmark Report, %1 Enterprises");
// The five leading spaces are the indent of a line below a heading such as kBenchReportSelections;
// calling trimmed() or simplified() on the line would lose it.
inline const QString kBenchIncludingSorts = QStringLiteral("     Including special sort items:");
inline const QString kBenchExcludingSorts = QStringLiteral("     Excluding special sort items:");
// The three measure lines are alike up to the two spaces after the colon, so the measures stand in
// the same column whichever line is chosen.
inline const QString kBenchProfitMeasureOverhead = QStringLiteral("     Profitibility Measure:  Return to Overhead");
inline const QString kBenchProfitMeasureNet = QStringLiteral("     Profitibility Measure:  Net return");
inline const QString kBenchProfitMeasureCost = QStringLiteral("     Profitibility Measure:  Cost of Production");

// ---- the "Benchmark Reports" section and the option window ----
inline const QString kBenchSectionTitle = QStringLiteral("Reports|Benchmark Reports");
inline const QString kBenchSectionDescription = QStringLiteral("Reports");
inline const QString kBenchTypeBalanceSheet = QStringLiteral("Ag Balance Sheet");
inline const QString kBenchTypeAgriculture = QStringLiteral("Agriculture");
inline const QString kBenchTypeCrop = QStringLiteral("Crop enterprise");
inline const QString kBenchTypeLivestock = QStringLiteral("Livestock enterprise");
inline const QString kBenchTypeCommercial = QStringLiteral("Commercial");
inline const QString kBenchMultipleReports = QStringLiteral("Multiple Reports");
// Differs from kBenchMultipleReports only in its small r. QString compares with regard to case, so
// neither constant matches the other.
inline const QString kBenchTypeMultiple = QStringLiteral("Multiple reports");
inline const QString kBenchUnableToRun = QStringLiteral("Unable to run this report.");
// This text and the two after it differ only in the kind of data they name, so the one shown has
// to be picked by the type of the report that was refused.
inline const QString kBenchNeedAgData =
    QStringLiteral("You need clients with Agricultural data to run this type of report.");
inline const QString kBenchNeedEnterpriseData =
    QStringLiteral("You need clients with Ag Enterprise Analysis data to run this type of report.");
inline const QString kBenchNeedCommercialData =
    QStringLiteral("You need clients with Commercial data to run this type of report.");
inline const QString kBenchControllerCaption = QStringLiteral("Benchmark Report:");
inline const QString kBenchClientCriteria = QStringLiteral("Client Criteria");
inline const QString kBenchDisplayDetails = QStringLiteral("Display Details");
// The three set descriptions differ only in the letters FM, CP and LV; anything that tells the
// sets apart by description depends on those letters staying distinct.
inline const QString kBenchFarmSetDescription = QStringLiteral("LAST - FM RANK THERMO");
inline const QString kBenchCropSetDescription = QStringLiteral("LAST - CP RANK THERMO");
inline const QString kBenchLivestockSetDescription = QStringLiteral("LAST - LV RANK THERMO");
// The display page is built with this title and kBenchOneFarm; its BeforeShow puts the client
// wording in their place where that applies.
inline const QString kBenchHighlightFarm = QStringLiteral("Highlight Farm");
inline const QString kBenchOneFarm = QStringLiteral("One individual farm");
// Used together with kBenchOneClient, and only when the program was started from Ldplus and is not
// the Velmor edition; otherwise the farm wording stays.
inline const QString kBenchHighlightClient = QStringLiteral("Highlight Client");
inline const QString kBenchOneClient = QStringLiteral("One individual client");
// The box with this text is visible for crop and livestock reports only; the display page hides it
// for the other types.
inline const QString kBenchShowAllExpenses = QStringLiteral("Show all expense items");
// Belongs to a box that stays hidden, so the text is needed to build the control but the user does
// not meet it on the page.
inline const QString kBenchDropZeroItems = QStringLiteral("Do not show items that are all zeros");
// Like kBenchEnterprisePrefix, it ends in a space so that a name or number can be joined on
// directly: with 7 it gives "Field 7".
inline const QString kBenchFieldPrefix = QStringLiteral("Field ");
inline const QString kBenchEnterprisePrefix = QStringLiteral("Enterprise ");
// The farm list could not be read (our own text: the list used to stay
// half filled without a word).
inline const QString kBenchHighlightListFailed = QStringLiteral("The list of farms to highlight could not be read.");

// ---- the multiple-benchmark batch ----
inline const QString kMultiBenchCaption = QStringLiteral("Multiple Benchmark Reports:");
// The title of the batch's results window. It lacks the colon of kMultiBenchCaption, which is the
// caption of the option window.
inline const QString kMultiBenchResultsCaption = QStringLiteral("Multiple Benchmark Reports");
// The name under which the batch window enters its option page in the guide.
inline const QString kMultiBenchPage = QStringLiteral("Multiple Benchmark Options");
// Ends in a space so that the farm can follow directly, and has no indent, which makes it the head
// of the indented lines below.
inline const QString kMultiBenchWorkingOnFarm = QStringLiteral("Working on farm ");
// The five leading spaces place this line, and the other step lines, one level under the line of
// the farm being worked on.
inline const QString kMultiBenchCoverPage = QStringLiteral("     Cover Page");
inline const QString kMultiBenchStandards = QStringLiteral("     Financial Standards Measures");
inline const QString kMultiBenchSummary = QStringLiteral("     Financial Summary");
inline const QString kMultiBenchDetail = QStringLiteral("     Financial Summary - Detail");
inline const QString kMultiBenchWorkingOnCrops = QStringLiteral("     Working on Crop(s)");
// The counterpart of kMultiBenchWorkingOnCrops for a farm without crops; the livestock pair below
// is built the same way.
inline const QString kMultiBenchNoCrops = QStringLiteral("     No Crops Available");
inline const QString kMultiBenchWorkingOnLivestock = QStringLiteral("     Working on Livestock(s)");
inline const QString kMultiBenchNoLivestock = QStringLiteral("     No Livestock Available");
// Twelve spaces instead of five put this line one level deeper, under the step whose results are
// missing.
inline const QString kMultiBenchNoResults = QStringLiteral("            No Results Available");
// Starts with its own "; ", so it is joined straight to the end of another description.
inline const QString kMultiBenchContractGrower = QStringLiteral("; Contract Grower");
// Holds the indent and nothing else. It looks blank but isEmpty() is false for it, so a test for
// an empty line does not catch it.
inline const QString kMultiBenchBlankLine = QStringLiteral("     ");
inline const QString kMultiBenchAllDone = QStringLiteral("All Done");
inline const QString kMultiBenchTenureOwned = QStringLiteral("Owned");
inline const QString kMultiBenchTenureCashRented = QStringLiteral("Cash Rented");
inline const QString kMultiBenchTenureShareRented = QStringLiteral("Share Rented");
inline const QString kMultiBenchTenureRentedOut = QStringLiteral("Rented Out");
// The name of the ZIP file is also written out in kMultiBenchExplanationZip; a change of the name
// has to be made in both texts.
inline const QString kMultiBenchFinishedDownload =
    QStringLiteral("Finished creating reports.\rLook for the file [MBR_Results.zip] in your Downloads folder.");
// How a user of this system gets the files printed: from the file manager,
// through a PDF viewer.
inline const QString kMultiBenchFinished =
    QStringLiteral("Finished creating reports. You can open them from your file\rmanager in a PDF viewer and print "
                   "one or more of them\rfrom there.");
// Our own lines: problems the run used to pass over in silence.
inline const QString kMultiBenchError = QStringLiteral("     Error: %1");
// A box a report would have shown during the run, as a line.
inline const QString kMultiBenchNote = QStringLiteral("     %1");
// The code replaces %1: 7 gives "Livestock code 7 is not among the livestock enterprises of the
// database; left out." The line speaks of that one code, not of the whole run.
inline const QString kMultiBenchLivestockNotPresent =
    QStringLiteral("     Livestock code %1 is not among the livestock enterprises of the database; left out.");
inline const QString kMultiBenchCropNotPresent =
    QStringLiteral("     Crop code %1 is not among the crops of the database; left out.");
// Accounts for a farm that was chosen but has no PDF file after the run.
inline const QString kMultiBenchNoPages = QStringLiteral("     No pages for this farm: no file written.");
inline const QString kMultiBenchStopped = QStringLiteral("Stopped at the user's request.");
// The page fills %1 with its default year, so the example is a year it proposes itself: a default
// of 2020 gives "(for example 2020)".
inline const QString kMultiBenchBadYear = QStringLiteral("Please enter a report year (for example %1).");
inline const QString kMultiBenchNoFarms = QStringLiteral("Please select at least one farm.");
// The page's explanation.
inline const QStringList kMultiBenchExplanation = {
    QStringLiteral("You are about to generate multiple Benchmark reports "),
    QStringLiteral("for the farms selected in the check box to the right."),
    QString(),
    QStringLiteral("These reports will use all of the last items and options "),
    QStringLiteral("selected for the Whole Farm, Crop and Livestock Benchmark "),
    QStringLiteral("reports, except the Analysts, to print the farm reports and"),
    QStringLiteral("one report for each crop and livestock enterprise. "),
    QStringLiteral("The Analaysts selected here will be used for reporting."),
    QString(),
    QStringLiteral("All the results for each farm will be saved in one PDF file. "),
    QStringLiteral("The PDF file will be placed in the directory specified below"),
    QStringLiteral("and will use the Farm ID as part of the filename."),
    QString()};
// One of two possible endings of kMultiBenchExplanation. The page appends one of them and joins
// the lines with newlines, so each entry is one line and the empty entry that closes the main text
// separates the two parts.
inline const QStringList kMultiBenchExplanationZip = {
    QStringLiteral("Once the files are created, they will be combined into"),
    QStringLiteral("a ZIP folder named MBR_Results.zip that will be saved"),
    QStringLiteral("to your local Downloads folder.")};
// The ending for files that stay in the chosen folder. It is the one the page takes as long as no
// browser hosts the program.
inline const QStringList kMultiBenchExplanationFiles = {
    QStringLiteral("Once the files are created, you can open them from your file"),
    QStringLiteral("manager in a PDF viewer and print one or more of them"), QStringLiteral("from there.")};
