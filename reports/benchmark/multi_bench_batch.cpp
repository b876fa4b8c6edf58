/*
 * Builds one PDF of benchmark reports per checked farm and, in the web edition, packs the files
 * into an archive. Run sets aside the shared options and message sinks, then walks the farms;
 * makeFarmFile gathers the cover page and the chosen reports in a PdfAssembler before anything is
 * written to disk. A report is prepared by writing the farm or enterprise into the shared rank
 * options, pushing them into the selection lists, marking the analysts and calling runDefinition,
 * in that order. The results window's answer to a line is kept in m_continue, which the loops test
 * so that the user can stop the run.
 */
#include "reports/benchmark/multi_bench_batch.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <exception>
#include <functional>
#include <optional>

#include "core/dm_ld_set_file_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/pdf/pdf_assembler.h"
#include "platform/sql/sql_text.h"
#include "platform/system/long_run.h"
#include "platform/system/message_sink.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_selection_lists.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/farmfiles/farm_zip.h"
#include "rankingdb/queries/report_query_clauses.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "rankingdb/tools/database_merge.h"
#include "reporting/framework/framework_texts.h"
#include "reporting/report_environment.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_control_options.h"
#include "reports/benchmark/bench_cover_page.h"
#include "reports/benchmark/bench_option_rules.h"
#include "reports/benchmark/bench_texts.h"
#include "reports/benchmark/vm_bench_rep_module.h"

namespace {

constexpr int kCropNameLength = 40;

QString text(TDataSet* rows, const char* field)
{
    return rows->FieldByName(QLatin1String(field))->AsString();
}

// An unlisted code gives an empty text. That includes 0, which readEnterprises puts in a row whose
// query has no tenure column.
QString tenureText(int code)
{
    switch (code) {
    case 1:
        return kMultiBenchTenureOwned;
    case 2:
        return kMultiBenchTenureCashRented;
    case 3:
        return kMultiBenchTenureShareRented;
    case 4:
        return kMultiBenchTenureRentedOut;
    default:
        return QString();
    }
}

// The shared current options, the data source and the report the open
// database names, held aside for the run and put back after it.
class OptionsSnapshot
{
public:
    // Each Replace call installs a blank options object and hands over the one in force, so the
    // run can overwrite the shared options freely while the user's own sit in this object.
    explicit OptionsSnapshot(TVmLocalDatabaseFile& database)
        : m_database(database),
          m_client(*database.VelmorFileTables()),
          m_rank(m_client.RunTimeOptions().ReplaceCurrRankRepOptions(std::make_unique<TRankRepOpts>(QString()))),
          m_summ(m_client.RunTimeOptions().ReplaceCurrSummRepOptions(std::make_unique<TSummRepOpts>(QString()))),
          m_dataSource(m_client.FCurrRepDataSource),
          m_type(database.CurrentRepType()),
          m_name(database.CurrentRepName())
    { }
    ~OptionsSnapshot()
    {
        // The lists are rebuilt even when the run is cancelled meanwhile.
        const LongRunCleanUp cleanUp;
        // The options and the data source go back before the lists are refreshed below, because
        // the refresh works from them.
        m_client.RunTimeOptions().ReplaceCurrRankRepOptions(std::move(m_rank));
        m_client.RunTimeOptions().ReplaceCurrSummRepOptions(std::move(m_summ));
        m_client.FCurrRepDataSource = m_dataSource;
        m_database.SetCurrentRepType(m_type);
        m_database.SetCurrentRepName(m_name);
        // The lists on the open option pages show the restored options again.
        try {
            m_client.RunTimeOptions().FilterRTcdsRepOptYears(m_dataSource);
            m_client.SelectionLists().PushSummOptsIntoRTcdsItems();
        } catch (const std::exception&) {
            // A destructor cannot report; the options themselves are back.
        }
    }
    // Restoring is the destructor's work, so there must be one owner: a copy would put the options
    // back a second time.
    OptionsSnapshot(const OptionsSnapshot&) = delete;
    OptionsSnapshot& operator=(const OptionsSnapshot&) = delete;

private:
    TVmLocalDatabaseFile& m_database;
    // Must stay declared ahead of m_rank and m_summ: members are initialised in declaration order,
    // and both of those call through this reference.
    TdmVelmorDbClient& m_client;
    std::unique_ptr<TRankRepOpts> m_rank;
    std::unique_ptr<TSummRepOpts> m_summ;
    int m_dataSource;
    int m_type;
    QString m_name;
};

// The boxes shown while the batch runs, written to its results window as
// lines: a report that fails neither stops the run nor waits for a click.
// A question still goes to the user.
class ResultsWindowMessages : public MessageSink
{
public:
    explicit ResultsWindowMessages(std::function<void(MessageKind, const QString&)> line) : m_line(std::move(line)) { }

