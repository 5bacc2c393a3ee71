/*
 * A progress box laid over a widget. show makes it an overlay of a Window, or else a child that
 * follows the widget's size through an event filter, then lays it out and starts the spinner.
 * relayout sizes the bezel from the spinner and the label, paintEvent draws both, and a scheduler
 * timer advances the spinner's step. hide stops the timers and may fade out; finish then detaches
 * the HUD and deletes it, so a HUD ends with its hiding.
 */
#include "ui/ProgressHud.h"

#include "ui/Animations.h"
#include "ui/Font.h"
#include "ui/Window.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace {
constexpr int kFadeMs = 300;
constexpr int kSpokes = 12;
constexpr int kSpinnerSize = 37;
constexpr int kMargin = 20;
constexpr int kMinBezel = 80;
// One turn of the spinner a second.
constexpr int kSpokeMs = 1000 / kSpokes;
} // namespace

ProgressHud::ProgressHud(QWidget *over)
    : m_over(over)
    , m_label(new QLabel(this))
{
    setProperty("ampora_role", QStringLiteral("hud"));
    // Nothing fills the area outside the bezel, so the covered view stays visible around it.
    setAttribute(Qt::WA_NoSystemBackground, true);
    m_label->setFont(Font::boldSystem(16));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    // The label shows its text as given, never as rich text.
    m_label->setTextFormat(Qt::PlainText);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(pal);
    // The label stays hidden until a non-empty text is set.
    m_label->hide();
}

ProgressHud *ProgressHud::show(QWidget *over, bool animated)
{
    if (!over)
        return nullptr;
    auto *hud = new ProgressHud(over);
    // A Window takes the HUD as an overlay; any other widget gets it as a child covering its rect,
    // kept in size by the event filter.
    if (auto *window = qobject_cast<Window *>(over)) {
        window->addOverlay(hud, true);
    } else {
        hud->setParent(over);
        hud->setGeometry(over->rect());
        over->installEventFilter(hud);
        // Qualified, since the static show hides the inherited one by name.
        hud->QWidget::show();
        hud->raise();
    }
    hud->relayout();
    hud->startSpinner();
    if (animated) {
        // The fade-in starts fully transparent; the effect is removed when it ends so the HUD
        // paints without it.
        auto *effect = new QGraphicsOpacityEffect(hud);
        effect->setOpacity(0.0);
        hud->setGraphicsEffect(effect);
        hud->m_fade = Animations::animate(
            hud, kFadeMs, [effect](qreal t) { effect->setOpacity(t); }, [hud]() { hud->setGraphicsEffect(nullptr); });
    }
    return hud;
}

ProgressHud *ProgressHud::hudFor(QWidget *over)
{
    if (!over)
        return nullptr;
    // Walks the direct children from the last back; only HUDs shown over this view count, and
    // hiding ones are skipped so a second hideFor reaches the next HUD.
    const auto children = over->findChildren<ProgressHud *>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if ((*it)->m_over == over && !(*it)->m_hiding)
            return *it;
    return nullptr;
}

bool ProgressHud::hideFor(QWidget *over, bool animated)
{
    ProgressHud *hud = hudFor(over);
    if (!hud)
        return false;
    hud->hide(animated);
    return true;
}

void ProgressHud::setMode(Mode mode)
{
    m_mode = mode;
    // The spinner runs only in Indeterminate mode, and never again once hiding has begun.
    if (mode == Indeterminate && !m_hiding)
        startSpinner();
    else
        stopSpinner();
    relayout();
}

QString ProgressHud::labelText() const
{
    return m_label->text();
}

void ProgressHud::setLabelText(const QString &text)
{
    m_label->setText(text);
    // An empty text hides the label, and relayout then leaves room for the spinner alone.
    m_label->setVisible(!text.isEmpty());
    relayout();
}

void ProgressHud::hide(bool animated)
{
    if (m_hiding)
        return;
    // Set first, so later calls return at once and hudFor passes this HUD over.
    m_hiding = true;
    // A pending delayed hide is dropped, and a running fade-in stops where it is.
    Scheduler::instance()->cancel(m_delayTimer);
    Animations::cancel(m_fade);
    stopSpinner();
    // Without animation, or when nothing is visible to fade, the HUD goes at once.
    if (!animated || !isVisible()) {
        finish();
        return;
    }
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
    }
    // Fades from the opacity reached so far: a HUD hidden halfway through its fade-in goes from
    // 0.5 to 0 instead of jumping to full.
    const qreal from = effect->opacity();
    m_fade = Animations::animate(
        this, kFadeMs, [effect, from](qreal t) { effect->setOpacity(from * (1.0 - t)); }, [this]() { finish(); });
}

