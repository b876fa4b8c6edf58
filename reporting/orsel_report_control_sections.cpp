// The output engine's preview sections and warnings section.
#include "core/general_utilities.h"
#include "platform/text/delphi_text.h"
#include "reporting/orsel_report_control.h"
#include "reporting/report_texts.h"

// ---- Preview sections ----

void TOrselReportControl::NewScreenSection(const QString& GuideTitle, int helpnum, int, int iCategoryNumber,
                                           bool bReplaceExistingSection)
{
    // Counted ahead of the destination test, so sections are counted for printers and files too.
    ++FiSectionsStarted;
    if (ReportDest != rdScreen && ReportDest != rdFancyScreen && ReportDest != rdPDFScreen)
        return;
    // The title waits here until a page entry takes it. Without bReplaceExistingSection a title
    // still waiting is kept, though the help number and category below come from the newer call.
    // Clearing the previous title stops a continued page from carrying the old section's name.
    if (bReplaceExistingSection || FsPreviewSectionDesc.isEmpty()) {
        FsPreviewSectionDesc = GuideTitle;
        FsPreviewPrevSectionDesc.clear();
    }
    FiPreviewSectionHelp = helpnum;
    FiPreviewCategoryNumber = iCategoryNumber;
}

// Adds the guide entry of one preview page. The first page after NewScreenSection takes the
// waiting title, and later pages repeat the last title with the continued text until another
// section starts.
void TOrselReportControl::AdvanceScreenPreviewSection()
{
    QString description;
    if (!FsPreviewSectionDesc.isEmpty()) {
        description = FsPreviewSectionDesc;
        FsPreviewPrevSectionDesc = FsPreviewSectionDesc;
    } else {
        description = FsPreviewPrevSectionDesc + LdTranslate(kSpaceContinued);
    }
    // The entry's index is the present size of the result list: with three results stored it is 3.
    FPreviewSectionList.AddToList(description, int(FScreenResultList.size()), FiPreviewSectionHelp, 1,
                                  FiPreviewCategoryNumber);
    // Emptied so that the next call takes the continued branch.
    FsPreviewSectionDesc.clear();
}

// The entry of the last page of an in-memory PDF.
void TOrselReportControl::CloseLastPreviewSection()
{
    QString description;
    if (!FsPreviewPrevSectionDesc.isEmpty()) {
        description = !FsPreviewSectionDesc.isEmpty()
            ? FsPreviewSectionDesc
            : FsPreviewPrevSectionDesc + QLatin1Char(' ') + LdTranslate(kContinued);
    } else if (!FsPreviewSectionDesc.isEmpty()) {
        description = FsPreviewSectionDesc;
    } else {
        // With no title at all there is no entry, whereas AdvanceScreenPreviewSection would add
        // the bare continued text.
        return;
    }
    FPreviewSectionList.AddToList(description, int(FScreenResultList.size()), FiPreviewSectionHelp, 1,
                                  FiPreviewCategoryNumber);
}

// ---- Warnings ----

void TOrselReportControl::WriteWarning(const QString& sWarning, const QString& sScreenName, int iHelpNumber)
{
    if (CancelPrint || !WarningsAllowed)
        return;
    // The heading goes out once, before the first warning, so the help numbers of later warnings
    // have no effect.
    if (!Warnings)
        WriteWarningsTitle(iHelpNumber);
    WriteWarningLines(sWarning, sScreenName);
}

