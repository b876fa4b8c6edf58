/*
 * Creates a reproducible set of farm files in an output folder. generate checks the options, loads
 * the reference codes and builds one template, then has a FarmFileJob copy and fill that template
 * for each regular file and for the special cases, except the unreadable one, which is plain text.
 * Inside a farm file each year's ending state becomes the next year's beginning, and the newest
 * date written becomes the file's modification time. Each file draws from its own random stream
 * derived from the seed, which is what lets the revisions repeat the first file. Failures while
 * writing travel as exceptions until generate turns them into an error message.
 */
#include "testing/farm_data_generator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/sql/sql_error.h"
#include "platform/sql/sql_text.h"
#include "testing/farm_commercial.h"
#include "testing/farm_file_layout.h"
#include "testing/farm_file_writer.h"
#include "testing/farm_market.h"
#include "testing/farm_profile.h"
#include "testing/farm_reference_codes.h"
#include "testing/farm_technology.h"
#include "testing/farm_year_builder.h"
#include "testing/seeded_random.h"

namespace {

// How one file departs from a regular one.
struct FileVariant
{
    FarmFileCase fileCase = FarmFileCase::Regular;
    QString folder; // below the output folder; empty for the output folder itself
    // Goes into CustomerInfo as the file's Version. The default 0 is a placeholder that generate
    // replaces for each file it writes through the job.
    int version = 0;
    // Goes into CustomerInfo; generate sets 2 together with commercial.
    int fileType = 1;
    // Takes precedence over the profile's analyst names in all years of the file.
    bool clearAnalyst = false;
    // Overrides the release flag of each single analysis, in AnMainData and HdbMainData alike, so
    // the two tables agree.
    bool releaseNone = false;
    // Writes the last year's result a second time, dated 14 days after the first.
    bool twoAnalyses = false;
    // Replaces the farm years, with their balance sheets and analyses, by yearly business
    // statements.
    bool commercial = false;
    // Moves the date of the last year's analysis, back if negative; the figures of that year stay
    // as they are.
    int lastYearShiftDays = 0;
};

// Shares its index with moduleDocuments, so an entry must be added or removed at the same place in
// both. The random index is bounded by the size of this array, and a shorter moduleDocuments would
// be read past its end.
const char* const moduleTables[] = {"DbMain",         "LRBMain", "FLOMain",   "APMain",   "FSALoansMain",
                                    "RiskReportMain", "DocMain", "TaxDBMain", "ENWAMain", "RatioMain"};
// Index 5, for example, gives a RiskReportMain row the text "Risk report" followed by the year of
// its date.
const char* const moduleDocuments[] = {"Budget",      "Loan request", "Farm lending plan", "Annual plan",
                                       "Loan review", "Risk report",  "Documents",         "Tax return",
                                       "Net worth",   "Ratio review"};

// An invalid a means that no date has been seen yet, so b is taken without a comparison. This lets
// m_latest start out empty.
QDateTime later(const QDateTime& a, const QDateTime& b)
{
    return !a.isValid() || b > a ? b : a;
}

// Fills one file at a time and is reused for the next. write sets the writer, the random source
// and the newest date, and the private methods work on these, so they may run only from within
// write.
class FarmFileJob
{
public:
    FarmFileJob(const FarmReferenceCodes& codes, const FarmYearBuilder& builder, const QString& templatePath)
        : m_codes(codes), m_builder(builder), m_template(templatePath)
    { }

    // Writes the farm to path; answers the newest change in the file.
    QDateTime write(const QString& path, const FarmProfile& farm, const FileVariant& variant, SeededRandom& random);

private:
    FarmRow farmYearRow(const FarmProfile& farm, const FileVariant& variant, int year, int analysisType,
                        const QString& sourceId, const QDateTime& sourceDate, bool released) const;
    void writeBalanceSheet(const FarmState& state);
    void writeAnalysis(const FarmProfile& farm, const FileVariant& variant, const FarmState& begin,
                       const FarmYearResult& result, int year, const QDateTime& analysisDate, bool released);
    void writeCommercial(const FarmProfile& farm, const FileVariant& variant, SeededRandom& random);
    void writeModuleDocuments(SeededRandom& random);

