/*
 * Lists each folder's files as rows of the farm-file list, then opens them one at a time, judges
 * them against the ranking database and writes the result back. Execute runs listFolder,
 * readLoadedFiles and scanFolderRows per folder; scanRow lets decide fill a FileReading and choose
 * a status, then ends in one of the three store methods. FRows holds one entry per list row in the
 * same order, so duplicateWalk can compare files without moving the list's cursor. Entries are
 * found by record number, so the list must not be reordered or shortened during a scan.
 */
#include "rankingdb/farmfiles/farm_scanner.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <cmath>

#include "core/dm_vm_mst_file_client.h"
#include "core/misc_ld_util.h"
#include "core/orsel_cds_util.h"
#include "core/orsel_program_settings.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_text.h"
#include "platform/system/system_environment.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/farmfiles/farm_file_source.h"
#include "rankingdb/farmfiles/ld_file_status.h"

namespace {

const QString kCustomerSql =
    QStringLiteral("select Customer_Guid, FirstName, LastName, BusinessName, Version, VersionData, FileType from "
                   "CustomerInfo");

// The benchmark edition's loadable analyses of the file, the latest first.
QString analysisRowsSql(int iAnalysisYear)
{
    QString sql = QStringLiteral(
        "select FileId, FbmFarmId, Year, State, County, TypeOfBusiness, NumberOfOperators, YearBornOperator1, "
        "YearStartedFarmingOper1, AnalystName, TenantId, OrganizationId from HdbMainData, FM_GENIN Where "
        "HdbMainData.HdbMainDataId = Fm_Genin.HdbMainDataId AND ");
    // Year 0 leaves this condition out, and the descending order then puts the newest analysis
    // first. With 2012 the text gains "Year = 2012 AND ", whose trailing AND joins it to the fixed
    // conditions that follow.
    if (iAnalysisYear != 0)
        sql += QStringLiteral("Year = ") + QString::number(iAnalysisYear) + QStringLiteral(" AND ");
    return sql + QStringLiteral("LoadInVelmorQvn <> 0 AND AnalysisType = 0 ORDER BY Year DESC");
}

// Dates compare by their clock fields to the millisecond, as stored.
QString dateText(const QDateTime& value)
{
    // An invalid date becomes empty text, which sorts before a real date and equals another
    // invalid one. Callers order these texts with < and >, so the storage form has to sort in time
    // order.
    return value.isValid() ? SqlDateTimeText(value) : QString();
}

bool sameGuid(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int wholeNumber(const QVariant& value)
{
    // The value is read as a double and rounded, so 11.9999 gives 12 where a plain cast would give
    // 11. A missing value gives 0, which the scan treats as "none" for farm numbers and groups.
    return value.isValid() ? int(std::llround(value.toDouble())) : 0;
}

QString textOf(const QVariant& value)
{
    return value.isValid() ? value.toString() : QString();
}

// The first row of a statement by column name.
class FirstRow
{
public:
    // The members are initialised in the order they are declared, so m_rows must stay declared
    // before m_found, which is read from it.
    FirstRow(FarmFileSource& file, const QString& sql) : m_rows(file.OpenQuery(sql)), m_found(m_rows->Next()) { }
    bool found() const { return m_found; }
    QVariant operator[](const char* column) const
    {
        const int i = m_rows->ColumnIndex(QLatin1String(column));
        // No row and an unknown column both give an invalid value, which textOf and wholeNumber
        // turn into empty text and 0. A caller that must know whether there was a row asks
        // found().
        return m_found && i >= 0 ? m_rows->Value(i) : QVariant();
    }

private:
    std::unique_ptr<FarmFileRows> m_rows;
    bool m_found;
};

} // namespace

// What one file's reading found; values read stay when a later step fails.
struct FarmScanner::FileReading
{
    int version = 0, versionData = 0, fileType = 0;
    QString firstName, lastName, businessName, customerGuid;
    // fileFarmId comes from the file's own analysis and stays 0 outside the benchmark edition.
    // dbFarmId is the number of the loaded file of the same name, 0 when there is none.
    int fileFarmId = 0, dbFarmId = 0;
    int year = 0; // of the analysis judged: the latest loadable one, or the year asked
    QString tenantId, organizationId;
    int state = 0, county = 0, group = 0;

