// The texts the crop and livestock enterprise pages print, as the pages have
// always printed them (blanks included).
#pragma once

// ---- page titles and notes
inline constexpr char kCropPageTitle[] = "Crop Enterprise Analysis";
inline constexpr char kCoverCropPageTitle[] = "Cover Crop Analysis";
// Starts with its own blank and dash, so it is appended directly: "Corn" becomes "Corn - Cover
// Crop Impact".
inline constexpr char kCoverCropTitleSuffix[] = " - Cover Crop Impact";
inline constexpr char kLvstPageTitle[] = "Livestock Enterprise Analysis";
inline constexpr char kNoDataNote[] = "No data is available for this report.";
inline constexpr char kTooFewFarmsNote[] = "There are not enough farms to create this report.";
// Names combined cover crops as what is lacking, where kTooFewFarmsNote speaks of farms in
// general.
inline constexpr char kTooFewCoverCropFarmsNote[] =
    "There are not enough farms with combined cover crops to create this report.";
// Carries a blank on both sides, so the two parts of a title are joined without adding any.
inline constexpr char kCropTitleOn[] = " on ";
inline constexpr char kUserAddedCrop[] = "User Added";

// ---- expense and feed items
inline constexpr char kExpNameMiscellaneous[] = "Miscellaneous";
// NameExpenseItems gives this name and the next two to overhead items only; a direct item of the
// same code takes the looked-up name. The texts are converted with fromLatin1, so a character
// outside Latin-1 would come out garbled.
inline constexpr char kExpNamePropertyTaxes[] = "RE & pers. property taxes";
inline constexpr char kExpNameInterest[] = "Interest";
inline constexpr char kExpNameDepreciation[] = "Mach & bldg depreciation";
// The lumping code compares item names with its own "Unknown" literal. Both spellings must change
// together, or unnamed items would be merged only when they are small.
inline constexpr char kExpNameUnknown[] = "Unknown";
inline constexpr char kFeedNameOther[] = "Other feed stuffs";
inline constexpr char kFeedUnitPounds[] = "(lb)";
// Differs from kFeedUnitPounds in its period and missing parentheses, so a comparison with one
// text does not match the other.
inline constexpr char kFeedUnitPoundsFromTons[] = "lb.";
// The unit of the livestock quantities: head, or pounds.
inline constexpr char kLvstUnitHead[] = "(hd)";
// Same text as kFeedUnitPounds but a separate constant, so the livestock unit can be reworded
// without touching the feed unit.
inline constexpr char kLvstUnitPounds[] = "(lb)";

// A page's note on rows it left out: page title, count, "crop" or "livestock".
inline constexpr char kUnreadRowsNote[] = "%1: %2 %3 rows could not be read and were left out.";

// ---- livestock names and titles
inline constexpr char kLvstOtherLivestockName[] = "Other Livestock";
inline constexpr char kLvstOtherLivestockShort[] = "Other";
inline constexpr char kLvstTitleDairyAndHeifers[] = "Dairy and Repl Heifers";
inline constexpr char kLvstTitleBeefBackgrounding[] = "All Beef Backgrounding";
inline constexpr char kLvstTitleBeefFinishCalves[] = "All Beef Finish Calves";
inline constexpr char kLvstTitleBeefFinishYearlings[] = "All Beef Finish Yearlings";
inline constexpr char kLvstTitleBeefGrazing[] = "All Beef Grazing";
// This suffix and the next bring their own leading blank, so a name without a trailing blank is
// followed by exactly one.
inline constexpr char kLvstContractorSuffix[] = " (Contractor)";
inline constexpr char kLvstContractGrowerSuffix[] = " (Contract Grower)";
// Blanks at both ends belong to the text, since it stands between two parts.
inline constexpr char kLvstAverageInfix[] = " -- Average ";
// The three endings from here on start with a blank and are written to follow other text, not to
// stand alone.
inline constexpr char kLvstCopPerPigSpace[] = " Per Pig Space";
inline constexpr char kLvstCopPerHeadPerDay[] = " Per Head Per Day";
inline constexpr char kLvstCopPerHeadSold[] = " Per Head Sold/Trans";