    // Held by reference, like the builder: both must outlive the job.
    const FarmReferenceCodes& m_codes;
    const FarmYearBuilder& m_builder;
    QString m_template;
    // Points to a writer that is local to write, so it is of use only while that call runs.
    FarmFileWriter* m_writer = nullptr;
    // Borrowed from the caller of write. It must be the same generator that drew the profile if a
    // file is to be repeatable from its seed.
    SeededRandom* m_random = nullptr;
    // Newest date of the balance sheets, analyses, statements and plan written so far. The module
    // documents are dated back from it.
    QDateTime m_latest;
};

// Builds the row that stands for one farm-year but doesn't insert it. sourceId names what the year
// was made from: an analysis, a balance sheet or a statement. The callers pass analysis type 0 for
// an analysed year, 7 for a year with just a balance sheet, 8 for a business statement, and the
// profile's projection type for a plan.
FarmRow FarmFileJob::farmYearRow(const FarmProfile& farm, const FileVariant& variant, int year, int analysisType,
                                 const QString& sourceId, const QDateTime& sourceDate, bool released) const
{
    // Stays a null value when the profile lists the year as one without an analyst. Otherwise a
    // later analyst, if there is one, takes over from the change year on: with a change in 2020,
    // the 2019 row has the first name and the 2020 row the second.
    QVariant analyst;
    if (variant.clearAnalyst)
        analyst = QString(QLatin1String(""));
    else if (!farm.yearsWithoutAnalyst.contains(year))
        analyst = !farm.laterAnalyst.isEmpty() && year >= farm.analystChangeYear ? farm.laterAnalyst : farm.analyst;
    // CustomerInfo uses the same fallback to the county name, so both tables show the same place.
    const QString city = farm.county.city.isEmpty() ? farm.county.name : farm.county.city;
    FarmRow row(QStringLiteral("HdbMainData"));
    // Empty tenant and organization ids are passed as null values, not as empty text. C_N_I_YearId
    // is null here and is filled in by writeCommercial, which alone has such a key.
    row.set("FileId", farm.fileId)
        .set("TenantId", farm.group.tenantId.isEmpty() ? QVariant() : QVariant(farm.group.tenantId))
        .set("OrganizationId", farm.group.organizationId.isEmpty() ? QVariant() : QVariant(farm.group.organizationId))
        .set("LdSourceId", sourceId)
        .set("C_N_I_YearId", QVariant())
        .set("AnalystName", analyst)
        .set("ClientFirstLastName", farm.firstName + QLatin1Char(' ') + farm.lastName)
        .set("ClientAddrCityState", city + QStringLiteral(", ") + farm.county.stateAbbreviation)
        .set("FbmFarmId", double(farm.fbmFarmId))
        .set("LdSourceDateModified", SqlDateTimeText(sourceDate))
        .set("AnalysisType", analysisType)
        .set("Year", year)
        .set("State", farm.county.state)
        .set("County", farm.county.county)
        .set("LoadInVelmorQvn", released && !variant.releaseNone);
    return row;
}

// Called once for the opening state and once for each year's end, so a balance sheet shared by two
// years is stored once. The analyses refer to it through its GUID.
void FarmFileJob::writeBalanceSheet(const FarmState& state)
{
    m_writer->insert(FarmRow(QStringLiteral("BalanceSheet"))
                         .set("BalanceSheet_Guid", state.balanceSheetGuid)
                         .set("BalanceSheetDate", SqlDateTimeText(QDateTime(state.date, QTime(0, 0), Qt::UTC)))
                         .set("DateModified", SqlDateTimeText(state.modified)),
                     QString(), state.modified);
    m_latest = later(m_latest, state.modified);
}

// Writes an analysis in three layers: the AnMainData row, the HdbMainData row that names it as its
// source, and the result rows under the id returned for that second row. Each call makes a new
// GUID, so the same result can be written twice as two separate analyses.
void FarmFileJob::writeAnalysis(const FarmProfile& farm, const FileVariant& variant, const FarmState& begin,
                                const FarmYearResult& result, int year, const QDateTime& analysisDate, bool released)
{
    const QString sorvik = m_random->sequentialGuid(analysisDate);
    m_writer->insert(FarmRow(QStringLiteral("AnMainData"))
                         .set("Sorvik_Guid", sorvik)
                         .set("Year", year)
                         .set("DateModified", SqlDateTimeText(analysisDate))
                         .set("ReadyToLoadInVelmorQvn", released && !variant.releaseNone)
                         .set("BegBsGuid", begin.balanceSheetGuid)
                         .set("EndBsGuid", result.end.balanceSheetGuid),
                     QString(), analysisDate);
    const QString id =
        m_writer->insert(farmYearRow(farm, variant, year, 0, sorvik, analysisDate, released), QString(), analysisDate);
    // Works on a copy of each row, since the result is const and may be written again with another
    // date.
    for (FarmRow row : result.rows) {
        if (row.table == QLatin1String("FM_GENIN"))
            row.set("DateModified", SqlDateTimeText(analysisDate));
        m_writer->insert(row, id, analysisDate);
    }
    m_latest = later(m_latest, analysisDate);
}

// Writes one business statement per year, all from a single state that commercialYearRow carries
// forward, so the loop must run from the first year to the last.
void FarmFileJob::writeCommercial(const FarmProfile& farm, const FileVariant& variant, SeededRandom& random)
{
    QList<IndustryCode> industries;
    // Industries of sector 11 are left out as long as others exist; if nothing else is listed, the
    // full list is used after all.
    for (const IndustryCode& industry : m_codes.industries)
        if (industry.sector != 11)
            industries << industry;
    if (industries.isEmpty())
        industries = m_codes.industries;
    // With no industries at all an empty code is used, so pick is not called on an empty list.
    const IndustryCode industry = industries.isEmpty() ? IndustryCode{} : random.pick(industries);
    CommercialState state = openingCommercialState(random, random.uniform(2e6, 12e6));
    for (int year = farm.firstYear; year <= farm.lastYear; ++year) {
        // The statement is dated February to May of the following year. Days stop at 28 so that
        // the date exists in February too.
        const QDateTime date(QDate(year + 1, random.integer(2, 5), random.integer(1, 28)),
                             QTime(random.integer(7, 18), random.integer(0, 59), random.integer(0, 59)), Qt::UTC);
        FarmRow statement = commercialYearRow(random, state, year, industry);
        // The same key goes into the statement and into C_N_I_YearId of the farm-year row, which
        // ties the two together.
        const QString key = random.sequentialGuid(date);
        statement.set("C_N_I_Info_Guid", key);
        FarmRow hdb = farmYearRow(farm, variant, year, 8, random.sequentialGuid(date), date, true);
        hdb.set("C_N_I_YearId", key);
        // The farm-year row goes in first because its id is needed to insert the statement under
        // it.
        const QString id = m_writer->insert(hdb, QString(), date);
        m_writer->insert(statement, id, date);
        m_latest = later(m_latest, date);
    }
}

// Adds one to four documents, and the same table may be drawn more than once. It has to run after
// the years are written, since it counts back from m_latest. The dates lie 0 to 300 days before
// it, so m_latest remains the newest date without being updated here.
void FarmFileJob::writeModuleDocuments(SeededRandom& random)
{
    const int modules = random.integer(1, 4);
    for (int i = 0; i < modules; ++i) {
        const int module = random.integer(0, int(std::size(moduleTables)) - 1);
        const QDateTime date = m_latest.addDays(-random.integer(0, 300));
        m_writer->insert(
            FarmRow(QLatin1String(moduleTables[module]))
                .set("Description",
                     QStringLiteral("%1 %2").arg(QLatin1String(moduleDocuments[module])).arg(date.date().year()))
                .set("DateModified", SqlDateTimeText(date)),
            QString(), date);
    }
}

// Copies the template, fills the copy through a writer, commits, and sets the file time last. It
// throws if the copy cannot be made or the time cannot be set. The sequence of random draws must
// not depend on the date shift, or a revision would stop matching the file it repeats.
QDateTime FarmFileJob::write(const QString& path, const FarmProfile& farm, const FileVariant& variant,
                             SeededRandom& random)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QFile::copy does not overwrite, so a file left from an earlier run has to go first.
    QFile::remove(path);
    if (!QFile::copy(m_template, path))
        throw std::runtime_error(QStringLiteral("%1: cannot create the file").arg(path).toStdString());
    // The copy takes over the template's permissions; they are replaced here so that the owner can
    // write and others can read.
    QFile::setPermissions(
        path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    FarmFileWriter writer(random);
    m_writer = &writer;
    m_random = &random;
    // Clears the date of the file written before, which could otherwise be newer than anything in
    // this one.
    m_latest = QDateTime();
    writer.open(path);

    // Falls 10 to 60 days after 1 January of the first year. It dates the CustomerInfo row and is
    // not counted in m_latest.
    const QDateTime created(QDate(farm.firstYear, 1, 1).addDays(random.integer(10, 60)), QTime(9, 30), Qt::UTC);
    m_writer->insert(FarmRow(QStringLiteral("CustomerInfo"))
                         .set("Customer_Guid", farm.fileId)
                         .set("CustomerID", farm.customerId)
                         .set("FirstName", farm.firstName)
                         .set("LastName", farm.lastName)
                         .set("BusinessName", farm.businessName)
                         .set("City", farm.county.city.isEmpty() ? farm.county.name : farm.county.city)
                         .set("State", farm.county.stateAbbreviation)
                         .set("Version", variant.version)
                         .set("VersionData", m_codes.fileDataVersion)
                         .set("FileType", variant.fileType),
                     QString(), created);

    if (variant.commercial)
        writeCommercial(farm, variant, random);
    else {
        // The first year needs a balance sheet to begin with, so the state is opened one year
        // earlier: for a farm starting in 2015, in 2014.
        const int openingYear = farm.firstYear - 1;
        FarmState state = m_builder.openingState(farm, openingYear, random);
        writeBalanceSheet(state);
        // Such a farm also reports the opening year itself. There is no analysis behind it, so the
        // balance sheet's own GUID and date serve as the source.
        if (farm.balanceSheetOnlyFirst) {
            const QString id = m_writer->insert(
                farmYearRow(farm, variant, openingYear, 7, state.balanceSheetGuid, state.modified, true), QString(),
                state.modified);
            for (FarmRow row : m_builder.balanceSheetOnlyYear(farm, state, openingYear)) {
                if (row.table == QLatin1String("FM_GENIN"))
                    row.set("DateModified", SqlDateTimeText(state.modified));
                m_writer->insert(row, id, state.modified);
            }
        }
        // Outlives the loop because the plan below is dated from the last analysis.
        QDateTime lastAnalysis;
        for (int year = farm.firstYear; year <= farm.lastYear; ++year) {
            const FarmYearResult result = m_builder.buildYear(farm, state, year, false, random);
            writeBalanceSheet(result.end);
            // The analysis follows 5 to 90 days after the ending balance sheet was last changed,
            // plus up to eight hours.
            QDateTime analysisDate =
                result.end.modified.addDays(random.integer(5, 90)).addSecs(random.integer(0, 8 * 3600));
            const bool last = year == farm.lastYear;
            // The shift is applied after the draws, so a revision consumes the same random numbers
            // here as its original. An analysis drawn for 20 May moves to 4 July with a shift of
            // 45.
            if (last)
                analysisDate = analysisDate.addDays(variant.lastYearShiftDays);
            // Only the last year can be unreleased; earlier years are passed as released.
            writeAnalysis(farm, variant, state, result, year, analysisDate, !last || farm.lastYearReleased);
            // Reuses the same beginning state and result, so the two analyses differ in GUID and
            // date but not in figures. The second is passed as released whatever the profile says.
            if (last && variant.twoAnalyses)
                writeAnalysis(farm, variant, state, result, year, analysisDate.addDays(14), true);
            lastAnalysis = analysisDate;
            // Must come after the analyses, which still need the state the year began with.
            state = result.end;
        }
        // Zero means no projection; any other value is written as the analysis type. The plan
        // covers the year after the last one and starts from its ending state. The plan's own
        // ending balance sheet is not written, and its source GUID is made just for this row.
        if (farm.projectionType != 0) {
            const FarmYearResult plan = m_builder.buildYear(farm, state, farm.lastYear + 1, true, random);
            const QDateTime date = lastAnalysis.addDays(random.integer(10, 40));
            const QString id = m_writer->insert(farmYearRow(farm, variant, farm.lastYear + 1, farm.projectionType,
                                                            random.sequentialGuid(date), date, true),
                                                QString(), date);
            for (FarmRow row : plan.rows) {
                if (row.table == QLatin1String("FM_GENIN"))
                    row.set("DateModified", SqlDateTimeText(date));
                m_writer->insert(row, id, date);
            }
            m_latest = later(m_latest, date);
        }
    }
    writeModuleDocuments(random);
    // The commit has to come before the file time is set, because writing to the file afterwards
    // would change the time again.
    writer.commit();
    m_writer = nullptr;

    // The file was last saved when it was last changed.
    QFile file(path);
    // Qt sets file times only on an open file, hence the opening without any reading or writing.
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(m_latest, QFileDevice::FileModificationTime))
        throw std::runtime_error(QStringLiteral("%1: cannot set the modification time").arg(path).toStdString());
    return m_latest;
}

