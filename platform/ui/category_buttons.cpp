#include "platform/ui/category_buttons.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// The header of one category: its caption on a gradient from the category's
// colour to its gradient colour.
class CategoryHeader : public QWidget
{
public:
    CategoryHeader(const QString& caption, const QColor& color, const QColor& gradientColor, const QColor& textColor,
                   QWidget* parent)
        : QWidget(parent), m_caption(caption), m_color(color), m_gradientColor(gradientColor), m_textColor(textColor)
    {
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
        setFixedHeight(fontMetrics().height() + 8);
    }

    const QString& caption() const { return m_caption; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QWidget::mouseReleaseEvent(event);
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* list = qobject_cast<CategoryButtons*>(w)) {
                list->headerClicked(this);
                return;
            }
        }
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().topRight());
        gradient.setColorAt(0, m_color);
        gradient.setColorAt(1, m_gradientColor);
        painter.fillRect(rect(), gradient);
        painter.setPen(m_textColor);
        painter.drawText(rect().adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    }

private:
    QString m_caption;
    QColor m_color;
    QColor m_gradientColor;
    QColor m_textColor;
};

namespace {
// Horizontal padding of a button's text, as its style sheet sets it.
constexpr int buttonTextPadding = 2 * 6;

// A flat link-like button; the one under the mouse or with the keyboard
// focus is underlined.  background and hot: extra style rules (" background:
// #rrggbb;") of the button and of the button under the mouse.
QString buttonStyleSheet(const QString& background, const QString& hot)
{
    return QStringLiteral("QPushButton { text-align: left; padding: 3px 6px; border: none;%1 }"
                          "QPushButton:hover { color: #1c4fa0; text-decoration: underline;%2 }"
                          "QPushButton:focus { color: #1c4fa0; text-decoration: underline; }")
        .arg(background, hot);
}

// The caption shortened in the middle to fit room pixels.  A path keeps its
// file name whole while the room allows and gives up the middle of its
// folder instead ("/home/pat/Rank…office/Season 2019.MDB"): recent files
// in one long folder differ only in their names.
QString shortenedCaption(const QString& caption, const QFontMetrics& metrics, int room)
{
    if (metrics.horizontalAdvance(caption) <= room)
        return caption;
    const qsizetype slash = caption.lastIndexOf(QLatin1Char('/'));
    if (slash > 0) {
        const QString name = caption.mid(slash);
        const int folderRoom = room - metrics.horizontalAdvance(name);
        if (folderRoom >= metrics.horizontalAdvance(QStringLiteral("/…/")))
            return metrics.elidedText(caption.left(slash), Qt::ElideMiddle, folderRoom) + name;
    }
    return metrics.elidedText(caption, Qt::ElideMiddle, room);
}

// A flat button whose caption, when too long for the button, is shortened
// in the middle; its hint shows it whole.  Enter and Return click it as
// Space does, so the list works from the keyboard.
class ListButton : public QPushButton
{
public:
    ListButton(const QString& caption, QWidget* parent) : QPushButton(parent), m_caption(caption)
    {
        setAutoDefault(true);
        showCaption();
    }

    const QString& caption() const { return m_caption; }

    // Narrow enough that the list never widens for a long caption.
    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + buttonTextPadding,
                QPushButton::sizeHint().height()};
    }
    // QPushButton's own asks sizeHint().
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QPushButton::resizeEvent(event);
        showCaption();
    }
    void changeEvent(QEvent* event) override
    {
        QPushButton::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            showCaption();
    }

private:
    void showCaption()
    {
        const QString shown = shortenedCaption(m_caption, fontMetrics(), width() - buttonTextPadding);
        if (shown != text())
            setText(shown);
    }

    QString m_caption;
};

// A button may be cleared from its own click handler (a click that rebuilds
// the list), so widgets leave the layout now and are deleted once control
// has returned to the event loop.
void discard(QWidget* widget)
{
    widget->hide();
    if (QWidget* parent = widget->parentWidget(); parent && parent->layout())
        parent->layout()->removeWidget(widget);
    widget->deleteLater();
}
} // namespace

CategoryButtons::CategoryButtons(QWidget* parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Long captions are shortened instead.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget(this);
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    m_layout->addStretch(1);
    setWidget(m_content);
}

CategoryButtons::~CategoryButtons() = default;

int CategoryButtons::AddCategory(const QString& caption, const QColor& color, const QColor& gradientColor,
                                 const QColor& textColor)
{
    Category category;
    category.header = new CategoryHeader(caption, color, gradientColor, textColor, m_content);
    category.body = new QWidget(m_content);
    category.bodyLayout = new QVBoxLayout(category.body);
    category.bodyLayout->setContentsMargins(8, 2, 2, 4);
    category.bodyLayout->setSpacing(0);
    // Before the closing stretch.
    const int at = m_layout->count() - 1;
    m_layout->insertWidget(at, category.header);
    m_layout->insertWidget(at + 1, category.body);
    category.header->show();
    category.body->show();
    m_categories.append(category);
    return int(m_categories.size()) - 1;
}

void CategoryButtons::ClearCategories()
{
    for (Category& category : m_categories) {
        discard(category.header);
        discard(category.body);
    }
    m_categories.clear();
    m_selectedCategory = -1;
    m_selectedButton = -1;
}

QString CategoryButtons::CategoryCaption(int category) const
{
    return m_categories.value(category).header ? m_categories[category].header->caption() : QString();
}

int CategoryButtons::ContentHeight() const
{
    return m_content->sizeHint().height();
}