    // With no names read this gives a single blank, the same text storeUnopened writes.
    QString farmName() const { return businessName.isEmpty() ? firstName + QLatin1Char(' ') + lastName : businessName; }
};

// FList refers to the database object's own list, so that object and its list must outlive the
// scanner.
FarmScanner::FarmScanner(TVmLocalDatabaseFile& VmDbConn, FarmScanView* view)
    : FDatabase(VmDbConn), FList(*VmDbConn.cdsLdFileInfo), FView(view), FVelmor(VmDbConn.MyInternal_ThisIsVelmor())
{ }

FarmScanner::~FarmScanner() = default;

bool FarmScanner::Execute(const QString& sFileLoc, int iAnalysisYear)
{
    if (!FDatabase.VelmorFileTables() || !FDatabase.MasterFileTables())
        throw Exception(QStringLiteral("No ranking database is open to compare the farm data files with."));
    // A Cancel made before Execute has no effect, because the flag is cleared here at the start of
    // each run.
    FbCancelCheck = false;
    FCounters = {};
    FSeenNames.clear();
    // FRows is emptied together with the list, since both must hold the same number of entries
    // from here on.
    FRows.clear();
    DeleteAllRecords(&FList);
    for (const QString& folder : DataFolderList(sFileLoc)) {
        const QString path = IncludeTrailingPathDelimiter(folder);
        if (FView)
            FView->ShowFolder(path);
        // Taken before the folder is listed, this is the zero-based place of its first row. If the
        // first folder gives 3 LDX and 2 DBC files, its rows start at 0 with count 5, and the next
        // folder starts at 5.
        const int firstRow = FList.RecordCount();
        int count = listFolder(path, QStringLiteral("LDX"));
        if (FVelmor)
            count += listFolder(path, QStringLiteral("DBC"));
        if (FView) {
            FView->ShowFileCount(count);
            FView->Repaint();
        }
        // Reads the loaded files afresh for each folder, and must come before scanFolderRows,
        // which looks the files up in these tables.
        readLoadedFiles();
        scanFolderRows(firstRow, count, iAnalysisYear);
    }
    // After a Cancel the counters are stored too: available then covers the files listed, the
    // other three just those judged before the stop.
    FDatabase.SetFilesAvailable(FCounters.available);
    FDatabase.SetFilesOutOfDate(FCounters.outOfDate);
    FDatabase.SetFilesGoodToGo(FCounters.goodToGo);
    FDatabase.SetFilesNotLoaded(FCounters.notLoaded);
    return true;
}

int FarmScanner::listFolder(const QString& folder, const QString& ext)
{
    // A missing folder lists nothing.
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral("*.") + ext}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString fileName = entry.fileName();
        // Cuts the extension and its dot: "Smith.LDX" has 9 characters, less 3 and 1 leaves
        // "Smith".
        const QString nameOnly = fileName.left(fileName.size() - ext.size() - 1);
        const QDateTime modified = entry.lastModified();
        // lfsUnknown marks a row whose name is new in this scan; storeReading replaces the status
        // of such rows and leaves a duplicate status alone.
        int status = lfsUnknown;
        const auto seen = FSeenNames.constFind(nameOnly);
        // Later files are compared with the first one of their name, not with each other, as the
        // entry is never replaced. If A.LDX is from 10:00, an A.DBC from 11:00 gets
        // lfsDbcNewerDate and another A.LDX from 9:00 gets lfsDuplicateOldDate.
        if (seen != FSeenNames.cend()) {
            const QString date = dateText(modified);
            const bool sameExt = seen->ext == ext;
            if (date == seen->dateTime)
                status = sameExt ? lfsDuplicateSameDate : lfsDbcSameDate;
            else if (date > seen->dateTime)
                status = sameExt ? lfsDuplicateNewerDate : lfsDbcNewerDate;
            else
                status = sameExt ? lfsDuplicateOldDate : lfsDbcOldDate;
        } else {
            FSeenNames.insert(nameOnly, {ext, dateText(modified)});
        }
        // Duplicates count as available too, so this counter equals the number of rows in the
        // list.
        ++FCounters.available;
        appendRow(folder, fileName, ext, modified, status);
    }
    return int(entries.size());
}

