// The link between a dataset and the grids that show it: a grid binds to a
// data source, and the dataset behind it can be switched or taken away
// (detached) without touching the grid.
//
//     TDataSource dsFarms;
//     dsFarms.SetDataSet(&cdsFarms);
//     grid.Model()->SetDataSource(&dsFarms);
//     dsFarms.SetDataSet(nullptr);     // the grid shows nothing meanwhile
#pragma once

#include <QObject>

class TDataSet;

class TDataSource : public QObject
{
    Q_OBJECT

public:
    explicit TDataSource(QObject* parent = nullptr) : QObject(parent) { }

    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* dataSet)
    {
        if (m_dataSet == dataSet)
            return;
        m_dataSet = dataSet;
        Q_EMIT dataSetChanged();
    }

Q_SIGNALS:
    void dataSetChanged();

private:
    TDataSet* m_dataSet = nullptr;
};
