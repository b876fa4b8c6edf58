// The enterprises of one generated farm-year as figures (crops, livestock,
// market channels, value-added ventures) and their rows in the farm file's
// enterprise tables. Figures are kept apart from rows so that a combined
// enterprise (a cover crop with the crop grown after it, a dairy with its
// replacement heifers) can be summed from its members before its rows are
// made, and so that the whole-farm tables are totals of the same figures.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <cmath>

#include "testing/farm_row.h"

class FarmReferenceCodes;

struct FeedUse
{
    double quantity = 0;
    double value = 0;
};

struct CropEnterprise
{
    int code = 0;
    int duplicateCount = 0;
    int tenure = 1;
    int unitCode = 0;
    double unitWeight = 0;
    bool organic = false;
    int practice = 8;
    int tillage = -1, rowWidth = -1, manure = -1, gmo = -1, organicTransition = -1;
    int previousCrop = -1;
    QString description;
    QString specialSorts;
    double acres = 0;
    double yield = 0;
    double price = 0;
    double otherProductValue = 0;
    double cropInsurance = 0;
    double government = 0;
    double laborHours = 0;
    QMap<int, double> direct;
    QMap<int, double> overhead;
    // Cover-crop combination: the cover crop, the crop grown after it and the
    // combined enterprise share the group GUID.
    int coverCrop = 0;
    int grownAfterCoverCrop = 0;
    int combinedWithCoverCrop = 0;
    QString combinedGroupGuid;

    double production() const { return acres * yield; }
    double mainValue() const { return std::round(production() * price); }
    // Government payments are not part of a crop's gross return: the crop
    // pages add them after the net return.
    double gross() const { return mainValue() + otherProductValue + cropInsurance; }
    double directTotal() const;
    double overheadTotal() const;
};

struct LivestockEnterprise
{
    int code = 0;
    int duplicateCount = 0;
    int combined = 0;
    int genderType = -1;
    int contractCode = -1;
    bool shared = false;
    bool breeding = false;
    QString description;
    QString specialSorts;
    int saleProduct = 0, cullProduct = 0, mainProduct = 0;
    QString productUnit;
    double units = 0;
    double begBreedingNumber = 0, begBreedingValue = 0;
    double begHeldNumber = 0, begHeldPounds = 0, begHeldValue = 0;
    double endBreedingNumber = 0, endBreedingValue = 0;
    double endHeldNumber = 0, endHeldPounds = 0, endHeldValue = 0;
    double bornNumber = 0;
    double salesNumber = 0, salesPounds = 0, salesValue = 0;
    double cullNumber = 0, cullPounds = 0, cullValue = 0;
    double productQuantity = 0, productPounds = 0, productValue = 0;
    double purchaseNumber = 0, purchasePounds = 0, purchaseValue = 0;
    double diedNumber = 0;
    double contractIncome = 0;
    double laborHours = 0;
    QMap<int, FeedUse> feeds; // by feed code
    QMap<int, double> direct;
    QMap<int, double> overhead;
    QList<std::pair<int, double>> otherInputs; // other-information item codes and values
    QString otherInfoGuid; // the other-information list of the enterprise; its outputs follow from the row

    double inventoryChange() const { return endBreedingValue + endHeldValue - begBreedingValue - begHeldValue; }
    double gross() const
    {
        return salesValue + cullValue + productValue + contractIncome - purchaseValue + inventoryChange();
    }
    double feedTotal() const;
    double directTotal() const; // feed included
    double overheadTotal() const;
    // The figures of both summed, as a combined enterprise shows them.
    void add(const LivestockEnterprise& other);
};

struct MarketChannelEnterprise
{
    int code = 0;
    int duplicateCount = 0;
    QString description;
    double sales = 0;
    double pounds = 0;
    double otherIncome = 0;
    double laborHours = 0;
    QMap<int, double> direct;
    QMap<int, double> overhead;

    double gross() const { return sales + otherIncome; }
    double directTotal() const;
    double overheadTotal() const;
};

struct ValueAddedEnterprise
{
    int code = 0;
    int cropCode = 0;
    int livestockCode = 0;
    QString description;
    QString unit;
    double quantity = 0;
    double cropQuantity = 0, cropPremium = 0;
    double livestockQuantity = 0, livestockPremium = 0;
    double dividends = 0;
    double directIncome = 0;
    double costOfGoodsSold = 0;
    double investment = 0;
    double laborHours = 0;
    QMap<int, double> direct;
    QMap<int, double> overhead;

    double grossRevenue() const { return dividends + directIncome; }
    double expenseTotal() const;
};

// A crop enterprise summed from a cover crop and the crop grown after it.
CropEnterprise combineCoverCrop(const CropEnterprise& coverCrop, const CropEnterprise& grownAfter, int duplicateCount);

// Rows of the enterprise tables, with their expense rows below them.
FarmRow cropRow(const CropEnterprise& crop);
FarmRow livestockRow(const LivestockEnterprise& lvst, const FarmReferenceCodes& codes);
FarmRow marketChannelRow(const MarketChannelEnterprise& channel);
FarmRow valueAddedRow(const ValueAddedEnterprise& venture);

// Trend lines of a farm-year: one FM_CpTrendInfo row per crop and organic
// flag, one FM_LvTrendInfo row per livestock enterprise.
QList<FarmRow> trendRows(const QList<CropEnterprise>& crops, const QList<LivestockEnterprise>& livestock,
                         const FarmReferenceCodes& codes);

// Dollars rounded to whole dollars, so that totals add up exactly.
double dollars(double value);