    // Set after construction, because the switch it points to needs this sink to exist first.
    // While it is null, a question is written as a line like the other boxes.
    MessageSinkSwitch* questions = nullptr;

protected:
    // Answers a box without showing it: the text becomes a line and the caller gets a button it
    // offered, so code that waits for an answer carries on.
    MessageButton showBox(MessageKind kind, const QString& text, MessageButtons buttons,
                          const QString& caption) override
    {
        if (kind == MessageKind::Question && questions)
            return questions->showBefore(kind, text, buttons, caption);
        m_line(kind, text);
        // Picks the lowest button bit that was offered. With buttons 6 (binary 110), bit 1 does
        // not match and bit 2 does, so the answer is button 2. The test for zero ends the loop
        // once the bit is shifted out at the top; with no button offered the answer is Ok.
        for (unsigned bit = 1; bit != 0 && bit <= buttons; bit <<= 1)
            if (buttons & bit)
                return MessageButton(bit);
        return MessageButton::Ok;
    }

private:
    std::function<void(MessageKind, const QString&)> m_line;
};

} // namespace

// Through June the previous year is proposed, from July the current one: a day in June 2024 gives
// 2023, a day in July 2024 gives 2024.
int DefaultBatchYear(const QDate& Today)
{
    return Today.month() <= 6 ? Today.year() - 1 : Today.year();
}

// Lists the distinct years of farms not marked deleted, within the user's tenant where a tenant
// condition applies. An empty list stands both for no farms and for a query that failed.
QList<int> BatchYears(TVmLocalDatabaseFile& Database)
{
    QList<int> years;
    TdmVelmorDbClient& client = *Database.VelmorFileTables();
    QString sql = QStringLiteral("Select Distinct Year FROM HdbMainData WHERE DeleteData = 0");
    if (const QString tenant = TenantCondition(SqlDialect::ForProgram(client.ProgramState())); !tenant.isEmpty())
        sql += QStringLiteral(" AND ") + tenant;
    // This scratch dataset is shared with LoadBatchFarms and readEnterprises, so a reader has to
    // finish with it and close it before another one starts.
    TClientDataSet& rows = *client.cdsGeneric6;
    // No years read: the page proposes the calendar's year.
    if (!OpenGenericCds(client.ProgramState(), &rows, sql, nullptr))
        return years;
    // Closes the dataset on the way out even when reading a row throws.
    const auto close = qScopeGuard([&rows] { rows.Close(); });
    for (rows.First(); !rows.Eof(); rows.Next())
        years << rows.Fields()[0]->AsInteger();
    return years;
}

QString CleanBatchFolder(const QString& Typed)
{
    QString folder = Typed.trimmed();
    // The two ends are handled separately, so a quote left at one end alone is removed as well.
    if (folder.endsWith(u'"'))
        folder.chop(1);
    if (folder.startsWith(u'"'))
        folder.remove(0, 1);
    // Either slash counts as an ending, so a folder typed with forward slashes does not get a
    // second separator.
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += QDir::separator();
    return folder;
}

// Returns 0 for anything that is not a whole number from 1 to 9999, and Run takes year 0 as a
// reason to process no farm. " 2023 " gives 2023, while "2023a" and "10000" give 0.
int BatchYearOf(const QString& Typed)
{
    bool ok = false;
    const int year = Typed.trimmed().toInt(&ok);
    return ok && year > 0 && year < 10000 ? year : 0;
}