void FarmScanner::appendRow(const QString& folder, const QString& fileName, const QString& ext,
                            const QDateTime& modified, int status)
{
    // One reading of the clock serves all the date fields below, so they agree within a row.
    const QDateTime now = QDateTime::currentDateTime();
    FList.Append();
    const auto set = [this](const char* field, const QVariant& value) {
        FList.FieldByName(QLatin1String(field))->SetValue(value);
    };
    set("Selected", false);
    set("FilePath", folder);
    set("FileName", fileName);
    set("FileExt", ext);
    set("FileNameOnly", fileName.left(fileName.size() - ext.size() - 1));
    set("FileDateTime", modified);
    for (const char* field : {"FileVersion", "FileVersionData", "SorvikYear", "MarbelGroup", "StateCode", "CountyCode",
                              "Business", "YrBorn", "YrFarm", "LoadResults"})
        set(field, 0);
    set("NumOpers", 0.0);
    set("FbmFarmID", 0.0);
    set("Summary", false);
    set("AlreadyExists", false);
    for (const char* field : {"FarmName", "TenantId", "OrganizationId", "FileId", "HdbMainDataId", "Sorvik_Guid",
                              "BegBs_Guid", "EndBs_Guid", "LoadResultsDesc", "StatusReason"})
        set(field, QString());
    for (const char* field :
         {"HdbDateMod", "AnModified", "AnBDateMod", "AnEDateMod", "BModified", "EModified", "Start", "Stop"})
        set(field, now);
    set("Status", status);
    set("StatusDesc", LdFileStatusText(status, false));
    FList.Post();
    // Adds the empty keys of the new row, keeping FRows in step with the list; the store methods
    // fill them in later.
    FRows.push_back({});
}

void FarmScanner::readLoadedFiles()
{
    FLoadedFiles.clear();
    FLoadedByName.clear();
    FLoadedById.clear();
    TClientDataSet* fileInfo = FDatabase.VelmorFileTables()->GetAllFileInfo();
    for (fileInfo->First(); !fileInfo->Eof(); fileInfo->Next()) {
        LoadedFile loaded;
        loaded.fileName = fileInfo->FieldByName(QStringLiteral("FileName"))->AsString();
        loaded.fileId = fileInfo->FieldByName(QStringLiteral("FileId"))->AsString();
        loaded.farmId = wholeNumber(fileInfo->FieldByName(QStringLiteral("FbmFarmId"))->Value());
        loaded.dateModified = dateText(fileInfo->FieldByName(QStringLiteral("FileDateModified"))->AsDateTime());
        // The lookup tables hold places in FLoadedFiles rather than pointers, because the vector
        // may move its elements as it grows.
        const int index = int(FLoadedFiles.size());
        // The first row of a name or GUID is the one a lookup finds.
        if (!FLoadedByName.contains(loaded.fileName))
            FLoadedByName.insert(loaded.fileName, index);
        // The GUID is put in upper case here and again at the lookup in compareWithDatabase, so
        // letter case does not matter.
        if (!FLoadedById.contains(loaded.fileId.toUpper()))
            FLoadedById.insert(loaded.fileId.toUpper(), index);
        FLoadedFiles.push_back(std::move(loaded));
    }
}

