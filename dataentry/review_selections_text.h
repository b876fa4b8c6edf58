// The text of a report option window's "Review Selections" page: the
// window's choices, one a line, read-only over the whole page.  The pages
// of the kinds fill it before they show.
//
//     RichEdit1 = AddReviewSelectionsText(this);          // in the page's constructor
//     RichEdit1->setPlainText(lines.join(u'\n'));         // in BeforeShow
#pragma once

class QTextEdit;
class QWidget;

// The text, named "RichEdit1", laid out as the page's only widget.
QTextEdit* AddReviewSelectionsText(QWidget* Page);
