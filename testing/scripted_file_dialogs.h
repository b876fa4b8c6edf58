// File dialogs for tests: each dialog answers the next name of a script
// (none left: the user cancels) and every request is kept for the test to
// look at.
//
//     ScriptedFileDialogs dialogs;
//     dialogs.queue("/data/Farms.MDB");
//     logic.FileOpen();
//     EXPECT_EQ(dialogs.requests()[0].filter, "Database file(s)|*.MDB");
#pragma once

#include <QList>
#include <QString>

#include "platform/ui/file_dialogs.h"

class ScriptedFileDialogs : public FileDialogs
{
public:
    // The next dialog's answer (empty: the user cancels).
    void queue(const QString& answer) { m_answers.append(answer); }
    QString getOpenFileName(const FileDialogRequest& request) override { return answer(request); }
    QString getSaveFileName(const FileDialogRequest& request) override { return answer(request); }
    const QList<FileDialogRequest>& requests() const { return m_requests; }

private:
    QString answer(const FileDialogRequest& request)
    {
        m_requests.append(request);
        return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    }
    QList<QString> m_answers;
    QList<FileDialogRequest> m_requests;
};
