/*
 * Draws its own background, highlight, separator, accessory glyph and editing delete circle, and
 * places an image, a text label and a detail label inside a content view according to the cell
 * style. Setters store their state, then call layoutSubviews() when geometry changes and update()
 * for a repaint. Selection and highlight combine into one highlight level from 0 to 1, which can
 * animate over 250 ms. The table pushes its separator, colour, inset and editing state in through
 * applyTableLook().
 */
#include "ui/TableViewCell.h"

#include "ui/Animations.h"
#include "ui/Font.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kHighlight(0xD9, 0xD9, 0xD9);
const QColor kBlueHighlight(0x00, 0x7A, 0xFF);
const QColor kChevron(0xC7, 0xC7, 0xCC);
const QColor kCheck(0x00, 0x7A, 0xFF);
const QColor kDelete(0xFF, 0x3B, 0x30);
const QColor kDetailGrey(0x8E, 0x8E, 0x93);
} // namespace

TableViewCell::TableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : View(parent)
    , m_reuseIdentifier(reuseIdentifier)
    , m_style(style)
    , m_contentView(new View(this))
    , m_textLabel(new QLabel(m_contentView))
    , m_detailTextLabel(new QLabel(m_contentView))
    , m_imageView(new QLabel(m_contentView))
{
    // A starting size, so the layoutSubviews() call at the end of the constructor has real
    // geometry to work with before the table sizes the cell.
    resize(320, 44);
    setBackgroundColor(Qt::white);
    m_textLabel->setFont(Font::system(17));
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textLabel->setTextFormat(Qt::PlainText);
    m_detailTextLabel->setTextFormat(Qt::PlainText);
    // Value1 puts a grey 17-point detail on the right of the text; the other styles use a smaller
    // left-aligned detail, which Subtitle places under the text.
    if (style == Style::Value1) {
        m_detailTextLabel->setFont(Font::system(17));
        m_detailTextLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette pal = m_detailTextLabel->palette();
        pal.setColor(QPalette::WindowText, kDetailGrey);
        m_detailTextLabel->setPalette(pal);
    } else {
        m_detailTextLabel->setFont(Font::system(12));
        m_detailTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The Default style never shows the detail label.
    m_detailTextLabel->setVisible(style != Style::Default);
    m_imageView->hide();
    layoutSubviews();
}

void TableViewCell::setAccessoryType(Accessory accessory)
{
    if (m_accessory == accessory)
        return;
    m_accessory = accessory;
    layoutSubviews();
    update();
}

void TableViewCell::setAccessoryView(QWidget *view)
{
    if (m_accessoryView == view)
        return;
    // The cell deletes the accessory view it held before. The equality check above keeps a view
    // set twice from being deleted while still in use.
    delete m_accessoryView;
    m_accessoryView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutSubviews();
    update();
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    update();
}

void TableViewCell::setSeparatorInset(QMargins inset)
{
    m_separatorInset = inset;
    m_ownSeparatorInset = true;
    update();
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    m_selected = selected;
    // The target is 1 while either flag is set, so deselecting a row that is still pressed keeps
    // it lit.
    const qreal target = (m_selected || m_highlighted) ? 1.0 : 0.0;
    // Cancelling first stops an earlier animation from writing the level while the new one runs.
    Animations::cancel(m_highlightAnimation);
    m_highlightAnimation = 0;
    if (!animated || target == m_highlightLevel) {
        setHighlightLevel(target);
        return;
    }
    // The start is captured once and interpolated linearly: from 0.4 towards 0, t = 0.5 gives 0.2.
    const qreal from = m_highlightLevel;
    m_highlightAnimation = Animations::animate(
        this, 250, [this, from, target](qreal t) { setHighlightLevel(from + (target - from) * t); });
}

void TableViewCell::setHighlighted(bool highlighted, bool animated)
{
    m_highlighted = highlighted;
    // Goes through setSelected() so the target is worked out from both flags in one place.
    setSelected(m_selected, animated);
}

void TableViewCell::setHighlightLevel(qreal level)
{
    if (m_highlightLevel == level)
        return;
    m_highlightLevel = level;
    update();
}

void TableViewCell::prepareForReuse()
{
    // Clears both flags without animation, so a reused cell carries no highlight from its previous
    // row.
    m_highlighted = false;
    setSelected(false, false);
}

int TableViewCell::accessoryWidth() const
{
    // The accessory view sits 15 px from the right edge (see layoutSubviews), so the extra 30
    // leaves margin on both sides of it.
    if (m_accessoryView)
        return m_accessoryView->width() + 30;
    switch (m_accessory) {
    case Accessory::DisclosureIndicator:
        return 33;
    case Accessory::Checkmark:
        return 39;
    case Accessory::None:
        break;
    }
    return 0;
}

void TableViewCell::applyTableLook(bool separator, const QColor &color, QMargins inset, bool topLine, bool editing)
{
    // Only the separator and editing state change geometry; colour, inset and the top line just
    // need a repaint.
    const bool relayout = separator != m_separator || editing != m_editing;
    m_separator = separator;
    m_separatorColor = color;
    m_tableSeparatorInset = inset;
    m_topLine = topLine;
    m_editing = editing;
    if (relayout)
        layoutSubviews();
    update();
}

void TableViewCell::layoutSubviews()
{
    const int separator = m_separator ? 1 : 0;
    const int left = m_editing ? kEditingIndent : 0;
    const int accessory = accessoryWidth();
    // The separator takes the bottom pixel. For example, width 320, no editing, a disclosure
    // indicator (33) and height 44 give a 287 by 43 content view.
    m_contentView->setGeometry(left, 0, qMax(0, width() - left - accessory), qMax(0, height() - separator));
    if (m_accessoryView)
        m_accessoryView->move(
            width() - 15 - m_accessoryView->width(), (height() - separator - m_accessoryView->height()) / 2);

    const int w = m_contentView->width();
    const int h = m_contentView->height();
    int x = 15;
    const QPixmap image = m_imageView->pixmap();
    if (!image.isNull()) {
        QSize size = image.deviceIndependentSize().toSize();
        // An image taller than the content view is scaled down to its height, keeping the aspect
        // ratio.
        if (size.height() > h)
            size = size.scaled(size.width(), h, Qt::KeepAspectRatio);
        m_imageView->setScaledContents(true);
        m_imageView->setGeometry(15, (h - size.height()) / 2, size.width(), size.height());
        m_imageView->show();
        x = 15 + size.width() + 15;
    } else {
        m_imageView->hide();
    }
    // With an accessory, its width already includes margin, so only 4 px are kept; otherwise 15. A
    // content width of 287 gives right = 283.
    const int right = w - (accessory ? 4 : 15);
    switch (m_style) {
    case Style::Default:
        m_textLabel->setGeometry(x, 0, qMax(0, right - x), h);
        break;
    case Style::Value1: {
        // The detail gets its natural width, capped at the room left; the text takes what remains
        // minus an 8 px gap.
        const int detail = qMin(m_detailTextLabel->sizeHint().width(), qMax(0, right - x));
        m_detailTextLabel->setGeometry(right - detail, 0, detail, h);
        m_textLabel->setGeometry(x, 0, qMax(0, right - detail - 8 - x), h);
        break;
    }
    case Style::Subtitle: {
        const int th = m_textLabel->sizeHint().height();
        // An empty detail takes no height, so the text alone is centred vertically.
        const int dh = m_detailTextLabel->text().isEmpty() ? 0 : m_detailTextLabel->sizeHint().height();
        const int y = (h - th - dh) / 2;
        m_textLabel->setGeometry(x, y, qMax(0, right - x), th);
        m_detailTextLabel->setGeometry(x, y + th, qMax(0, right - x), dh);
        break;
    }
    }
}

void TableViewCell::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutSubviews();
}

void TableViewCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int separator = m_separator ? 1 : 0;
    if (backgroundColor().alpha() > 0)
        p.fillRect(rect(), backgroundColor());
    // The highlight's opacity follows the level and stops above the separator pixel.
    if (m_highlightLevel > 0 && m_selectionStyle != SelectionStyle::None) {
        p.setOpacity(m_highlightLevel);
        p.fillRect(0, 0, width(), height() - separator,
            m_selectionStyle == SelectionStyle::Blue ? kBlueHighlight : kHighlight);
        p.setOpacity(1);
    }
    if (m_separator) {
        // An inset set on the cell itself takes precedence over the one the table supplies.
        const QMargins inset = m_ownSeparatorInset ? m_separatorInset : m_tableSeparatorInset;
        // In editing mode the separator shifts right with the content by the editing indent.
        const int left = inset.left() + (m_editing ? kEditingIndent : 0);
        p.fillRect(left, height() - 1, width() - left - inset.right(), 1, m_separatorColor);
        if (m_topLine)
            p.fillRect(0, 0, width(), 1, m_separatorColor);
    }
    p.setRenderHint(QPainter::Antialiasing);
    // The vertical centre leaves out the separator pixel, matching the content view.
    const qreal cy = (height() - separator) / 2.0;
    if (!m_accessoryView && m_accessory == Accessory::DisclosureIndicator) {
        const qreal x = width() - 15 - 8;
        p.setPen(QPen(kChevron, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({ QPointF(x, cy - 6.5), QPointF(x + 7, cy), QPointF(x, cy + 6.5) }));
    } else if (!m_accessoryView && m_accessory == Accessory::Checkmark) {
        const qreal x = width() - 15 - 14;
        p.setPen(QPen(kCheck, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({ QPointF(x, cy), QPointF(x + 5, cy + 5), QPointF(x + 14, cy - 6) }));
    }
    // The editing control is a circle of radius 11 centred at x = 19, with a white bar across it.
    if (m_editing) {
        p.setPen(Qt::NoPen);
        p.setBrush(kDelete);
        p.drawEllipse(QPointF(19, cy), 11, 11);
        p.fillRect(QRectF(13, cy - 1, 12, 2), Qt::white);
    }
}
