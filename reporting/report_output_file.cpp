/*
 * Wraps a QSaveFile so that a report replaces its target in one step. Open creates the file aside,
 * the writes fill it, and Commit or Discard ends it; m_file is set only in between, and the
 * destructor discards whatever was not committed.
 */
#include "reporting/report_output_file.h"

#include <QFile>
#include <QSaveFile>

TReportOutputFile::TReportOutputFile() = default;

TReportOutputFile::~TReportOutputFile()
{
    Discard();
}

bool TReportOutputFile::Open(const QString& fileName, bool append, QString& error)
{
    // Opening again drops an unfinished earlier file.
    Discard();
    m_fileName = fileName;
    m_writeFailed = false;
    // Appending, too, writes a new file aside that begins with what the old
    // one held: the name shows the old text until the report is finished.
    QByteArray before;
    if (append && QFile::exists(fileName)) {
        QFile old(fileName);
        if (!old.open(QIODevice::ReadOnly)) {
            error = old.errorString();
            return false;
        }
        before = old.readAll();
    }
    auto file = std::make_unique<QSaveFile>(fileName);
    // Without this QSaveFile could write straight into the target when it cannot create a file
    // aside; Open fails instead.
    file->setDirectWriteFallback(false);
    if (!file->open(QIODevice::WriteOnly) || file->write(before) != before.size()) {
        error = file->errorString();
        return false;
    }
    m_file = std::move(file);
    return true;
}

bool TReportOutputFile::IsOpen() const
{
    return m_file != nullptr;
}

void TReportOutputFile::Write(const QString& text)
{
    WriteBytes(text.toUtf8());
}

void TReportOutputFile::WriteBytes(const QByteArray& bytes)
{
    // One short write marks the whole file as failed, even if later writes succeed.
    if (m_file && !bytes.isEmpty() && m_file->write(bytes) != bytes.size())
        m_writeFailed = true;
}

QIODevice* TReportOutputFile::Device()
{
    return m_file.get();
}

bool TReportOutputFile::Commit(QString& error)
{
    if (!m_file)
        return true;
    if (m_writeFailed || !m_file->commit()) {
        // Read before Discard, which destroys the object that holds the reason.
        error = m_file->errorString();
        Discard();
        return false;
    }
    m_file.reset();
    return true;
}

void TReportOutputFile::Discard()
{
    if (!m_file)
        return;
    // After cancelWriting the commit drops the file aside and leaves the target untouched.
    m_file->cancelWriting();
    m_file->commit();
    m_file.reset();
}
