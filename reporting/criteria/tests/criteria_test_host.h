// A report-option host for the criteria page tests: it shows the criteria
// pages a report kind's host shows (criteria_guide.h), over a real ranking
// database whose run-time option lists were built, with a module that only
// counts saves and changes.
#pragma once

#include <QWidget>

#include "dataentry/grid_styles.h"
#include "dataentry/vm_custom_de_control.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/criteria/criteria_guide.h"

class CriteriaTestModule : public QObject, public TVmCustomModuleBase
{
public:
    explicit CriteriaTestModule(TVmLocalDatabaseFile* database) : m_database(database) { }
    bool SaveToDatabase() override
    {
        ++saves;
        return true;
    }
    void UpdateLastModifiedDateTime(int) override { ++changes; }
    TVmLocalDatabaseFile* VmDbConn() const override { return m_database; }

    int saves = 0;
    int changes = 0;

private:
    TVmLocalDatabaseFile* m_database;
};

class TfrmCriteriaTestHost : public TfrmVmCustomDEControl
{
    Q_OBJECT

public:
    TfrmCriteriaTestHost(QWidget* mainWindow, TVmLocalDatabaseFile* database, ReportFamily family, int reportType,
                         bool velmor = true)
        : TfrmVmCustomDEControl(mainWindow, 620, 900, database),
          module(database),
          m_family(family),
          m_type(reportType),
          m_velmor(velmor)
    {
        SetGuideType(10);
        SetCurrentRepType(reportType);
    }

    bool LoadData() override
    {
        // The host names the report type before its pages are made.
        DEControl_VmDbConn->SetCurrentRepType(m_type);
        return TfrmVmCustomDEControl::LoadData();
    }
    void CreateMainModule() override { SetMainModule(&module); }
    void CreateGuideClass() override
    {
        TfrmVmCustomDEControl::CreateGuideClass();
        const int options =
            AddCategory(QStringLiteral("Report Options"), GetGuideCategoryColor(), GetGuideCategoryGradientColor());
        TGuideList* guide = Guide();
        for (const CriteriaGuidePage& page : CriteriaGuidePages(m_family, m_type, m_velmor))
            guide->SetOneForm(guide->GetMaxForms(), guide->AllCount(), page.caption, options, page.form, 117,
                              QString());
    }
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override { return nullptr; }

    CriteriaTestModule module;

private:
    ReportFamily m_family;
    int m_type;
    bool m_velmor;
};
