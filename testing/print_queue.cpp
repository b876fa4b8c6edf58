#include "testing/print_queue.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <pwd.h>
#include <unistd.h>

QString PreparePrintQueue(QString& reason)
{
    QProcess script;
    script.start("bash", {QStringLiteral(VM_SOURCE_DIR) + "/scripts/test-print-queue.sh"});
    if (!script.waitForFinished(60000)) {
        reason = "the print queue script did not finish";
        return QString();
    }
    if (script.exitCode() != 0) {
        reason = QString::fromUtf8(script.readAllStandardError()).trimmed();
        return QString();
    }
    return QString::fromUtf8(script.readAllStandardOutput()).trimmed();
}

QString PrintedJobsFolder()
{
    const passwd* user = getpwuid(getuid());
    return user ? QString::fromLocal8Bit(user->pw_dir) + "/PDF" : QString();
}

int PrintedJobCopies(const QString& queue, const QString& title, QString* answer)
{
    QTemporaryFile request;
    if (!request.open())
        return 0;
    // The print system shows job names to their owner only.
    const passwd* user = getpwuid(getuid());
    const QByteArray owner = user ? QByteArray(user->pw_name) : QByteArray("root");
    request.write("{\n OPERATION Get-Jobs\n GROUP operation-attributes-tag\n"
                  " ATTR charset attributes-charset utf-8\n"
                  " ATTR naturalLanguage attributes-natural-language en\n"
                  " ATTR uri printer-uri $uri\n ATTR name requesting-user-name " +
                  owner +
                  "\n ATTR keyword which-jobs all\n"
                  " ATTR keyword requested-attributes job-name,copies\n DISPLAY job-name\n DISPLAY copies\n}\n");
    request.flush();
    // A scheduler busy with other tests' queues may answer late or not list
    // a job it has just finished yet: ask again for a while before saying
    // the job is not there.
    QDeadlineTimer deadline(20000);
    QString lastAnswer;
    do {
        QProcess ipptool;
        ipptool.start("ipptool", {"-c", "ipp://localhost/printers/" + queue, request.fileName()});
        if (!ipptool.waitForStarted(10000))
            return 0;
        if (!ipptool.waitForFinished(30000) || ipptool.exitStatus() != QProcess::NormalExit) {
            lastAnswer = "ipptool did not finish";
        } else {
            const QString out = QString::fromUtf8(ipptool.readAllStandardOutput());
            lastAnswer = QString("exit %1: %2 %3")
                             .arg(ipptool.exitCode())
                             .arg(out.right(400), QString::fromUtf8(ipptool.readAllStandardError()).right(400));
            int copies = -1;
            // One line "job-name,copies" a job; a job sent without copies has
            // none (the print system's default, 1).
            for (const QString& line : out.split('\n')) {
                const qsizetype comma = line.lastIndexOf(',');
                if (comma > 0 && line.left(comma) == title) {
                    const QString given = line.mid(comma + 1).trimmed();
                    copies = given.isEmpty() ? 1 : given.toInt();
                }
            }
            if (copies != -1)
                return copies;
        }
        QThread::msleep(500);
    } while (!deadline.hasExpired());
    if (answer)
        *answer = lastAnswer;
    return -1;
}

namespace {

// The PDF's trailer is written last: a file that does not end with it is
// still being written, however long it has kept its size.
bool endsWithPdfTrailer(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 5)
        return false;
    file.seek(std::max<qint64>(0, file.size() - 32));
    return file.readAll().trimmed().endsWith("%%EOF");
}

} // namespace

QString WaitForPrintedFile(const QString& folder, const QString& title)
{
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        const QStringList found = QDir(folder).entryList({"*" + title + "*.pdf"}, QDir::Files);
        if (!found.isEmpty()) {
            const QString path = QDir(folder).filePath(found.first());
            const qint64 size = QFileInfo(path).size();
            QThread::msleep(500);
            if (size > 0 && QFileInfo(path).size() == size && endsWithPdfTrailer(path))
                return path;
        }
        QThread::msleep(250);
    }
    return QString();
}
