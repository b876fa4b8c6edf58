/*
 * Fills FarmReferenceCodes from three master databases, opened read-only, and looks up entries by
 * code. load runs the readers one after the other and stops at the first file that fails; the
 * order matters, because readLists puts city names into the counties that readSetup has added. The
 * readers turn query rows into structs and code lists, with GUIDs and categories in capitals so
 * that keys from different tables match. The lookups hand out pointers into the loaded tables, so
 * these must stay unchanged while such a pointer is in use.
 */
#include "testing/farm_reference_codes.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/sql_statement.h"

namespace {

// Runs a query and hands each row to the callback. The row is the statement itself, which moves on
// with the next step, so the callback must copy what it wants to keep.
void forEachRow(const TSqlConnection& db, const QString& sql, const std::function<void(const SqlStatement&)>& use)
{
    SqlStatement query(db, sql);
    while (query.step())
        use(query);
}

// Collects the first column of a query as integers, in the query's order and with any duplicates.
QList<int> codeList(const TSqlConnection& db, const QString& sql)
{
    QList<int> codes;
    forEachRow(db, sql, [&](const SqlStatement& row) { codes << int(row.columnInt64(0)); });
    return codes;
}

// Reads crops, livestock, income, expenses and counties from the setup database. Columns are read
// by position, so a change to a select list must be matched in the callback below it.
void readSetup(const TSqlConnection& db, FarmReferenceCodes& codes)
{
    forEachRow(db,
               QStringLiteral("select c.HistoricCode, c.ShortDesc, c.UnitCode, c.UnitWeight, c.BuWeight, "
                              "c.PastureCrop, c.FeedFlag from crops c where c.Active <> 0 order by c.HistoricCode"),
               [&](const SqlStatement& row) {
                   CropCode crop;
                   crop.code = int(row.columnInt64(0));
                   crop.shortDesc = row.columnText(1);
                   crop.unitCode = int(row.columnInt64(2));
                   // The weight comes from BuWeight for unit code 6 and from UnitWeight for every
                   // other unit.
                   crop.unitWeight = crop.unitCode == 6 ? row.columnDouble(4) : row.columnDouble(3);
                   crop.pasture = row.columnInt64(5) != 0;
                   crop.feed = row.columnInt64(6) != 0;
                   codes.crops.insert(crop.code, crop);
               });
    forEachRow(db,
               QStringLiteral("select HistoricCode, ShortDesc, BreedFinish, EntCategory, EntCategoryContractee, "
                              "BudgetUnitDesc, PrimeProdDesc, PrimaryProductCode, LvstAnOtherInfo_Guid, "
                              "LvstAnOtherInfoContractee_Guid from LvstEnterprise where Active <> 0 "
                              "order by HistoricCode"),
               [&](const SqlStatement& row) {
                   LivestockCode lvst;
                   lvst.code = int(row.columnInt64(0));
                   lvst.shortDesc = row.columnText(1);
                   lvst.breedFinish = int(row.columnInt64(2));
                   lvst.category = int(row.columnInt64(3));
                   lvst.contracteeCategory = int(row.columnInt64(4));
                   lvst.budgetUnit = row.columnText(5);
                   lvst.productUnit = row.columnText(6);
                   lvst.primaryProduct = int(row.columnInt64(7));
                   // In capitals, because the keys of otherInputs and otherOutputs are stored that
                   // way; otherwise a difference in case would make the lookup miss.
                   lvst.otherInfoGuid = row.columnText(8).toUpper();
                   lvst.contracteeInfoGuid = row.columnText(9).toUpper();
                   codes.livestockEnterprises.insert(lvst.code, lvst);
               });
    forEachRow(db, QStringLiteral("select HistoricCode, ProductType, SaleUnit from LvstProducts order by HistoricCode"),
               [&](const SqlStatement& row) {
                   LivestockProduct product;
                   product.code = int(row.columnInt64(0));
                   // A product belongs to the enterprise whose code ends in 0: 2183 - 3 = 2180.
                   // productsOf relies on this value.
                   product.enterprise = product.code - product.code % 10;
                   product.productType = int(row.columnInt64(1));
                   product.saleUnit = int(row.columnInt64(2));
                   codes.livestockProducts.insert(product.code, product);
               });
    // The first row of a GUID creates its list and later rows are appended, so every list keeps
    // its DisplayOrder.
    forEachRow(
        db,
        QStringLiteral("select LvstAnOtherInfo_Guid, HistoricCode from LvstAnOthInput "
                       "order by LvstAnOtherInfo_Guid, DisplayOrder"),
        [&](const SqlStatement& row) { codes.otherInputs[row.columnText(0).toUpper()] << int(row.columnInt64(1)); });
    forEachRow(db,
               QStringLiteral("select LvstAnOtherInfo_Guid, HistoricCode, AnxFormula from LvstAnOthOutput "
                              "order by LvstAnOtherInfo_Guid, DisplayOrder"),
               [&](const SqlStatement& row) {
                   const QString list = row.columnText(0).toUpper();
                   const int code = int(row.columnInt64(1));
                   // The list keeps the display order, while the formulas are found by code under
                   // the same GUID.
                   codes.otherOutputs[list] << code;
                   codes.otherOutputFormulas[list].insert(code, row.columnText(2));
               });
    codes.incomeCodes = codeList(db,
                                 QStringLiteral("select HistoricCode from Income where Active <> 0 "
                                                "order by HistoricCode"));
    forEachRow(db,
               QStringLiteral("select HistoricCode, AnxCropDirect, AnxLvstDirect, AnxCropAllocOvhd, "
                              "AnxLvstAllocOvhd, AnxMktChDirect, AnxMktChAllocOvhd from Expense "
                              "where Active <> 0 order by HistoricCode"),
               [&](const SqlStatement& row) {
                   ExpenseCode expense;
                   expense.code = int(row.columnInt64(0));
                   expense.cropDirect = row.columnInt64(1) != 0;
                   expense.livestockDirect = row.columnInt64(2) != 0;
                   expense.cropOverhead = row.columnInt64(3) != 0;
                   expense.livestockOverhead = row.columnInt64(4) != 0;
                   expense.marketChannelDirect = row.columnInt64(5) != 0;
                   expense.marketChannelOverhead = row.columnInt64(6) != 0;
                   codes.expenses.insert(expense.code, expense);
               });
    // The FIPS numbers are stored as text. The casts sort them as numbers, so 9 comes before 10,
    // and toInt drops leading zeros, so "027" becomes 27 and can be compared with the integer in
    // ZipCodes.
    forEachRow(db,
               QStringLiteral("select c.StateFIPSCode, c.CountyFIPSCode, c.StateAbbreviation, c.Name "
                              "from CountyInfo c order by cast(c.StateFIPSCode as integer), "
                              "cast(c.CountyFIPSCode as integer)"),
               [&](const SqlStatement& row) {
                   CountyCode county;
                   county.state = row.columnText(0).toInt();
                   county.county = row.columnText(1).toInt();
                   county.stateAbbreviation = row.columnText(2);
                   county.name = row.columnText(3);
                   codes.counties << county;
               });
}

// Reads the choice lists, groups, industries and file versions, and completes the counties, which
// must have been loaded from the setup database before.
void readLists(const TSqlConnection& db, FarmReferenceCodes& codes)
{
    forEachRow(db, QStringLiteral("select StateAbbreviation, CountyFipsCode, City from ZipCodes order by ZipCode"),
               [&](const SqlStatement& row) {
                   // A county takes the city of the first matching row and keeps it, so among
                   // several ZIP codes the lowest with a city name wins. A county without a match
                   // keeps an empty city.
                   for (CountyCode& county : codes.counties)
                       if (county.city.isEmpty() && county.stateAbbreviation == row.columnText(0) &&
                           county.county == int(row.columnInt64(1)))
                           county.city = row.columnText(2);
               });
    forEachRow(db,
               QStringLiteral("select GroupCode, Ldplus_TenantId, Ldplus_OrganizationId from Marbel_Groups "
                              "where Active <> 0 order by DisplayOrder"),
               [&](const SqlStatement& row) {
                   codes.groups << BenchmarkGroup{int(row.columnInt64(0)), row.columnText(1).toUpper(),
                                                  row.columnText(2).toUpper()};
               });
    // Groups the sort codes by category in capitals; the farm profile asks for them as "FARM",
    // "CROP" and "LIVESTOCK".
    forEachRow(
        db,
        QStringLiteral("select Category, HistoricCode from AnSpecialSorts where Active <> 0 "
                       "order by DisplayOrder"),
        [&](const SqlStatement& row) { codes.specialSorts[row.columnText(0).toUpper()] << int(row.columnInt64(1)); });
    // A table name cannot be bound as a query parameter, so it is placed in the text; pass only
    // fixed names as below. The table must have the columns HistoricCode, Active and DisplayOrder.
    const auto active = [&](const char* table) {
        return codeList(db,
                        QStringLiteral("select HistoricCode from %1 where Active <> 0 order by DisplayOrder")
                            .arg(QLatin1String(table)));
    };
    codes.valueAddedCodes = active("ValueAddedEnt");
    codes.marketChannelCodes = active("MktCh_Enterprise");
    codes.tillageSystems = active("TillageSystem");
    codes.rowWidths = active("RowWidth");
    codes.manureCodes = active("Manure");
    codes.landTenures = active("LandTenure");
    codes.cropPractices = active("CropType");
    // Sorted by code because makeFarmProfile gives its six weights to the types by position.
    codes.businessTypes = codeList(db,
                                   QStringLiteral("select BusinessTypeCode from BusinessType "
                                                  "order by BusinessTypeCode"));
    codes.familyLivingCodes = codeList(db,
                                       QStringLiteral("select HistoricCode from FamilyLivingDetail "
                                                      "where UseInAN <> 0 order by DisplayOrder"));
    // Naics is text, and anything that is not a plain whole number becomes 0.
    forEachRow(db, QStringLiteral("select Naics, Sector from tIndus order by IndCd"), [&](const SqlStatement& row) {
        codes.industries << IndustryCode{row.columnText(0).toInt(), int(row.columnInt64(1))};
    });
    // Only the newest row counts. If the table is empty the version fields keep their values, and
    // load then checks that the file version and the oldest loadable version are positive.
    SqlStatement versions(db,
                          QStringLiteral("select VersionFile, VersionFileData, VersionLdVelmor "
                                         "from LdMasterLists order by Version desc limit 1"));
    if (versions.step()) {
        codes.fileVersion = int(versions.columnInt64(0));
        codes.fileDataVersion = int(versions.columnInt64(1));
        codes.oldestLoadableVersion = int(versions.columnInt64(2));
    }
}

void readCentralOptions(const TSqlConnection& db, FarmReferenceCodes& codes)
{
    // Reads the possible answers to one crop question. Negative values are left out, which keeps
    // -1 free to mean "no answer" in a CropPlan.
    const auto answers = [&](const char* column) {
        return codeList(db,
                        QStringLiteral("select LeftValue from CropCategories where ColumnDesc = '%1' "
                                       "and SubCategoryID > 0 and LeftValue >= 0 order by SubCategoryID")
                            .arg(QLatin1String(column)));
    };
    codes.gmoTechnologies = answers("GmoTechnology");
    codes.organicTransitions = answers("OrganicTransition");
}

// Opens one database and runs a reader on it. A missing file or an ESqlError gives false and a
// message that starts with the path; other exceptions pass through. errorMessage must not be null,
// since it is written without a test.
bool readFile(const QString& path, const std::function<void(const TSqlConnection&)>& read, QString* errorMessage)
{
    if (!QFileInfo::exists(path)) {
        *errorMessage = QStringLiteral("%1: the reference file does not exist").arg(path);
        return false;
    }
    try {
        // The connection lives only inside this block, so the reader must not keep it or any
        // statement made from it.
        TSqlConnection db;
        db.Open(path, TSqlConnection::omReadOnly);
        read(db);
        return true;
    } catch (const ESqlError& error) {
        *errorMessage = QStringLiteral("%1: %2").arg(path, error.Message());
        return false;
    }
}

} // namespace