// Fills Farms with the year's farms for the checked analysts. The list is cleared first, so after
// a failed query the caller gets false, the reason in Error and an empty list rather than the
// previous year's farms.
bool LoadBatchFarms(TVmLocalDatabaseFile& Database, int Year, bool ShowNames, std::vector<TFarmToLightRec>& Farms,
                    QString* Error)
{
    Farms.clear();
    TdmVelmorDbClient& client = *Database.VelmorFileTables();
    const SqlDialect dialect = SqlDialect::ForProgram(client.ProgramState());
    // The columns are read by position below, so their order here and the Fields() indexes must
    // change together.
    QString sql = QStringLiteral("Select FbmFarmId, HdbMainDataId, ClientFirstLastName, ClientAddrCityState FROM "
                                 "HdbMainData WHERE Year = ") +
        QString::number(Year) + QStringLiteral(" AND DeleteData = 0");
    // The names are quoted by the criteria helper; the web edition's farms
    // are only those of the user's tenant and organization.
    const QString analysts = MakeAnalystInList(true, client.RunTimeOptions().RTcdsRepOptAnalysts());
    // When the helper returns no condition, the analysts do not narrow the list.
    if (!analysts.isEmpty())
        sql += QStringLiteral(" AND ") + dialect.AnalystColumn() + u' ' + analysts;
    if (const QString tenant = TenantCondition(dialect); !tenant.isEmpty())
        sql += QStringLiteral(" AND ") + tenant;
    sql += QStringLiteral(" ORDER BY FbmFarmId");
    TClientDataSet& rows = *client.cdsGeneric6;
    if (!OpenGenericCds(client.ProgramState(), &rows, sql, Error))
        return false;
    const auto close = qScopeGuard([&rows] { rows.Close(); });
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TFarmToLightRec farm;
        // The ID is printed through a 64-bit integer because a double printed directly switches to
        // an exponent: 1234567 would become 1.23457e+06, which would then end up in the file name.
        farm.sFbmFarmID = QString::number(qint64(rows.Fields()[0]->AsFloat()));
        farm.sHdbMainDataId = rows.Fields()[1]->AsString();
        // With names hidden, the name and address stay empty in the record, so the progress lines
        // and the highlighted farm name built from it carry no name either.
        if (ShowNames) {
            farm.sFarmName = rows.Fields()[2]->AsString();
            farm.sFarmAddr = rows.Fields()[3]->AsString();
        }
        Farms.push_back(farm);
    }
    return true;
}

// Gives the files' names in the order of Farms; Run pairs the two lists by index. A repeated farm
// ID gets a number so that one farm's file does not overwrite another's: IDs 12, 12 and 15 end in
// 12.PDF, 12_2.PDF and 15.PDF.
QStringList BatchFileNames(const std::vector<TFarmToLightRec>& Farms)
{
    QStringList names;
    QHash<QString, int> seen;
    for (const TFarmToLightRec& farm : Farms) {
        // A new ID starts at 0 in the hash, so its first use counts as 1 and gets no suffix.
        const int n = ++seen[farm.sFbmFarmID];
        names << MultiBench::kFilePrefix + farm.sFbmFarmID + (n > 1 ? u'_' + QString::number(n) : QString()) +
                QStringLiteral(".PDF");
    }
    return names;
}

// ---- the run

struct MultiBenchBatch::FarmRun
{
    FarmRun(const TFarmToLightRec& Farm, const QString& FileName, const QString& DataFileName)
        : farm(Farm), fileName(FileName), engine(DataFileName)
    { }

    // Refers to the caller's record and does not copy it, so the list of checked farms must stay
    // unchanged while the farm is processed.
    const TFarmToLightRec& farm;
    QString fileName;
    TVmCustomReportEngine engine;
    // Collects the pages report by report; makeFarmFile saves it once the last report has been
    // appended.
    PdfAssembler document;
};

MultiBenchBatch::MultiBenchBatch(TVmLocalDatabaseFile& Database, MergeResultsSink& Results, const QString& ProgramDir)
    : m_database(Database), m_results(Results), m_programDir(ProgramDir)
{ }

// Writes a progress line and takes the window's answer as the state of the run. False means the
// user stopped it, which also marks the outcome as cancelled. The answer overwrites m_continue, so
// a caller that wants to end the run for another reason must clear the flag after this call.
bool MultiBenchBatch::say(const QString& line)
{
    m_continue = m_results.AddResult(line);
    if (!m_continue)
        m_outcome.cancelled = true;
    return m_continue;
}

