// The grid of the farm loading tool: the rows of the farm-file list
// (cdsLdFileInfo) grouped by their status text, each group with its row
// count, the files below it with a check box on Selected.  Ticking a box
// edits the list row at once.  Why a load failed (FarmLoadRun's notes)
// shows as the tip of the file's load result.
//
//     LdFileListModel model(*database.cdsLdFileInfo);
//     view.setModel(&model);
//     ... after a scan or load: model.Refresh();
#pragma once

#include <QAbstractItemModel>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <vector>

class TClientDataSet;

class LdFileListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { ColSelected, ColFolder, ColFileName, ColClientName, ColDateModified, ColLoadResults, ColumnCount };

    explicit LdFileListModel(TClientDataSet& list, QObject* parent = nullptr);

    // Reads the list again (after a scan, a load or a selection of all).
    void Refresh();
    // Why files did not load: by folder + file name.
    void SetNotes(const QHash<QString, QString>& notes);

    // The footer's counts: ticked rows and file names.
    int SelectedCount() const;
    int FileCount() const { return int(m_rows.size()); }
    // The group of a status text (-1: none) and the first row of status 0.
    int GroupOf(const QString& statusText) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void selectionCountChanged();

private:
    struct Row
    {
        int recNo;
        bool selected;
        QString folder, fileName, clientName, loadResults;
        QDateTime modified;
        int status;
    };
    struct Group
    {
        QString statusText;
        std::vector<int> rows; // into m_rows
    };
    bool isGroup(const QModelIndex& index) const { return index.internalId() == kGroupId; }
    const Row& rowAt(const QModelIndex& index) const;

    static constexpr quintptr kGroupId = quintptr(-1);
    TClientDataSet& m_list;
    std::vector<Row> m_rows;
    std::vector<Group> m_groups;
    QHash<QString, QString> m_notes;
};