// Call it on a fresh object: counties, groups and several lists are appended to, so a second call
// would double them. After a failure the object may be partly filled and should not be used.
bool FarmReferenceCodes::load(const QString& programFolder, QString* errorMessage)
{
    const QDir folder(programFolder);
    // The || chain stops at the first reader that fails, so the message names that file and the
    // later files are not opened.
    if (!readFile(
            folder.filePath(QStringLiteral("LdSetup.MST")), [&](const TSqlConnection& db) { readSetup(db, *this); },
            errorMessage) ||
        !readFile(
            folder.filePath(QStringLiteral("LdLists.MST")), [&](const TSqlConnection& db) { readLists(db, *this); },
            errorMessage) ||
        !readFile(
            folder.filePath(QStringLiteral("VmCentralOpts.MST")),
            [&](const TSqlConnection& db) { readCentralOptions(db, *this); }, errorMessage))
        return false;
    // The queries can succeed and still deliver no version, for instance when LdMasterLists is
    // empty, so this is tested separately.
    if (fileVersion <= 0 || oldestLoadableVersion <= 0) {
        *errorMessage = QStringLiteral("%1: the master lists name no farm-file version")
                            .arg(folder.filePath(QStringLiteral("LdLists.MST")));
        return false;
    }
    return true;
}

