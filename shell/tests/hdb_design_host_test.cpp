// The report-header design host over a setup database with one small
// definition: its rows in the grid with a blank row after them, variables
// picked (with their descriptions) or not, font styles as bit sets, blank
// rows at the end dropped on save while a blank line in the middle stays,
// the list of definitions read again, and the definitions client let go
// when the host closes.
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>
#include <memory>

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_hdb_reports_setup_client.h"
#include "core/server_module_registry.h"
#include "core/vm_vars.h"
#include "dataentry/data_entry_texts.h"
#include "dataentry/guide_list.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/data_set_grid.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "shell/frm_vm_hdb_design.h"
#include "shell/hdb_design_control.h"
#include "shell/section_registry.h"
#include "shell/shell_texts.h"
#include "testing/recording_message_sink.h"
#include "testing/reference_fixture.h"
#include "testing/temporary_home.h"

namespace {

// The same id is written out again in the SQL of designChanges and in the query at the end of the
// save test. All of them have to change together.
const QString kDefinition = QStringLiteral("{5E000000-0000-4000-8000-0000000000D1}");

// The definition has three rows, the middle one blank with code 0, so that a save can show it
// keeps blanks between filled rows. The descriptions differ from the variables' own titles on
// purpose of comparison: code 107 is 'Net income' here but "Net Farm Income" once it is picked, so
// a test can tell which text it sees.
QList<ReferenceFileChange> designChanges()
{
    return {{ReferenceFile::Setup,
             QStringLiteral(
                 "INSERT INTO HDBReportMain (HDBReportMain_GUID, ReportType, Description, Active, IsUserDefined, "
                 "DisplayOrder) VALUES ('{5E000000-0000-4000-8000-0000000000D1}', 2, 'Design Fixture', 1, 1, 99);"
                 "INSERT INTO HDBReportRows (HDBReportRows_GUID, HDBReportMain_GUID, DisplayOrder, HistoricCode, "
                 "DisplayDescription, FontStyle) VALUES "
                 "('{5E000000-0000-4000-8000-0000000000E1}', '{5E000000-0000-4000-8000-0000000000D1}', 1, 29010, "
                 "'Gross income', 1),"
                 "('{5E000000-0000-4000-8000-0000000000E2}', '{5E000000-0000-4000-8000-0000000000D1}', 3, 0, '', 0),"
                 "('{5E000000-0000-4000-8000-0000000000E3}', '{5E000000-0000-4000-8000-0000000000D1}', 5, 107, "
                 "'Net income', 6);")}};
}

// With VM_SCREENSHOT_DIR set, a picture of the window is saved there.
void grabTo(QWidget& widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // Pending layout and paint events are handled first, so that the picture shows the finished
    // window.
    QApplication::processEvents();
    widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Holds what the whole suite shares. The order of the members matters: vars is built from the
// program folder of files and from sink, so both must come before it. On destruction vars goes
// first, while the files, the home folder and the sink still exist.
struct DesignReferences
{
    DesignReferences() : files(designChanges()), vars(sink, {}, files.programFolder())
    {
        // A fatal GoogleTest assertion cannot be used in a constructor, so a failed start is
        // recorded as a plain failure together with the messages that explain it.
        if (!vars.Initialize(false, false))
            ADD_FAILURE() << sink.texts().join(QLatin1Char('\n')).toStdString();
    }
    ReferenceFixture files;
    TemporaryHome home;
    RecordingMessageSink sink;
    TVM_Vars vars;
};

// One report row reduced to the three values the tests compare. The defaulted comparison covers
// all of them, so a wrong font style fails a test just as a wrong code does.
struct Row
{
    int code;
    QString description;
    int fontStyle;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this function by argument lookup and uses it to print rows in failed
// comparisons. It must stay in the same namespace as Row, or the output falls back to raw bytes.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.code << " '" << row.description.toStdString() << "' " << row.fontStyle;
}

// Walks the data set from its first row to the end and leaves it there. A caller that reads a
// field afterwards must first make some row current again.
std::vector<Row> rowsOf(TDataSet* rows)
{
    std::vector<Row> out;
    for (rows->First(); !rows->Eof(); rows->Next())
        out.push_back({rows->FieldByName("HistoricCode")->AsInteger(),
                       rows->FieldByName("DisplayDescription")->AsString(),
                       rows->FieldByName("FontStyle")->AsInteger()});
    return out;
}

class HDBDesignHostTest : public ::testing::Test
{
protected:
    // Runs once for all tests of the suite. What a test saves into the shared setup database is
    // therefore still there for the tests after it.
    static void SetUpTestSuite()
    {
        RegisterRankingDbServerModules(ServerModuleRegistry::Global());
        references = new DesignReferences;
    }
    static void TearDownTestSuite()
    {
        delete references;
        references = nullptr;
    }

    void SetUp() override
    {
        // The ranking database is new for each test, but the reference databases it is given
        // belong to the shared references and outlive it.
        database = std::make_unique<TVmLocalDatabaseFile>(state, &references->vars.MasterListsDB(), &setup(),
                                                          &references->vars.VmCentralOptsDB(), true);
    }
    // Closes the host while the database, the main window and the message sinks it was given are
    // still alive.
    void TearDown() override { host.reset(); }

    static TdmLdSetFileClient& setup() { return references->vars.MasterSetupDB(); }

    // The host made as the program would: through its registration by name.
    TfrmHDBVMDesignControl* openHost(const QString& id)
    {
        // An earlier host is closed before the next one is made. Closing releases the definitions
        // client of the setup database, which the new host will need for itself.
        host.reset();
        SectionRegistry sections;
        RegisterHDBDesignHost(sections);
        const TDEControlClass make = sections.ReportHost(QStringLiteral("TfrmHDBVMDesignControl"));
        // An unregistered name gives an empty function, and calling that would throw. The null
        // result lets the test fail with a proper message instead.
        if (!make)
            return nullptr;
        // The registered function returns a base pointer, so the cast relies on the name above
        // belonging to exactly this class. From here on the fixture owns the host.
        host.reset(static_cast<TfrmHDBVMDesignControl*>(make(&mainWindow, 600, 900, database.get())));
        // The sink must be set before Execute, because a failed load reports its message from
        // there.
        host->SetMessageSink(&hostMessages);
        // After a failed load the caller gets null, but the host itself stays in the fixture until
        // the next openHost or TearDown.
        if (!host->Execute(id, nullptr, 0))
            return nullptr;
        host->resize(900, 600);
        host->show();
        return host.get();
    }

    // Gives null when the active child is another kind of form. The helpers below use the result
    // without a check, so a host must be open and showing its page.
    TfrmVMHDBDesign* page() const { return qobject_cast<TfrmVMHDBDesign*>(host->ActiveChildForm()); }
    DataSetTableModel* model() const { return page()->GridHDBDesign->Model(); }
    // Finds the column through the field name, so the tests do not depend on the order of the
    // grid's columns.
    QModelIndex cell(int row, const char* field) const
    {
        return model()->index(row, page()->HDBDesignDresser->ColumnIndexOf(QLatin1String(field)));
    }
    // Reaches the rows through the setup client and not through the page. The grid edits this same
    // data set, which is why changes made through the model can be read back here.
    TDataSet* rows() const { return setup().HDBReports().cdsHDBReportRows; }

    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    std::unique_ptr<TVmLocalDatabaseFile> database;
    QWidget mainWindow;
    RecordingMessageSink hostMessages;
    // Declared after the database, the main window and the sinks, so that it is destroyed before
    // them even without TearDown.
    std::unique_ptr<TfrmHDBVMDesignControl> host;

    static inline DesignReferences* references = nullptr;
};

TEST_F(HDBDesignHostTest, OpensTheDefinitionWithABlankRowAndTheVariablesOfItsReportType)
{
    TfrmHDBVMDesignControl* h = openHost(kDefinition);
    ASSERT_TRUE(h) << hostMessages.texts().join('\n').toStdString();
    EXPECT_EQ(h->windowTitle(), kHDBDesignCaption);
    ASSERT_EQ(h->Guide()->GetMaxForms(), 1);
    EXPECT_EQ(h->Guide()->GetFormTitle(0), kHDBDesignPage);
    ASSERT_TRUE(page());
    EXPECT_EQ(h->GetMainModule(), nullptr);
    EXPECT_TRUE(h->ToolbarList().isEmpty());

    // Three rows come from the fixture, in the order of their DisplayOrder values 1, 3 and 5. The
    // fourth is added on opening and is not stored.
    EXPECT_EQ(rowsOf(rows()),
              (std::vector<Row>{{29010, "Gross income", 1}, {0, "", 0}, {107, "Net income", 6}, {0, "", 0}}));
    EXPECT_FALSE(h->Modified()) << "the blank row alone is no change";
    // Variables are the whole-farm ones, shown by their list titles.
    TClientDataSet* variables = page()->cdsHDBVariables.get();
    ASSERT_TRUE(variables->Active());
    // The 2 is the ReportType that designChanges gives the definition.
    EXPECT_EQ(variables->Filter(), QStringLiteral("ReportType = 2"));
    EXPECT_TRUE(variables->Locate("HistoricCode", 20110));
    EXPECT_FALSE(variables->Locate("HistoricCode", 60300)) << "a commercial variable";
    // The cell holds the code 29010 and shows the title found for it, not the row's own
    // description 'Gross income'.
    EXPECT_EQ(model()->data(cell(0, "HistoricCode"), Qt::DisplayRole).toString(), QStringLiteral("Gross Farm Income"));
    grabTo(*h, QStringLiteral("hdb_design"));

    // The font styles are a bit set over the four style names.
    const QList<QPair<int, QString>> styles = {{0, ""},
                                               {1, "Bold"},
                                               {6, "Italic;Underline"},
                                               {9, "Bold;Strikethrough"},
                                               {15, "Bold;Italic;Underline;Strikethrough"}};
    // Bold counts 1, Italic 2, Underline 4 and Strikethrough 8, and the names are listed in that
    // order. So 6 is 2 + 4, "Italic;Underline", and 9 is 1 + 8, "Bold;Strikethrough".
    for (const auto& [bits, text] : styles) {
        ASSERT_TRUE(model()->setData(cell(1, "FontStyle"), bits, Qt::EditRole));
        // The field is read from the current row, so this also relies on the edit having made row
        // 1 current. The earlier rowsOf had left the data set at its end.
        EXPECT_EQ(rows()->FieldByName("FontStyle")->AsInteger(), bits);
        EXPECT_EQ(model()->data(cell(1, "FontStyle"), Qt::DisplayRole).toString(), text) << bits;
    }
}

TEST_F(HDBDesignHostTest, PickedVariablesBringTheirDescriptionAndKeepABlankRowAtTheEnd)
{
    TfrmHDBVMDesignControl* h = openHost(kDefinition);
    ASSERT_TRUE(h);
    // The blank row takes a variable: its description comes along, the host
    // is changed and a new blank row follows.
    ASSERT_TRUE(model()->setData(cell(3, "HistoricCode"), 20110, Qt::EditRole));
    EXPECT_TRUE(h->Modified());
    // Four rows were shown on opening, and the new blank one makes five.
    EXPECT_EQ(model()->rowCount(), 5);
    EXPECT_EQ(rowsOf(rows()).at(3), (Row{20110, "Total Crop Income", 0}));
    EXPECT_EQ(rowsOf(rows()).back(), (Row{0, "", 0}));

    // No pick keeps the row's variable (and its own description).
    for (const QVariant& none : {QVariant(), QVariant(0)}) {
        // The model reports success for an empty pick although nothing changes, so only the row's
        // content can show that the pick was ignored. An invalid value and the code 0 both count
        // as no pick.
        ASSERT_TRUE(model()->setData(cell(0, "HistoricCode"), none, Qt::EditRole));
        EXPECT_EQ(rowsOf(rows()).at(0), (Row{29010, "Gross income", 1}));
    }
    // A pick in the middle appends nothing more.
    ASSERT_TRUE(model()->setData(cell(1, "HistoricCode"), 107, Qt::EditRole));
    // The text is the variable's title and not the 'Net income' that the fixture's own row with
    // code 107 carries.
    EXPECT_EQ(rowsOf(rows()).at(1), (Row{107, "Net Farm Income", 0}));
    EXPECT_EQ(model()->rowCount(), 5);
}

// This test stores changed rows in the shared setup database. The two tests above expect the
// fixture's rows, so they have to run before it.
TEST_F(HDBDesignHostTest, SavePacksBlankRowsAtTheEndRereadsTheListAndReloads)
{
    TfrmHDBVMDesignControl* h = openHost(kDefinition);
    ASSERT_TRUE(h);
    // This row keeps code 0 and gets only a text, which makes it a line without a variable between
    // two filled ones.
    ASSERT_TRUE(model()->setData(cell(1, "DisplayDescription"), QStringLiteral("spacer"), Qt::EditRole));
    // The pick brings the title "Total Livestock Income" and leaves a new blank row below, so
    // there are blanks at the end even before more are added.
    ASSERT_TRUE(model()->setData(cell(3, "HistoricCode"), 20120, Qt::EditRole));
    ASSERT_TRUE(model()->setData(cell(3, "FontStyle"), 8, Qt::EditRole));
    page()->HDBDesignDresser->AddBlanks(2, true);
    ASSERT_TRUE(h->Modified());

    // The list is closed by hand first. Otherwise it could simply still be open after the save,
    // and the check below would prove nothing.
    setup().cdsAllHDBReports->Close();
    ASSERT_TRUE(h->SaveData(false));
    EXPECT_FALSE(h->Modified());
    EXPECT_TRUE(setup().cdsAllHDBReports->Active()) << "the list of definitions is read again";
    EXPECT_EQ(setup().GetHDBReportDesc(kDefinition), QStringLiteral("Design Fixture"));
    const std::vector<Row> saved{
        {29010, "Gross income", 1}, {0, "spacer", 0}, {107, "Net income", 6}, {20120, "Total Livestock Income", 8}};
    // The page shows again with one blank row after the saved ones.
    std::vector<Row> shown = saved;
    // The blank row belongs to what the page shows, not to what is stored, so the two expectations
    // are kept apart.
    shown.push_back({0, "", 0});
    EXPECT_EQ(rowsOf(rows()), shown);

    // A new host has to load the rows from the database again, so equal rows here cannot be left
    // over from the editing session.
    ASSERT_TRUE(openHost(kDefinition));
    EXPECT_EQ(rowsOf(rows()), shown);
    // The host is closed and the rows are read with a separate query, past the data sets it worked
    // on. Four rows must come back, with the spacer in its place and no blank at the end.
    host.reset();
    TClientDataSet* stored = setup().GetGenericCDS(
        QStringLiteral("select HistoricCode, DisplayDescription, FontStyle from HDBReportRows "
                       "where HDBReportMain_GUID = '{5E000000-0000-4000-8000-0000000000D1}' order by DisplayOrder"));
    stored->Open();
    EXPECT_EQ(rowsOf(stored), saved);
    stored->Close();
}

TEST_F(HDBDesignHostTest, ClosingReleasesTheDefinitionsClientAndABadIdLoadsNothing)
{
    ASSERT_TRUE(openHost(kDefinition));
    // Shows that the client was in use before the host closed, which gives the opposite check
    // below its meaning.
    ASSERT_TRUE(setup().HDBReports().cdsHDBReportMain->Active());
    host.reset();
    EXPECT_FALSE(setup().HDBReports().cdsHDBReportMain->Active()) << "a fresh client after the release";
    // Asking for the client in the line above has already made a new one. It is released again so
    // that the bad ids start without any.
    setup().ReleaseOneHDBReport();

    // One text that is no GUID and one empty id. In both cases Execute refuses, openHost returns
    // null and the reason arrives in the host's own sink.
    for (const QString& id : {QStringLiteral("'; drop table HDBReportRows; --"), QString()}) {
        EXPECT_EQ(openHost(id), nullptr);
        EXPECT_TRUE(hostMessages.texts().contains(LdTranslate(DataEntryTexts::kUnableToLoad)))
            << hostMessages.texts().join('\n').toStdString();
    }
}

} // namespace