// Runs the whole batch and returns what came of it. Failures inside the farm loop are turned into
// lines and counts. The guards declared at the top undo their work in reverse order: the message
// sinks return first, then the options, and the multiple-report flag is cleared last.
MultiBenchOutcome MultiBenchBatch::Run(const std::vector<TFarmToLightRec>& CheckedFarms, int Year,
                                       const QString& Folder, const MultiBenchChoices& Choices)
{
    m_outcome = MultiBenchOutcome();
    m_choices = Choices;
    m_year = Year;
    // Without a year no farm is processed, yet the closing lines are still written and Finished is
    // still called.
    m_continue = Year != 0;
    m_database.SetCreatingMultiReps(true);
    const auto done = qScopeGuard([this] { m_database.SetCreatingMultiReps(false); });
    const OptionsSnapshot snapshot(m_database);
    // The program's boxes go to the results window for the run.  The
    // engines' sink is the program's too, unless it was set apart.
    ResultsWindowMessages boxes([this](MessageKind kind, const QString& text) {
        if (kind == MessageKind::Error)
            ++m_outcome.errors;
        say((kind == MessageKind::Error ? kMultiBenchError : kMultiBenchNote).arg(text));
    });
    MessageSink& programMessages = m_database.VelmorFileTables()->ProgramState().Messages();
    MessageSinkSwitch toResults(programMessages, boxes);
    // Closes the loop between the two objects: a question arriving at the boxes is passed through
    // this switch to the sink that was in place before the run.
    boxes.questions = &toResults;
    std::optional<MessageSinkSwitch> reportsToResults;
    // A second switch is made only when the reports use a sink of their own; if both are the same
    // object, the first switch already covers it.
    if (MessageSink* reportMessages = ProgramReportEnvironment().Messages;
        reportMessages && reportMessages != &programMessages)
        reportsToResults.emplace(*reportMessages, boxes);
    m_results.ClearResults();
    const QString folder = CleanBatchFolder(Folder);
    const QStringList names = BatchFileNames(CheckedFarms);
    std::unique_ptr<FarmZipArchive> archive;
    try {
        // Stays null outside the web edition, and the later steps test for that.
        if (webEdition && m_continue)
            archive = std::make_unique<FarmZipArchive>(folder + MultiBench::kArchiveName);
    } catch (const std::exception& e) {
        ++m_outcome.errors;
        say(kMultiBenchError.arg(QString::fromUtf8(e.what())));
        // Must come after say, which would otherwise set the flag again from the window's answer.
        // Without an archive the web edition processes no farm.
        m_continue = false;
    }
    for (size_t n = 0; n < CheckedFarms.size() && m_continue; ++n) {
        const TFarmToLightRec& farm = CheckedFarms[n];
        // The line is written first, and the progress is updated only if the run goes on. The
        // count starts at one, so the first of five farms shows as 1 of 5.
        if (say(kMultiBenchWorkingOnFarm + farm.sFbmFarmID + u' ' + farm.sFarmName))
            m_continue = m_results.UpdateStatusBar(int(n) + 1, int(CheckedFarms.size()));
        if (!m_continue) {
            m_outcome.cancelled = true;
            break;
        }
        // A new engine and an empty document for each farm, so no pages carry over from the one
        // before.
        FarmRun run(farm, folder + names[int(n)], m_database.FileName());
        try {
            makeFarmFile(run);
            if (archive && QFile::exists(run.fileName))
                archive->AddFile(run.fileName);
        } catch (const ERunCancelled&) {
            // The farm's file is written only when complete: nothing of
            // this farm is left.  The run's closing steps follow.
            m_outcome.cancelled = true;
            break;
        } catch (const std::exception& e) {
            // One farm's failure is reported and the next farm goes on.
            ++m_outcome.errors;
            m_continue = m_results.AddResult(kMultiBenchError.arg(QString::fromUtf8(e.what())));
        }
    }
    if (archive) {
        try {
            // Reached after a cancelled run too, so the farms finished by then are still
            // delivered. The path is recorded after Close has succeeded; if Close throws, the
            // outcome names no archive.
            archive->Close();
            m_outcome.archive = archive->Path();
        } catch (const std::exception& e) {
            ++m_outcome.errors;
            m_results.AddResult(kMultiBenchError.arg(QString::fromUtf8(e.what())));
        }
    }
    // The closing lines go straight to the window and not through say, because its answer must no
    // longer change the outcome.
    if (m_outcome.cancelled)
        m_results.AddResult(kMultiBenchStopped);
    m_results.AddResult(kMultiBenchBlankLine);
    m_results.AddResult(kMultiBenchAllDone);
    m_results.Finished();
    // The download wording needs both conditions; a web edition that is not hosted in a browser
    // gets the ordinary text.
    m_outcome.closingMessage = webEdition && browserHosted ? kMultiBenchFinishedDownload : kMultiBenchFinished;
    return m_outcome;
}

