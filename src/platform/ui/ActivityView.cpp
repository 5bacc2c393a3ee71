/*
 * Shows one full-window overlay with a rounded bezel, a turning indicator and a label while work
 * runs. showOn builds it from the installed style, records it as the shown view and finishes any
 * earlier one at once. It then puts the view on the window and starts a scheduler timer that sets
 * the angle from elapsed time. removeFrom and removeAnimated fade the view out and then call
 * finish, which stops the timer, takes the view off the window and deletes it later. relayout
 * keeps the bezel and indicator rectangles for paintEvent. Mouse presses and releases are
 * swallowed.
 */
#include "ui/ActivityView.h"

#include "foundation/Bundle.h"
#include "ui/Animations.h"
#include "ui/Font.h"
#include "ui/Images.h"
#include "ui/Window.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
// Side in pixels of the square indicator, used for both the layout and the image sizes.
constexpr int kIndicatorSize = 37;
constexpr int kFadeMs = 300;
constexpr int kMinBezelWidth = 100;

// The constructor copies the style into m_style, so setStyle affects only views shown afterwards.
ActivityView::Style &installedStyle()
{
    static ActivityView::Style style;
    return style;
}

// A QPointer reads as null once the view is deleted, so current() never returns a deleted view.
QPointer<ActivityView> &shown()
{
    static QPointer<ActivityView> view;
    return view;
}
} // namespace

void ActivityView::setStyle(const Style &style)
{
    installedStyle() = style;
}

ActivityView::Style ActivityView::style()
{
    return installedStyle();
}

ActivityView::ActivityView(const Style &style)
    : m_style(style)
    , m_label(new QLabel(this))
{
    setProperty("ampora_role", QStringLiteral("activity"));
    setAttribute(Qt::WA_NoSystemBackground, true);
    m_label->setText(
        style.labelText.isEmpty() ? Bundle::localizedString(QStringLiteral("Loading...")) : style.labelText);
    m_label->setFont(Font::boldSystem(16));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setTextFormat(Qt::PlainText);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(pal);
    // The turning image is drawn at its frame's size less a point each side, so its edges stay smooth while it turns.
    const QSize imageSize(kIndicatorSize, kIndicatorSize);
    // With an empty name m_still stays a null pixmap and paintEvent skips it.
    if (!style.stillImage.isEmpty())
        m_still = Images::named(style.stillImage, imageSize, devicePixelRatioF());
    if (!style.turningImage.isEmpty())
        m_turning = Images::named(style.turningImage, imageSize - QSize(2, 2), devicePixelRatioF());
}

ActivityView *ActivityView::showOn(QWidget *view)
{
    // Falls back to the app's window when the view is null or its top level is not a Window, and
    // returns nullptr when there is no window at all.
    Window *window = view ? qobject_cast<Window *>(view->window()) : nullptr;
    if (!window)
        window = Window::instance();
    if (!window)
        return nullptr;
    // An earlier view is removed at once, without a fade.
    if (ActivityView *old = shown())
        old->finish();
    auto *activity = new ActivityView(installedStyle());
    shown() = activity;
    window->addOverlay(activity, true);
    activity->relayout();
    Scheduler *scheduler = Scheduler::instance();
    activity->m_startedAt = scheduler->now();
    // Clamped to at least 1 so the angle formula never divides by zero.
    const int quarter = qMax(1, activity->m_style.quarterTurnMs);
    activity->m_turn = scheduler->every(Animations::kFrameMs, activity, [activity, scheduler, quarter]() {
        const qint64 elapsed = scheduler->now() - activity->m_startedAt;
        // The angle comes from elapsed time, not a frame count, so late frames do not slow the
        // turn. For example, with quarter 500 and 1250 ms elapsed the angle is 225; at 2250 ms it
        // is 405, which fmod brings to 45.
        activity->m_angle = std::fmod(90.0 * qreal(elapsed) / quarter, 360.0);
        // Repaints only the indicator's rectangle, not the whole window.
        activity->update(activity->m_indicator);
    });
    return activity;
}

