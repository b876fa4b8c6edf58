// The grid of the client review: one row per client of the list, a check
// box on Selected, then the ID (the Fbm farm ID in the benchmark edition,
// the customer ID otherwise), first and last name, city, state, file name
// and analyst.  Ticking a box changes the list row at once.
//
//     ClientListModel model(logic.Rows(), thisIsVelmor);
//     view.setModel(&model);
//     ... after the list changed: model.Refresh();
#pragma once

#include <QAbstractTableModel>
#include <QList>

struct ClientListRow;

class ClientListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        ColSelected,
        ColId,
        ColFirstName,
        ColLastName,
        ColCity,
        ColState,
        ColFileName,
        ColAnalyst,
        ColumnCount
    };

    ClientListModel(QList<ClientListRow>& rows, bool thisIsVelmor, QObject* parent = nullptr);

    void Refresh();
    int SelectedCount() const;
    int ClientCount() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void selectionCountChanged();

private:
    QList<ClientListRow>& m_rows;
    bool m_velmor;
};
