/*
 * The shared body of a modal overlay: the constructor builds a scroll area holding the cut title
 * and message labels, plus one flat button per title, and show() hands the overlay to the window
 * and fades it in. A tap runs clickedHandler, emits clicked, then dismisses, and finish() leaves
 * the window, emits dismissed and deletes itself later. Subclasses lay out in layoutContent()
 * through textHeightForWidth, placeTexts, setCards and setSeparators, and paintEvent draws from
 * those lists. m_closing is set by the first dismissal and stops every later tap, dismissal and
 * fade-in end.
 */
#include "ui/ButtonOverlay.h"

#include "ui/Animations.h"
#include "ui/InputGate.h"
#include "ui/KeyButton.h"
#include "ui/ScrollView.h"
#include "ui/TextCut.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {
// The fade in and the fade out both last this long.
constexpr int kFadeMs = 200;
// Between the title and the message.
constexpr int kTextGap = 4;

// A flat text button; its card draws the white behind it, it only darkens while held.
class OverlayButton : public KeyButton {
public:
    using KeyButton::KeyButton;

protected:
    // A held press wins over focus, so a focused button still darkens while pressed; the text
    // keeps 8 px from each side and stays on one line.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (isDown())
            p.fillRect(rect(), QColor(0, 0, 0, 20));
        else if (hasFocus())
            p.fillRect(rect(), focusTint());
        p.setFont(font());
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
};
} // namespace

ButtonOverlay::ButtonOverlay(const QString &title, const QString &message, const QStringList &buttonTitles,
    int cancelIndex, int destructiveIndex)
    : m_title(title)
    , m_message(message)
    , m_buttonTitles(buttonTitles)
    , m_cancelIndex(cancelIndex)
    , m_destructiveIndex(destructiveIndex)
    , m_textArea(new ScrollView(this))
    , m_titleLabel(new QLabel(TextCut::elided(title, kMaxTextLength), m_textArea->contentView()))
    , m_messageLabel(new QLabel(TextCut::elided(message, kMaxTextLength), m_textArea->contentView()))
{
    m_textArea->setBounces(false);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setFocusPolicy(Qt::StrongFocus);
    for (QLabel *label : { m_titleLabel, m_messageLabel }) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        // An empty label is hidden here, and stackTexts skips it by the same empty test, so no gap
        // is left for it.
        label->setVisible(!label->text().isEmpty());
    }
    for (int i = 0; i < m_buttonTitles.size(); ++i) {
        auto *button = new OverlayButton(this);
        button->setText(m_buttonTitles.at(i));
        button->setCursor(Qt::PointingHandCursor);
        // Each button captures its own index, so taps report positions in m_buttonTitles.
        connect(button, &QAbstractButton::clicked, this, [this, i]() { buttonTapped(i); });
        m_buttons << button;
    }
    resize(Window::kWidth, Window::kHeight);
}

ButtonOverlay::~ButtonOverlay() = default;

QAbstractButton *ButtonOverlay::buttonAtIndex(int index) const
{
    // value() with a default gives nullptr for any index out of range, -1 included.
    return m_buttons.value(index, nullptr);
}

void ButtonOverlay::show()
{
    // m_shown is never cleared, so a second show() does nothing.
    if (m_shown)
        return;
    m_shown = true;
    Window *window = Window::instance();
    if (!window) {
        qWarning("ButtonOverlay: no window to show on");
        // With no window it schedules its own deletion without emitting dismissed, so the caller
        // must not use it afterwards.
        deleteLater();
        return;
    }
    // Like the phone's alert, it takes the keyboard and every touch away from the screen below; Escape is its
    // cancel button. It fades in before it takes anything.
    std::function<void()> cancel;
    // With no cancel button (index -1) the hold gets an empty function.
    if (m_cancelIndex >= 0)
        cancel = [this]() { buttonTapped(m_cancelIndex); };
    window->addOverlay(this, true, InputGate::Hold { cancel, false });
    layoutContent();
    InputGate *gate = window->inputGate();
    // Opacity starts at 0, so the first frame shows nothing; the effect is removed once fully in,
    // and painting goes on without it.
    auto *effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(0.0);
    setGraphicsEffect(effect);
    Animations::animate(
        this, kFadeMs, [effect](qreal t) { effect->setOpacity(t); },
        [this, gate = QPointer<InputGate>(gate)]() {
            // A dismissal during the fade-in has taken this effect over for its fade-out, so this
            // end must neither remove it nor report the overlay as appeared.
            if (m_closing)
                return;
            setGraphicsEffect(nullptr);
            if (gate)
                gate->appeared(this);
        });
}

