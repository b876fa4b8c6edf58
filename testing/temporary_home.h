// Gives a test its own empty home folder: while the object lives, HOME points
// into a temporary folder, so the user's documents folder and Qt's test-mode
// data and configuration folders all lie below it and vanish with it.  The
// previous environment comes back when the object is destroyed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    // The home folder, without a trailing delimiter.
    QString path() const { return m_dir.path(); }
    // A path below the home folder.
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    struct Saved
    {
        const char* name;
        bool wasSet;
        QByteArray value;
    };

    QTemporaryDir m_dir;
    Saved m_saved[4];
};
