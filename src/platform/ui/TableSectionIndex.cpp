/*
 * Paints a column of section titles, centred vertically, and maps presses and drags to the title
 * under the pointer. Each title's line height is shared by painting and hit testing. titleTouched
 * fires once per title change during a drag.
 */
#include "ui/TableSectionIndex.h"

#include "ui/Font.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kTint(0x00, 0x7A, 0xFF);
} // namespace

TableSectionIndex::TableSectionIndex(QWidget *parent)
    : QWidget(parent)
{
    setFont(Font::boldSystem(11));
}

void TableSectionIndex::setTitles(const QStringList &titles)
{
    m_titles = titles;
    update();
}

int TableSectionIndex::lineHeight() const
{
    if (m_titles.isEmpty())
        return 0;
    // Height 300 with 26 titles gives 11 per line; lines never exceed 16 or drop below 1.
    return qMax(1, qMin(16, height() / int(m_titles.size())));
}

QRect TableSectionIndex::titleRect(int index) const
{
    const int line = lineHeight();
    // The block of lines is centred, leaving equal space above and below.
    const int top = (height() - line * int(m_titles.size())) / 2;
    return QRect(0, top + index * line, width(), line);
}

int TableSectionIndex::indexAt(int y) const
{
    const int line = lineHeight();
    if (!line)
        return -1;
    const int top = (height() - line * int(m_titles.size())) / 2;
    // Clamped, so points above or below the block report the first or last title.
    return qBound(0, (y - top) / line, int(m_titles.size()) - 1);
}

void TableSectionIndex::touch(int y)
{
    const int index = indexAt(y);
    // While sliding, staying on the same title does not report it again.
    if (index < 0 || index == m_last)
        return;
    m_last = index;
    Q_EMIT titleTouched(index, m_titles.at(index));
}

void TableSectionIndex::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(kTint);
    for (int i = 0; i < m_titles.size(); ++i)
        p.drawText(titleRect(i), Qt::AlignCenter, m_titles.at(i));
}

void TableSectionIndex::mousePressEvent(QMouseEvent *event)
{
    // Reset so a new tap on the last title still reports it.
    m_last = -1;
    touch(event->position().toPoint().y());
    event->accept();
}

void TableSectionIndex::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        touch(event->position().toPoint().y());
    event->accept();
}

void TableSectionIndex::mouseReleaseEvent(QMouseEvent *event)
{
    m_last = -1;
    event->accept();
}
