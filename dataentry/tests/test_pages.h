// Small pages for the data-entry tests: page classes a guide can name, and
// a recording page that answers the host's questions from a script.
#pragma once

#include <QStringList>
#include <QWidget>

#include "dataentry/data_entry_child.h"

// A page with no grids.
class TfrmTestPageA : public TfrmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmTestPageA(QWidget* owner = nullptr) : TfrmDataEntryChild(owner) { }
    void SetOneTableSize(QObject*, int) override { }
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    QWidget* GetMainControl() override { return nullptr; }
};

class TfrmTestPageB : public TfrmTestPageA
{
    Q_OBJECT

public:
    explicit TfrmTestPageB(QWidget* owner = nullptr) : TfrmTestPageA(owner) { }
};

// A detail form the tests register.
class TfrmTestDetail : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmTestDetail(QWidget* owner = nullptr) : QWidget(owner) { }
};
