/*
 * Fills ranking databases for tests and benchmarks in two ways. The fixture copies the template
 * into a temporary folder, opens the copy when a statement first needs it, and writes single rows
 * whose returned keys link a farm-year to its enterprises and those to their expenses. The
 * generator works on a database already present at the given path: it loads the codes, notes which
 * tables exist, builds farm after farm from seeded random draws and commits once at the end. On
 * both paths a farm-year row goes in before the rows that refer to it.
 */
#include "testing/ranking_fixture.h"

#include <QFile>
#include <QSet>
#include <stdexcept>

#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_text.h"
#include "testing/farm_commercial.h"
#include "testing/farm_file_writer.h"
#include "testing/farm_market.h"
#include "testing/farm_profile.h"
#include "testing/farm_reference_codes.h"
#include "testing/farm_year_builder.h"
#include "testing/seeded_random.h"

namespace {

// Fills the tenant, organization or branch column where no other value is given, in hand-written
// and generated farm-years alike.
const QString kAllFGuid = QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");

QString templatePath(const QString& programFolder)
{
    return programFolder + QStringLiteral("/VelmorDB.MST");
}

void copyTemplate(const QString& programFolder, const QString& path)
{
    // QFile::copy refuses to overwrite, so an earlier file has to go first; if there is none, the
    // failed removal does not matter.
    QFile::remove(path);
    if (!QFile::copy(templatePath(programFolder), path))
        throw std::runtime_error("cannot copy the ranking template");
    // The copy takes over the template's permissions, so a read-only template would otherwise give
    // a database that cannot be written.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

// ---- RankingFixture

RankingFixture::RankingFixture()
{
    // The constructor only prepares the file; the connection waits for db(). m_db is declared
    // after m_dir and is therefore destroyed before it, so the connection is gone when the
    // temporary folder is deleted.
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    m_path = m_dir.filePath(QStringLiteral("Fixture.MDB"));
    copyTemplate(QStringLiteral(VM_PROGRAM_DIR), m_path);
}

// Opens on the first call and on the first call after close(); calls in between reuse the
// connection. A reference kept from before close() must not be used again.
TSqlConnection& RankingFixture::db()
{
    if (!m_db) {
        m_db = std::make_unique<TSqlConnection>();
        m_db->Open(m_path);
        // SQLite keeps this setting per connection, so it must be set at every reopening.
        m_db->ExecSQL(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    return *m_db;
}

void RankingFixture::exec(const QString& sql, const QVariantList& values)
{
    db().ExecSQL(sql, values);
}

// Pads the counter to twelve decimal digits: the first key ends in 000000000001, the 25th in
// 000000000025. Keys are unique within one fixture, and the same order of calls gives the same
// keys.
QString RankingFixture::nextKey()
{
    return QStringLiteral("{0F1A0000-0000-4000-8000-%1}").arg(++m_keys, 12, 10, QLatin1Char('0'));
}

// SQL parameters cannot stand for table or column names, so those are spliced into the text while
// the values are bound. The key column is named after its table: CP_DIREX gives CP_DIREX_Guid.
// Each row is worth 25, so three rows sum to 75.
void RankingFixture::addEnterpriseExpense(const char* table, const char* parentColumn, const QString& parent, int code)
{
    exec(QStringLiteral("insert into %1 (%1_Guid, %2, ExpenseHistoricCode, ExpenseValue) values (?, ?, ?, 25)")
             .arg(QLatin1String(table), QLatin1String(parentColumn)),
         {nextKey(), parent, code});
}

QString RankingFixture::addFarmYear(const FixtureFarmYear& farmYear)
{
    const QString key = nextKey();
    // The braced list is evaluated left to right, so the FileId key is drawn before m_keys is read
    // for FbmFarmId. In a new fixture the row key is number 1, FileId number 2 and FbmFarmId 2,
    // which gives each farm-year a file and farm number of its own.
    exec(QStringLiteral("insert into HdbMainData (HdbMainDataId, FileId, TenantId, OrganizationId, BranchId, "
                        "AnalystName, FbmFarmId, AnalysisType, Year, State, County, DeleteData) "
                        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {key, nextKey(), kAllFGuid, farmYear.organizationId.isEmpty() ? kAllFGuid : farmYear.organizationId, kAllFGuid,
          farmYear.analystName, m_keys, farmYear.analysisType, farmYear.year, farmYear.state, farmYear.county,
          farmYear.deleteData ? 1 : 0});
    return key;
}

void RankingFixture::addIncome(const QString& farmYear, int code, int typeOfSale, bool organic)
{
    exec(QStringLiteral("insert into FM_FMINC (FM_FMINC_Guid, HdbMainDataId, HistoricCode, TypeOfSale, IsOrganic, "
                        "Value) values (?, ?, ?, ?, ?, 1000)"),
         {nextKey(), farmYear, code, typeOfSale, organic ? 1 : 0});
}

void RankingFixture::addFarmExpense(const QString& farmYear, int code, int typeOfExpense)
{
    exec(QStringLiteral("insert into FM_FMEXP (FM_FMEXP_Guid, HdbMainDataId, HistoricCode, TypeOfExpense, Value) "
                        "values (?, ?, ?, ?, 500)"),
         {nextKey(), farmYear, code, typeOfExpense});
}

QString RankingFixture::addCrop(const QString& farmYear, const FixtureCrop& crop)
{
    const QString key = nextKey();
    exec(QStringLiteral("insert into CP_GENIN (CP_GENIN_Guid, HdbMainDataId, CropHistoricCode, IsOrganic, "
                        "PreviousCrop, DeleteEnterprise, EnterpriseAnalysis) values (?, ?, ?, ?, ?, ?, ?)"),
         {key, farmYear, crop.code, crop.organic ? 1 : 0, crop.previousCrop, crop.deleteEnterprise,
          crop.enterpriseAnalysis});
    return key;
}

// The flag picks one of two tables with the same columns; crop must be a key from addCrop, not the
// farm-year's key.
void RankingFixture::addCropExpense(const QString& crop, int code, bool overhead)
{
    addEnterpriseExpense(overhead ? "CP_OVHEX" : "CP_DIREX", "CP_GENIN_Guid", crop, code);
}

QString RankingFixture::addLivestock(const QString& farmYear, const FixtureLivestock& livestock)
{
    const QString key = nextKey();
    exec(QStringLiteral("insert into LV_GENIN (LV_GENIN_Guid, HdbMainDataId, LivestockHistoricCode, ContractCode, "
                        "GenderType, Shared, DeleteEnterprise, EnterpriseAnalysis) values (?, ?, ?, ?, ?, ?, ?, ?)"),
         {key, farmYear, livestock.code, livestock.contractCode, livestock.genderType, livestock.shared ? 1 : 0,
          livestock.deleteEnterprise, livestock.enterpriseAnalysis});
    return key;
}

void RankingFixture::addLivestockExpense(const QString& livestock, int code, bool overhead)
{
    addEnterpriseExpense(overhead ? "LV_OVHEX" : "LV_DIREX", "LV_GENIN_Guid", livestock, code);
}

// Feed has columns of its own, IsOrganic among them, so it cannot go through addEnterpriseExpense.
void RankingFixture::addFeed(const QString& livestock, int code, bool organic)
{
    exec(QStringLiteral("insert into LV_FDEXP (LV_FDEXP_Guid, LV_GENIN_Guid, FeedCode, IsOrganic, FeedValue) "
                        "values (?, ?, ?, ?, 300)"),
         {nextKey(), livestock, code, organic ? 1 : 0});
}

// Serves the enterprise tables for which a code is enough. DeleteEnterprise is fixed at 0 here,
// while crops and livestock let the caller set it.
QString RankingFixture::addEnterprise(const char* table, const char* codeColumn, const QString& farmYear, int code)
{
    const QString key = nextKey();
    exec(QStringLiteral("insert into %1 (%1_Guid, HdbMainDataId, %2, DeleteEnterprise) values (?, ?, ?, 0)")
             .arg(QLatin1String(table), QLatin1String(codeColumn)),
         {key, farmYear, code});
    return key;
}

QString RankingFixture::addValueAdded(const QString& farmYear, int code)
{
    return addEnterprise("VA_GENIN", "VaddHistoricCode", farmYear, code);
}

void RankingFixture::addValueAddedExpense(const QString& valueAdded, int code, bool overhead)
{
    addEnterpriseExpense(overhead ? "VA_OVHEX" : "VA_DIREX", "VA_GENIN_Guid", valueAdded, code);
}

QString RankingFixture::addMarketChannel(const QString& farmYear, int code)
{
    return addEnterprise("MC_GENIN", "MktChHistoricCode", farmYear, code);
}

void RankingFixture::addMarketChannelExpense(const QString& channel, int code, bool overhead)
{
    addEnterpriseExpense(overhead ? "MC_OVHEX" : "MC_DIREX", "MC_GENIN_Guid", channel, code);
}

void RankingFixture::addCommercial(const QString& farmYear, int ratioValuationMethod, int naicsSector)
{
    exec(QStringLiteral("insert into C_N_I_Info (C_N_I_Info_Guid, HdbMainDataId, RatioValutationMethod, "
                        "NAICSSector) values (?, ?, ?, ?)"),
         {nextKey(), farmYear, ratioValuationMethod, naicsSector});
}

// ---- generated farms

namespace {

// Writes one farm per call of write(). It keeps references only, so the codes, builder, writer and
// table set must outlive it.
class GeneratedFarmWriter
{
public:
    GeneratedFarmWriter(const FarmReferenceCodes& codes, const FarmYearBuilder& builder, FarmFileWriter& writer,
                        const QSet<QString>& tables)
        : m_codes(codes), m_builder(builder), m_writer(writer), m_tables(tables)
    { }

    // Writes the farm's file row and farm-years; answers how many.
    int write(const FarmProfile& farm, bool commercial, SeededRandom& random);

private:
    QString farmYear(const FarmProfile& farm, int year, int analysisType, const QDateTime& moment);
    void rows(const QList<FarmRow>& rows, const QString& farmYear, const QDateTime& moment);

    const FarmReferenceCodes& m_codes;
    const FarmYearBuilder& m_builder;
    FarmFileWriter& m_writer;
    const QSet<QString>& m_tables;
};

QString GeneratedFarmWriter::farmYear(const FarmProfile& farm, int year, int analysisType, const QDateTime& moment)
{
    FarmRow row(QStringLiteral("HdbMainData"));
    // The later analyst applies from analystChangeYear on, that year included: with a change in
    // 2010, 2009 keeps the first name and 2010 has the new one. A year in yearsWithoutAnalyst gets
    // a null string whichever analyst applies.
    const QString analyst =
        !farm.laterAnalyst.isEmpty() && year >= farm.analystChangeYear ? farm.laterAnalyst : farm.analyst;
    row.set("FileId", farm.fileId)
        .set("TenantId", farm.group.tenantId.isEmpty() ? kAllFGuid : farm.group.tenantId)
        .set("OrganizationId", farm.group.organizationId.isEmpty() ? kAllFGuid : farm.group.organizationId)
        .set("BranchId", kAllFGuid)
        .set("AnalystName", farm.yearsWithoutAnalyst.contains(year) ? QString() : analyst)
        .set("FbmFarmId", double(farm.fbmFarmId))
        .set("MarbelIdYear", QStringLiteral("%1-%2").arg(farm.fbmFarmId).arg(year))
        .set("AnalysisType", analysisType)
        .set("Year", year)
        .set("State", farm.county.state)
        .set("County", farm.county.county)
        .set("ClientFirstLastName", farm.firstName + QLatin1Char(' ') + farm.lastName)
        .set("DeleteData", 0);
    return m_writer.insert(row, QString(), moment);
}

// SQLite ignores case in table names but QSet does not, so the set holds upper-case names and each
// row's table is raised to match.
void GeneratedFarmWriter::rows(const QList<FarmRow>& rows, const QString& farmYear, const QDateTime& moment)
{
    for (const FarmRow& row : rows) {
        // The farm file's own tables (trend lines) are not kept in a
        // ranking database.
        if (m_tables.contains(row.table.toUpper()))
            m_writer.insert(row, farmYear, moment);
    }
}

// Returns the number of farm-years inserted, which the caller sums to know when to stop. Five
// analysed years with a balance-sheet-only year and a projection give 7; a commercial farm has
// neither extra.
int GeneratedFarmWriter::write(const FarmProfile& farm, bool commercial, SeededRandom& random)
{
    // One moment serves all rows of the farm: if its last year is 2011, even its earliest year is
    // written with 1 March 2012, 9:00 UTC.
    const QDateTime loaded(QDate(farm.lastYear + 1, 3, 1), QTime(9, 0), Qt::UTC);
    m_writer.insert(FarmRow(QStringLiteral("FileInfo"))
                        .set("FileId", farm.fileId)
                        .set("FbmFarmId", double(farm.fbmFarmId))
                        .set("FileName", QStringLiteral("%1_%2.LDX").arg(farm.lastName).arg(farm.fbmFarmId))
                        .set("LastName", farm.lastName)
                        .set("FirstName", farm.firstName),
                    QString(), loaded);
    int farmYears = 0;
    if (commercial) {
        QList<IndustryCode> industries = m_codes.industries;
        const IndustryCode industry = industries.isEmpty() ? IndustryCode{} : random.pick(industries);
        CommercialState state = openingCommercialState(random, random.uniform(2e6, 12e6));
        for (int year = farm.firstYear; year <= farm.lastYear; ++year, ++farmYears) {
            const QString id = farmYear(farm, year, 8, loaded);
            FarmRow statement = commercialYearRow(random, state, year, industry);
            statement.set("RatioValutationMethod", random.integer(1, 2));
            m_writer.insert(statement, id, loaded);
        }
        return farmYears;
    }
    // The state starts one year before the first analysed year. With firstYear 2008 it belongs to
    // 2007, which is also the year of the balance-sheet-only row.
    FarmState state = m_builder.openingState(farm, farm.firstYear - 1, random);
    if (farm.balanceSheetOnlyFirst) {
        rows(m_builder.balanceSheetOnlyYear(farm, state, farm.firstYear - 1),
             farmYear(farm, farm.firstYear - 1, 7, loaded), loaded);
        ++farmYears;
    }
    for (int year = farm.firstYear; year <= farm.lastYear; ++year, ++farmYears) {
        const FarmYearResult result = m_builder.buildYear(farm, state, year, false, random);
        // About one year in ten gets analysis type 1, the rest 0. farmYear() is evaluated as an
        // argument, so its row exists before rows() writes the details that carry its id.
        rows(result.rows, farmYear(farm, year, random.chance(0.1) ? 1 : 0, loaded), loaded);
        // The end of one year is the start of the next, so the years must be built in ascending
        // order, with the projection last.
        state = result.end;
    }
    if (farm.projectionType != 0) {
        const FarmYearResult plan = m_builder.buildYear(farm, state, farm.lastYear + 1, true, random);
        rows(plan.rows, farmYear(farm, farm.lastYear + 1, farm.projectionType, loaded), loaded);
        ++farmYears;
    }
    return farmYears;
}

} // namespace

GeneratedRankingFarms WriteGeneratedRankingFarms(const QString& path, int minFarmYears, quint64 seed, int lastYear,
                                                 const QString& programFolder)
{
    FarmReferenceCodes codes;
    QString error;
    if (!codes.load(programFolder, &error))
        throw std::runtime_error(error.toStdString());
    QSet<QString> tables;
    {
        // The block destroys the statement, then the connection, before the writer opens the same
        // file.
        TSqlConnection db;
        db.Open(path);
        SqlStatement names(db, QStringLiteral("select upper(name) from sqlite_master where type = 'table'"));
        while (names.step())
            tables.insert(names.columnText(0));
    }

    SeededRandom random(seed);
    // Market and farms get their seeds from one generator, so adding or moving a draw changes what
    // the same seed produces.
    const FarmMarket market(random.nextSeed(), lastYear);
    const FarmYearBuilder builder(codes, market);
    FarmFileWriter writer(random);
    writer.open(path);
    GeneratedFarmWriter farmWriter(codes, builder, writer, tables);
    GeneratedRankingFarms written;
    // Whole farms are written, so the total may pass minFarmYears; a minimum of zero or less
    // writes none.
    while (written.farmYears < minFarmYears) {
        SeededRandom farmRandom(random.nextSeed());
        // About half the farms end in lastYear itself. With lastYear 2012, an offset of 2 and five
        // years, the farm runs from 2006 to 2010.
        const int last = lastYear - farmRandom.weighted({0.5, 0.2, 0.15, 0.1, 0.05});
        const int years = farmRandom.integer(3, 8);
        // Every fifth farm surely shows one of the rarer features.
        const int showcase = written.farms % 5 == 0 ? 1 + (written.farms / 5) % 4 : 0;
        // Farms 0, 5, 10 and 15 get showcase 1, 2, 3 and 4, farm 20 starts again at 1, and those
        // between get 0.
        const FarmProfile farm =
            makeFarmProfile(farmRandom, codes, 1000 + written.farms, last - years + 1, last, showcase);
        written.farmYears += farmWriter.write(farm, farmRandom.chance(0.03), farmRandom);
        ++written.farms;
    }
    writer.commit();
    return written;
}
