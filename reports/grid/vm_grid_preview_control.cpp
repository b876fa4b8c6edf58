/*
 * Chooses the one page of the grid and stress preview from the current report type, and registers
 * the factory that builds the window. The constructor ignores the database it is given;
 * CreateGuideClass asks the module for it, so SetMainModule has to run before the guide is built.
 * Without a module or database, or for a type outside both ranges, the guide keeps just what the
 * base class made.
 */
#include "reports/grid/vm_grid_preview_control.h"

#include "dataentry/form_class.h"
#include "dataentry/grid_styles.h"
#include "dataentry/guide_list.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/framework/vm_custom_module.h"
#include "reports/grid/frm_grid_preview.h"
#include "reports/stress/frm_stress_preview.h"
#include "shell/section_registry.h"

namespace {

const QString kStressPageTitle = QStringLiteral("Stress");

bool isGridReportType(int type)
{
    return (type >= 11 && type <= 18) || type == 111;
}

bool isStressReportType(int type)
{
    return type >= 41 && type <= 46;
}

} // namespace

TfrmVmGridPreviewControl::TfrmVmGridPreviewControl(QWidget* AOwner, int iMainHeight, int iMainWidth,
                                                   TVmLocalDatabaseFile*)
    : TfrmGridPreviewControl(AOwner, iMainHeight, iMainWidth)
{
    Logic().SetGuideType(7);
}

void TfrmVmGridPreviewControl::CreateGuideClass()
{
    TfrmGridPreviewControl::CreateGuideClass();
    TVmLocalDatabaseFile* database = FModule ? FModule->VmDbConn() : nullptr;
    if (!database)
        return;
    const int type = database->CurrentRepType();
    TFormClass page;
    QString title;
    if (isGridReportType(type)) {
        page = FormClass<TfrmGridPreview>();
        title = database->CurrentGridDesc();
    } else if (isStressReportType(type)) {
        page = FormClass<TfrmStressPreview>();
        // The constant holds the untranslated text, and the translation is looked up each time the
        // guide is built.
        title = LdTranslate(kStressPageTitle);
    } else {
        return;
    }
    // AddCategory has to come first, because the value it returns ties the page to its category in
    // SetOneForm.
    const int category = AddCategory(title, GetGuideCategoryColor(), GetGuideCategoryGradientColor());
    Guide()->SetOneForm(0, 0, title, category, page, 0, QString());
}

void TfrmVmGridPreviewControl::EnableHostActions()
{
    CalculatorAction()->setEnabled(true);
    OutputGuideAction()->setEnabled(true);
}

void RegisterGridPreviewHost(SectionRegistry& Registry)
{
    Registry.RegisterGridPreviewHost(
        [](QWidget* owner, int height, int width, TVmLocalDatabaseFile* database) -> TfrmGridPreviewControl* {
            return new TfrmVmGridPreviewControl(owner, height, width, database);
        });
}