void FarmScanner::scanFolderRows(int firstRow, int rowCount, int iAnalysisYear)
{
    // One source object serves the whole folder; scanRow opens and closes a file on it for each
    // row.
    std::unique_ptr<FarmFileSource> file = CreateFarmFileSource(FDatabase.LdDataFileDbProvider());
    FList.First();
    FList.MoveBy(firstRow);
    // The flag is tested before each row, so a Cancel taken during Repaint lets the current file
    // finish. Next relies on scanRow leaving the cursor on the row it was given.
    for (int i = 0; i < rowCount && !FList.Eof() && !FbCancelCheck; ++i) {
        scanRow(*file, iAnalysisYear);
        if (FView) {
            FView->StepProgress();
            FView->Repaint();
        }
        FList.Next();
    }
}

void FarmScanner::scanRow(FarmFileSource& file, int iAnalysisYear)
{
    const QString fileName = FList.FieldByName(QStringLiteral("FileName"))->AsString();
    const QString path = FList.FieldByName(QStringLiteral("FilePath"))->AsString() + fileName;
    FileReading reading;
    // A file that fails to open is counted in none of the three judged counters, since decide is
    // not reached.
    if (!file.OpenDataFile(path, fileName, FDatabase.LdDataFileDbProvider(), true, true, false, true, false)) {
        storeUnopened(file.LastOpenError());
        return;
    }
    // Set up after a successful open, so the file is closed on each way out from here, the
    // unreadable case and errors while storing included.
    const auto close = qScopeGuard([&file] { file.CloseDataFile(); });
    int status = lfsUnableToRead;
    try {
        // The reading is passed by reference, so what decide had read before an error is still
        // there for storeUnreadable.
        status = decide(file, reading, iAnalysisYear);
    } catch (const Exception& e) {
        // A file that opens but cannot be read is reported by its status
        // (24) with the reader's words, and the scan goes on with the next
        // file.
        storeUnreadable(reading, e.Message());
        return;
    }
    storeReading(reading, status);
}

int FarmScanner::decide(FarmFileSource& file, FileReading& reading, int iAnalysisYear)
{
    {
        // The inner block ends the customer query before decideBenchmark opens the next one on the
        // same file.
        const FirstRow customer(file, kCustomerSql);
        reading.customerGuid = textOf(customer["Customer_Guid"]);
        reading.firstName = textOf(customer["FirstName"]);
        reading.lastName = textOf(customer["LastName"]);
        reading.businessName = textOf(customer["BusinessName"]);
        reading.version = wholeNumber(customer["Version"]);
        reading.versionData = wholeNumber(customer["VersionData"]);
        reading.fileType = wholeNumber(customer["FileType"]);
    }
    // A version below the required one ends the judging before any analysis is read, so year, farm
    // number and tenant stay empty in the row.
    if (reading.version < FDatabase.MasterFileTables()->RequiredLdFileVer()) {
        ++FCounters.notLoaded;
        return lfsOlderFileVersion;
    }
    int status = FVelmor ? decideBenchmark(file, reading, iAnalysisYear) : lfsFilesToAdd;
    // Each further check runs only while the status is still lfsFilesToAdd, so the first objection
    // found is the one shown. The notLoaded count made by compareWithDatabase stands even if a
    // later check finds a duplicate.
    if (status == lfsFilesToAdd)
        status = compareWithDatabase(reading);
    if (status == lfsFilesToAdd && FVelmor &&
        FDatabase.VelmorFileTables()->ThisFileExistsInTheDb(reading.tenantId, reading.state, reading.county,
                                                            reading.fileFarmId))
        status = lfsDuplicateFarmId;
    if (status == lfsFilesToAdd)
        status = duplicateWalk(reading);
    return status;
}