// Makes one farm's file in a fixed page order: cover, whole-farm reports, crops, livestock. Errors
// in building or writing the file are thrown and handled by Run, which counts them and goes on to
// the next farm.
void MultiBenchBatch::makeFarmFile(FarmRun& run)
{
    run.engine.FileName = run.fileName;
    run.engine.ReportDate = today.toString(kReportShortDateFormat);
    if (say(kMultiBenchCoverPage)) {
        // The cover is drawn into the same stream the reports use, so the stream is emptied first
        // and then holds the cover alone when it is appended.
        run.engine.ClearOutputStreams();
        TfrmDovrinCoverPg cover(m_programDir);
        if (cover.Execute(&m_database, run.farm, false, true, m_year, run.engine.GetScreenResultAsStream()))
            run.document.append(run.engine.GetScreenResultAsStream().data());
    }
    makeWholeFarmReports(run);
    if (m_choices.crops && m_continue)
        makeCropReports(run);
    if (m_choices.livestock && m_continue)
        makeLivestockReports(run);
    // The cover counts as a page, so a farm is skipped here only when the cover gave no page
    // either.
    if (run.document.pageCount() <= 0) {
        // An empty document is no file a user could open.
        m_outcome.skipped << run.farm.sFbmFarmID;
        m_results.AddResult(kMultiBenchNoPages);
        return;
    }
    QByteArray pdf;
    QString error;
    // Written aside and put under the farm's name only when whole: a full
    // disk or a kill leaves no half document that looks like a report.
    QSaveFile file(run.fileName);
    // Without this ban QSaveFile may write straight into the target when it cannot create its
    // temporary file, and a broken write could then leave a partial report.
    file.setDirectWriteFallback(false);
    // The steps run left to right and stop at the first failure. commit puts the temporary file
    // under the final name; if it is not reached, the file object discards what was written. The
    // message is the assembler's own if it gave one, otherwise the file's error with the path.
    if (!run.document.save(pdf, &error) || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() ||
        !file.commit())
        throw std::runtime_error((error.isEmpty() ? file.errorString() + u' ' + run.fileName : error).toStdString());
    // Listed after the commit, so the outcome names files that were really written.
    m_outcome.files << run.fileName;
}

// Runs up to three reports on the farm as a whole. The table keeps each choice beside its progress
// line and its definition, so a further report needs one more row.
void MultiBenchBatch::makeWholeFarmReports(FarmRun& run)
{
    const std::pair<bool, std::pair<QString, QString>> reports[] = {
        {m_choices.standards, {kMultiBenchStandards, MultiBench::kStandardsDefinition}},
        {m_choices.summary, {kMultiBenchSummary, MultiBench::kSummaryDefinition}},
        {m_choices.detail, {kMultiBenchDetail, MultiBench::kDetailDefinition}}};
    for (const auto& [checked, report] : reports) {
        if (!checked || !m_continue || !say(report.first))
            continue;
        // Loaded anew for each report, so settings changed while one report ran do not reach the
        // next.
        loadLastOptions(BenchCode::WholeFarm);
        TRankRepOpts& rank = m_database.VelmorFileTables()->RunTimeOptions().CurrRankRepOptions();
        rank.iHLightCode = 2;
        rank.sHLightMarbelID = run.farm.sHdbMainDataId;
        // The highlight is the farm itself, so an enterprise left in the loaded options must not
        // remain.
        rank.sHLightEntID.clear();
        rank.sHLightFarmID = run.farm.sFbmFarmID;
        rank.sHLightFarmName = run.farm.sFarmName;
        rank.sEnterpriseDesc.clear();
        m_database.VelmorFileTables()->SelectionLists().PushSummOptsIntoRTcdsItems();
        // These reports keep to the analysts checked on the page; the choices to use all analysts
        // belong to crops and livestock.
        applyAnalysts(false);
        runDefinition(run, report.second);
    }
}

