// The lasting facts of one generated farm: where it is, who runs it and for
// which benchmark group, what it grows and keeps, how it is financed, and
// which of its years are analysed, released or projected. A profile is drawn
// once per farm file from the seeded random source; the yearly figures are
// worked out from it by FarmYearBuilder.
#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "testing/farm_reference_codes.h"

class FarmMarket;
class SeededRandom;

enum class FarmKind { Crop, Dairy, Hog, Beef, OtherLivestock, Mixed, Specialty };

struct CropPlan
{
    int code = 0;
    double share = 0;           // of the farm's crop acres
    bool splitByTenure = false; // owned and cash-rented acres as two enterprises
    bool organic = false;
    int tillage = -1;
    int rowWidth = -1;
    int manure = -1;
    int gmo = -1;
    int organicTransition = -1;
    int practice = 8; // CropType bits
    QString specialSorts;
};

struct LivestockPlan
{
    int code = 0;
    double units = 0;
    int genderType = -1;
    int contractCode = -1;
    bool shared = false;
    QString specialSorts;
};

struct MarketChannelPlan
{
    int code = 0;
    double share = 0; // of the specialty crops' sales
    QString description;
};

struct ValueAddedPlan
{
    int code = 0;
    int cropCode = 0;
    int livestockCode = 0;
    bool investment = false; // shares in a plant, paid as dividends
    double size = 0;         // investment in dollars, or yearly revenue at base prices
    QString description;
    QString unit;
};

struct FarmProfile
{
    FarmKind kind = FarmKind::Crop;
    CountyCode county;
    BenchmarkGroup group;
    int fbmFarmId = 0;
    QString fileId; // CustomerInfo.Customer_Guid and every farm-year's FileId
    QString customerId;
    QString firstName;
    QString lastName;
    QString businessName;
    QString analyst;
    QString laterAnalyst; // takes over from analystChangeYear on (when not empty)
    int analystChangeYear = 0;
    int businessType = 1;
    QList<int> yearsBorn; // per operator
    QList<int> yearsStarted;
    double cropAcres = 0;
    double pastureAcres = 0;
    double ownedShare = 0.5;
    double skill = 1;            // yields against the county's normal
    double familyLiving = 50000; // at base prices
    double nonfarmIncome = 0;
    double debtToAssets = 0.3; // at the first balance sheet
    int valuationMethod = 3;   // of the balance sheets: 1 market values, 2 cost values, 3 both
    QString farmSorts;
    QList<CropPlan> crops;
    QList<LivestockPlan> livestock;
    QList<MarketChannelPlan> channels;
    QList<ValueAddedPlan> valueAdded;
    int coverCropsFrom = 0;      // first year with a cover-crop combination; 0 for never
    bool coverCropAlone = false; // also a cover crop that is combined with nothing
    bool combinedLivestock = false;
    bool combinedHerdRow = false; // the dairy's combined herd also as a row of its own kind
    // Years of the file.
    int firstYear = 0;
    int lastYear = 0;
    bool balanceSheetOnlyFirst = false; // the year before the first analysis has only a balance sheet
    bool lastYearReleased = true;
    int projectionType = 0; // 3 or 5: a projection for the year after the last; 0 none
    QSet<int> yearsWithoutAnalyst;
};

// Draws the profile of a farm with the given farm number and years; the file
// GUID is drawn too. A showcase number 1 to 4 makes a farm that surely has
// the rarer features, so that every set of five or more files holds them:
// 1 a dairy with replacement heifers, its combined enterprises of code 2420
// and an unreleased last year; 2 a specialty farm with two market channels
// of one code and a value-added venture with its own costs; 3 a crop farm with cover-crop combinations, a cover crop on
// its own and a projection of type 3; 4 a hog farm whose farrowing and
// finishing enterprises are combined, with finishing barns under contract,
// a balance-sheet-only first year and a projection of type 5. Showcase 1
// and 2 have analysts whose names need quoting in SQL.
FarmProfile makeFarmProfile(SeededRandom& random, const FarmReferenceCodes& codes, int fbmFarmId, int firstYear,
                            int lastYear, int showcase = 0);
