// The Rename dialog of a section: a new description for the selected item
// of the section's list.  A section that offers Rename derives from it and
// names its rename statement, which gets the new description and the
// item's key as the bound parameters :NewDescription and :UniqueId (never
// as text in the statement), and its longest description:
//
//     class TfrmRenMyItem : public TfrmMainTabsRenParent {
//         void InitDialog() override { TfrmMainTabsRenParent::InitDialog(); FNameLength = 25; }
//         QString RenameStatement() const override
//         { return "update MyItems set Description = :NewDescription where MyItem_Guid = :UniqueId"; }
//     };
//
// Locked items (shown with the locked image) are refused with a message.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmMainTabsRenParent;
}

class MainTabsListView;
class MessageSink;
class QLineEdit;
class TVmLocalDatabaseFile;

class TfrmMainTabsRenParent : public QDialog
{
    Q_OBJECT

public:
    TfrmMainTabsRenParent(QWidget* Owner, MessageSink& Messages);
    ~TfrmMainTabsRenParent() override;

    // True when the user confirmed a new description (the list row shows
    // it when the item was renamed).
    bool Execute(TVmLocalDatabaseFile* Database, const QString& ModuleDesc, MainTabsListView* ItemList);
    QLineEdit* DescriptionEdit() const;
    QString OldDescriptionText() const;
    // OK: accepts a new description that is not empty and unique.
    void ValidateAndAccept();

protected:
    virtual int ShowModal() { return exec(); }
    // Whether no other item of the section has that description; the base
    // compares with the other rows' captions, letter case ignored.
    virtual bool IsUniqueDescription(const QString& Description);
    // Renames the item in the database; the base runs RenameStatement and
    // answers False without one.
    virtual bool RenameItem(const QString& UniqueId, const QString& NewDescription);
    virtual QString RenameStatement() const { return {}; }
    virtual QString GetNewDescription() const;
    virtual QString GetDialogCaption(const QString& ModuleDesc) const;
    virtual QString GetOldDescription(const QString& Caption) const { return Caption.trimmed(); }
    // Sets the longest description (0: as long as the edit allows).
    virtual void InitDialog() { FNameLength = 0; }

    TVmLocalDatabaseFile* Database() const { return FDatabase; }
    MessageSink& Messages() const { return FMessages; }

    std::unique_ptr<Ui::TfrmMainTabsRenParent> ui;
    int FNameLength = 0;

private:
    MessageSink& FMessages;
    TVmLocalDatabaseFile* FDatabase = nullptr;
    MainTabsListView* FList = nullptr;
    int FRow = -1;
};
