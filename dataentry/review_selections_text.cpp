/*
 * Gives a page one read-only text box through a new layout; both are created as children of the
 * page, which therefore deletes them with itself.
 */
#include "dataentry/review_selections_text.h"

#include <QFont>
#include <QTextEdit>
#include <QVBoxLayout>

QTextEdit* AddReviewSelectionsText(QWidget* Page)
{
    auto* layout = new QVBoxLayout(Page);
    auto* text = new QTextEdit(Page);
    text->setObjectName(QStringLiteral("RichEdit1"));
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    text->setFont(font);
    layout->addWidget(text);
    return text;
}
