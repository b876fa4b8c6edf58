// An output file written aside and put in its place only when it is whole:
// a database compaction, a one-year extract, a ZIP package, an extracted
// farm file, a report.  The file grows beside its target (same folder, so
// the final rename stays on one file system) under the name
// "TEMP<target's name>.XXXXXX", and files that belong to the same job may be
// named after it ("TEMP<target's name>.XXXXXX.<anything>").  The job holds a
// lock on the file as long as it runs, so a job that was killed leaves a file
// that is recognised as stale: the next job on the same target removes it,
// and never the file of a job still running.
//
//     RemoveStaleAsideFiles(target);           // what a killed job left
//     AsideFile aside(target);
//     if (!aside.Open(&error)) ...
//     ... write aside.FileName() (or aside.Companion("zip")) ...
//     if (!aside.Commit(&error)) ...           // else nothing is left behind
//
// Putting in place renames over the target's name: a symbolic link there is
// replaced, never followed, so the output cannot land outside its folder.
#pragma once

#include <QString>
#include <QStringList>

class AsideFile
{
public:
    explicit AsideFile(QString target);
    // Removes what was not put in place.
    ~AsideFile();
    AsideFile(const AsideFile&) = delete;
    AsideFile& operator=(const AsideFile&) = delete;

    // Creates the empty aside file and takes its lock; false with the reason
    // when the folder cannot hold it.
    bool Open(QString* error = nullptr);
    bool IsOpen() const { return m_fd >= 0; }
    const QString& Target() const { return m_target; }
    const QString& FileName() const { return m_fileName; }
    // Its descriptor (-1 when not open), for writing it in place.
    int Handle() const { return m_fd; }
    // The name of another file of the same job ("<aside name>.<suffix>"):
    // removed with the aside file, and stale when the aside file is.
    QString Companion(const QString& suffix) const;

    // Writes `written` (the aside file when empty, or one of its companions)
    // through to the disk and renames it over the target, then removes the
    // job's other files.  keepPermissionsOf: a file whose permissions the
    // result takes (the target it replaces), when it exists.
    bool Commit(QString* error = nullptr, const QString& written = QString(),
                const QString& keepPermissionsOf = QString());
    // Removes the aside file and its companions.
    void Discard();

private:
    QString m_target;
    QString m_fileName;
    int m_fd = -1;
};

// Removes the aside files (with their companions) of the target that no
// running job holds; answers the names removed.
QStringList RemoveStaleAsideFiles(const QString& target);

// Whether a file, a link or anything else is at the path (a dangling link
// counts, unlike with QFileInfo::exists).
bool PathTaken(const QString& path);
