// A program folder for tests: the three reference files (master lists,
// setup database, central options) and the ranking-database template, built
// into a temporary folder from the same SQL text as the build's own files
// (data/sql), laid out as the program state expects its program folder.
//
//     ReferenceFixture fixture;                              // the files as shipped
//     TemporaryHome home;                                    // for the settings object
//     TVM_Vars vars(sink, {}, fixture.programFolder());
//     ASSERT_TRUE(vars.Initialize(true, false));
//
// A case that needs a different file passes SQL statements that run after
// the file's own SQL, in the same build (a setup database of another version,
// a missing table or column, other master-lists rows); a missing file or one
// that is not a database is made after the build.  The master-lists changes
// also reach the ranking template, which is built from the master lists'
// update scripts.  Every failure raises Exception with the builder's message.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

enum class ReferenceFile { MasterLists, Setup, CentralOptions, RankingTemplate };

// Statements run on one file after its own SQL.
struct ReferenceFileChange
{
    ReferenceFile file;
    QString sql;
};

class ReferenceFixture
{
public:
    explicit ReferenceFixture(const QList<ReferenceFileChange>& changes = {});
    ReferenceFixture(const ReferenceFixture&) = delete;
    ReferenceFixture& operator=(const ReferenceFixture&) = delete;

    // The program folder, with a trailing "/".
    QString programFolder() const;
    QString path(ReferenceFile file) const;
    // "LdLists.MST", "LdSetup.MST", "VmCentralOpts.MST", "VelmorDB.MST".
    static QString fileName(ReferenceFile file);
    // The folder of the SQL text of a file, under data/sql.
    static QString sqlFolder(ReferenceFile file);

    void remove(ReferenceFile file);
    // Replaces the file with bytes that are no database.
    void replaceWithText(ReferenceFile file, const QByteArray& content = "not a database\n");

    // Ready-made changes.
    static ReferenceFileChange setupVersion(int version);
    static ReferenceFileChange dropTable(ReferenceFile file, const QString& table);
    static ReferenceFileChange dropColumn(ReferenceFile file, const QString& table, const QString& column);

private:
    void build(ReferenceFile file, const QList<ReferenceFileChange>& changes);

    QTemporaryDir m_dir;
};