// Reads the rows of either enterprise query into memory. False means the query failed and was
// reported; true with no rows means the farm has no such enterprise.
bool MultiBenchBatch::readEnterprises(const QString& sql, std::vector<EnterpriseRow>& rows)
{
    // Read whole before the first report: the reports use the scratch
    // datasets themselves.
    TdmVelmorDbClient& client = *m_database.VelmorFileTables();
    TClientDataSet& data = *client.cdsGeneric6;
    QString error;
    if (!OpenGenericCds(client.ProgramState(), &data, sql, &error)) {
        ++m_outcome.errors;
        m_continue = m_results.AddResult(kMultiBenchError.arg(error));
        return false;
    }
    const auto close = qScopeGuard([&data] { data.Close(); });
    const auto field = [&data](const char* name) { return data.FindField(QLatin1String(name)); };
    for (data.First(); !data.Eof(); data.Next()) {
        EnterpriseRow row;
        // Both queries must keep the enterprise key fifth and the historic code sixth, because
        // these two are read by position: the column names differ between crops and livestock.
        row.key = data.Fields()[4]->AsString();
        row.code = data.Fields()[5]->AsInteger();
        // Columns found in just one of the queries are looked up by name and may be absent. A
        // livestock row so gets not organic and tenure 0, and a crop row gets contract -1.
        row.organic = field("IsOrganic") && field("IsOrganic")->AsBoolean();
        row.tenure = field("CropTenureCode") ? field("CropTenureCode")->AsInteger() : 0;
        row.contract = field("ContractCode") ? field("ContractCode")->AsInteger() : -1;
        row.description = field("GeneralDescription")->AsString();
        rows.push_back(row);
    }
    return true;
}

// Makes the farm's crop reports, one per enterprise, or fewer when the control options ask for
// crop averages.
void MultiBenchBatch::makeCropReports(FarmRun& run)
{
    // The ID becomes part of the SQL text, so a farm whose ID is not a GUID gets no crop reports.
    if (!IsGuidText(run.farm.sHdbMainDataId))
        return;
    // Loaded once for the farm's crops, unlike the whole-farm reports, so the loop must set every
    // field that differs from crop to crop.
    loadLastOptions(BenchCode::Crop);
    TdmVelmorDbClient& client = *m_database.VelmorFileTables();
    TRankRepOpts& rank = client.RunTimeOptions().CurrRankRepOptions();
    // Organic crops after the others, whatever number stands for True.
    const QString sql =
        QStringLiteral("Select HdbMainData.FbmFarmId, HdbMainData.HdbMainDataId, HdbMainData.ClientFirstLastName, "
                       "CP_GENIN.DuplicateCount, CP_GENIN.CP_Genin_Guid, CP_GENIN.CropHistoricCode, "
                       "CP_GENIN.IsOrganic, CP_GENIN.CropTenureCode, CP_GENIN.GeneralDescription FROM CP_GENIN, "
                       "HdbMainData WHERE (HdbMainData.Year = %1) AND (HdbMainData.DeleteData = 0) AND "
                       "(CP_Genin.DeleteEnterprise = 0) AND (CP_Genin.EnterpriseAnalysis = 1) AND "
                       "(CP_Genin.CombinedWithCoverCrop = 0) AND (CP_Genin.CropType IN (1, 4, 8)) AND "
                       "(HdbMainData.HdbMainDataId = %2) AND (HdbMainData.HdbMainDataId = CP_GENIN.HdbMainDataId) "
                       "ORDER BY CP_GENIN.CropHistoricCode, CASE WHEN CP_GENIN.IsOrganic <> 0 THEN 1 ELSE 0 END, "
                       "CP_GENIN.CropTenureCode, CP_GENIN.DuplicateCount")
            .arg(m_year)
            .arg(SqlQuote(run.farm.sHdbMainDataId));
    std::vector<EnterpriseRow> rows;
    if (!readEnterprises(sql, rows))
        return;
    if (!say(rows.empty() ? kMultiBenchNoCrops : kMultiBenchWorkingOnCrops))
        return;
    const BenchControlOptions control = BenchControlOptions::Read(&client);
    // Hold the last crop reported, for the averages case. The query sorts by code, so repeats of a
    // crop follow each other: for a non-organic crop, rows 10/1, 10/1 and 10/2 (code/tenure) give
    // two reports, the second row being passed over.
    int lastCode = 0;
    int lastTenure = 0;
    for (size_t r = 0; r < rows.size() && m_continue; ++r) {
        const int code = rows[r].code;
        const bool organic = rows[r].organic;
        const int tenure = rows[r].tenure;
        // A crop that is missing from the crop list is noted and left out; the farm's other crops
        // go on.
        if (!client.ItemLists().RTcdsCrops()->Locate(QStringLiteral("iHistoricCode;bIsOrganic"),
                                                     QVariantList{code, organic})) {
            say(kMultiBenchCropNotPresent.arg(code));
            continue;
        }
        // With crop averages one report per crop and tenure.
        if (control.UseCropAveForThermo && code == lastCode && tenure == lastTenure)
            continue;
        QString name = m_database.MasterSetupTables()->CropNameFromHistCode(code, organic, kCropNameLength);
        const QString& description = rows[r].description;
        // Cleared for each row, since the options object is reused and would keep the previous
        // crop's description. It is filled again only without averages, when the report is about
        // this single enterprise.
        rank.sEnterpriseDesc.clear();
        if (!control.UseCropAveForThermo && !description.isEmpty()) {
            name += u' ' + description;
            rank.sEnterpriseDesc = description;
        }
        if (!say(QStringLiteral("        ") + name + QStringLiteral("; ") + tenureText(tenure)))
            return;
        rank.iHLightCode = 2;
        rank.sHLightMarbelID = run.farm.sHdbMainDataId;
        rank.sHLightEntID = rows[r].key;
        rank.sHLightFarmID = run.farm.sFbmFarmID;
        rank.sHLightFarmName = run.farm.sFarmName;
        rank.iEntHistCode = code;
        rank.bIsOrganic = organic;
        rank.iTenureIndex = tenure;
        // The list is written with a comma after its entry, as the list of years is: tenure 2
        // gives "2,".
        client.RunTimeOptions().CurrSummRepOptions().sTypeList = QString::number(tenure) + u',';
        client.SelectionLists().PushSummOptsIntoRTcdsItems();
        applyAnalysts(m_choices.useAllCrops);
        runDefinition(run, MultiBench::kCropDefinition);
        // Updated after a report was run, so a crop that was left out above does not count as the
        // last one.
        lastCode = code;
        lastTenure = tenure;
    }
}