void ProgressHud::hide(bool animated, int afterDelayMs)
{
    // A HUD already hiding schedules nothing; a second delayed hide replaces the pending one.
    if (m_hiding)
        return;
    Scheduler *scheduler = Scheduler::instance();
    scheduler->cancel(m_delayTimer);
    m_delayTimer = scheduler->after(afterDelayMs, this, [this, animated]() {
        // The timer has fired, so its id no longer names a pending timer.
        m_delayTimer = 0;
        hide(animated);
    });
}

void ProgressHud::finish()
{
    // A HUD parented to a Window leaves its overlay layer; the event filter on the covered view is
    // removed while that view still exists.
    if (auto *window = qobject_cast<Window *>(parentWidget()))
        window->removeOverlay(this);
    if (m_over)
        m_over->removeEventFilter(this);
    QWidget::hide();
    // Deleted later, so finish may run from the fade's own end callback.
    deleteLater();
}

void ProgressHud::startSpinner()
{
    // A running timer is kept, so repeated starts never stack timers.
    if (m_spinTimer || m_mode != Indeterminate)
        return;
    m_spinTimer = Scheduler::instance()->every(kSpokeMs, this, [this]() {
        m_step = (m_step + 1) % kSpokes;
        update(m_spinner);
    });
}

void ProgressHud::stopSpinner()
{
    Scheduler::instance()->cancel(m_spinTimer);
    m_spinTimer = 0;
}

void ProgressHud::relayout()
{
    const bool spinner = m_mode == Indeterminate;
    // The text may use the HUD's width less two margins on each side, 80 pixels in all.
    const int maxText = width() - 4 * kMargin;
    QSize textSize;
    if (!m_label->text().isEmpty()) {
        const int natural = m_label->fontMetrics().horizontalAdvance(m_label->text());
        // The text's natural width plus 2, capped by that room and at least 1; the label's height
        // comes from wrapping at that width.
        const int w = qMax(1, qMin(natural + 2, maxText));
        textSize = QSize(w, m_label->heightForWidth(w));
    }
    int contentW = qMax(spinner ? kSpinnerSize : 0, textSize.width());
    // Spinner above text, with 4 pixels between them when both are shown.
    int contentH = (spinner ? kSpinnerSize : 0) + textSize.height() + (spinner && textSize.isValid() ? 4 : 0);
    int w = contentW + 2 * kMargin;
    int h = contentH + 2 * kMargin;
    // With a spinner the bezel is at least 80 square: a spinner alone gives 37 + 40 = 77, raised
    // to 80.
    if (spinner) {
        w = qMax(w, kMinBezel);
        h = qMax(h, kMinBezel);
    }
    m_bezel = QRect((width() - w) / 2, (height() - h) / 2, w, h);
    // Content is centred vertically inside the bezel when the minimum made it taller.
    int y = m_bezel.y() + (h - contentH) / 2;
    m_spinner = QRect();
    if (spinner) {
        m_spinner = QRect(m_bezel.center().x() - kSpinnerSize / 2, y, kSpinnerSize, kSpinnerSize);
        y += kSpinnerSize + 4;
    }
    if (textSize.isValid())
        m_label->setGeometry(m_bezel.center().x() - textSize.width() / 2, y, textSize.width(), textSize.height());
    update();
}

bool ProgressHud::eventFilter(QObject *watched, QEvent *event)
{
    // On a resize of the covered view the HUD takes its new rect and goes back on top of its
    // siblings.
    if (watched == m_over && event->type() == QEvent::Resize) {
        setGeometry(m_over->rect());
        raise();
    }
    // The event still reaches the covered view.
    return QWidget::eventFilter(watched, event);
}

void ProgressHud::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 204));
    p.drawRoundedRect(m_bezel, 10, 10);
    if (m_mode == Indeterminate && m_spinner.isValid()) {
        const QPointF c = QRectF(m_spinner).center();
        for (int i = 0; i < kSpokes; ++i) {
            // The spoke at m_step is brightest, the ones behind it fade.
            const int age = (m_step - i + kSpokes) % kSpokes;
            QColor color(Qt::white);
            color.setAlphaF(float(1.0 - 0.75 * age / (kSpokes - 1)));
            p.save();
            p.translate(c);
            // Spoke i points i * 30 degrees around the centre.
            p.rotate(i * 360.0 / kSpokes);
            p.setBrush(color);
            // Each spoke runs from the spinner's edge inward for 30% of its size.
            p.drawRoundedRect(QRectF(-1.5, -kSpinnerSize / 2.0, 3, kSpinnerSize * 0.3), 1.5, 1.5);
            p.restore();
        }
    }
}

void ProgressHud::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Presses and releases are taken here, so they never reach the covered view.
void ProgressHud::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ProgressHud::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