void ButtonOverlay::buttonTapped(int index)
{
    if (m_closing)
        return;
    // The handler or a slot of clicked may delete the overlay; the QPointer goes null then, and no
    // member is touched after that.
    QPointer<ButtonOverlay> self(this);
    // A copy, so a handler that reassigns clickedHandler while it runs does not destroy the
    // function in use.
    const auto handler = clickedHandler;
    if (handler)
        handler(index);
    if (!self)
        return;
    Q_EMIT clicked(index);
    // If the handler or a slot already dismissed, m_closing makes this call do nothing.
    if (self)
        dismissWithClickedButtonIndex(index, true);
}

void ButtonOverlay::dismissWithClickedButtonIndex(int index, bool animated)
{
    if (m_closing)
        return;
    m_closing = true;
    // Dismissing before show() or without animation ends at once, with no fade.
    if (!animated || !isVisible()) {
        finish(index);
        return;
    }
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
    }
    // The fade-out starts from the current opacity: dismissed at 0.6 during the fade-in, it reads
    // 0.3 halfway and 0 at the end.
    const qreal from = effect->opacity();
    Animations::animate(
        this, kFadeMs, [effect, from](qreal t) { effect->setOpacity(from * (1.0 - t)); },
        [this, index]() { finish(index); });
}

// Leaves the window's overlays, then hides and emits dismissed; deleteLater keeps the object alive
// for the slots of that signal.
void ButtonOverlay::finish(int index)
{
    if (Window *window = qobject_cast<Window *>(parentWidget()))
        window->removeOverlay(this);
    QWidget::hide();
    Q_EMIT dismissed(index);
    deleteLater();
}

// Measuring and placing share this walk, so both give the same height: a 20 px title and a 40 px
// message give 20 + 4 + 40 = 64, and one label alone gets no gap.
int ButtonOverlay::stackTexts(int width, bool place) const
{
    int y = 0;
    for (QLabel *label : { m_titleLabel, m_messageLabel }) {
        if (label->text().isEmpty())
            continue;
        if (y > 0)
            y += kTextGap;
        const int h = label->heightForWidth(width);
        if (place)
            label->setGeometry(0, y, width, h);
        y += h;
    }
    return y;
}

int ButtonOverlay::textHeightForWidth(int width) const
{
    return stackTexts(width, false);
}

void ButtonOverlay::placeTexts(const QRect &area)
{
    const int height = stackTexts(area.width(), true);
    m_textArea->setGeometry(area);
    // The content is never shorter than the area, so short text fills the view instead of leaving
    // it larger than its content.
    m_textArea->setContentSize(QSize(area.width(), qMax(height, area.height())));
    m_textArea->setVisible(height > 0 && !area.isEmpty());
}

void ButtonOverlay::setCards(const QList<QRect> &cards, int radius)
{
    m_cards = cards;
    m_cardRadius = radius;
    update();
}

void ButtonOverlay::setSeparators(const QList<QLine> &lines)
{
    m_separators = lines;
    update();
}

void ButtonOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The dim is black at 102 of 255 alpha, 40 %, over the whole window.
    p.fillRect(rect(), QColor(0, 0, 0, 102));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF9, 0xF9, 0xF9));
    for (const QRect &card : m_cards)
        p.drawRoundedRect(card, m_cardRadius, m_cardRadius);
    // Separators are drawn without antialiasing so one-pixel lines stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0xDB, 0xDB, 0xDF));
    for (const QLine &line : m_separators)
        p.drawLine(line);
}

void ButtonOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

// The dimmed background keeps every touch from the screens below.
void ButtonOverlay::mousePressEvent(QMouseEvent *event)
{
    // Accepting keeps the press from propagating to widgets below.
    event->accept();
}

void ButtonOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
