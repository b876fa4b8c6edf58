// ZIP packages of farm files (round trip, archive names, entries that would
// leave the folder, links in the destination, the overwrite choice, corrupt
// archives, what a killed run left) and one-year
// extracts (the result of each kind of source, what an extract keeps, that a
// failed extract leaves no file, the existing extract and archive, what a
// killed extract left, the compaction that keeps the original until the copy
// is whole).
#include <zip.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_transaction.h"
#include "platform/system/aside_file.h"
#include "rankingdb/farmfiles/dbc_extract.h"
#include "rankingdb/farmfiles/farm_data_texts.h"
#include "rankingdb/farmfiles/farm_file_source.h"
#include "rankingdb/farmfiles/farm_scanner.h"
#include "rankingdb/farmfiles/farm_zip.h"
#include "rankingdb/tests/farm_import_fixture.h"

namespace {

// A file that is missing or cannot be opened reads as empty, just like a file of no bytes. A
// comparison therefore proves that the file is there only when the expected content is not empty.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate drops what the file held before, and the content is flushed when the local QFile closes
// at the end of the function, so a caller may scan or unpack the file straight after the call. The
// assertion only ends this helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// An archive whose entries carry the names given, as another program could
// write it.
void writeRawArchive(const QString& path, const QStringList& names)
{
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive even if a file of that name exists, so the entries
    // are exactly the names given, in their order.
    zip* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const QString& name : names) {
        // libzip reads a buffer source only in zip_close and does not copy it, so the bytes must
        // outlive the loop body; static storage does that. The size less one leaves out the
        // terminating zero, so each entry holds the four bytes "farm".
        static const char content[] = "farm";
        zip_source_t* source = zip_source_buffer(archive, content, sizeof content - 1, 0);
        // The name goes in as given, which is how entries such as "../Escaped.LDX" or an absolute
        // path get into an archive. Once the call succeeds the archive owns the source, so it is
        // not freed here.
        ASSERT_GE(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    // Nothing is complete on disk before this call: it reads the sources, writes the entries and
    // frees the archive handle.
    ASSERT_EQ(zip_close(archive), 0);
}

// The statement is stepped once and its first column read, so the SQL has to give a row with a
// number in front. A plain count(*) does so even for an empty table, where the result is 0.
qint64 countOf(TSqlConnection& db, const QString& sql)
{
    SqlStatement count(db, sql);
    count.step();
    return count.columnInt64(0);
}

} // namespace

TEST(FarmZipTest, PacksAndUnpacksFilesUnderTheirBareNames)
{
    const GeneratedFarmFiles& generated = GeneratedFarmFiles::instance();
    QTemporaryDir dir;
    const QString archivePath = dir.filePath(QStringLiteral("Farms.ZIP"));
    {
        // The inner scope ends the archive object before the same path is opened for unpacking.
        FarmZipArchive archive(archivePath);
        archive.AddFile(generated.files.at(0).path);
        archive.AddFile(generated.files.at(1).path);
        archive.Close();
    }
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    FarmUnzipReport report;
    // The folder was just made and is empty, so unpacking without overwrite has nothing to keep
    // and both entries must come out.
    ASSERT_TRUE(ExtractFarmZip(archivePath, out, false, report));
    // The entries are added by their full paths but reported by bare file name, in the order they
    // were added.
    EXPECT_EQ(report.extracted, (QStringList{generated.files.at(0).fileName, generated.files.at(1).fileName}));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(contentOf(QDir(out).filePath(generated.files.at(i).fileName)), contentOf(generated.files.at(i).path));
    // Unpacking never removes the archive.
    EXPECT_TRUE(QFile::exists(archivePath));
    // The subfolder with the unpacked files adds nothing to the list, and the search finds the
    // upper-case ending. A folder that does not exist gives an empty list and no error.
    EXPECT_EQ(ZipFilesIn(dir.path()), QStringList{archivePath});
    EXPECT_TRUE(ZipFilesIn(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(FarmZipTest, NamesTheArchiveFromWhatWasTyped)
{
    // Whatever the case of a typed ending, the result ends in ".ZIP": "Farms.zip" loses ".zip",
    // gains ".ZIP" and, having no folder, is put below "/data". A typed folder is kept and the
    // default is then not used.
    const struct
    {
        const char* typed;
        const char* expected;
    } cases[] = {
        // Without a folder, the archive goes into the default folder.
        {"Farms", "/data/Farms.ZIP"},
        {"Farms.zip", "/data/Farms.ZIP"},
        {"/tmp/sent/Farms.zip", "/tmp/sent/Farms.ZIP"},
        {"/tmp/sent/Farms", "/tmp/sent/Farms.ZIP"},
        // Only the last extension goes.
        {"/tmp/sent/north.zip.farms.zip", "/tmp/sent/north.zip.farms.ZIP"},
    };
    // The typed text is streamed into the failure message, because the loop runs all cases through
    // one expectation and the line number would not tell them apart.
    for (const auto& c : cases)
        EXPECT_EQ(ZipArchivePath(QLatin1String(c.typed), QStringLiteral("/data")), QLatin1String(c.expected))
            << c.typed;
}

TEST(FarmZipTest, KeepsEveryFileInsideTheDestination)
{
    QTemporaryDir dir;
    const QString archivePath = dir.filePath(QStringLiteral("Hostile.zip"));
    // The absolute entry name points into the system's temporary folder, outside the test's own
    // one. A fresh UUID in the name keeps a file from some other run from being mistaken for one
    // this archive wrote.
    const QString outside =
        QDir::tempPath() + QStringLiteral("/") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".LDX");
    // A step to the parent, an absolute path, a subfolder, a backslash path and a drive prefix.
    // "sub/Inner.LDX" would stay below the destination and is refused all the same: only bare
    // names are unpacked.
    const QStringList hostile = {QStringLiteral("../Escaped.LDX"), outside, QStringLiteral("sub/Inner.LDX"),
                                 QStringLiteral("..\\Windows.LDX"), QStringLiteral("C:Drive.LDX")};
    // The good entry stands last, so it comes out only if the five refusals before it do not end
    // the run.
    writeRawArchive(archivePath, hostile + QStringList{QStringLiteral("Good.LDX")});
    // The destination lies two levels down so that "../Escaped.LDX" would land in "out", still
    // inside the temporary folder, where the check below looks for it.
    const QString out = dir.filePath(QStringLiteral("out/inner"));
    QDir().mkpath(out);
    FarmUnzipReport report;
    // Refused names do not make the call fail; the caller learns of them from the report.
    // Overwrite is on, so no entry can be held back merely because a file exists.
    ASSERT_TRUE(ExtractFarmZip(archivePath, out, true, report));
    EXPECT_EQ(report.extracted, QStringList{QStringLiteral("Good.LDX")});
    EXPECT_EQ(report.refusedNames, hostile);
    // Folders are listed too, since an unpacker that created "sub" and then refused the file would
    // otherwise go unnoticed.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Good.LDX"});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out/Escaped.LDX"))));
    EXPECT_FALSE(QFile::exists(outside));
}

TEST(FarmZipTest, NeverWritesThroughALinkInTheDestination)
{
    QTemporaryDir dir;
    const QString archivePath = dir.filePath(QStringLiteral("Links.ZIP"));
    writeRawArchive(archivePath, {QStringLiteral("Farm.LDX"), QStringLiteral("Gone.LDX")});
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    // Links named like the entries: one to a file outside the folder, one to
    // a place outside that does not exist yet.
    const QString outside = dir.filePath(QStringLiteral("outside.txt"));
    const QString notYet = dir.filePath(QStringLiteral("not-yet.txt"));
    writeFile(outside, "keep me");
    // The links are made with the system call, and both have to exist before unpacking. The second
    // one dangles: its target is never created by the test, so the target's appearance would show
    // a write through the link.
    ASSERT_EQ(symlink(QFile::encodeName(outside).constData(), QFile::encodeName(out + "/Farm.LDX").constData()), 0);
    ASSERT_EQ(symlink(QFile::encodeName(notYet).constData(), QFile::encodeName(out + "/Gone.LDX").constData()), 0);

    // Without overwrite both links count as files that are there.
    FarmUnzipReport kept;
    ASSERT_TRUE(ExtractFarmZip(archivePath, out, false, kept));
    // QFile::exists follows links and answers false for a dangling one, so a check by that call
    // alone would take Gone.LDX for a free name and write through it. The link itself has to count
    // as the existing file.
    EXPECT_EQ(kept.keptExisting, (QStringList{QStringLiteral("Farm.LDX"), QStringLiteral("Gone.LDX")}));
    EXPECT_FALSE(QFile::exists(notYet));
    // With overwrite the entries replace the links themselves.
    FarmUnzipReport replaced;
    ASSERT_TRUE(ExtractFarmZip(archivePath, out, true, replaced));
    EXPECT_EQ(replaced.extracted, (QStringList{QStringLiteral("Farm.LDX"), QStringLiteral("Gone.LDX")}));
    // The outside file must keep its bytes and the missing target must stay missing. Either one
    // changing would mean that an entry was written to where its link led.
    EXPECT_EQ(contentOf(outside), QByteArray("keep me"));
    EXPECT_FALSE(QFile::exists(notYet));
    // Both halves are needed: content read through a surviving link could also be "farm", so the
    // entry must first be shown to be a regular file and no link.
    for (const char* name : {"Farm.LDX", "Gone.LDX"}) {
        const QFileInfo entry(QDir(out).filePath(QLatin1String(name)));
        EXPECT_FALSE(entry.isSymLink()) << name;
        EXPECT_EQ(contentOf(entry.filePath()), QByteArray("farm")) << name;
    }
}

TEST(FarmZipTest, WhatAKilledRunLeftGoesWithTheNextRunOnTheSameNames)
{
    const GeneratedFarmFiles& generated = GeneratedFarmFiles::instance();
    QTemporaryDir dir;
    const QString archivePath = dir.filePath(QStringLiteral("Farms.ZIP"));
    // A package killed while libzip wrote it, and an unzip killed in an
    // entry; beside them a package of another program that is still running.
    const QStringList killed = {QStringLiteral("TEMPFarms.ZIP.k1LLed"),
                                QStringLiteral("TEMPFarms.ZIP.k1LLed.zip.a8Bc3D"),
                                QStringLiteral("TEMPFarm.LDX.zz9Q0w")};
    // Each leftover is named TEMP, then the name of the file being written, then a dot and a
    // random part. That target name is what ties a leftover to the later run that may remove it.
    for (const QString& name : killed)
        writeFile(dir.filePath(name), QByteArray(50000, 'k'));
    // This aside file is for the same archive name as two of the leftovers but is still open. It
    // has to stay in scope until the folder is listed, as being in use is what sets it apart from
    // them.
    AsideFile running(archivePath);
    ASSERT_TRUE(running.Open());

    {
        // Packing to Farms.ZIP clears the two leftovers of that archive. The one named after
        // Farm.LDX belongs to another target and goes with the unzip further down.
        FarmZipArchive archive(archivePath);
        archive.AddFile(generated.files.at(0).path);
        archive.Close();
    }
    writeRawArchive(dir.filePath(QStringLiteral("In.zip")), {QStringLiteral("Farm.LDX")});
    FarmUnzipReport report;
    // The destination is the folder that holds the archives and leftovers, so writing Farm.LDX
    // meets TEMPFarm.LDX.zz9Q0w beside it.
    ASSERT_TRUE(ExtractFarmZip(dir.filePath(QStringLiteral("In.zip")), dir.path(), true, report));

    // The name of the open aside file has a part that is not known beforehand, so it is asked from
    // the object, and the list is sorted to match the name order of the folder listing.
    QStringList expected = {QStringLiteral("Farm.LDX"), QStringLiteral("Farms.ZIP"), QStringLiteral("In.zip"),
                            QFileInfo(running.FileName()).fileName()};
    expected.sort();
    // Hidden files are included, so that a temporary file with a leading dot would fail the
    // comparison as well.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

TEST(FarmZipTest, ReplacesAFileOnlyWhenAsked)
{
    QTemporaryDir dir;
    const QString archivePath = dir.filePath(QStringLiteral("One.ZIP"));
    writeRawArchive(archivePath, {QStringLiteral("Farm.LDX")});
    const QString target = dir.filePath(QStringLiteral("Farm.LDX"));
    writeFile(target, "old");
    FarmUnzipReport kept;
    // Keeping an existing file is a normal outcome: the call returns true and the name goes into
    // keptExisting.
    ASSERT_TRUE(ExtractFarmZip(archivePath, dir.path(), false, kept));
    EXPECT_EQ(contentOf(target), QByteArray("old"));
    EXPECT_EQ(kept.keptExisting, QStringList{QStringLiteral("Farm.LDX")});
    FarmUnzipReport replaced;
    // The same archive is used again with only the overwrite choice changed, so the new content
    // can come from nothing else.
    ASSERT_TRUE(ExtractFarmZip(archivePath, dir.path(), true, replaced));
    EXPECT_EQ(contentOf(target), QByteArray("farm"));
}

TEST(FarmZipTest, ReportsCorruptArchivesAndKeepsThem)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("Good.ZIP"));
    writeRawArchive(good, {QStringLiteral("A.LDX"), QStringLiteral("B.LDX")});
    const QString noise = dir.filePath(QStringLiteral("Noise.ZIP"));
    writeFile(noise, QByteArray(3000, 'z'));
    const QString cut = dir.filePath(QStringLiteral("Cut.ZIP"));
    // A zip reader finds the entries through the directory at the end of the file. An entry here
    // takes at least 39 bytes (30 of header, 5 of name, 4 of content), two take 78, so a cut at 60
    // removes the whole directory and part of B.LDX.
    writeFile(cut, contentOf(good).left(60));
    // Both archives are unpacked into the same folder, which must still be empty after the second
    // one.
    for (const QString& archive : {noise, cut}) {
        FarmUnzipReport report;
        const QString out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        EXPECT_FALSE(ExtractFarmZip(archive, out, true, report)) << archive.toStdString();
        EXPECT_TRUE(QFile::exists(archive));
        EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
    }
    // An archive that cannot be finished leaves the one before in place.
    const QByteArray before = contentOf(good);
    {
        // The exception leaves the archive without a Close, and the object is destroyed at the end
        // of this scope. Only then is the old archive compared, so the check covers what the
        // destructor does to it too.
        FarmZipArchive archive(good);
        EXPECT_THROW(archive.AddFile(dir.filePath(QStringLiteral("Missing.LDX"))), Exception);
    }
    EXPECT_EQ(contentOf(good), before);
}

// Runs the extractor on the generated farm files of the import fixture. Each test calls extract,
// which gives a load result code, and then looks at the path from extractOf and at leftovers,
// because a result other than success must leave neither an extract nor a temporary file.
class DbcExtractTest : public FarmImportTest
{
protected:
    // The extractor takes folder and file name apart, so the path is split here. Without overwrite
    // an extract that is already there stops the call with lrNoResult.
    int extract(const GeneratedFarmFile& file, int year, bool overwrite = false)
    {
        const QFileInfo info(file.path);
        return extractor.MakeDbcExtract(info.absolutePath(), info.fileName(), destination(), year, overwrite);
    }
    QString destination() { return farmDir.filePath(QStringLiteral("dbc")); }
    // The path comes from the extractor's own rule, under which A.LDX becomes A.DBC in the
    // destination.
    QString extractOf(const GeneratedFarmFile& file)
    {
        return DbcExtractor::ExtractPath(destination(), QFileInfo(file.path).fileName());
    }
    // True when a file with a temporary name is still in the destination. A destination that does
    // not exist lists as empty and so counts as having none.
    bool leftovers()
    {
        return !QDir(destination())
                    .entryList({QStringLiteral("*.part"), QStringLiteral("TEMP*")}, QDir::Files)
                    .isEmpty();
    }

    // The extractor reports to the fixture's message object. That belongs to the base class, which
    // is constructed first and destroyed last, so it is there for as long as the extractor is.
    DbcExtractor extractor{JetOleDbProvider, state.messages};
};

TEST_F(DbcExtractTest, GivesEachSourceItsResult)
{
    const GeneratedFarmFile released = copyOf(generated.file(FarmFileCase::Regular), QStringLiteral("ready"));
    const GeneratedFarmFile notReady = copyOf(generated.file(FarmFileCase::Regular), QStringLiteral("notready"));
    // The analysis itself stays in the file and only its flag is cleared, which gives the same
    // result as a file that was never released.
    change(notReady, {QStringLiteral("UPDATE AnMainData SET ReadyToLoadInVelmorQvn = 0")});
    const GeneratedFarmFile noBalanceSheets = copyOf(generated.file(FarmFileCase::Regular), QStringLiteral("nobs"));
    // The file still opens and its analysis is still found. The failure comes later, while the
    // copy is being cut down, which tests the clean-up after work has begun.
    change(noBalanceSheets, {QStringLiteral("ALTER TABLE BalanceSheet RENAME TO BalanceSheetOld")});
    const struct
    {
        const char* name;
        GeneratedFarmFile file;
        int year;
        int result;
    } cases[] = {
        {"one released analysis", released, 2012, lrLoadSuccessful},
        {"no analysis of the year", released, 1990, lrNoSorvikForYear},
        {"two analyses of the year", generated.file(FarmFileCase::TwoAnalysesOneYear), 2012,
         lrMoreThanOneSorvikForYear},
        {"not released", generated.file(FarmFileCase::NotReleased), 2012, lrAnalysisNotChecked},
        {"analysis not complete", notReady, 2012, lrAnalysisNotChecked},
        {"no database", generated.file(FarmFileCase::Unreadable), 2012, lrNoResult},
        // The copy cannot be emptied: nothing is handed on.
        {"cannot be emptied", noBalanceSheets, 2012, lrWillNotLoadData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases use the same source. The extract made for 2012 would stop the 1990 case at the
        // existing file, with lrNoResult, and would also make the check for no extract fail.
        QFile::remove(extractOf(c.file));
        EXPECT_EQ(extract(c.file, c.year), c.result);
        EXPECT_EQ(QFile::exists(extractOf(c.file)), c.result == lrLoadSuccessful);
        EXPECT_FALSE(leftovers());
    }
}

TEST_F(DbcExtractTest, KeepsOnlyTheYearsAnalysisAndLoadsAgain)
{
    const GeneratedFarmFile& source = generated.file(FarmFileCase::Regular);
    ASSERT_EQ(extract(source, 2012), lrLoadSuccessful);
    const QString path = extractOf(source);
    EXPECT_LT(QFileInfo(path).size(), QFileInfo(source.path).size());
    {
        // The connection lives in its own scope so that the extract is closed before it is loaded
        // as a farm file below.
        TSqlConnection db;
        db.Open(path, TSqlConnection::omReadOnly);
        // The two counts work together: one row in all, and one row of 2012, mean that no other
        // year is left.
        EXPECT_EQ(countOf(db, QStringLiteral("select count(*) from HdbMainData")), 1);
        EXPECT_EQ(countOf(db, QStringLiteral("select count(*) from HdbMainData where Year = 2012")), 1);
        EXPECT_EQ(countOf(db, QStringLiteral("select count(*) from AnMainData")), 1);
        EXPECT_LE(countOf(db, QStringLiteral("select count(*) from BalanceSheet")), 2);
        // Counts cannot be negative, so a sum of 0 means that both tables are empty.
        EXPECT_EQ(countOf(db, QStringLiteral("select count(*) from DbMain")) +
                      countOf(db, QStringLiteral("select count(*) from RatioMain")),
                  0);
        // No historical row of another year stays behind.
        for (const char* table : {"FM_GENIN", "CP_GENIN", "FM_CpTrendInfo"}) {
            // With a single HdbMainData row left, this counts the rows that point to any other
            // analysis. In SQL a null id is neither in nor not in the list, so such a row would
            // not be counted.
            EXPECT_EQ(countOf(db,
                              QStringLiteral("select count(*) from %1 where HdbMainDataId not in "
                                             "(select HdbMainDataId from HdbMainData)")
                                  .arg(QLatin1String(table))),
                      0)
                << table;
        }
        // CP_DIREX has no analysis id in this query; it hangs on CP_GENIN by GUID. Its rows must
        // go along with the parent rows that were removed.
        EXPECT_EQ(countOf(db,
                          QStringLiteral("select count(*) from CP_DIREX where Cp_Genin_Guid not in "
                                         "(select Cp_Genin_Guid from CP_GENIN)")),
                  0);
        // Guards the checks above: they would also give 0 if the historical tables had simply been
        // emptied.
        EXPECT_GT(countOf(db, QStringLiteral("select count(*) from FM_GENIN")), 0);
    }
    // The extract is a farm file like any other.
    GeneratedFarmFile extracted = source;
    // Only the path changes. The other details of the source are kept for the load, since the
    // extract holds the same farm.
    extracted.path = path;
    EXPECT_EQ(load(extracted, 2012, 2012), lrLoadSuccessful) << logText();
}

TEST_F(DbcExtractTest, AnExistingExtractStaysUnlessOverwritten)
{
    const GeneratedFarmFile& source = generated.file(FarmFileCase::Regular);
    QDir().mkpath(destination());
    // The text is no database, so the result shows that an existing file is left alone whatever it
    // holds.
    writeFile(extractOf(source), "made before");
    EXPECT_EQ(extract(source, 2012), lrNoResult);
    EXPECT_EQ(contentOf(extractOf(source)), QByteArray("made before"));
    // The list is compared as a whole: the refusal gives one message, which names the extract, and
    // nothing else is reported.
    EXPECT_EQ(state.messages.texts(), QStringList{extractOf(source) + kDbcExistsText});
    EXPECT_EQ(extract(source, 2012, true), lrLoadSuccessful);
    EXPECT_EQ(FarmFileFormOf(extractOf(source)), FarmFileForm::Sqlite);
}

TEST_F(DbcExtractTest, WhatAKilledExtractLeftGoesWithTheNextExtractOfTheFile)
{
    const GeneratedFarmFile& source = generated.file(FarmFileCase::Regular);
    QDir().mkpath(destination());
    const QString name = QFileInfo(extractOf(source)).fileName();
    // The full copy and the compacted extract of a run that was killed.
    for (const QString& leftover :
         {QStringLiteral("TEMP%1.k1LLed").arg(name), QStringLiteral("TEMP%1.k1LLed.work").arg(name)})
        QFile::copy(source.path, QDir(destination()).filePath(leftover));
    // Proves that the leftovers were copied and that the name filter finds them. Without it the
    // last check could pass with nothing ever having been there.
    ASSERT_TRUE(leftovers());
    EXPECT_EQ(extract(source, 2012, true), lrLoadSuccessful);
    EXPECT_FALSE(leftovers());
}

TEST_F(DbcExtractTest, TheRunZipsOnlyTheExtractsMadeAndAsksBeforeReplacingAnArchive)
{
    setVelmor(true);
    const QString folder = farmDir.filePath(QStringLiteral("run/"));
    QDir().mkpath(folder);
    QFile::copy(generated.file(FarmFileCase::Regular).path, folder + QStringLiteral("A.LDX"));
    QFile::copy(generated.file(FarmFileCase::TwoAnalysesOneYear).path, folder + QStringLiteral("B.LDX"));
    // The run takes its files from the scanner's list, so the scan has to come first; the loop
    // then selects every row, including the file that cannot give an extract.
    FarmScanner(*database, nullptr).Execute(folder, 0);
    TClientDataSet& list = *database->cdsLdFileInfo;
    for (list.First(); !list.Eof(); list.Next()) {
        list.Edit();
        list.FieldByName(QStringLiteral("Selected"))->SetAsBoolean(true);
        list.Post();
    }
    const QString zipPath = farmDir.filePath(QStringLiteral("MyDbcFiles.ZIP"));
    writeFile(zipPath, "kept");
    // The answer has to be queued before the run, which asks during the call.
    state.messages.queueAnswer(MessageButton::No);
    EXPECT_FALSE(RunDbcExtracts(list, extractor, destination(), 2012, false, zipPath, state.messages, true, nullptr));
    EXPECT_EQ(contentOf(zipPath), QByteArray("kept"));
    // No extract was made either: the question about the archive comes before the first file is
    // worked on, so a No costs nothing and changes nothing.
    EXPECT_FALSE(QFile::exists(DbcExtractor::ExtractPath(destination(), QStringLiteral("A.LDX"))));

    state.messages.queueAnswer(MessageButton::Yes);
    ASSERT_TRUE(RunDbcExtracts(list, extractor, destination(), 2012, false, zipPath, state.messages, true, nullptr));
    QStringList results;
    for (list.First(); !list.Eof(); list.Next())
        results << list.FieldByName(QStringLiteral("LoadResultsDesc"))->AsString();
    // B.LDX has two analyses of 2012 and fails, yet the run as a whole succeeds and the reason
    // stands in that file's own row.
    EXPECT_EQ(results, (QStringList{kDbcFileCreatedText, QStringLiteral("More than one Sorvik for year")}));
    const QString out = farmDir.filePath(QStringLiteral("unzipped"));
    QDir().mkpath(out);
    FarmUnzipReport report;
    ASSERT_TRUE(ExtractFarmZip(zipPath, out, false, report));
    // Unpacking shows that the old text "kept" was replaced by a real archive and that only the
    // extract of A.LDX is in it.
    EXPECT_EQ(report.extracted, QStringList{QStringLiteral("A.DBC")});
}

TEST(CompactJetDatabaseTest, ReplacesTheFileOnlyWithAWholeCopy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Farm.DBC"));
    {
        TSqlConnection db;
        db.Open(path, TSqlConnection::omCreate);
        db.ExecSQL(QStringLiteral("create table T (A text)"));
        // One transaction around all the statements: otherwise SQLite would commit, and sync to
        // disk, after each of the 2000 inserts.
        SqlTransaction rows(db);
        for (int i = 0; i < 2000; ++i)
            db.ExecSQL(QStringLiteral("insert into T values (?)"), {QString(200, QLatin1Char('x'))});
        // A new table numbers its rows from 1, so rows 1 to 10 stay. SQLite keeps the pages of the
        // deleted rows in the file as free pages, which gives the compaction something to remove.
        db.ExecSQL(QStringLiteral("delete from T where rowid > 10"));
        rows.Commit();
    }
    const qint64 before = QFileInfo(path).size();
    QString error;
    ASSERT_TRUE(CompactJetDatabase(path, &error)) << error.toStdString();
    // 2000 rows of 200 characters take over 400,000 bytes, so the limit lies above 40,000, while
    // the ten rows left hold about 2,000 bytes of text.
    EXPECT_LT(QFileInfo(path).size(), before / 10);
    TSqlConnection db;
    db.Open(path, TSqlConnection::omReadOnly);
    EXPECT_EQ(countOf(db, QStringLiteral("select count(*) from T")), 10);
    db.Close();
    // The folder holds the database alone, so the copy that was written beside it is gone. The
    // connection is closed first, as SQLite may keep side files while one is open.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Farm.DBC")});

    // A file that cannot be compacted stays as it was.
    const QString notes = dir.filePath(QStringLiteral("Notes.DBC"));
    writeFile(notes, QByteArray(5000, 'n'));
    EXPECT_FALSE(CompactJetDatabase(notes, &error));
    EXPECT_FALSE(error.isEmpty());
    // The bytes are compared, not just the size, since the failed attempt must not have touched
    // the original.
    EXPECT_EQ(contentOf(notes), QByteArray(5000, 'n'));
}
