// A CUPS queue that prints into PDF files (cups-pdf), for tests that print
// for real: the queue is made when it is missing, and a printed job is
// waited for in the folder cups-pdf writes this user's jobs to.
//
//     QString reason;
//     const QString queue = PreparePrintQueue(reason);
//     if (queue.isEmpty()) GTEST_SKIP() << reason.toStdString();
//     ... print with the job title "job-1234" ...
//     const QString printed = WaitForPrintedFile(PrintedJobsFolder(), "job-1234");
#pragma once

#include <QString>

// The queue's name, or an empty name with the reason in reason.
QString PreparePrintQueue(QString& reason);
// Where cups-pdf puts the jobs of this user: the "PDF" folder of the home
// the user database names.
QString PrintedJobsFolder();
// The printed file whose name holds title, once it has stopped growing and
// ends with its trailer; empty after a minute without one.
QString WaitForPrintedFile(const QString& folder, const QString& title);
// The copies the print system was asked for in the last job of the queue
// titled title (cups-pdf writes one file whatever the count); -1
// when there is no such job, 0 when the print system cannot be asked
// (ipptool missing). When there is no such job, answer (if given) holds
// the print system's last answer.
int PrintedJobCopies(const QString& queue, const QString& title, QString* answer = nullptr);
