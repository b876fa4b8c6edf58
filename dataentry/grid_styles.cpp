/*
 * Keeps the named cell styles and the style sheets of the grids in one module, which
 * DXRepositories creates on first use. The constructor adds the styles and then builds the sheets
 * from them by name. The free functions below look styles up in that module, GetStyleOfProtection
 * chooses one for a cell's protection code, and StyleRoleValue turns a style into the answer for a
 * Qt item role. The module owns the styles, so the pointers handed out are good only while it
 * lives.
 */
#include "dataentry/grid_styles.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>

namespace {

// In blue-green-red order like the other constants here, though this value reads the same in both
// directions.
constexpr quint32 kMoneyGreen = 0xC0DCC0;

// The desktop's system colours follow the user's colour scheme; here they
// are the application palette's colours of the same purpose.
QColor systemInactiveCaptionGradient()
{
    return QGuiApplication::palette().color(QPalette::Inactive, QPalette::Window);
}
QColor systemInactiveBorder()
{
    return QGuiApplication::palette().color(QPalette::Mid);
}
QColor systemHighlight()
{
    return QGuiApplication::palette().color(QPalette::Highlight);
}
QColor systemWindowText()
{
    return QGuiApplication::palette().color(QPalette::WindowText);
}

} // namespace

QColor ColorFromBGR(quint32 bgr)
{
    // The lowest byte is red: 0xFFE9D9 gives red 217, green 233 and blue 255, a light blue.
    // Passing the number to QColor as ordinary RGB would swap red and blue. Bits above the lower
    // 24 are ignored.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

TdmDXRepositories::TdmDXRepositories(QObject* parent) : QObject(parent)
{
    const QColor white = Qt::white;
    const QColor black = Qt::black;
    // An invalid colour means "not set": StyleRoleValue then returns no value and the view falls
    // back to its own colour.
    const QColor none;
    add(QStringLiteral("cxStyleBackground"), ColorFromBGR(0xFFFAF7), false, none);
    add(QStringLiteral("cxStyleContent"), white, false, black);
    add(QStringLiteral("cxStyleContentEven"), white, false, black);
    add(QStringLiteral("cxStyleContentOdd"), white, false, black);
    add(QStringLiteral("cxStyleFilterBox"), ColorFromBGR(0x80FFFF), false, black);
    add(QStringLiteral("cxStyleFooter"), ColorFromBGR(0xFFE9D9), true, black);
    add(QStringLiteral("cxStyleGroup"), ColorFromBGR(0xFFFAF7), false, none);
    add(QStringLiteral("cxStyleGroupByBox"), ColorFromBGR(0xFFE9D9), false, black);
    // The palette is read once, while the module is built, so a later change of the application's
    // palette does not reach these styles.
    add(QStringLiteral("cxStyleHeader"), systemInactiveCaptionGradient(), false, systemWindowText());
    add(QStringLiteral("cxStyleInactive"), systemInactiveBorder(), false, black);
    add(QStringLiteral("cxStyleIncSearch"), systemHighlight(), false, none);
    add(QStringLiteral("cxStyleIndicator"), ColorFromBGR(0xCB8C6A), false, none);
    add(QStringLiteral("cxStyleNewItemRowInfoText"), ColorFromBGR(0xFFE9D9), false, black);
    add(QStringLiteral("cxStylePreview"), ColorFromBGR(0xFFFF80), false, Qt::blue);
    add(QStringLiteral("cxStyleSelection"), ColorFromBGR(0x80FFFF), true, systemWindowText());
    // Text and background are the same colour, which hides whatever the cell contains.
    // cxStyleNewItemRowSeparator and cxStyleInvisibleText work the same way, so both colours have
    // to be changed together.
    add(QStringLiteral("cxStyleBlank"), ColorFromBGR(0xD8E9EC), false, ColorFromBGR(0xD8E9EC));
    add(QStringLiteral("cxStyleTitle"), white, false, none);
    add(QStringLiteral("cxStyleHard"), ColorFromBGR(kMoneyGreen), false, black);
    add(QStringLiteral("cxStyleHasDetail"), ColorFromBGR(0xEFD3C6), true, black);
    add(QStringLiteral("cxStyleSoft"), white, false, none);
    add(QStringLiteral("cxStyleNone"), white, false, black);
    add(QStringLiteral("cxStyleEditingCell"), ColorFromBGR(0xFFFBF0), false, systemWindowText());
    add(QStringLiteral("cxStyleVerticalHeader"), ColorFromBGR(0xFFFAF7), false, none);
    add(QStringLiteral("cxStyleTitleSelected"), ColorFromBGR(0x80FFFF), true, none);
    add(QStringLiteral("cxStyleSimpleBackground"), white, false, none);
    add(QStringLiteral("cxStyleContentSelected"), ColorFromBGR(0x80FFFF), false, none);
    add(QStringLiteral("cxStyleSoftSelected"), ColorFromBGR(0x80FFFF), false, none);
    add(QStringLiteral("cxStyleHasDetailSelected"), ColorFromBGR(0x80FFFF), true, black);
    add(QStringLiteral("cxStyleHardGrey"), ColorFromBGR(kMoneyGreen), false, black);
    add(QStringLiteral("cxStyleNewItemRowSeparator"), ColorFromBGR(0xFFE9D9), false, ColorFromBGR(0xFFE9D9));
    add(QStringLiteral("cxStyleInvisibleText"), white, false, white);
    add(QStringLiteral("cxStyleFixedFontHeader"), ColorFromBGR(0xCB8C6A), false, systemWindowText(),
        QStringLiteral("Courier New"));
    add(QStringLiteral("cxStyleHdrColour"), systemInactiveCaptionGradient(), false, none);
    add(QStringLiteral("cxStyleTitleBold"), white, true, none);
    // Has to come last, because the sheets look the styles up by name and a style not yet added
    // would enter them as null.
    buildSheets();
}

TdmDXRepositories::~TdmDXRepositories() = default;

// Creates a style and files it twice: FStyles owns it, FByName finds it. A name added a second
// time would replace the first in the lookup, while the first style stays alive in FStyles.
TcxStyle* TdmDXRepositories::add(const QString& name, const QColor& color, bool bold, const QColor& textColor,
                                 const QString& family)
{
    auto style = std::make_unique<TcxStyle>();
    style->Name = name;
    style->Color = color;
    style->TextColor = textColor;
    // The desktop's fonts are not installed everywhere: the metric-compatible
    // free families stand in where they are missing.
    const QString fallback =
        family == QStringLiteral("Courier New") ? QStringLiteral("Liberation Mono") : QStringLiteral("DejaVu Sans");
    style->Font.setFamilies({family, fallback});
    style->Font.setBold(bold);
    // Taken before the move below, which leaves the unique_ptr empty.
    TcxStyle* raw = style.get();
    FByName.insert(name, raw);
    FStyles.push_back(std::move(style));
    return raw;
}

void TdmDXRepositories::buildSheets()
{
    const QStringList sameNamed = {QStringLiteral("Background"),
                                   QStringLiteral("Content"),
                                   QStringLiteral("ContentEven"),
                                   QStringLiteral("ContentOdd"),
                                   QStringLiteral("FilterBox"),
                                   QStringLiteral("IncSearch"),
                                   QStringLiteral("Footer"),
                                   QStringLiteral("Group"),
                                   QStringLiteral("GroupByBox"),
                                   QStringLiteral("Header"),
                                   QStringLiteral("Inactive"),
                                   QStringLiteral("Indicator"),
                                   QStringLiteral("NewItemRowInfoText"),
                                   QStringLiteral("Preview"),
                                   QStringLiteral("Selection")};
    FTableView.Name = QStringLiteral("OrselTableViewStyleSheet");
    FTableView.Caption = QStringLiteral("Classic");
    // The part name with the prefix gives the style's name, so "Footer" finds "cxStyleFooter". A
    // part added to the list needs a style of that name in the constructor.
    for (const QString& part : sameNamed)
        FTableView.Styles.insert(part, Style(QStringLiteral("cxStyle") + part));

    FVerticalGrid.Name = QStringLiteral("OrselVerticalGridStyleSheet");
    FVerticalGrid.Caption = QStringLiteral("Classic - Vertical Grid");
    for (const QString& part : {QStringLiteral("Background"), QStringLiteral("Content"), QStringLiteral("Inactive"),
                                QStringLiteral("Selection"), QStringLiteral("IncSearch")})
        FVerticalGrid.Styles.insert(part, Style(QStringLiteral("cxStyle") + part));
    // These two parts do not follow the naming rule: categories use the footer style, and the row
    // headers use the white title style instead of the palette-coloured cxStyleHeader.
    FVerticalGrid.Styles.insert(QStringLiteral("Category"), Style(QStringLiteral("cxStyleFooter")));
    FVerticalGrid.Styles.insert(QStringLiteral("Header"), Style(QStringLiteral("cxStyleTitle")));

    // Each variant starts as a copy of a finished sheet and then changes a few entries, so the
    // order of these blocks matters. Parts added to FTableView after this point would be missing
    // from the copies.
    FBandedTableView = FTableView;
    FBandedTableView.Name = QStringLiteral("OrselBandedTableViewStyleSheet");
    FBandedTableView.Caption.clear();
    FBandedTableView.Styles.insert(QStringLiteral("BandBackground"), Style(QStringLiteral("cxStyleBackground")));
    FBandedTableView.Styles.insert(QStringLiteral("BandHeader"), Style(QStringLiteral("cxStyleHeader")));

    FFixedFontTableView = FTableView;
    FFixedFontTableView.Name = QStringLiteral("OrselFixedFontHeaderTableViewStyleSheet");
    FFixedFontTableView.Caption.clear();
    // Replaces the Header entry that came with the copy; the other parts stay shared with the
    // table view sheet.
    FFixedFontTableView.Styles.insert(QStringLiteral("Header"), Style(QStringLiteral("cxStyleFixedFontHeader")));

    // Copied from the banded sheet, so it already has the band parts and an empty caption.
    FFixedFontBandedTableView = FBandedTableView;
    FFixedFontBandedTableView.Name = QStringLiteral("OrselFixedFontHeaderBandedTableViewStyleSheet");
    FFixedFontBandedTableView.Styles.insert(QStringLiteral("Header"), Style(QStringLiteral("cxStyleFixedFontHeader")));
}

// Changes the style objects in place, so code that already holds a style pointer sees the new size
// too. Qt requires a point size greater than zero.
void TdmDXRepositories::SetFontSize(int Value)
{
    FFontSize = Value;
    for (const auto& style : FStyles)
        style->Font.setPointSize(Value);
}

const TcxStyle* TdmDXRepositories::Style(const QString& name) const
{
    // Gives null for a name that was never added.
    return FByName.value(name);
}

TdmDXRepositories* DXRepositories()
{
    // The application object owns the module. The QPointer becomes null when the module is
    // destroyed, so a later call builds a new one instead of using a dangling pointer. The size of
    // 10 is set only on creation and does not undo a later SetFontSize.
    static QPointer<TdmDXRepositories> module;
    if (!module) {
        module = new TdmDXRepositories(QCoreApplication::instance());
        module->SetFontSize(10);
    }
    return module;
}

namespace {
// Goes through DXRepositories each time, so the first style asked for also creates the module.
const TcxStyle* named(const char* name)
{
    return DXRepositories()->Style(QLatin1String(name));
}
} // namespace

const TcxStyle* GetStyleBlank()
{
    return named("cxStyleBlank");
}
const TcxStyle* GetStyleFooter()
{
    return named("cxStyleFooter");
}
const TcxStyle* GetStyleHard()
{
    return named("cxStyleHard");
}
const TcxStyle* GetStyleHdrColour()
{
    return named("cxStyleHdrColour");
}
const TcxStyle* GetStyleHardGrey()
{
    return named("cxStyleHardGrey");
}
const TcxStyle* GetStyleInvisibleText()
{
    return named("cxStyleInvisibleText");
}
const TcxStyle* GetStyleEditingCell()
{
    return named("cxStyleEditingCell");
}
const TcxStyle* GetStyleTitleBold()
{
    return named("cxStyleTitleBold");
}
// The selected styles here and in the next three functions share the background 0x80FFFF, a light
// yellow (red 255, green 255, blue 128). Only the has-detail and title ones are bold, so a title
// turns bold when selected while content and soft cells do not.
const TcxStyle* GetStyleHasDetail(bool Selected)
{
    return named(Selected ? "cxStyleHasDetailSelected" : "cxStyleHasDetail");
}
const TcxStyle* GetStyleContent(bool Selected)
{
    return named(Selected ? "cxStyleContentSelected" : "cxStyleContent");
}
const TcxStyle* GetStyleSoft(bool Selected)
{
    return named(Selected ? "cxStyleSoftSelected" : "cxStyleSoft");
}
const TcxStyle* GetStyleTitle(bool Selected)
{
    return named(Selected ? "cxStyleTitleSelected" : "cxStyleTitle");
}
const TcxStyle* GetStyleVerticalContent(bool Selected)
{
    return GetStyleContent(Selected);
}

// The sheet belongs to the module, so a reference to it must not be kept beyond the module's life.
const TcxStyleSheet& GetTableViewStyleSheet()
{
    return DXRepositories()->OrselTableViewStyleSheet();
}
const TcxStyleSheet& GetFixedFontHeaderTableViewStyleSheet()
{
    return DXRepositories()->OrselFixedFontHeaderTableViewStyleSheet();
}
const TcxStyleSheet& GetVerticalGridStyleSheet()
{
    return DXRepositories()->OrselVerticalGridStyleSheet();
}

// Chooses the style for a cell's protection code, or null when there is none. Selected matters
// only for the content, has-detail, soft and title styles; the rest look the same either way. For
// example, gcpHasDetail on a selected cell gives cxStyleHasDetailSelected.
const TcxStyle* GetStyleOfProtection(TOGridCellProtection Protection, bool Selected, bool VerticalGrid)
{
    switch (Protection) {
    case gcpInvisibleText:
        return GetStyleInvisibleText();
    case gcpNone:
    case gcpDetailOnly:
    case gcpDetailInPreview:
        return GetStyleContent(Selected);
    case gcpHasDetail:
        return GetStyleHasDetail(Selected);
    case gcpSoft:
        return GetStyleSoft(Selected);
    case gcpHardGrey:
        return GetStyleHardGrey();
    case gcpBlank:
        return GetStyleBlank();
    case gcpHard:
        return GetStyleHard();
    case gcpTitle:
        return GetStyleTitle(Selected);
    // This code and gcpTitleBold have a style only in vertical grids. In a table view they give
    // null, which StyleRoleValue answers with an empty value.
    case gcpHdrColour:
        return VerticalGrid ? GetStyleHdrColour() : nullptr;
    case gcpTitleBold:
        return VerticalGrid ? GetStyleTitleBold() : nullptr;
    default:
        return nullptr;
    }
}

// Suited to a model's data(): an empty QVariant tells the view to use its default. A null style,
// an unset colour and any other role give that, whereas the font is returned for every non-null
// style.
QVariant StyleRoleValue(const TcxStyle* Style, int Role)
{
    if (!Style)
        return QVariant();
    switch (Role) {
    case Qt::BackgroundRole:
        return Style->Color.isValid() ? QVariant(Style->Color) : QVariant();
    case Qt::ForegroundRole:
        return Style->TextColor.isValid() ? QVariant(Style->TextColor) : QVariant();
    case Qt::FontRole:
        return Style->Font;
    default:
        return QVariant();
    }
}

QColor GetNewItemRowColor()
{
    // Used without a null check, so the constructor has to keep adding a style under exactly this
    // name.
    return named("cxStyleNewItemRowInfoText")->Color;
}

// This colour and the guide and preview colours below are constants that do not come from the
// module. Some repeat a style's value, such as cxStyleFooter's here, and have to be changed
// separately.
QColor GetGuideCategoryColor()
{
    return ColorFromBGR(0xFFE9D9);
}
QColor GetGuideCategoryGradientColor()
{
    return ColorFromBGR(0xE9BF84);
}
QColor GetGuideHotButtonColor()
{
    return ColorFromBGR(0xEFD3C6);
}
QColor GetGuideSelectedButtonColor()
{
    // Red 245, green 191 and blue 84, an orange that stands out from the light blue of the hot
    // button.
    return ColorFromBGR(0x54BFF5);
}
QColor GetPreviewBackgroundColor()
{
    return ColorFromBGR(0xFFFAF7);
}