// Makes the farm's livestock reports, up to two per enterprise: one for each unit its list entry
// names.
void MultiBenchBatch::makeLivestockReports(FarmRun& run)
{
    if (!IsGuidText(run.farm.sHdbMainDataId))
        return;
    loadLastOptions(BenchCode::Livestock);
    TdmVelmorDbClient& client = *m_database.VelmorFileTables();
    TRankRepOpts& rank = client.RunTimeOptions().CurrRankRepOptions();
    const QString sql =
        QStringLiteral("Select HdbMainData.FbmFarmId, HdbMainData.HdbMainDataId, HdbMainData.ClientFirstLastName, "
                       "LV_GENIN.DuplicateCount, LV_GENIN.Lv_Genin_Guid, LV_GENIN.LivestockHistoricCode, "
                       "LV_GENIN.ContractCode, LV_GENIN.GeneralDescription FROM LV_GENIN, HdbMainData WHERE "
                       "(HdbMainData.Year = %1) AND (HdbMainData.DeleteData = 0) AND (LV_GENIN.DeleteEnterprise = 0) "
                       "AND (LV_GENIN.EnterpriseAnalysis = 1) AND (HdbMainData.HdbMainDataId = %2) AND "
                       "(HdbMainData.HdbMainDataId = LV_GENIN.HdbMainDataId) ORDER BY LV_GENIN.LV_Genin_Guid, "
                       "LV_GENIN.DuplicateCount")
            .arg(m_year)
            .arg(SqlQuote(run.farm.sHdbMainDataId));
    std::vector<EnterpriseRow> rows;
    if (!readEnterprises(sql, rows))
        return;
    if (!say(rows.empty() ? kMultiBenchNoLivestock : kMultiBenchWorkingOnLivestock))
        return;
    const BenchControlOptions control = BenchControlOptions::Read(&client);
    // A set is needed here, where crops compare with the last row: these rows are sorted by key,
    // so two rows of one code need not be neighbours.
    QSet<int> reported;
    for (const EnterpriseRow& row : rows) {
        if (!m_continue)
            break;
        const int code = row.code;
        const int contract = row.contract;
        if (control.UseCropAveForThermo && reported.contains(code))
            continue;
        TClientDataSet* herds = client.ItemLists().RTcdsLvstEnt();
        // Locate does more than check: it moves the list to the row from which the name and both
        // units are read below.
        if (!herds->Locate(QStringLiteral("iHistoricCode"), code)) {
            // Only this enterprise is left out; the farm and the run go on.
            say(kMultiBenchLivestockNotPresent.arg(code));
            continue;
        }
        reported.insert(code);
        QString name = text(herds, "sDescription");
        const QString& description = row.description;
        rank.sEnterpriseDesc.clear();
        if (!control.UseCropAveForThermo && !description.isEmpty()) {
            name += u' ' + description;
            rank.sEnterpriseDesc = description;
        }
        if (contract == 1)
            name += kMultiBenchContractGrower;
        // Both units are copied before the loop, so the second report does not depend on the list
        // still standing on this row after the first.
        const QString units[] = {text(herds, "sDivisor1"), text(herds, "sDivisor2")};
        // The unit number is also the code put into the options. An enterprise with an empty
        // second unit gets one report; a stop by the user ends the loop through m_continue.
        for (int unit = 1; unit <= 2 && m_continue; ++unit) {
            const QString& divisor = units[unit - 1];
            if (divisor.isEmpty() || !say(QStringLiteral("     ") + name + QStringLiteral("; ") + divisor))
                continue;
            rank.iHLightCode = 2;
            rank.sHLightMarbelID = run.farm.sHdbMainDataId;
            rank.sHLightEntID = row.key;
            rank.sHLightFarmID = run.farm.sFbmFarmID;
            rank.sHLightFarmName = run.farm.sFarmName;
            rank.iEntHistCode = code;
            rank.iLvstContractCode = contract;
            rank.iLvstDivCode = unit;
            client.SelectionLists().PushSummOptsIntoRTcdsItems();
            m_database.ResetVmMbLvstSummRepCdsDependants(code);
            applyAnalysts(m_choices.useAllLivestock);
            runDefinition(run, MultiBench::kLivestockDefinition);
        }
    }
}

