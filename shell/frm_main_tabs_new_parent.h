// The New dialog of a section: a description for the new item, and whether
// it starts blank or as a copy of an existing item of the section's list.
// A section that offers New derives from it and fills in the hooks: the
// item's client data module, its preparation and the uniqueness test.
//
//     class TfrmNewMyItem : public TfrmMainTabsNewParent {
//         TModuleClass GetItemModuleClass() override { return [] { return std::make_unique<TdmMyClient>(...); }; }
//         void InitItemModule(TdmLdCustomClient& module) override { ... GetDescription() ... }
//     };
//     QString newId;
//     if (dialog.Execute("Report", database, list, blank, newId)) ... newId ...
//
// The new item is set up from scratch or as a copy, saved, and its main
// row's key comes back; the module is freed in every case.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmMainTabsNewParent;
}

class MainTabsListView;
class MessageSink;
class QComboBox;
class QLineEdit;
class QRadioButton;
class TdmLdCustomClient;
class TVmLocalDatabaseFile;

class TfrmMainTabsNewParent : public QDialog
{
    Q_OBJECT

public:
    using TModuleClass = std::function<std::unique_ptr<TdmLdCustomClient>()>;

    TfrmMainTabsNewParent(QWidget* Owner, MessageSink& Messages);
    ~TfrmMainTabsNewParent() override;

    // Fills the choices from the list (its rows from 2 on), shows the
    // dialog and, on OK, creates the item.  True with the new key in
    // NewUniqueId when the item was made and saved.
    bool Execute(const QString& ModuleDesc, TVmLocalDatabaseFile* Database, MainTabsListView* ListView, bool bBlank,
                 QString& NewUniqueId);
    // The accepted description (trimmed); empty until accepted.
    virtual QString GetDescription() const { return FDescription; }

    QLineEdit* DescriptionEdit() const;
    QRadioButton* BlankButton() const;
    QRadioButton* CopyButton() const;
    QComboBox* ExistingList() const;
    // OK: accepts a description that is not empty and unique.
    void ValidateAndAccept();

protected:
    // Shows the dialog; tests answer in its place.
    virtual int ShowModal() { return exec(); }
    virtual bool CreateItem();
    virtual void FillExistingList();
    // Whether no other item of the section has that description; the base
    // compares with the list's captions, letter case ignored.
    virtual bool IsUniqueDescription(const QString& Description);
    // The item's client data module; none in the base, which then creates
    // nothing.
    virtual TModuleClass GetItemModuleClass() { return {}; }
    virtual std::unique_ptr<TdmLdCustomClient> CreateItemModule();
    virtual void InitItemModule(TdmLdCustomClient&) { }
    // After a copy was set up, before it is saved.
    virtual void AfterCopy(TdmLdCustomClient&) { }
    virtual void SetCaptions();
    virtual bool OkToAccept() { return true; }

    TVmLocalDatabaseFile* Database() const { return FDatabase; }
    MainTabsListView* ListView() const { return FListView; }
    const QString& ModuleDesc() const { return FModuleDesc; }
    MessageSink& Messages() const { return FMessages; }

    std::unique_ptr<Ui::TfrmMainTabsNewParent> ui;

private:
    void updateChoiceStates();
    // The key of the created item's main row.
    static QString mainRowKey(TdmLdCustomClient& module);

    MessageSink& FMessages;
    TVmLocalDatabaseFile* FDatabase = nullptr;
    MainTabsListView* FListView = nullptr;
    QString FModuleDesc;
    QString FDescription;
    QString FNewUniqueId;
};
