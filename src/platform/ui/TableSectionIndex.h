#pragma once

#include <QStringList>
#include <QWidget>

// The thin strip of section index titles along a table's right edge. A tap, or a finger sliding along it,
// reports the title under the pointer.
class TableSectionIndex : public QWidget {
    Q_OBJECT
public:
    explicit TableSectionIndex(QWidget *parent = nullptr);

    QStringList titles() const { return m_titles; }
    void setTitles(const QStringList &titles);
    // The title's rectangle in this strip's coordinates.
    QRect titleRect(int index) const;

    static constexpr int kWidth = 16;

Q_SIGNALS:
    void titleTouched(int index, const QString &title);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int lineHeight() const;
    int indexAt(int y) const;
    void touch(int y);

    QStringList m_titles;
    int m_last = -1;
};