// The farm id keeps farms of the same name apart, since regular farms get distinct ids. A revision
// has the same name as its original because it repeats the same profile.
QString fileNameOf(const FarmProfile& farm)
{
    return QStringLiteral("%1%2_%3.LDX").arg(farm.lastName, farm.firstName.left(1)).arg(farm.fbmFarmId);
}

// A special file's farm keeps to the regular pattern in everything but its case.
void makePlain(FarmProfile& farm)
{
    // Changes the finished profile, not the way it is drawn, so the random sequence is the same
    // with or without this call.
    farm.lastYearReleased = true;
    farm.projectionType = 0;
    farm.balanceSheetOnlyFirst = false;
    farm.yearsWithoutAnalyst.clear();
}

} // namespace

// generate also builds file names from these texts, so changing one renames the file of that case.
QString FarmDataGenerator::caseName(FarmFileCase fileCase)
{
    switch (fileCase) {
    case FarmFileCase::Regular:
        return QStringLiteral("regular");
    case FarmFileCase::NewerRevision:
        return QStringLiteral("newer-revision");
    case FarmFileCase::OlderRevision:
        return QStringLiteral("older-revision");
    case FarmFileCase::NoAnalystName:
        return QStringLiteral("no-analyst-name");
    case FarmFileCase::NotReleased:
        return QStringLiteral("not-released");
    case FarmFileCase::OldFileVersion:
        return QStringLiteral("old-file-version");
    case FarmFileCase::DuplicateFarmId:
        return QStringLiteral("duplicate-farm-id");
    case FarmFileCase::DuplicateFileGuid:
        return QStringLiteral("duplicate-file-guid");
    case FarmFileCase::NoTenant:
        return QStringLiteral("no-tenant");
    case FarmFileCase::CommercialBorrower:
        return QStringLiteral("commercial-borrower");
    case FarmFileCase::TwoAnalysesOneYear:
        return QStringLiteral("two-analyses-one-year");
    case FarmFileCase::Unreadable:
        return QStringLiteral("unreadable");
    }
    // Reached only by a value that is none of the listed cases.
    return QString();
}

