// A started VelmorQvn on a program folder built from the reference SQL,
// with a home of its own, recorded message boxes and scripted file dialogs;
// and ranking databases made from the program folder's template.
#pragma once

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "shell/frm_main_app_control.h"
#include "shell/tests/shell_test_support.h"
#include "shell/velmor_qvn_program.h"
#include "testing/recording_message_sink.h"
#include "testing/reference_fixture.h"
#include "testing/temporary_home.h"
#include "testing/test_files.h"

class ProgramWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_reference = std::make_unique<ReferenceFixture>(); }
    static void TearDownTestSuite() { s_reference.reset(); }

    void SetUp() override
    {
        program = std::make_unique<VelmorQvnProgram>(sink, dialogs);
        ASSERT_TRUE(program->Start({}, s_reference->programFolder())) << sink.texts().join('\n').toStdString();
        window = program->MainWindow();
        window->show();
        databaseDir = window->Logic().LocalRun() ? program->Vars()->Settings().DatabaseDir : QString();
    }
    void TearDown() override { program.reset(); }

    // A copy of the template in the database folder, as New would make it
    // before its set-up.
    QString rankingDatabase(const QString& name, const QStringList& changes = {}) const
    {
        const QString path = databaseDir + name;
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(s_reference->path(ReferenceFile::RankingTemplate), path));
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        if (!changes.isEmpty()) {
            EXPECT_TRUE(CreateTestDatabase(path, changes));
        }
        return path;
    }

    static std::unique_ptr<ReferenceFixture> s_reference;
    TemporaryHome home;
    RecordingMessageSink sink;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<VelmorQvnProgram> program;
    TfrmMainAppControl* window = nullptr;
    QString databaseDir;
};