int FarmScanner::decideBenchmark(FarmFileSource& file, FileReading& reading, int iAnalysisYear)
{
    if (reading.fileType != 1)
        return lfsInvalidLinderoFile;
    const FirstRow latest(file, analysisRowsSql(iAnalysisYear));
    if (!latest.found())
        return lfsNoDataForYear;
    // The reading is filled as the checks go along, so a file refused for its missing group or
    // tenant still shows its year and farm number, while state and county remain 0.
    reading.year = wholeNumber(latest["Year"]);
    reading.fileFarmId = wholeNumber(latest["FbmFarmId"]);
    reading.tenantId = textOf(latest["TenantId"]);
    reading.organizationId = textOf(latest["OrganizationId"]);
    reading.group =
        FDatabase.MasterFileTables()->GetMarbelGroupCodeWithTenantOrgIds(reading.tenantId, reading.organizationId);
    if (reading.group == 0 || reading.tenantId.isEmpty())
        return lfsSorvikNeedsPreview;
    reading.state = wholeNumber(latest["State"]);
    reading.county = wholeNumber(latest["County"]);
    return CheckFarmSummaryInfo(wholeNumber(latest["Year"]), reading.state, reading.county, reading.fileFarmId,
                                wholeNumber(latest["TypeOfBusiness"]), latest["NumberOfOperators"].toDouble(),
                                wholeNumber(latest["YearBornOperator1"]),
                                wholeNumber(latest["YearStartedFarmingOper1"]), textOf(latest["AnalystName"]),
                                reading.group, false, nullptr);
}

// Looks for a loaded file by name first and by GUID second. Each way through adds one to exactly
// one of goodToGo, outOfDate and notLoaded.
int FarmScanner::compareWithDatabase(FileReading& reading)
{
    const QString fileName = FList.FieldByName(QStringLiteral("FileName"))->AsString();
    const auto byName = FLoadedByName.constFind(fileName);
    if (byName != FLoadedByName.cend()) {
        const LoadedFile& loaded = FLoadedFiles[size_t(*byName)];
        // Set before the comparison, so storeReading can show the loaded farm number even when the
        // file turns out to be a different one.
        reading.dbFarmId = loaded.farmId;
        // The GUID must agree, and the farm number too if the file gave one; a fileFarmId of 0
        // skips the second test.
        if (!sameGuid(loaded.fileId, reading.customerGuid) ||
            (reading.fileFarmId != 0 && reading.fileFarmId != reading.dbFarmId)) {
            ++FCounters.notLoaded;
            return lfsDifferentSorvikLoaded;
        }
        return dateStatus(loaded);
    }
    // The file may have been renamed since it was loaded. The same GUID with the same farm number
    // is judged by date like a file found by name; another farm number makes it a duplicate GUID.
    const auto byId = FLoadedById.constFind(reading.customerGuid.toUpper());
    if (byId != FLoadedById.cend()) {
        const LoadedFile& loaded = FLoadedFiles[size_t(*byId)];
        if (reading.fileFarmId == loaded.farmId)
            return dateStatus(loaded);
        ++FCounters.notLoaded;
        return lfsDuplicateFarmFileGuid;
    }
    ++FCounters.notLoaded;
    return lfsFilesToAdd;
}

int FarmScanner::dateStatus(const LoadedFile& loaded)
{
    const QString fileDate = dateText(FList.FieldByName(QStringLiteral("FileDateTime"))->AsDateTime());
    if (loaded.dateModified == fileDate) {
        ++FCounters.goodToGo;
        return lfsFilesCurrent;
    }
    ++FCounters.outOfDate;
    // lfsLoadedFileIsOlder is given when the database holds the later date: loaded from a file of
    // March, with the one in the folder from February.
    return loaded.dateModified > fileDate ? lfsLoadedFileIsOlder : lfsFilesToUpdate;
}

int FarmScanner::duplicateWalk(const FileReading& reading)
{
    // The rows as they stand now: rows not read yet have no farm, tenant
    // or GUID, so an empty file GUID meets the first of them (itself at
    // the latest).
    for (const RowKeys& row : FRows) {
        // Farm number 0 matches nothing; otherwise tenant, state and county must agree as well,
        // since farm 12 of one county is not farm 12 of another.
        const auto sameFarm = [&row, &reading](int farmId) {
            return farmId != 0 && row.tenantId == reading.tenantId && row.farmId == farmId &&
                row.state == reading.state && row.county == reading.county;
        };
        if (sameFarm(reading.fileFarmId) || sameFarm(reading.dbFarmId))
            return lfsDuplicateFarmId;
        if (sameGuid(row.fileId, reading.customerGuid))
            return lfsDuplicateFarmFileGuid;
    }
    return lfsFilesToAdd;
}

