// The shared cell styles and style sheets of every grid of the program, and
// the fixed colours of the page guide and the PDF preview.  The dressers take
// a style per cell protection from here, the hosts their guide colours.
//
//     const TcxStyle* hard = GetStyleHard();              // money green
//     QColor category = GetGuideCategoryColor();          // $FFE9D9
//     DXRepositories()->SetFontSize(12);                  // every style at once
//
// Colours are given as the desktop writes them, $BBGGRR (blue in the high
// byte); ColorFromBGR turns them into QColor.  The module is created on the
// first call of DXRepositories and belongs to the application object.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "core/orsel_types.h"

// A $BBGGRR colour value.
QColor ColorFromBGR(quint32 bgr);

// One named style: background colour, font and, where set, text colour.
// An invalid colour means the style does not set it.
struct TcxStyle
{
    QString Name;
    QColor Color;
    QColor TextColor;
    QFont Font;
};

// Named parts of a grid ("Content", "Header", ...) and the style of each.
struct TcxStyleSheet
{
    QString Name;
    QString Caption;
    bool BuiltIn = true;
    QHash<QString, const TcxStyle*> Styles;

    // The style of a part, nullptr when the sheet leaves it to the default.
    const TcxStyle* Style(const QString& part) const { return Styles.value(part); }
};

class TdmDXRepositories : public QObject
{
    Q_OBJECT

public:
    explicit TdmDXRepositories(QObject* parent = nullptr);
    ~TdmDXRepositories() override;

    int FontSize() const { return FFontSize; }
    // Gives every style of the repository that font size (points).
    void SetFontSize(int Value);

    // The style of that name ("cxStyleHard"), nullptr when unknown.
    const TcxStyle* Style(const QString& name) const;
    const std::vector<std::unique_ptr<TcxStyle>>& Styles() const { return FStyles; }

    const TcxStyleSheet& OrselTableViewStyleSheet() const { return FTableView; }
    const TcxStyleSheet& OrselVerticalGridStyleSheet() const { return FVerticalGrid; }
    const TcxStyleSheet& OrselBandedTableViewStyleSheet() const { return FBandedTableView; }
    const TcxStyleSheet& OrselFixedFontHeaderTableViewStyleSheet() const { return FFixedFontTableView; }
    const TcxStyleSheet& OrselFixedFontHeaderBandedTableViewStyleSheet() const { return FFixedFontBandedTableView; }

private:
    TcxStyle* add(const QString& name, const QColor& color, bool bold, const QColor& textColor,
                  const QString& family = QStringLiteral("Tahoma"));
    void buildSheets();

    int FFontSize = 0;
    std::vector<std::unique_ptr<TcxStyle>> FStyles;
    QHash<QString, TcxStyle*> FByName;
    TcxStyleSheet FTableView;
    TcxStyleSheet FVerticalGrid;
    TcxStyleSheet FBandedTableView;
    TcxStyleSheet FFixedFontTableView;
    TcxStyleSheet FFixedFontBandedTableView;
};

// The one module: created on the first call with font size 10.
TdmDXRepositories* DXRepositories();

const TcxStyle* GetStyleBlank();
const TcxStyle* GetStyleFooter();
const TcxStyle* GetStyleHard();
const TcxStyle* GetStyleHdrColour();
const TcxStyle* GetStyleHardGrey();
const TcxStyle* GetStyleInvisibleText();
const TcxStyle* GetStyleEditingCell();
const TcxStyle* GetStyleTitleBold();
const TcxStyle* GetStyleHasDetail(bool Selected);
const TcxStyle* GetStyleContent(bool Selected);
const TcxStyle* GetStyleSoft(bool Selected);
const TcxStyle* GetStyleTitle(bool Selected);
const TcxStyle* GetStyleVerticalContent(bool Selected);

const TcxStyleSheet& GetTableViewStyleSheet();
const TcxStyleSheet& GetFixedFontHeaderTableViewStyleSheet();
const TcxStyleSheet& GetVerticalGridStyleSheet();

// The style of a cell by its protection; Selected on the focused record.
// The vertical grid also styles gcpHdrColour and gcpTitleBold; nullptr
// leaves the grid's default.
const TcxStyle* GetStyleOfProtection(TOGridCellProtection Protection, bool Selected, bool VerticalGrid);
// A style as a model value: background (Qt::BackgroundRole), text colour
// (Qt::ForegroundRole) or font (Qt::FontRole); invalid where it sets none.
QVariant StyleRoleValue(const TcxStyle* Style, int Role);

// The colour of the new-item row ($FFE9D9).
QColor GetNewItemRowColor();

QColor GetGuideCategoryColor();
QColor GetGuideCategoryGradientColor();
QColor GetGuideHotButtonColor();
QColor GetGuideSelectedButtonColor();
QColor GetPreviewBackgroundColor();