ActivityView *ActivityView::current()
{
    return shown();
}

void ActivityView::removeFrom(QWidget *view)
{
    ActivityView *activity = shown();
    if (!activity || !view)
        return;
    // Only a view on the same window as the given view is removed; one on another window stays.
    if (activity->window() == view->window())
        activity->removeAnimated();
}

void ActivityView::removeAnimated()
{
    // A second call while fading would otherwise start a second fade and a second finish.
    if (m_removing)
        return;
    m_removing = true;
    // Cleared before the fade, so current() returns null and a new showOn does not cut this fade
    // short.
    if (shown() == this)
        shown() = nullptr;
    auto *effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
    // Fades opacity from 1 to 0 over kFadeMs and then finishes. With instant animations, finish
    // runs before this call returns.
    Animations::animate(
        this, kFadeMs, [effect](qreal t) { effect->setOpacity(1.0 - t); }, [this]() { finish(); });
}

void ActivityView::finish()
{
    Scheduler::instance()->cancel(m_turn);
    m_turn = 0;
    if (shown() == this)
        shown() = nullptr;
    if (auto *window = qobject_cast<Window *>(parentWidget()))
        window->removeOverlay(this);
    hide();
    // The delete is deferred, so the object stays valid for the rest of the call that led here,
    // such as the fade's done callback.
    deleteLater();
}

QString ActivityView::labelText() const
{
    return m_label->text();
}

void ActivityView::relayout()
{
    const QFontMetrics fm(m_label->font());
    // The label gets 2 pixels beyond the text's advance.
    const QSize text(fm.horizontalAdvance(m_label->text()) + 2, fm.height());
    // A text 60 wide gives 84, which the 100-pixel minimum raises to 100.
    const int w = qMax(kMinBezelWidth, text.width() + 24);
    // From top to bottom: a 20-pixel margin, the indicator, a 10-pixel gap, the text and a
    // 16-pixel margin. With a font height of 19 this gives 102.
    const int h = 20 + kIndicatorSize + 10 + text.height() + 16;
    m_bezel = QRect((width() - w) / 2, (height() - h) / 2, w, h);
    m_indicator = QRect(m_bezel.center().x() - kIndicatorSize / 2, m_bezel.y() + 20, kIndicatorSize, kIndicatorSize);
    // QRect::bottom() is top plus height minus 1, so adding 11 leaves the 10-pixel gap counted in
    // h.
    m_label->setGeometry(m_bezel.x(), m_indicator.bottom() + 11, w, text.height());
    update();
}

void ActivityView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::NoPen);
    p.setBrush(m_style.bezelColor);
    p.drawRoundedRect(m_bezel, m_style.cornerRadius, m_style.cornerRadius);
    const QPointF centre = QRectF(m_indicator).center();
    if (!m_still.isNull())
        p.drawPixmap(m_indicator.topLeft(), m_still);
    // The still image is drawn before the transform, so only what follows turns about the
    // indicator's centre.
    p.translate(centre);
    p.rotate(m_angle);
    if (!m_turning.isNull()) {
        const QSizeF s = m_turning.deviceIndependentSize();
        // Uses the device-independent size so a high-DPI pixmap is centred at its logical size.
        p.drawPixmap(QPointF(-s.width() / 2, -s.height() / 2), m_turning);
    } else {
        QPen pen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The fallback ring has radius 18.5 - 3 = 15.5. It spans 270 degrees (Qt counts in
        // sixteenths), so the gap shows it turning.
        const qreal r = kIndicatorSize / 2.0 - 3;
        p.drawArc(QRectF(-r, -r, 2 * r, 2 * r), 0, 270 * 16);
    }
}

void ActivityView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Nothing under the activity view may be used while it stands.
void ActivityView::mousePressEvent(QMouseEvent *event)
{
    // Accepting the event keeps it from reaching widgets under the overlay.
    event->accept();
}

void ActivityView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