void FarmScanner::storeReading(const FileReading& reading, int status)
{
    // RecNo counts from 1 and FRows from 0.
    RowKeys& keys = FRows[size_t(FList.RecNo() - 1)];
    FList.Edit();
    const auto set = [this](const char* field, const QVariant& value) {
        FList.FieldByName(QLatin1String(field))->SetValue(value);
    };
    // A same-name duplicate keeps its status whatever the file holds.
    if (FList.FieldByName(QStringLiteral("Status"))->AsInteger() == lfsUnknown) {
        set("Status", status);
        set("StatusDesc", LdFileStatusText(status, false));
    }
    set("FileVersion", reading.version);
    set("FileVersionData", reading.versionData);
    set("SorvikYear", reading.year);
    set("FarmName", reading.farmName());
    set("FileId", reading.customerGuid);
    // The file's own number goes before the loaded one; with neither, the key keeps the 0 it got
    // in appendRow.
    if (reading.fileFarmId != 0)
        keys.farmId = reading.fileFarmId;
    else if (reading.dbFarmId != 0)
        keys.farmId = reading.dbFarmId;
    set("FbmFarmID", double(keys.farmId));
    set("TenantId", reading.tenantId);
    set("OrganizationId", reading.organizationId);
    set("StateCode", reading.state);
    set("CountyCode", reading.county);
    set("MarbelGroup", reading.group);
    FList.Post();
    // The keys are filled whatever the status is, so later files are compared with this row even
    // if it was refused. As this happens after decide, a file does not meet its own farm number in
    // duplicateWalk.
    keys.fileId = reading.customerGuid;
    keys.tenantId = reading.tenantId;
    keys.state = reading.state;
    keys.county = reading.county;
}

void FarmScanner::storeUnreadable(const FileReading& reading, const QString& reason)
{
    // Drops an edit left open, so that the values below go onto the row as it was last posted.
    if (FList.State() != dsBrowse)
        FList.Cancel();
    FList.Edit();
    const auto set = [this](const char* field, const QVariant& value) {
        FList.FieldByName(QLatin1String(field))->SetValue(value);
    };
    set("Status", int(lfsUnableToRead));
    set("StatusDesc", TextWithReason(LdFileStatusText(lfsUnableToRead, false), reason));
    set("StatusReason", reason);
    set("FileVersion", reading.version);
    set("FileVersionData", reading.versionData);
    set("FarmName", reading.farmName());
    set("FileId", reading.customerGuid);
    set("TenantId", QString());
    set("OrganizationId", QString());
    set("StateCode", 0);
    set("CountyCode", 0);
    set("FbmFarmID", 0.0);
    FList.Post();
    // Only the GUID is kept as a key: later files can match this row by GUID but not by farm, as
    // farm number 0 matches nothing.
    FRows[size_t(FList.RecNo() - 1)] = {reading.customerGuid, QString(), 0, 0, 0};
}

// Replaces a duplicate status too, as the old status is not looked at, and leaves the row's keys
// empty like those of a row not yet read.
void FarmScanner::storeUnopened(const QString& reason)
{
    FList.Edit();
    const auto set = [this](const char* field, const QVariant& value) {
        FList.FieldByName(QLatin1String(field))->SetValue(value);
    };
    set("Status", int(lfsUnableToOpen));
    set("StatusDesc", TextWithReason(LdFileStatusText(lfsUnableToOpen, false), reason));
    set("StatusReason", reason);
    set("FileVersion", 0);
    set("FileVersionData", 0);
    set("FarmName", QStringLiteral(" "));
    set("FileId", QString());
    set("FbmFarmID", 0.0);
    set("MarbelGroup", 0);
    FList.Post();
    FRows[size_t(FList.RecNo() - 1)] = {};
}