// Returns null for a code that is not among the active crops, so callers must test the result. The
// other lookups by code below work the same way.
const CropCode* FarmReferenceCodes::crop(int code) const
{
    const auto it = crops.constFind(code);
    return it == crops.constEnd() ? nullptr : &*it;
}

const LivestockCode* FarmReferenceCodes::livestock(int code) const
{
    const auto it = livestockEnterprises.constFind(code);
    return it == livestockEnterprises.constEnd() ? nullptr : &*it;
}

const ExpenseCode* FarmReferenceCodes::expense(int code) const
{
    const auto it = expenses.constFind(code);
    return it == expenses.constEnd() ? nullptr : &*it;
}

const LivestockProduct* FarmReferenceCodes::product(int code) const
{
    const auto it = livestockProducts.constFind(code);
    return it == livestockProducts.constEnd() ? nullptr : &*it;
}

// Goes through all products, as they are keyed by their own code, and returns an empty list for an
// enterprise without any. The loop variable must stay a reference: its address is kept, and a copy
// would be gone after each round.
QList<const LivestockProduct*> FarmReferenceCodes::productsOf(int enterprise) const
{
    QList<const LivestockProduct*> result;
    for (const LivestockProduct& product : livestockProducts)
        if (product.enterprise == enterprise)
            result << &product;
    return result;
}
