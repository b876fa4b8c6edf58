// The file of a text, HTML, CSV or WKS report, and of a PDF file report.
// A new file is written aside and appears under its name only when the
// report is finished, so a cancelled, failed or killed report never leaves a
// part of a file that looks complete.  Appending gives the old file's text
// followed by the report's, written aside the same way: until the report is
// finished the name shows the old text.
//
//     TReportOutputFile file;
//     QString error;
//     if (!file.Open(name, /*append*/ false, error)) ...
//     file.Write(line);  ...
//     if (!file.Commit(error)) ...       // or file.Discard() on cancel
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;
class QIODevice;

class TReportOutputFile
{
public:
    TReportOutputFile();
    ~TReportOutputFile();
    TReportOutputFile(const TReportOutputFile&) = delete;
    TReportOutputFile& operator=(const TReportOutputFile&) = delete;

    // False with the reason when the file cannot be created (or opened for
    // appending).
    bool Open(const QString& fileName, bool append, QString& error);
    bool IsOpen() const;
    const QString& FileName() const { return m_fileName; }
    // Text is written as UTF-8.  A failed write is kept and reported by
    // Commit.
    void Write(const QString& text);
    void WriteBytes(const QByteArray& bytes);
    // The device to write to directly (a PDF writer's output).
    QIODevice* Device();
    // Finishes the file: false with the reason when any write failed or the
    // file cannot be put in place.  Nothing to do when not open.
    bool Commit(QString& error);
    // Drops what was written.
    void Discard();

private:
    std::unique_ptr<QSaveFile> m_file;
    QString m_fileName;
    bool m_writeFailed = false;
};