// Calculates one report and appends its pages to the farm's document. False means that nothing was
// added; the callers ignore it, because a report without results does not fail the farm.
bool MultiBenchBatch::runDefinition(FarmRun& run, const QString& definition)
{
    auto module = TVmCustomModule::New<TVmBenchRepModule>(&m_database, definition, &run.engine);
    module->AlwaysForceCalculations = true;
    module->MultipleBenchReports = true;
    if (!module->CalculateAll())
        return false;
    // The engine is shared by the farm's reports, so without this the stream could still hold
    // earlier output and those pages would be appended again.
    run.engine.ClearOutputStreams();
    module->PrintReport(rdPDFFile, QString(), module->GetReportOrientation(), true);
    const QByteArray pdf = run.engine.GetScreenResultAsStream().data();
    // The page count is checked before appending, so a result without pages does not touch the
    // document.
    if (pdfPageCount(pdf) > 0 && run.document.append(pdf))
        return true;
    // Said for crops and livestock only; a whole-farm report without pages is passed over
    // silently.
    if (definition == MultiBench::kCropDefinition || definition == MultiBench::kLivestockDefinition)
        say(kMultiBenchNoResults);
    return false;
}

// Loads the options kept for a report type and puts the batch's year over theirs. It must run
// before the farm and enterprise fields are set, since those are written into the options loaded
// here.
void MultiBenchBatch::loadLastOptions(int reportType)
{
    LoadBenchReportOptions(m_database, reportType, BenchDefaults::Batch);
    // Every report of the run is of the report year, the whole-farm ones
    // included: a farm highlighted in a group of another year would not be
    // in the group.
    TdmVelmorDbClient& client = *m_database.VelmorFileTables();
    client.RunTimeOptions().CurrRankRepOptions().iYear = m_year;
    client.RunTimeOptions().CurrSummRepOptions().iOneYearValue = m_year;
    // The single year and the list of years must agree; 2023 becomes "2023," in the list.
    client.RunTimeOptions().CurrSummRepOptions().sYearsList = QString::number(m_year) + u',';
    client.SelectionLists().PushSummOptsIntoRTcdsItems();
}

// Works on the shared analyst list and not on the options, so the callers repeat it for each
// report, after the options were pushed into the lists.
void MultiBenchBatch::applyAnalysts(bool all)
{
    CheckCdsFromAnalystList(m_database.VelmorFileTables()->RunTimeOptions().RTcdsRepOptAnalysts(),
                            all ? QString() : m_choices.pageAnalysts);
}
