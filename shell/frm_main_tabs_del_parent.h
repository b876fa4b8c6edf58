// The Delete dialog of a section: confirms the permanent deletion of the
// selected item of the section's list and deletes it.  A section that
// offers Delete derives from it and names its delete statement, which gets
// the item's key as the bound parameter :UniqueId (never as text in the
// statement):
//
//     class TfrmDelMyItem : public TfrmMainTabsDelParent {
//         QString DeleteStatement() const override { return "delete from MyItems where MyItem_Guid = :UniqueId"; }
//     };
//
// Locked items (shown with the locked image) are refused with a message.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmMainTabsDelParent;
}

class MainTabsListView;
class MessageSink;
class TVmLocalDatabaseFile;

class TfrmMainTabsDelParent : public QDialog
{
    Q_OBJECT

public:
    TfrmMainTabsDelParent(QWidget* Owner, MessageSink& Messages);
    ~TfrmMainTabsDelParent() override;

    // True when the user confirmed and the item was deleted from the
    // database and the list.  A failing statement raises.
    bool Execute(TVmLocalDatabaseFile* Database, const QString& ModuleDesc, MainTabsListView* ItemList);
    QString WarningText() const;

protected:
    virtual int ShowModal() { return exec(); }
    // Deletes the item of that list row: the statement runs with the row's
    // key bound, and the row goes when it succeeded.
    virtual void DeleteItem(int Index, MainTabsListView* ListView);
    virtual bool CanDelete(const QString& UniqueId) { return !UniqueId.isEmpty(); }
    // The section's delete statement; empty in the base, which deletes
    // nothing.
    virtual QString DeleteStatement() const { return {}; }

    TVmLocalDatabaseFile* Database() const { return FDatabase; }
    MessageSink& Messages() const { return FMessages; }

    std::unique_ptr<Ui::TfrmMainTabsDelParent> ui;

private:
    MessageSink& FMessages;
    TVmLocalDatabaseFile* FDatabase = nullptr;
};
