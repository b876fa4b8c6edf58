// The codes a farm data file may use, read from the reference files of a
// program folder (LdSetup.MST, LdLists.MST, VmCentralOpts.MST): crops and
// feeds, livestock enterprises and their products and other-information
// items, income and expense items with the enterprises they belong to,
// states and counties, benchmark groups, special sorts, value-added and
// market-channel enterprises, the crop-practice lists, industries and the
// farm-file versions. The fixture generator draws every code from here, so a
// generated farm file names nothing the program cannot look up.
//
//     FarmReferenceCodes codes;
//     if (!codes.load(VM_PROGRAM_DIR, &error)) ...
//     const CropCode* corn = codes.crop(125);
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

struct CropCode
{
    int code = 0;
    QString shortDesc;
    int unitCode = 0;
    double unitWeight = 0; // pounds per unit (the bushel weight for bushels)
    bool pasture = false;
    bool feed = false;
};

struct LivestockCode
{
    int code = 0;
    QString shortDesc;
    int breedFinish = 0; // 1 breeding, 2 finishing
    int category = 0;
    int contracteeCategory = 0;
    QString budgetUnit;
    QString productUnit;
    int primaryProduct = 0;
    QString otherInfoGuid;
    QString contracteeInfoGuid;
};

struct LivestockProduct
{
    int code = 0;
    int enterprise = 0;  // the enterprise whose code the product code extends
    int productType = 0; // 0 and 1 offspring, 2 main product, 3 other product
    int saleUnit = 0;
};

struct ExpenseCode
{
    int code = 0;
    bool cropDirect = false;
    bool livestockDirect = false;
    bool cropOverhead = false;
    bool livestockOverhead = false;
    bool marketChannelDirect = false;
    bool marketChannelOverhead = false;
};

struct CountyCode
{
    int state = 0; // state code as farm-years store it (19 for "19")
    int county = 0;
    QString stateAbbreviation;
    QString name;
    QString city; // a city of the county from the ZIP codes, else empty
};

struct BenchmarkGroup
{
    int groupCode = 0;
    QString tenantId;
    QString organizationId;
};

struct IndustryCode
{
    int naics = 0;
    int sector = 0;
};

class FarmReferenceCodes
{
public:
    // Reads the three reference files of programFolder; false with a message
    // naming the file when one cannot be read.
    bool load(const QString& programFolder, QString* errorMessage);

    const CropCode* crop(int code) const;
    const LivestockCode* livestock(int code) const;
    const ExpenseCode* expense(int code) const;
    QList<const LivestockProduct*> productsOf(int enterprise) const;
    const LivestockProduct* product(int code) const;

    QMap<int, CropCode> crops; // active crops
    QMap<int, LivestockCode> livestockEnterprises;
    QMap<int, LivestockProduct> livestockProducts;
    QHash<QString, QList<int>> otherInputs; // by other-information list GUID (upper case)
    QHash<QString, QList<int>> otherOutputs;
    QHash<QString, QHash<int, QString>> otherOutputFormulas; // by list GUID, then item code: the item's formula
    QList<int> incomeCodes;
    QMap<int, ExpenseCode> expenses;
    QList<int> familyLivingCodes;
    QList<CountyCode> counties;
    QList<BenchmarkGroup> groups;            // active groups
    QHash<QString, QList<int>> specialSorts; // active sorts by category FARM, CROP, LIVESTOCK
    QList<int> valueAddedCodes;
    QList<int> marketChannelCodes;
    QList<int> businessTypes;
    QList<int> tillageSystems;
    QList<int> rowWidths;
    QList<int> manureCodes;
    QList<int> landTenures;
    QList<int> cropPractices;      // the bits of CP_GENIN.CropType
    QList<int> gmoTechnologies;    // answers other than "No Answer"
    QList<int> organicTransitions; // answers other than "No Answer"
    QList<IndustryCode> industries;

    int fileVersion = 0;           // VersionFile of the newest master-lists row
    int fileDataVersion = 0;       // VersionFileData
    int oldestLoadableVersion = 0; // VersionLdVelmor
};
