#pragma once

#include "ui/View.h"

#include <QLabel>
#include <QMargins>
#include <QPointer>

// One row of a TableView. Cells are recycled by reuse identifier, so a cell shows whatever row it was
// last given; prepareForReuse() is the place to clear per-row state. Subclass for custom rows: put
// subviews in contentView() and, where the standard layout doesn't fit, override layoutSubviews().
class TableViewCell : public View {
    Q_OBJECT
public:
    enum class Style { Default, Value1, Subtitle };
    enum class Accessory { None, DisclosureIndicator, Checkmark };
    enum class SelectionStyle { None, Default, Gray, Blue };

    explicit TableViewCell(
        Style style = Style::Default, const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    Style style() const { return m_style; }

    View *contentView() const { return m_contentView; }
    QLabel *textLabel() const { return m_textLabel; }
    // Shown by the Value1 and Subtitle styles only.
    QLabel *detailTextLabel() const { return m_detailTextLabel; }
    // Shown when it has a pixmap.
    QLabel *imageView() const { return m_imageView; }

    Accessory accessoryType() const { return m_accessory; }
    void setAccessoryType(Accessory accessory);
    // A widget in place of the standard accessory; the cell takes it.
    QWidget *accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget *view);

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);

    // Left and right inset of the separator under this row; the table's inset until set here.
    QMargins separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(QMargins inset);
    bool hasOwnSeparatorInset() const { return m_ownSeparatorInset; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted, bool animated = false);

    // Called by the table when the cell goes back to the reuse pool.
    virtual void prepareForReuse();

    // Lays out the subviews now (the table calls this after a row has been configured).
    void layoutIfNeeded() { layoutSubviews(); }

    static constexpr int kEditingIndent = 38;

protected:
    // Places the content view, the standard labels, the image and the accessory.
    virtual void layoutSubviews();
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class TableView;
    int accessoryWidth() const;
    void setHighlightLevel(qreal level);
    void applyTableLook(bool separator, const QColor &color, QMargins inset, bool topLine, bool editing);

    QString m_reuseIdentifier;
    Style m_style;
    View *m_contentView;
    QLabel *m_textLabel;
    QLabel *m_detailTextLabel;
    QLabel *m_imageView;
    QPointer<QWidget> m_accessoryView;
    Accessory m_accessory = Accessory::None;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    QMargins m_separatorInset { 15, 0, 0, 0 };
    bool m_ownSeparatorInset = false;
    bool m_selected = false;
    bool m_highlighted = false;
    qreal m_highlightLevel = 0;
    quint64 m_highlightAnimation = 0;

    // Set by the table for the row the cell shows.
    bool m_separator = false;
    QColor m_separatorColor;
    QMargins m_tableSeparatorInset;
    bool m_topLine = false;
    bool m_editing = false;
};
