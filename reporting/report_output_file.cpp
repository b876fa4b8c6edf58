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
    Discard();
    m_fileName = fileName;
    m_append = append && QFile::exists(fileName);
    m_writeFailed = false;
    if (m_append) {
        auto file = std::make_unique<QFile>(fileName);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
            error = file->errorString();
            return false;
        }
        m_sizeBefore = file->size();
        m_file = std::move(file);
        return true;
    }
    auto file = std::make_unique<QSaveFile>(fileName);
    file->setDirectWriteFallback(false);
    if (!file->open(QIODevice::WriteOnly)) {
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
    bool ok = !m_writeFailed;
    if (ok) {
        if (auto* save = dynamic_cast<QSaveFile*>(m_file.get()))
            ok = save->commit();
        else
            ok = m_file->flush() && m_file->error() == QFileDevice::NoError;
    }
    if (!ok) {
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
    if (auto* save = dynamic_cast<QSaveFile*>(m_file.get())) {
        save->cancelWriting();
        save->commit();
    } else {
        m_file->flush();
        m_file->resize(m_sizeBefore);
    }
    m_file.reset();
}