void TOrselReportControl::WriteWarningsTitle(int iHelpNumber)
{
    const QString fileLine = LdTranslate(kWarningsFileLabel) + GetDataFileName();
    const QString title = LdTranslate(kWarningsTitle);
    Warnings = true;
    WarningsPageCount = 1;
    double titleWidth = 0;
    // The printer's width is worked out in inches: 5100 pixels at 600 per inch, less a right
    // margin of 0.25, give 8.25.
    if (ReportDest == rdPrinter) {
        MoveToTopOfPage();
        titleWidth = double(GetPageWidthPixels()) / ActiveCanvasPixelsPerInch() - RightMargin;
    }
    // Registered before the move to a new page below, so the warnings title is already waiting
    // when that page begins.
    if (ReportDest == rdScreen || IsPdfDest())
        NewScreenSection(LdTranslate(kWarningsSection), iHelpNumber, 0, 0, true);
    if (IsPdfDest() || ReportDest == rdBMPCanvas)
        MoveToTopOfPage();
    if (ReportDest == rdScreen || IsPdfDest() || ReportDest == rdBMPCanvas)
        titleWidth = 7.5;
    // Characters to the left of a centred title. With a report width of 80, a title of 8, a file
    // line of 20 and a date of 10, half is 36: 16 blanks bring the title to column 36, and 26
    // blanks after it end the date at column 80.
    const int half = (ReportWidth - int(title.size())) / 2;
    WriteOutput(false, MainFont, iFontSize, FontStyleHeading, jLeft, -1, -1, 0, {}, fileLine, QString(), QString());
    WriteOutput(false, MainFont, iFontSize, FontStyleHeading, jCenter, 0, -1, titleWidth, {},
                Spaces(half - int(fileLine.size())) + title, QString(), QString());
    WriteOutput(true, MainFont, iFontSize, FontStyleHeading, jRight, titleWidth, -1, 0, {},
                Spaces(half - int(ReportDate.size())) + ReportDate, QString(), QString());
    WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), QString(), QString());
    WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), QString(), QString());
}

// The warning's text is cut at blanks into lines of at most the report
// width less the label; the screen name goes before the second line, or
// on a line of its own when the text took one line.
void TOrselReportControl::WriteWarningLines(const QString& sWarning, const QString& sScreenName)
{
    const QString label = LdTranslate(kWarningLabel) + QStringLiteral("   ");
    // The added blank closes the last word, so the loop needs no separate step for the rest of the
    // text. An empty warning still yields one empty line beside the label.
    const QString text = sWarning + QLatin1Char(' ');
    const int limit = ReportWidth - int(label.size()) - 2;
    const int finalBlank = int(text.size()) - 1;
    const auto screenNameItem = [&](bool writeln) {
        QString item = QStringLiteral("    ") + sScreenName;
        item += Spaces(int(label.size()) - int(item.size()));
        WriteOutput(writeln, MainFont, iFontSize, {}, jCenter, -1, -1, 0.625, {}, item, QString(), QString());
    };
    WriteOutput(false, MainFont, iFontSize, FontStyleHeading, jLeft, -1, -1, 0, {}, label, QString(), QString());
    int lineStart = 0;
    int lastBlank = finalBlank;
    int count = 0;
    int pieces = 0;
    // A line is cut when it outgrows the limit or the text ends. With a limit of 10, "alpha beta
    // gamma" overflows at the blank after "beta", giving "alpha beta" and then "gamma".
    for (int i = 0; i < text.size() && lineStart < text.size(); ++i) {
        ++count;
        if (text[i] == QLatin1Char(' '))
            lastBlank = i;
        if (count <= limit && i < finalBlank)
            continue;
        if (pieces == 1)
            screenNameItem(false);
        else if (pieces > 1)
            WriteOutput(false, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, Spaces(int(label.size())), QString(),
                        QString());
        WriteOutput(true, MainFont, iFontSize, {}, jLeft, 0.85, -1, 0, {}, text.mid(lineStart, lastBlank - lineStart),
                    QString(), QString());
        ++pieces;
        // Characters already read past the cut count towards the next line. With a limit of 8 the
        // overflow comes at the "t" of "beta", the cut falls after "alpha", and count restarts at
        // 3.
        count = i - lastBlank;
        lineStart = lastBlank + 1;
        lastBlank = finalBlank;
    }
    if (pieces == 1 && !sScreenName.isEmpty())
        screenNameItem(true);
    WriteOutput(true, MainFont, iFontSize, {}, jLeft, -1, -1, 0, {}, QString(), QString(), QString());
}