// Answers false with errorMessage set if a check or a file fails. The list is emptied first and
// grows file by file, so after a failure during writing it still names the files finished before
// it.
bool FarmDataGenerator::generate(QList<GeneratedFarmFile>* files, QString* errorMessage)
{
    const FarmDataOptions& o = m_options;
    files->clear();
    if (o.outputFolder.isEmpty()) {
        *errorMessage = QStringLiteral("No output folder given.");
        return false;
    }
    if (o.fileCount < 1 || o.fileCount > 100000 || o.yearCount < 1 || o.yearCount > 40 || o.lastYear < 1980 ||
        o.lastYear > 2100) {
        *errorMessage = QStringLiteral("The number of files must be 1 to 100000, the number of years 1 to 40 and "
                                       "the last year 1980 to 2100.");
        return false;
    }
    // The technology check runs only after the codes have loaded, and whichever step fails first
    // supplies the message.
    FarmReferenceCodes codes;
    if (!codes.load(o.programFolder, errorMessage) || !checkFarmTechnology(codes, errorMessage))
        return false;
    if (codes.counties.isEmpty() || codes.groups.isEmpty()) {
        *errorMessage =
            QStringLiteral("%1: the reference files list no counties or no benchmark groups").arg(o.programFolder);
        return false;
    }
    // Deletes the folder and the template in it when generate returns, so it must stay in scope as
    // long as the job makes copies.
    QTemporaryDir work;
    const QString templatePath = work.filePath(QStringLiteral("FarmFile.LDX"));
    // An invalid folder is tested first, so no template is attempted in it and it gets its own
    // message; otherwise the message comes from buildFarmFileTemplate.
    if (!work.isValid() || !buildFarmFileTemplate(templatePath, rankingTemplateIn(o.programFolder), errorMessage)) {
        if (!work.isValid())
            *errorMessage = QStringLiteral("Cannot create a temporary folder.");
        return false;
    }

    // The second argument of mixSeed separates the streams: 1 for the market, 2 for regular files
    // by index, 3 for special cases by position. Asking for more files therefore leaves the
    // streams of the earlier ones alone.
    const FarmMarket market(mixSeed(o.seed, 1), o.lastYear);
    const FarmYearBuilder builder(codes, market);
    FarmFileJob job(codes, builder, templatePath);
    const QDir output(o.outputFolder);
    // Declared outside the try block so that the handlers can put the path being worked on in
    // front of the message.
    QString current;
    try {
        // The regular files; the first is the one the revisions are made of.
        const auto regularFarm = [&](int index, SeededRandom& random) {
            // The first farm ends in the requested year, the others up to two years before it,
            // mostly not at all. With 2023, five years and a draw of 1, a farm covers 2018 to
            // 2022.
            const int lastYear = index == 0 ? o.lastYear : o.lastYear - random.weighted({0.85, 0.1, 0.05});
            // Each index has its own block of ten, so regular ids cannot collide: index 3 gives
            // 1031 to 1039.
            const int farmId = 1000 + 10 * index + random.integer(1, 9);
            FarmProfile farm =
                makeFarmProfile(random, codes, farmId, lastYear - o.yearCount + 1, lastYear, index <= 4 ? index : 0);
            if (index == 0)
                makePlain(farm);
            // A farm-year without its analyst keeps the whole file out of a
            // benchmark database: Case_NoAnalystName shows that, the
            // regular files load.
            farm.yearsWithoutAnalyst.clear();
            return farm;
        };
        QList<FarmProfile> regular;
        for (int i = 0; i < o.fileCount; ++i) {
            // One generator draws the profile and then the file's contents. The revision cases
            // rely on this: they start from the seed of index 0 and make the same calls in the
            // same order.
            SeededRandom random(mixSeed(o.seed, 2, i));
            const FarmProfile farm = regularFarm(i, random);
            FileVariant variant;
            variant.version = codes.fileVersion;
            current = output.filePath(fileNameOf(farm));
            job.write(current, farm, variant, random);
            // Kept because the duplicate cases borrow ids from these farms.
            regular << farm;
            *files << GeneratedFarmFile{current,        fileNameOf(farm),      farm.fileId,
                                        farm.fbmFarmId, FarmFileCase::Regular, QString(),
                                        farm.firstYear, farm.lastYear};
        }

        // The position in this list feeds both the seed and the farm id 9001 + c, so reordering
        // the cases changes what their files contain.
        const QList<FarmFileCase> cases = {
            FarmFileCase::NewerRevision,      FarmFileCase::OlderRevision,  FarmFileCase::NoAnalystName,
            FarmFileCase::NotReleased,        FarmFileCase::OldFileVersion, FarmFileCase::DuplicateFarmId,
            FarmFileCase::DuplicateFileGuid,  FarmFileCase::NoTenant,       FarmFileCase::CommercialBorrower,
            FarmFileCase::TwoAnalysesOneYear, FarmFileCase::Unreadable};
        for (int c = 0; c < cases.size(); ++c) {
            const FarmFileCase fileCase = cases.at(c);
            FileVariant variant;
            variant.fileCase = fileCase;
            variant.version = codes.fileVersion;
            QString basedOn;
            SeededRandom random(mixSeed(o.seed, 3, c));
            FarmProfile farm;
            QString fileName = QStringLiteral("Case_");
            // Joins the capitalised words of the case name: "no-analyst-name" gives
            // Case_NoAnalystName.LDX.
            for (const QString& word : caseName(fileCase).split(QLatin1Char('-')))
                fileName += word.left(1).toUpper() + word.mid(1);
            fileName += QStringLiteral(".LDX");
            if (fileCase == FarmFileCase::NewerRevision || fileCase == FarmFileCase::OlderRevision) {
                // The first regular file again, drawn from the same seed, with
                // its last analysis changed later or earlier.
                random = SeededRandom(mixSeed(o.seed, 2, 0));
                farm = regularFarm(0, random);
                const bool newer = fileCase == FarmFileCase::NewerRevision;
                // A revision has the same file name as its original and would overwrite it without
                // a folder of its own.
                variant.folder = newer ? QStringLiteral("revisions/newer") : QStringLiteral("revisions/older");
                variant.lastYearShiftDays = newer ? 45 : -45;
                fileName = fileNameOf(farm);
                basedOn = fileName;
            } else {
                farm = makeFarmProfile(random, codes, 9001 + c, o.lastYear - o.yearCount + 1, o.lastYear);
                makePlain(farm);
            }
            switch (fileCase) {
            case FarmFileCase::NoAnalystName:
                variant.clearAnalyst = true;
                break;
            case FarmFileCase::NotReleased:
                variant.releaseNone = true;
                break;
            case FarmFileCase::OldFileVersion:
                // One below the oldest loadable version, so the file falls just outside the
                // accepted range.
                variant.version = codes.oldestLoadableVersion - 1;
                break;
            case FarmFileCase::DuplicateFarmId: {
                // The remainder keeps the index valid for short lists: a single regular file gives
                // 1 % 1 = 0, two or more give the second. At least one exists because fileCount is
                // checked above.
                const FarmProfile& other = regular.at(1 % regular.size());
                // Group and county are taken along with the farm id, so the clash happens within
                // one group. The file GUID stays this farm's own.
                farm.group = other.group;
                farm.county = other.county;
                farm.fbmFarmId = other.fbmFarmId;
                basedOn = fileNameOf(other);
                break;
            }
            case FarmFileCase::DuplicateFileGuid: {
                // Takes the third regular farm, or the first when there are just one or two. Here
                // only the file GUID is shared, and the farm id stays different.
                const FarmProfile& other = regular.at(2 % regular.size());
                farm.fileId = other.fileId;
                basedOn = fileNameOf(other);
                break;
            }
            case FarmFileCase::NoTenant:
                farm.group = BenchmarkGroup{};
                break;
            case FarmFileCase::CommercialBorrower:
                variant.commercial = true;
                // File type and commercial flag are set together so that CustomerInfo agrees with
                // the rows in the file.
                variant.fileType = 2;
                farm.businessName = farm.lastName + QStringLiteral(" Supply Co.");
                break;
            case FarmFileCase::TwoAnalysesOneYear:
                variant.twoAnalyses = true;
                break;
            default:
                break;
            }
            current = QDir(output.filePath(variant.folder)).filePath(fileName);
            // Bypasses the job, so the output folder must be created here. The text is flushed
            // before the time is set, since a later write would change the time again. The list
            // entry has no GUID, farm id or years.
            if (fileCase == FarmFileCase::Unreadable) {
                QDir().mkpath(output.path());
                QFile file(current);
                if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                    file.write("This is a note, not a farm data file.\n") < 0 || !file.flush() ||
                    !file.setFileTime(QDateTime(QDate(o.lastYear + 1, 6, 1), QTime(12, 0), Qt::UTC),
                                      QFileDevice::FileModificationTime))
                    throw std::runtime_error(QStringLiteral("%1: cannot write").arg(current).toStdString());
                *files << GeneratedFarmFile{current, fileName, QString(), 0, fileCase, QString(), 0, 0};
                continue;
            }
            job.write(current, farm, variant, random);
            *files << GeneratedFarmFile{current,  fileName, farm.fileId,    farm.fbmFarmId,
                                        fileCase, basedOn,  farm.firstYear, farm.lastYear};
        }
        return true;
    } catch (const ESqlError& error) {
        *errorMessage = QStringLiteral("%1: %2").arg(current, error.Message());
    } catch (const std::exception& error) {
        *errorMessage = QStringLiteral("%1: %2").arg(current, QString::fromStdString(error.what()));
    }
    // Reached only through the handlers above, which have already set the message.
    return false;
}
