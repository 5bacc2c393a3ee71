#pragma once

#include <QFont>
#include <QLabel>
#include <QStringList>

// A centred label for short messages that breaks its text where a person expects. Every hard line break (newline,
// CR, VT, FF, NEL, line or paragraph separator) ends a line. The width decides how many lines the text takes; within
// that many, two lines break at a punctuation mark where both halves fit, and otherwise the lines are made as even as
// they go, so no line is left with one character alone. No line ends with an opening bracket or quote (of straight
// double quotes, the first, third…), and none begins with a closing one or a sentence mark. Past numberOfLines the last
// line shown ends with an ellipsis. Control characters are not shown: a tab is a space, the others are dropped.
class BalancedLabel : public QLabel {
    Q_OBJECT
public:
    explicit BalancedLabel(QWidget *parent = nullptr);

    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    // The distance from one line to the next; the font's own line spacing until set.
    qreal lineHeight() const;
    void setLineHeight(qreal height);

    // The lines shown at the label's width.
    QStringList lines() const;
    // How high the text stands wrapped at bounds' width: whole lines, counted past numberOfLines, up to bounds'
    // height; 0 without text.
    int textHeightWithin(QSize bounds) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_numberOfLines = 3;
    qreal m_lineHeight = 0;
    // The lines of the text, width and font they were last broken for.
    struct Broken {
        QString text;
        int width = -1;
        QFont font;
        QStringList lines;
    };
    mutable Broken m_broken;
};
