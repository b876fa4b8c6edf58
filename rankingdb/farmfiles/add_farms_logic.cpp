/*
 * Turns each click of the dialog into checks and then into calls on the view, which runs the
 * scans, loads and tools. Execute comes first: it sets the calendar year, the proposed year and
 * the folder list that the later handlers use. Folder changes pass through the data-folder
 * setting, from which scan takes its folders. The file list cdsLdFileInfo is shared with the
 * database object; the methods that walk it move its cursor and leave it on the first row.
 */
#include "rankingdb/farmfiles/add_farms_logic.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>

#include "core/misc_ld_util.h"
#include "core/orsel_program_settings.h"
#include "core/vm_program_settings.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/message_sink.h"
#include "platform/system/system_environment.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/farmfiles/farm_data_texts.h"

QStringList LoadFarmsStatusLines(const QString& dataDir, const TVmLocalDatabaseFile& database)
{
    QStringList lines{QString()};
    const QStringList folders = DataFolderList(dataDir);
    if (folders.size() > 1) {
        lines << LdTranslate(kStatusPaneFoldersText);
        for (const QString& folder : folders)
            lines << QStringLiteral("  ") + folder;
    } else {
        lines << LdTranslate(kStatusPaneFolderText) + dataDir;
    }
    lines << QString();
    // Returning here keeps the pane from showing counts of zero; the two later counts likewise get
    // a line only when above zero.
    if (database.FilesAvailable() == 0) {
        lines << LdTranslate(kStatusPaneNoInformationText);
        return lines;
    }
    lines << Format(LdTranslate(kStatusPaneFilesText), {database.FilesAvailable()});
    if (database.FilesOutOfDate() > 0)
        lines << Format(LdTranslate(kStatusPaneOutOfDateText), {database.FilesOutOfDate()});
    if (database.FilesNotLoaded() > 0)
        lines << Format(LdTranslate(kStatusPaneNotLoadedText), {database.FilesNotLoaded()});
    return lines;
}

AddFarmsLogic::AddFarmsLogic(TVmLocalDatabaseFile& database, TVMProgramSettings& settings, MessageSink& messages,
                             AddFarmsView& view)
    : m_database(database), m_settings(settings), m_messages(messages), m_view(view)
{ }

// 30 June 2024 gives 2023, and 1 July 2024 gives 2024.
int AddFarmsLogic::DefaultYear(const QDate& today)
{
    return today.month() < 7 ? today.year() - 1 : today.year();
}

bool AddFarmsLogic::velmor() const
{
    return m_database.MyInternal_ThisIsVelmor();
}

// Text that is no number gives 0, the same as an empty box, and the callers take 0 as no year.
int AddFarmsLogic::yearOf(const QString& text)
{
    return StrToIntDef(text.trimmed(), 0);
}

void AddFarmsLogic::Execute(const QDate& today)
{
    m_calendarYear = DefaultYear(today);
    bFilesScanned = false;
    if (velmor()) {
        const QList<int> years = scannedYears();
        // With no scanned years the 0 leaves the box empty, which scan later recognises as a
        // request to propose a year.
        iLastLoadYear = years.isEmpty() ? 0 : ProposedAnalysisYear(m_calendarYear, years);
        m_view.ShowEdition(true, iLastLoadYear, 0);
    } else {
        iLastLoadYear = ProposedAnalysisYear(m_calendarYear, databaseYears());
        // A proposed year of 2023 offers the range 2020 to 2024.
        m_view.ShowEdition(false, iLastLoadYear - 3, iLastLoadYear + 1);
    }
    m_folders = DataFolderList(m_settings.GetDataDir(false));
    showFolders();
    m_view.ListChanged();
}

void AddFarmsLogic::showFolders()
{
    m_view.ShowFolders(m_folders, m_folders.size() > 1);
}

void AddFarmsLogic::foldersChanged()
{
    // The setting is changed before it is written out, and scan reads its folders from it, so this
    // must come first. A failed write is only reported; the new list is still shown and, where it
    // applies, scanned.
    m_settings.SetDataDir(DataFolderText(m_folders));
    try {
        m_settings.SetAllProgramSettings();
    } catch (const Exception& e) {
        // The list holds for this run; the user learns it was not kept.
        m_messages.error(e.Message());
    }
    showFolders();
    if (!velmor() && m_settings.AutoScanLdFiles)
        scan();
}

void AddFarmsLogic::AddFolderClicked()
{
    const QString picked = m_view.PickFolder();
    if (picked.isEmpty() || !QFileInfo(picked).isDir())
        return;
    // The delimiter is added before the comparison, so "/data" and "/data/" count as one folder.
    const QString folder = IncludeTrailingPathDelimiter(picked);
    // The same folder twice would make every file of it a duplicate of
    // itself.
    if (m_folders.contains(folder))
        return;
    m_folders << folder;
    foldersChanged();
}

void AddFarmsLogic::DeleteFolderClicked()
{
    const int selected = m_view.SelectedFolder();
    if (selected < 0 || selected >= m_folders.size())
        return;
    m_folders.removeAt(selected);
    foldersChanged();
}

void AddFarmsLogic::UnzipClicked()
{
    QString destination;
    if (!m_view.RunUnzip(destination))
        return;
    const QString folder = IncludeTrailingPathDelimiter(destination);
    if (!destination.isEmpty() && !m_folders.contains(folder)) {
        m_folders << folder;
        showFolders();
    }
    // For this run only; the next change of the list writes it.
    m_settings.SetDataDir(DataFolderText(m_folders));
    // Runs even when the destination was empty or already listed, since the unzip may have put new
    // files into a known folder.
    scan();
}

