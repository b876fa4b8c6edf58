// The ordered page definitions of a host window: title, page class, help
// context, visibility, record tag and guide category of each page.  The
// host's guide positions are indexes into the visible definitions.
//
//     TInputGuideList guide(1, "Return to Reports");   // adds the return item first
//     guide.SetOneForm(guide.GetMaxForms(), guide.AllCount(), "Farms", 0,
//                      FormClass<TfrmFarmCriteria>(), 127, QString());
//     int start = guide.GetStartForm();                  // 1: after the return item
//
// The guide type, given by the host, decides where the host starts
// (GetStartForm) and whether the guide begins with a return item.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "dataentry/form_class.h"

struct TInputGuideItem
{
    QString sDesc;
    TFormClass FormClass = nullptr;
    int iHelpIndex = 0;
    bool bVisible = true;
    QString strRecGuid;
    int Category = 0;
};
using PInputGuideItem = TInputGuideItem*;

struct TOutputGuideItem
{
    QString sFileName;
    int iLockedRows = 0;
    int iLockedCols = 0;
};

class TGuideList
{
public:
    TGuideList(int igType, const QString& sReturnJumpName);
    virtual ~TGuideList();
    TGuideList(const TGuideList&) = delete;
    TGuideList& operator=(const TGuideList&) = delete;

    virtual void SetFileInfo(int iFormNum, const QString& sFileName, int iLockedRows, int iLockedCols) = 0;
    // The guide position at which a host starts (-1: none).
    virtual int GetStartForm() const = 0;

    int GuideType() const { return FGuideType; }
    bool ReturnJump() const { return FReturnJump; }
    const QString& ReturnJumpName() const { return FsReturnJumpName; }

    // Creates a visible definition and inserts it at those positions of the
    // visible list and of the list of all definitions.  A position outside
    // 0 .. count raises Exception.
    PInputGuideItem SetOneForm(int iVisibleFormNum, int iAllFormsNum, const QString& FormDescription, int Category,
                               TFormClass FormClass, int iHelp, const QString& UniqueID);
    // The number of visible definitions.
    int GetMaxForms() const { return int(FlstVisibleFormDefs.size()); }
    int AllCount() const { return int(FlstAllFormDefs.size()); }

    // A cursor over the visible definitions.
    void MoveToTopOfList() { FiFormPos = 0; }
    bool EndOfList() const { return FiFormPos == GetMaxForms(); }
    void NextForm() { ++FiFormPos; }
    int CursorPosition() const { return FiFormPos; }

    // Accessors by visible position; -1 means the cursor.  For the setters
    // and GetFormClass a cursor at or beyond the end is first moved back to
    // the last position.  A position without a definition reads as empty.
    QString GetFormTitle(int iFormNum) const;
    TFormClass GetFormClass(int iFormNum);
    void SetFormClass(int iFormNum, TFormClass NewClass);
    int GetHelpIndex(int iFormNum) const;
    void SetHelpIndex(int iFormNum, int iHelpIndex);
    QString GetRecGuidTag(int iFormNum) const;
    void SetRecGuidTag(int iFormNum, const QString& strRG);
    PInputGuideItem GetForm(int iFormNum) const;
    int GetCategory(int iFormNum) const;
    // A definition of the list of all definitions, nullptr outside it.
    PInputGuideItem GetAllForm(int index) const;

    // The first position in the chosen list whose class is FormClass and,
    // when strRecGuid is not empty, whose record tag equals it exactly; -1.
    int FindFormIndexByClass(bool bAllForms, TFormClass FormClass, const QString& strRecGuid) const;
    int FindFormIndexByRef(bool bAllForms, PInputGuideItem pForm) const;
    // Shows or hides a definition.  iFormIndex: the visible position it had
    // (hiding) or now has (showing); -1 when nothing changed.
    void SetVisibleState(TFormClass FormClass, const QString& strRecGuid, int& iFormIndex, bool Visible);
    // Removes and frees the visible definition at Index; ignored outside.
    void DeleteForm(int Index);
    // Inserts a copy of a definition after the visible definition at
    // iFormNum in both lists (the duplicate of a page); answers the copy.
    PInputGuideItem DuplicateForm(int iFormNum, const QString& strRecGuid);

protected:
    int cursorOr(int iFormNum) const { return iFormNum == -1 ? FiFormPos : iFormNum; }
    void clampCursor();
    void ResetVisibleList();

    std::vector<std::unique_ptr<TInputGuideItem>> FlstAllFormDefs;
    std::vector<TInputGuideItem*> FlstVisibleFormDefs;
    int FGuideType = 0;
    int FiFormPos = -1;
    QString FsReturnJumpName;
    bool FReturnJump = false;
};

// The guide of every data-entry and report-option host.
class TInputGuideList : public TGuideList
{
public:
    TInputGuideList(int igType, const QString& sReturnJumpName);
    void SetFileInfo(int, const QString&, int, int) override { }
    int GetStartForm() const override;
};

// The guide of the PDF preview host: one output-file entry per page.
class TOutputGuideList : public TGuideList
{
public:
    TOutputGuideList(int igType, const QString& sReturnJumpName);
    void SetFileInfo(int iFormNum, const QString& sFileName, int iLockedRows, int iLockedCols) override;
    int GetStartForm() const override;
    // A copy of the entry; an empty one outside the list.
    TOutputGuideItem GetFileInfo(int iFormNum) const;

private:
    std::vector<TOutputGuideItem> FOutputFiles;
};
