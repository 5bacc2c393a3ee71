#pragma once

#include "ui/KeyButton.h"

#include <QMargins>
#include <array>
#include <optional>

// A button as the phone draws one: title, title colour and font, image and background image, each
// per state. A state with nothing of its own shows what the normal state has. text() is the title
// on show now. Tab reaches it (a click gives it no keyboard): Space or Return then clicks it.
class Button : public KeyButton {
    Q_OBJECT
public:
    enum class State { Normal, Highlighted, Selected, Disabled };

    explicit Button(QWidget *parent = nullptr);
    explicit Button(const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title, State state = State::Normal);
    QString title(State state) const;
    QString currentTitle() const { return title(state()); }
    void setTitleColor(const QColor &color, State state = State::Normal);
    QColor titleColor(State state) const;
    QColor currentTitleColor() const { return titleColor(state()); }
    void setTitleFont(const QFont &font, State state = State::Normal);
    QFont titleFont(State state) const;
    QFont currentTitleFont() const { return titleFont(state()); }
    void setImage(const QString &name, State state = State::Normal);
    QString imageName(State state) const;
    QString currentImageName() const { return imageName(state()); }
    void setBackgroundImage(const QString &name, State state = State::Normal);
    QString backgroundImageName(State state) const;
    QString currentBackgroundImageName() const { return backgroundImageName(state()); }

    void setBackgroundColor(const QColor &color);
    void setCornerRadius(int radius);
    void setBorder(int width, const QColor &color);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // Disabled, else highlighted while held down, else selected, else normal.
    State state() const;

    // Content insets shrink the area the image and title share; title and image insets move each one.
    void setContentEdgeInsets(const QMargins &insets);
    void setTitleEdgeInsets(const QMargins &insets);
    void setImageEdgeInsets(const QMargins &insets);
    // Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight.
    void setContentHorizontalAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    template <typename T> using PerState = std::array<std::optional<T>, 4>;
    template <typename T> static T pick(const PerState<T> &values, State state, T fallback);
    void refresh();
    QSize imageSize(const QString &name) const;

    PerState<QString> m_titles;
    PerState<QColor> m_titleColors;
    PerState<QFont> m_titleFonts;
    PerState<QString> m_images;
    PerState<QString> m_backgroundImages;
    QColor m_background = Qt::transparent;
    QColor m_borderColor;
    int m_borderWidth = 0;
    int m_radius = 0;
    bool m_selected = false;
    QMargins m_contentInsets;
    QMargins m_titleInsets;
    QMargins m_imageInsets;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
};
