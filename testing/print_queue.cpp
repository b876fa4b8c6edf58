#include "testing/print_queue.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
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

QString WaitForPrintedFile(const QString& folder, const QString& title)
{
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        const QStringList found = QDir(folder).entryList({"*" + title + "*.pdf"}, QDir::Files);
        if (!found.isEmpty()) {
            const QString path = QDir(folder).filePath(found.first());
            const qint64 size = QFileInfo(path).size();
            QThread::msleep(500);
            if (size > 0 && QFileInfo(path).size() == size)
                return path;
        }
        QThread::msleep(250);
    }
    return QString();
}
