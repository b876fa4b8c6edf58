// Which tabs of a report criteria page are shown, with which captions and
// which one is active, by edition and report type.  A layout names each
// tab by its key (its caption as designed); the rules are tables of tabs to
// show, to hide and to caption, applied in order, and a tab a rule does
// not name keeps its state.  Showing a tab makes it visible and enabled,
// hiding makes it invisible and disabled.
//
//     TabLayout tabs = FarmCriteriaTabs();         // as designed, all shown
//     ApplyFarmEditionStep(tabs, velmor);
//     ApplyFarmReportTypeStep(tabs, reportType);
//     ... the page control shows tabs.Tabs(), activates tabs.ActiveKey() ...
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

struct TabState
{
    QString key;
    QString caption;
    bool shown = true;
};

class TabLayout
{
public:
    // The tabs in page order, all shown, captions their keys; no tab made
    // active (the page keeps the one it shows).
    explicit TabLayout(const QStringList& keys);

    void Show(const QString& key);
    void Hide(const QString& key);
    void SetCaption(const QString& key, const QString& caption);
    // An empty key makes the first tab active.
    void SetActive(const QString& key);

    const std::vector<TabState>& Tabs() const { return m_tabs; }
    bool IsShown(const QString& key) const;
    QString Caption(const QString& key) const;
    // The tab to make active; empty: leave the active tab as it is.
    const QString& ActiveKey() const { return m_active; }
    // The captions of the shown tabs, in page order.
    QStringList ShownCaptions() const;

private:
    TabState* find(const QString& key);
    const TabState* find(const QString& key) const;

    std::vector<TabState> m_tabs;
    QString m_active;
};

// One row of a layout table.
struct TabRule
{
    std::vector<int> reportTypes;
    QStringList shown;
    QStringList hidden;
    std::vector<std::pair<QString, QString>> captions;
    // Empty: the first tab.
    QString active;
};
void ApplyTabRule(TabLayout& Tabs, const TabRule& Rule);

// ---- farm page (decided on the first show)
TabLayout FarmCriteriaTabs();
// Velmor hides "Branches"; Quorvane hides the lists it has no data for;
// then the three tabs the commercial borrowers rename get their usual
// captions back.
void ApplyFarmEditionStep(TabLayout& Tabs, bool ThisIsVelmor);
// The report type's row; any other type shows what the edition left and
// activates the first tab.
void ApplyFarmReportTypeStep(TabLayout& Tabs, int ReportType);

// ---- crop page (every show)
TabLayout CropCriteriaTabs();
// The group-tenure check box of a report type.
struct GroupTenureBox
{
    bool enabled = true;
    // The box is checked and the tenure types always make one report.
    bool forced = false;
};
// The report type's row; types without one keep the tabs and the box as
// they are (nullopt).
std::optional<GroupTenureBox> ApplyCropReportTypeStep(TabLayout& Tabs, int ReportType);

// ---- livestock page (every show)
TabLayout LivestockCriteriaTabs();
void ApplyLivestockReportTypeStep(TabLayout& Tabs, int ReportType);

// ---- market-channel and value-added pages (every show)
TabLayout EnterpriseGridCriteriaTabs();
void ApplyEnterpriseGridStep(TabLayout& Tabs);

// The enterprise pages: Quorvane has no analysts.
void ApplyEnterpriseEditionStep(TabLayout& Tabs, bool ThisIsVelmor);