int CategoryButtons::ContentWidth() const
{
    int widest = 0;
    for (const Category& category : m_categories) {
        // The header's caption stands 6 pixels in from either side.
        widest = std::max(widest, category.header->fontMetrics().horizontalAdvance(category.header->caption()) + 12);
        const QMargins margins = category.bodyLayout->contentsMargins();
        for (const Item& item : category.items) {
            // Room for the caption also when it is selected, and bold.
            QFont bold = item.button->font();
            bold.setBold(true);
            const int caption =
                QFontMetrics(bold).horizontalAdvance(static_cast<const ListButton*>(item.button)->caption());
            widest = std::max(widest, margins.left() + caption + buttonTextPadding + margins.right());
        }
    }
    return widest;
}

void CategoryButtons::SetCategoryExpanded(int category, bool expanded)
{
    if (category < 0 || category >= m_categories.size())
        return;
    m_categories[category].expanded = expanded;
    m_categories[category].body->setVisible(expanded);
}

bool CategoryButtons::CategoryExpanded(int category) const
{
    return category >= 0 && category < m_categories.size() && m_categories[category].expanded;
}

int CategoryButtons::AddButton(int category, const QString& caption, const QString& hint, const QVariant& data)
{
    if (category < 0 || category >= m_categories.size())
        return -1;
    Category& target = m_categories[category];
    auto* button = new ListButton(caption, target.body);
    // A shortened caption is shown whole in the hint.
    const QString fullHint = hint.isEmpty() ? caption : hint;
    button->setToolTip(fullHint);
    button->setStatusTip(fullHint);
    button->setFlat(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this, button] { onButtonClicked(button); });
    target.bodyLayout->addWidget(button);
    // Counted in the list's height at once, not only when next painted.
    button->show();
    target.items.append({button, hint, data});
    // Only the new button: styling every button on every add made a long
    // list (a preview of hundreds of pages) take seconds to build.
    restyleButton(category, int(target.items.size()) - 1);
    return int(target.items.size()) - 1;
}

void CategoryButtons::ClearButtons(int category)
{
    if (category < 0 || category >= m_categories.size())
        return;
    for (Item& item : m_categories[category].items)
        discard(item.button);
    m_categories[category].items.clear();
    if (m_selectedCategory == category) {
        m_selectedCategory = -1;
        m_selectedButton = -1;
    }
}

int CategoryButtons::ButtonCount(int category) const
{
    return category >= 0 && category < m_categories.size() ? int(m_categories[category].items.size()) : 0;
}

QPushButton* CategoryButtons::Button(int category, int button) const
{
    if (button < 0 || button >= ButtonCount(category))
        return nullptr;
    return m_categories[category].items[button].button;
}

QString CategoryButtons::ButtonCaption(int category, int button) const
{
    const auto* widget = static_cast<const ListButton*>(Button(category, button));
    return widget ? widget->caption() : QString();
}

QString CategoryButtons::ButtonHint(int category, int button) const
{
    return Button(category, button) ? m_categories[category].items[button].hint : QString();
}

QVariant CategoryButtons::ButtonData(int category, int button) const
{
    return Button(category, button) ? m_categories[category].items[button].data : QVariant();
}

void CategoryButtons::SetSelected(int category, int button)
{
    if (!Button(category, button)) {
        category = -1;
        button = -1;
    }
    const int oldCategory = m_selectedCategory;
    const int oldButton = m_selectedButton;
    m_selectedCategory = category;
    m_selectedButton = button;
    // Only the two buttons whose look changes, so moving through a long
    // list stays quick.
    restyleButton(oldCategory, oldButton);
    restyleButton(category, button);
}

void CategoryButtons::onButtonClicked(QPushButton* button)
{
    for (int c = 0; c < m_categories.size(); ++c) {
        for (int b = 0; b < m_categories[c].items.size(); ++b) {
            if (m_categories[c].items[b].button == button) {
                SetSelected(c, b);
                Q_EMIT buttonClicked(c, b);
                return;
            }
        }
    }
}

void CategoryButtons::restyle()
{
    for (int c = 0; c < m_categories.size(); ++c) {
        for (int b = 0; b < m_categories[c].items.size(); ++b)
            restyleButton(c, b);
    }
}

void CategoryButtons::restyleButton(int category, int button)
{
    QPushButton* widget = Button(category, button);
    if (!widget)
        return;
    const QString hot = m_hotColor.isValid() ? QStringLiteral(" background: %1;").arg(m_hotColor.name()) : QString();
    const bool selected = category == m_selectedCategory && button == m_selectedButton;
    QFont font = widget->font();
    font.setBold(selected);
    widget->setFont(font);
    const QString background = selected && m_selectedColor.isValid()
        ? QStringLiteral(" background: %1;").arg(m_selectedColor.name())
        : QString();
    widget->setStyleSheet(buttonStyleSheet(background, hot));
}

void CategoryButtons::SetButtonColors(const QColor& hot, const QColor& selected)
{
    m_hotColor = hot;
    m_selectedColor = selected;
    restyle();
}

void CategoryButtons::EnsureButtonVisible(int category, int button)
{
    if (QPushButton* widget = Button(category, button))
        ensureWidgetVisible(widget);
}

void CategoryButtons::headerClicked(CategoryHeader* header)
{
    for (int c = 0; c < m_categories.size(); ++c) {
        if (m_categories[c].header == header) {
            Q_EMIT categoryClicked(c);
            return;
        }
    }
}
