/*
 * Shows a list of clients that is held elsewhere as a table with check boxes. The model keeps no
 * copy: data reads the rows through the reference, and setData writes a tick straight into them.
 * Whoever changes the list from outside has to call Refresh, which makes the view read everything
 * again and tells listeners to update their count.
 */
#include "shell/client_list_model.h"

#include "rankingdb/client/client_review.h"

// Only a reference to the rows is kept, so the list must outlive the model.
ClientListModel::ClientListModel(QList<ClientListRow>& rows, bool thisIsVelmor, QObject* parent)
    : QAbstractTableModel(parent), m_rows(rows), m_velmor(thisIsVelmor)
{ }

void ClientListModel::Refresh()
{
    beginResetModel();
    endResetModel();
    Q_EMIT selectionCountChanged();
}

int ClientListModel::SelectedCount() const
{
    return SelectedClientCount(m_rows);
}

int ClientListModel::ClientCount() const
{
    return int(m_rows.size());
}

int ClientListModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ClientListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ClientListModel::data(const QModelIndex& index, int role) const
{
    // The row test covers a list that has become shorter before Refresh was called.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ClientListRow& row = m_rows[index.row()];
    if (index.column() == ColSelected)
        return role == Qt::CheckStateRole ? QVariant(row.Selected ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ColId:
        // The farm ID is a floating-point number; 'f' without decimals writes 1234567 in full,
        // where the default form would give 1.23457e+06.
        return m_velmor ? QVariant(QString::number(row.FbmFarmId, 'f', 0)) : QVariant(row.CustomerID);
    case ColFirstName:
        return row.FirstName;
    case ColLastName:
        return row.LastName;
    case ColCity:
        return row.City;
    case ColState:
        return row.StateDesc;
    case ColFileName:
        return row.FileName;
    case ColAnalyst:
        return row.AnalystName;
    default:
        return {};
    }
}

bool ClientListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != ColSelected || role != Qt::CheckStateRole)
        return false;
    // Only a full check counts as selected; a partly checked value clears the flag.
    m_rows[index.row()].Selected = value.toInt() == Qt::Checked;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    Q_EMIT selectionCountChanged();
    return true;
}

Qt::ItemFlags ClientListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == ColSelected)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ClientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColSelected:
        return QString();
    case ColId:
        return m_velmor ? QStringLiteral("Fbm Farm ID") : QStringLiteral("Customer ID");
    case ColFirstName:
        return QStringLiteral("First Name");
    case ColLastName:
        return QStringLiteral("Last Name");
    case ColCity:
        return QStringLiteral("City");
    case ColState:
        return QStringLiteral("State");
    case ColFileName:
        return QStringLiteral("Lindero File");
    case ColAnalyst:
        return QStringLiteral("Analyst Name");
    default:
        return {};
    }
}
