/*
 * Presents a flat file list as a two-level tree, with status groups on top and files below.
 * Refresh copies the list into m_rows and gives each group the positions of its rows there; views
 * then read only this copy. An index carries its level in its internal id: kGroupId for a group,
 * the group's number for a file. Ticking a box goes the other way, first into the list and then
 * into the copy, so Refresh must run after any other change to the list.
 */
#include "farmtools/ld_file_list_model.h"

#include <QDateTime>
#include <algorithm>

#include "farmtools/farm_tools_texts.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"

// The list is held by reference and read at once, so it must be ready now and outlive the model.
LdFileListModel::LdFileListModel(TClientDataSet& list, QObject* parent) : QAbstractItemModel(parent), m_list(list)
{
    Refresh();
}

void LdFileListModel::Refresh()
{
    // Old indexes carry group numbers that the rebuild can change, so the reset must enclose all
    // of it.
    beginResetModel();
    m_rows.clear();
    m_groups.clear();
    for (m_list.First(); !m_list.Eof(); m_list.Next()) {
        const auto field = [this](const char* name) { return m_list.FieldByName(QLatin1String(name)); };
        m_rows.push_back({m_list.RecNo(), field("Selected")->AsBoolean(), field("FilePath")->AsString(),
                          field("FileName")->AsString(), field("FarmName")->AsString(),
                          field("LoadResultsDesc")->AsString(), field("FileDateTime")->AsDateTime(),
                          field("Status")->AsInteger()});
        const QString status = field("StatusDesc")->AsString();
        auto group = std::find_if(m_groups.begin(), m_groups.end(),
                                  [&status](const Group& g) { return g.statusText == status; });
        if (group == m_groups.end())
            group = m_groups.insert(m_groups.end(), Group{status, {}});
        // Positions in m_rows are stored, not record numbers: statuses New, Old, New give New the
        // rows 0 and 2, and Old the row 1.
        group->rows.push_back(int(m_rows.size()) - 1);
    }
    // The walk moved the list's own cursor; it is left on the first record, not where the caller
    // had it.
    m_list.First();
    // Groups in the order of their texts, as the grid sorts its groups.
    std::stable_sort(m_groups.begin(), m_groups.end(),
                     [](const Group& a, const Group& b) { return a.statusText < b.statusText; });
    endResetModel();
    Q_EMIT selectionCountChanged();
}

void LdFileListModel::SetNotes(const QHash<QString, QString>& notes)
{
    // Refresh does not clear the notes, so they last until the next call.
    m_notes = notes;
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int LdFileListModel::SelectedCount() const
{
    // Counts the copied flags, so ticks set directly in the list count only after Refresh.
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.selected; }));
}

int LdFileListModel::GroupOf(const QString& statusText) const
{
    // The result is the group's top-level row, good only until the next Refresh, which may reorder
    // the groups.
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i].statusText == statusText)
            return int(i);
    }
    return -1;
}

const LdFileListModel::Row& LdFileListModel::rowAt(const QModelIndex& index) const
{
    // Takes a valid file index only, since a group's id is no position in m_groups. Row 2 with id
    // 1 is the third file of the second group.
    return m_rows[size_t(m_groups[size_t(index.internalId())].rows[size_t(index.row())])];
}

QModelIndex LdFileListModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    if (!parent.isValid())
        return createIndex(row, column, kGroupId);
    // The parent's row is the group number, which parent() turns back into the group's index.
    return createIndex(row, column, quintptr(parent.row()));
}

QModelIndex LdFileListModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || isGroup(child))
        return QModelIndex();
    return createIndex(int(child.internalId()), 0, kGroupId);
}

int LdFileListModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_groups.size());
    // Only a group's first column has children, so hasIndex refuses to build anything below a
    // file.
    if (isGroup(parent) && parent.column() == 0)
        return int(m_groups[size_t(parent.row())].rows.size());
    return 0;
}

int LdFileListModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant LdFileListModel::data(const QModelIndex& index, int role) const
{
    // Tested before isGroup, because an invalid index has the id 0 and would pass for a file of
    // group 0.
    if (!index.isValid())
        return QVariant();
    if (isGroup(index)) {
        const Group& group = m_groups[size_t(index.row())];
        if (role == Qt::DisplayRole && index.column() == 0)
            return Format(LdTranslate(kGroupCaptionText), {group.statusText, int(group.rows.size())});
        return QVariant();
    }
    const Row& row = rowAt(index);
    switch (role) {
    case Qt::CheckStateRole:
        return index.column() == ColSelected ? QVariant(row.selected ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColFolder:
            return row.folder;
        case ColFileName:
            return row.fileName;
        case ColClientName:
            return row.clientName;
        case ColDateModified:
            return QLocale().toString(row.modified, QLocale::ShortFormat);
        case ColLoadResults:
            return row.loadResults;
        default:
            return QVariant();
        }
    case Qt::ToolTipRole:
        // Why a load failed; else the result itself, which may be longer
        // than its column.
        if (index.column() == ColLoadResults)
            return m_notes.value(row.folder + row.fileName, row.loadResults);
        if (index.column() == ColFolder || index.column() == ColFileName)
            return row.folder + row.fileName;
        return QVariant();
    default:
        return QVariant();
    }
}

bool LdFileListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || isGroup(index) || index.column() != ColSelected || role != Qt::CheckStateRole)
        return false;
    Row& row = m_rows[size_t(m_groups[size_t(index.internalId())].rows[size_t(index.row())])];
    // Only a full tick counts; a partial state is stored as unticked.
    const bool selected = value.toInt() == Qt::Checked;
    // The box posts at once: the list is what the tools read.
    m_list.First();
    // Record numbers start at 1, so record 5 is four moves from the first. This holds only while
    // the list keeps the order it had at the last Refresh.
    m_list.MoveBy(row.recNo - 1);
    m_list.Edit();
    m_list.FieldByName(QStringLiteral("Selected"))->SetAsBoolean(selected);
    m_list.Post();
    m_list.First();
    // The copy changes only after the post, so an exception there leaves the shown box as it was.
    // The groups stay valid because they depend on the status text alone.
    row.selected = selected;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    Q_EMIT selectionCountChanged();
    return true;
}

Qt::ItemFlags LdFileListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Group rows can be opened and closed but not selected or ticked.
    if (isGroup(index))
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == ColSelected)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant LdFileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case ColSelected:
        return QString();
    case ColFolder:
        return LdTranslate(kColumnFolderText);
    case ColFileName:
        return LdTranslate(kColumnFileText);
    case ColClientName:
        return LdTranslate(kColumnClientText);
    case ColDateModified:
        return LdTranslate(kColumnDateText);
    case ColLoadResults:
        return LdTranslate(kColumnLoadResultsText);
    default:
        return QVariant();
    }
}
