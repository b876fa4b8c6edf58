// The margins and font every report prints with, as the print dialogs show
// and store them: texts with two decimals, the defaults for a text that is
// no number, and the right margin (which no dialog shows) kept as stored.
//
//     PrintMarginTexts shown = MarginTextsFromSettings(settings);   // "0.50", ...
//     ... the user edits ...
//     StorePrintMargins(settings, edited);       // on OK only
#pragma once

#include <QString>

class TVMProgramSettings;

struct PrintMarginTexts
{
    QString Top;
    QString Bottom;
    QString Left;
    QString Font;
};

// The stored margins with two decimals, and the stored font.
PrintMarginTexts MarginTextsFromSettings(const TVMProgramSettings& Settings);
// "Restore Defaults": left 0.30, top and bottom 0.50, "Arial".
PrintMarginTexts DefaultMarginTexts();
// The font a dialog's font box stands for.  A font the system lacks is shown
// as its stand-in ("Arial" as "Liberation Sans"); left alone, the box keeps
// standing for the name it was given, so OK stores that name and not the
// stand-in's.
//
//     PrintFontChoice font(texts.Font, shownFamily(texts.Font));
//     ... the user may pick another ...
//     texts.Font = font.Chosen(cbxFont->currentFont().family());
class PrintFontChoice
{
public:
    PrintFontChoice() = default;
    PrintFontChoice(const QString& Name, const QString& ShownFamily) : m_name(Name), m_shown(ShownFamily) { }
    // The name to store for the family the box shows now.
    QString Chosen(const QString& CurrentFamily) const
    {
        return CurrentFamily == m_shown && !m_name.isEmpty() ? m_name : CurrentFamily;
    }

private:
    QString m_name;
    QString m_shown;
};

// Stores the three margins (a text that is no number stores its default:
// 0.5 top and bottom, 0.3 left) and the font.  The right margin keeps its
// stored value.
void StorePrintMargins(TVMProgramSettings& Settings, const PrintMarginTexts& Texts);
