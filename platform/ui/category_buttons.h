// A vertical list of button categories: each category has a gradient header
// and below it a column of flat buttons.  Used where a window offers its
// commands or sections as a list of links (the main window's start panel,
// the section list of the database window, the page guide of a data-entry
// window).  The button last clicked is drawn bold; Enter, Return and Space
// click the button that has the focus.
//
//     CategoryButtons list;
//     const int open = list.AddCategory("Open a database", blue, lightBlue, Qt::white);
//     list.AddButton(open, "Farms2023.MDB", "/data/Farms2023.MDB", path);
//     connect(&list, &CategoryButtons::buttonClicked, ...);
#pragma once

#include <QColor>
#include <QList>
#include <QScrollArea>
#include <QVariant>

class QPushButton;
class QVBoxLayout;
class CategoryHeader;

class CategoryButtons : public QScrollArea
{
    Q_OBJECT

public:
    explicit CategoryButtons(QWidget* parent = nullptr);
    ~CategoryButtons() override;

    // Appends an expanded category and answers its index.
    int AddCategory(const QString& caption, const QColor& color, const QColor& gradientColor, const QColor& textColor);
    // Removes every category.
    void ClearCategories();
    int CategoryCount() const { return int(m_categories.size()); }
    QString CategoryCaption(int category) const;
    // A collapsed category shows only its header.
    void SetCategoryExpanded(int category, bool expanded);
    bool CategoryExpanded(int category) const;

    // The height that shows every category and button without scrolling,
    // and the width that shows every caption whole.
    int ContentHeight() const;
    int ContentWidth() const;

    // Appends a button to the category and answers its index there.  A
    // caption too long for the list is shown shortened in the middle (a
    // path in the middle of its folder, keeping its file name); the button's
    // tool tip and status tip show the hint, or the caption whole when there
    // is no hint.
    int AddButton(int category, const QString& caption, const QString& hint, const QVariant& data = QVariant());
    // Removes the category's buttons.
    void ClearButtons(int category);
    int ButtonCount(int category) const;
    QString ButtonCaption(int category, int button) const;
    QString ButtonHint(int category, int button) const;
    QVariant ButtonData(int category, int button) const;
    // The button widget, for tests and for placing focus.
    QPushButton* Button(int category, int button) const;
    // Colours of the button under the mouse and of the selected button;
    // invalid colours leave the plain look.
    void SetButtonColors(const QColor& hot, const QColor& selected);
    // Scrolls the list so that the button can be seen.
    void EnsureButtonVisible(int category, int button);

    // The selected button: drawn bold; -1, -1 when none.
    int SelectedCategory() const { return m_selectedCategory; }
    int SelectedButton() const { return m_selectedButton; }
    void SetSelected(int category, int button);

Q_SIGNALS:
    void buttonClicked(int category, int button);
    // The header of a category was clicked (to collapse or expand it).
    void categoryClicked(int category);

private:
    struct Item
    {
        QPushButton* button;
        QString hint;
        QVariant data;
    };
    struct Category
    {
        CategoryHeader* header;
        QWidget* body;
        QVBoxLayout* bodyLayout;
        QList<Item> items;
        bool expanded = true;
    };

    void onButtonClicked(QPushButton* button);
    void headerClicked(CategoryHeader* header);
    void restyle();
    void restyleButton(int category, int button);

    QWidget* m_content;
    QVBoxLayout* m_layout;
    QList<Category> m_categories;
    int m_selectedCategory = -1;
    int m_selectedButton = -1;
    QColor m_hotColor;
    QColor m_selectedColor;

    friend class CategoryHeader;
};
