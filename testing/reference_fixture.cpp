/*
 * Builds a temporary program folder with the four reference databases, made from the SQL scripts
 * in the source tree plus the changes a test asks for. The constructor does all the building;
 * afterwards a test can remove a file or overwrite it to get a damaged folder. The change helpers
 * only compose SQL, which takes effect when passed to the constructor.
 */
#include "testing/reference_fixture.h"

#include <QDir>
#include <QFile>

#include "data/ref_db_builder.h"
#include "platform/text/delphi_exception.h"

namespace {
struct FileDef
{
    const char* name;
    const char* sqlFolder; // below data/sql
};

// By ReferenceFile.
const FileDef files[] = {
    {"LdLists.MST", "lists"},
    {"LdSetup.MST", "setup"},
    {"VmCentralOpts.MST", "central"},
    {"VelmorDB.MST", "ranking"},
};

// The enum value is the index, so the table and ReferenceFile must keep the same order.
const FileDef& fileDef(ReferenceFile file)
{
    return files[int(file)];
}
} // namespace

ReferenceFixture::ReferenceFixture(const QList<ReferenceFileChange>& changes)
{
    if (!m_dir.isValid())
        throw Exception(QStringLiteral("No temporary program folder: ") + m_dir.errorString());
    // build() writes its change scripts here, so the folder has to exist before the first file is
    // built.
    QDir(m_dir.path()).mkdir(QStringLiteral("changes"));
    // The template is built from the master lists' update scripts, so they
    // come first.
    for (ReferenceFile file : {ReferenceFile::MasterLists, ReferenceFile::Setup, ReferenceFile::CentralOptions,
                               ReferenceFile::RankingTemplate})
        build(file, changes);
}

QString ReferenceFixture::fileName(ReferenceFile file)
{
    return QLatin1String(fileDef(file).name);
}

QString ReferenceFixture::sqlFolder(ReferenceFile file)
{
    return QStringLiteral(VM_SOURCE_DIR "/data/sql/") + QLatin1String(fileDef(file).sqlFolder);
}

QString ReferenceFixture::programFolder() const
{
    // The closing slash lets path() append the file name directly.
    return m_dir.path() + QLatin1Char('/');
}

QString ReferenceFixture::path(ReferenceFile file) const
{
    return programFolder() + fileName(file);
}

// Changes are collected in list order into one script that runs after the folder's own, because a
// change such as DROP TABLE needs the table to exist. A file without changes gets no extra script.
void ReferenceFixture::build(ReferenceFile file, const QList<ReferenceFileChange>& changes)
{
    QStringList sqlFiles = sqlFilesInFolder(sqlFolder(file));
    QString changeText;
    for (const ReferenceFileChange& change : changes) {
        if (change.file == file)
            changeText += change.sql + QLatin1Char('\n');
    }
    if (!changeText.isEmpty()) {
        const QString changeFile = m_dir.filePath(QStringLiteral("changes/") + fileName(file) + QStringLiteral(".sql"));
        QFile out(changeFile);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(changeText.toUtf8()) < 0)
            throw Exception(QStringLiteral("Cannot write ") + changeFile);
        out.close();
        sqlFiles << changeFile;
    }

    // Only the ranking template also takes the path of the finished master lists.
    QString error;
    const bool built = file == ReferenceFile::RankingTemplate
        ? buildRankingDatabase(path(file), sqlFiles, path(ReferenceFile::MasterLists), -1, &error)
        : buildDatabaseFromSql(path(file), sqlFiles, &error);
    if (!built)
        throw Exception(QStringLiteral("Cannot build ") + fileName(file) + QStringLiteral(": ") + error);
}

// The result is ignored, so removing a file that is already gone is no error.
void ReferenceFixture::remove(ReferenceFile file)
{
    QFile::remove(path(file));
}

void ReferenceFixture::replaceWithText(ReferenceFile file, const QByteArray& content)
{
    QFile out(path(file));
    // Truncating drops the old database entirely, and a short write counts as a failure too.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(content) != content.size())
        throw Exception(QStringLiteral("Cannot write ") + path(file));
}

ReferenceFileChange ReferenceFixture::setupVersion(int version)
{
    return {ReferenceFile::Setup, QStringLiteral("UPDATE LdGeneral SET Version = %1;").arg(version)};
}

// The names go into the SQL unquoted, so they must be valid there as written.
ReferenceFileChange ReferenceFixture::dropTable(ReferenceFile file, const QString& table)
{
    return {file, QStringLiteral("DROP TABLE %1;").arg(table)};
}

ReferenceFileChange ReferenceFixture::dropColumn(ReferenceFile file, const QString& table, const QString& column)
{
    return {file, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2;").arg(table, column)};
}
