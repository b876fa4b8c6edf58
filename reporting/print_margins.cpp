/*
 * Converts between the stored numeric margins and the texts a dialog edits. Reading formats the
 * stored numbers; storing parses each text on its own, so one bad entry does not affect the other
 * margins.
 */
#include "reporting/print_margins.h"

#include "core/vm_program_settings.h"

namespace {
constexpr double defaultTop = 0.5;
constexpr double defaultBottom = 0.5;
constexpr double defaultLeft = 0.3;

// The number is read with a decimal point whatever the locale: " 0.75 " gives 0.75, while "0,75"
// or an empty text gives the fallback.
double marginOr(const QString& text, double fallback)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : fallback;
}
} // namespace

PrintMarginTexts MarginTextsFromSettings(const TVMProgramSettings& Settings)
{
    double top = 0, bottom = 0, left = 0, right = 0;
    QString font;
    Settings.GetPrintMargins(top, bottom, left, right, font);
    return {QString::number(top, 'f', 2), QString::number(bottom, 'f', 2), QString::number(left, 'f', 2), font};
}

PrintMarginTexts DefaultMarginTexts()
{
    return {QStringLiteral("0.50"), QStringLiteral("0.50"), QStringLiteral("0.30"), QStringLiteral("Arial")};
}

void StorePrintMargins(TVMProgramSettings& Settings, const PrintMarginTexts& Texts)
{
    double top = 0, bottom = 0, left = 0, right = 0;
    QString font;
    // SetPrintMargins takes all four margins at once; without this read the right margin would be
    // stored as 0.
    Settings.GetPrintMargins(top, bottom, left, right, font);
    Settings.SetPrintMargins(marginOr(Texts.Top, defaultTop), marginOr(Texts.Bottom, defaultBottom),
                             marginOr(Texts.Left, defaultLeft), right, Texts.Font);
}