// The open edit is posted before the scan touches the list. The lender's edition passes year 0. An
// empty box is noted apart from the year, because unreadable text also gives 0 but must not be
// replaced by a proposal.
void AddFarmsLogic::scan()
{
    m_view.PostPendingEdit();
    const int year = velmor() ? yearOf(m_view.YearFromText()) : 0;
    const bool noYearGiven = velmor() && m_view.YearFromText().trimmed().isEmpty();
    m_view.SetControlsEnabled(false);
    // The guard enables the controls again on every way out, also when the scan raises an
    // exception.
    const auto enable = qScopeGuard([this] { m_view.SetControlsEnabled(true); });
    const QString folders = m_settings.GetDataDir(true);
    m_view.RunScan(folders, year);
    if (noYearGiven)
        proposeScannedYear(folders);
    m_view.ListChanged();
}

// With files of 2022 and 2023 and 2023 proposed, the 2022 file causes a second scan; had both been
// 2023, the first scan would stand. Setting iLastLoadYear to the proposal lets LoadSelectedClicked
// accept that year without another scan.
void AddFarmsLogic::proposeScannedYear(const QString& folders)
{
    const QList<int> years = scannedYears();
    if (years.isEmpty())
        return;
    const int proposed = ProposedAnalysisYear(m_calendarYear, years);
    iLastLoadYear = proposed;
    m_view.SetYearFrom(proposed);
    // A file judged by another year than the one proposed would show a
    // status the load of that year does not meet.
    if (std::any_of(years.cbegin(), years.cend(), [proposed](int year) { return year != proposed; }))
        m_view.RunScan(folders, proposed);
}

// Rows with no year above 0 are left out. A year is repeated for each file that has it, and an
// empty result means there is nothing to propose from.
QList<int> AddFarmsLogic::scannedYears() const
{
    QList<int> years;
    TClientDataSet& list = *m_database.cdsLdFileInfo;
    for (list.First(); !list.Eof(); list.Next()) {
        const int year = list.FieldByName(QStringLiteral("SorvikYear"))->AsInteger();
        if (year > 0)
            years << year;
    }
    list.First();
    return years;
}

QList<int> AddFarmsLogic::databaseYears() const
{
    QList<int> years;
    if (!m_database.IsFileOpen())
        return years;
    SqlStatement rows(m_database.DatabaseConnection().Connection(),
                      QStringLiteral("select distinct Year from HdbMainData where DeleteData = 0"));
    while (rows.step())
        years << int(rows.columnInt64(0));
    return years;
}

void AddFarmsLogic::ScanClicked()
{
    scan();
    // Set only by this button, and only after the scan has returned; scans after a folder change
    // or an unzip leave the flag as it was.
    bFilesScanned = true;
}

void AddFarmsLogic::SelectAll(bool selected)
{
    m_view.PostPendingEdit();
    TClientDataSet& list = *m_database.cdsLdFileInfo;
    for (list.First(); !list.Eof(); list.Next()) {
        list.Edit();
        list.FieldByName(QStringLiteral("Selected"))->SetAsBoolean(selected);
        list.Post();
    }
    list.First();
    m_view.ListChanged();
}

int AddFarmsLogic::SelectedCount() const
{
    TClientDataSet& list = *m_database.cdsLdFileInfo;
    int count = 0;
    for (list.First(); !list.Eof(); list.Next())
        count += list.FieldByName(QStringLiteral("Selected"))->AsBoolean() ? 1 : 0;
    list.First();
    return count;
}

// Gives the message for an empty selection itself, so callers need only stop when the count is 0.
int AddFarmsLogic::packagingCount()
{
    m_view.PostPendingEdit();
    const int count = SelectedCount();
    if (count < 1)
        m_messages.information(LdTranslate(kSelectAtLeastOneFileText));
    return count;
}

void AddFarmsLogic::ZipClicked()
{
    const int count = packagingCount();
    if (count > 0)
        m_view.RunZip(count, yearOf(m_view.YearFromText()));
}

void AddFarmsLogic::CreateDbcClicked()
{
    const int count = packagingCount();
    if (count < 1)
        return;
    const QString startingFolder = m_folders.isEmpty() ? QString() : m_folders.first();
    m_view.RunDbc(count, yearOf(m_view.YearFromText()), startingFolder);
    m_view.ListChanged();
}

void AddFarmsLogic::LoadSelectedClicked()
{
    m_view.PostPendingEdit();
    const int fromYear = yearOf(m_view.YearFromText());
    // The benchmark edition has one year box, so both ends of the range are that year.
    const int toYear = velmor() ? fromYear : yearOf(m_view.YearToText());
    // If 2023 was proposed and the box now says 2022, the load is refused until ScanClicked has
    // run, because the statuses listed may have been judged by the other year.
    if (velmor() && fromYear != iLastLoadYear && !bFilesScanned) {
        m_messages.information(LdTranslate(kScanBeforeLoadText));
        return;
    }
    if (fromYear == 0 && toYear == 0) {
        m_messages.information(LdTranslate(kYearsBothZeroText));
        return;
    }
    // 2023 to 2021 is refused, but an end year of 0 passes, so 2021 with an empty second box goes
    // on to the load.
    if (toYear < fromYear && toYear != 0) {
        m_messages.information(LdTranslate(kYearFromAfterToText));
        return;
    }
    // Cleared before the load, so one scan does not cover a later load of yet another year.
    bFilesScanned = false;
    m_view.RunLoad(fromYear, toYear);
    m_database.ScanDatabaseForStuff();
    m_view.ListChanged();
}