// ---- crop page rows
inline constexpr char kCropAcres[] = "Acres";
inline constexpr char kCropYieldPerAcre[] = "Yield per acre ";
inline constexpr char kCropOperatorShare[] = "Operators share of yield %";
// The blank at the end leaves room for a unit: with "bu" appended it reads "Value per bu".
inline constexpr char kCropValuePer[] = "Value per ";
inline constexpr char kCropOtherProductReturn[] = "Other product return per acre";
inline constexpr char kCropTotalProductReturn[] = "Total product return per acre";
inline constexpr char kCropHedging[] = "Hedging gains/losses per acre";
inline constexpr char kCropInsurance[] = "Crop insurance per acre";
inline constexpr char kCropLdp[] = "LDP income per acre";
inline constexpr char kCropOtherIncome[] = "Other crop income per acre";
inline constexpr char kCropGrossReturn[] = "Gross return per acre";
inline constexpr char kSectionDirect[] = "Direct Expenses";
inline constexpr char kCropTotalDirect[] = "Total direct expenses per acre";
inline constexpr char kCropReturnOverDirect[] = "Return over direct exp per acre";
inline constexpr char kSectionOverhead[] = "Overhead Expenses";
inline constexpr char kCropTotalOverhead[] = "Total overhead expenses per acre";
inline constexpr char kCropTotalExpenses[] = "Total dir & ovhd expenses per acre";
inline constexpr char kCropNetReturn[] = "Net return per acre";
inline constexpr char kCropGovtPayments[] = "Government payments";
inline constexpr char kCropNetWithGovt[] = "Net return with govt pmts";
inline constexpr char kCropLaborCharge[] = "Labor & management charge";
inline constexpr char kCropNetOverLabor[] = "Net return over lbr & mgt";
inline constexpr char kSectionCostOfProduction[] = "Cost of Production";
// Ends open for a unit, as the next label does, whereas kLvstCopDirect has "per unit" written into
// it.
inline constexpr char kCropCopDirect[] = "Total direct expense per ";
inline constexpr char kCropCopTotal[] = "Total dir & ovhd exp per ";
inline constexpr char kCropCopLessGovt[] = "Less govt & other income ";
inline constexpr char kCropCopWithLabor[] = "With labor & management";
inline constexpr char kCropNetValuePerUnit[] = "Net value per unit";
// The two blanks at the end are part of the label, so trimming it would change the text and break
// an exact comparison.
inline constexpr char kCropMachineryCost[] = "Machinery cost per acre  ";
inline constexpr char kCropLaborHours[] = "Est. labor hours per acre";
// ExpenseItemPrinted trims a name before testing it, so an indent alone does not count as a name.
inline constexpr char kItemIndent[] = "  ";

// ---- livestock page rows
inline constexpr char kLvstSold[] = " sold";
inline constexpr char kLvstTransferredOut[] = "Transferred out";
inline constexpr char kLvstCullSales[] = "Cull sales";
inline constexpr char kLvstDairyReturn[] = "Dairy repl return";
inline constexpr char kLvstHedging[] = "Hedging gains/losses";
inline constexpr char kLvstInsurance[] = "Insurance income";
// Repeats the wording of kCropGovtPayments as a constant of its own; a new wording for both pages
// has to be entered twice.
inline constexpr char kLvstGovtPayments[] = "Government payments";
inline constexpr char kLvstContractIncome[] = "Contract Income";
inline constexpr char kLvstOtherIncome[] = "Other income";
inline constexpr char kLvstPurchased[] = "Purchased";
inline constexpr char kLvstTransferredIn[] = "Transferred in";
inline constexpr char kLvstInventoryChange[] = "Inventory change";
inline constexpr char kLvstDairyCost[] = "Dairy repl cost";
inline constexpr char kLvstGrossMargin[] = "Gross margin";
// Names no unit, while the crop label kCropTotalDirect says "per acre" in its text.
inline constexpr char kLvstTotalDirect[] = "Total direct expenses";
inline constexpr char kLvstReturnOverDirect[] = "Return over direct expense";
inline constexpr char kLvstTotalOverhead[] = "Total overhead expenses";
inline constexpr char kLvstTotalExpenses[] = "Total dir & ovhd expenses";
inline constexpr char kLvstNetReturn[] = "Net return";
inline constexpr char kLvstLaborCharge[] = "Labor & management charge";
inline constexpr char kLvstNetOverLabor[] = "Net return over lbr & mgt";
inline constexpr char kLvstCopDirect[] = "Total direct expense per unit";
inline constexpr char kLvstCopTotal[] = "Total dir& ovhd expense per unit";
inline constexpr char kLvstCopOtherRevenue[] = "With other revenue adjustments";
inline constexpr char kLvstCopLabor[] = "With labor and management";
inline constexpr char kLvstLaborHours[] = "Est. labor hours per unit";
inline constexpr char kSectionOtherInformation[] = "Other Information";
