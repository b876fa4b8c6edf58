// The generic program-state object that every program of the suite derives
// its own from: a few flags and folders of the older programs, the report
// destination, and the registration of the living instance in
// CurrentProgramVars, through which modules without a reference to the
// program state ask whether one exists.
//
//     class TVM_Vars : public TOrselProgramVars { ... };
//     auto vars = std::make_unique<TVM_Vars>(...);   // CurrentProgramVars == vars.get()
//     vars.reset();                                   // CurrentProgramVars == nullptr
#pragma once

#include <QString>
#include <QtGlobal>

#include "core/orsel_types.h"

class TOrselProgramVars
{
public:
    TOrselProgramVars();
    virtual ~TOrselProgramVars();
    TOrselProgramVars(const TOrselProgramVars&) = delete;
    TOrselProgramVars& operator=(const TOrselProgramVars&) = delete;

    // Folders of the generic class; the settings object holds this
    // program's folders, so these stay empty.
    QString prog_dd;
    QString work_dd;
    QString data_dd;
    bool bNetwork = false;
    QString sUserName;
    QString sBusiness;
    int iPreviewFontSize = 0;
    bool teaching = false;
    QString temp_ext;
    qint16 backuptime = 0;
    bool backupon = false;
    bool backitup = false;
    bool bOpenFilesReadOnly = false;
    bool bShowInputGuide = false;
    // The preview host opens its output guide from this flag; it stays off
    // for the whole run.
    bool bShowOutputGuide = false;
    bool inhouse = false;
    QString RegistryKeyName;
    TReportDest ScreenDest = rdScreen;
};

// The living program-state object, or nullptr.
extern TOrselProgramVars* CurrentProgramVars;
