#include "app/PmMessageView.h"

#include "ui/Animations.h"
#include "ui/BalancedLabel.h"
#include "ui/Font.h"
#include "ui/TextCut.h"
#include "ui/Window.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QThread>

namespace {
constexpr int kTextWidth = 160;
constexpr int kMaxTextHeight = 100;
// The panel grows to six lines at most, which hold far fewer characters than this; a longer text is cut before
// it is laid out.
constexpr int kMaxTextLength = 600;
// Line height as the phone measures its 14-point system text; the desktop font's own leading is
// larger and would make every toast taller than the app was laid out for.
constexpr qreal kLineHeight = 16.8;

class RoundedPanel : public View {
public:
    using View::View;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 204));
        p.drawRoundedRect(rect(), 3, 3);
    }
};

// Ease-in as the phone draws it.
QEasingCurve easeIn()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(1.0, 1.0), QPointF(1.0, 1.0));
    return curve;
}
} // namespace

PmMessageView *PmMessageView::sharedInstance()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (QThread::currentThread() != app->thread()) {
        // Widgets are made and used on the main thread only.
        PmMessageView *view = nullptr;
        QMetaObject::invokeMethod(
            app, [&view]() { view = sharedInstance(); }, Qt::BlockingQueuedConnection);
        return view;
    }
    // Remade if the window that held it is gone.
    static QPointer<PmMessageView> instance;
    if (!instance)
        instance = new PmMessageView;
    return instance;
}

PmMessageView::PmMessageView()
    : panelV(new RoundedPanel(QRect(0, 0, kPanelWidth, 50), this))
    , messageLB(new BalancedLabel(panelV))
    , m_panelOpacity(new QGraphicsOpacityEffect(panelV))
{
    setProperty("ampora_role", QStringLiteral("toast"));
    setBackgroundColor(QColor(0, 0, 0, 26));
    resize(Window::kWidth, Window::kHeight);
    m_panelOpacity->setOpacity(0.0);
    panelV->setGraphicsEffect(m_panelOpacity);
    messageLB->setGeometry(10, 10, kTextWidth, 30);
    messageLB->setNumberOfLines(3);
    messageLB->setLineHeight(kLineHeight);
    messageLB->setFont(Font::system(14));
    QPalette pal = messageLB->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    messageLB->setPalette(pal);
    centrePanel();
}

void PmMessageView::showMessage(const QString &text, bool autoClose)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, text, autoClose]() { safelyShowMessage(text, autoClose); }, Qt::QueuedConnection);
        return;
    }
    safelyShowMessage(text, autoClose);
}

void PmMessageView::safelyShowMessage(const QString &message, bool autoClose)
{
    const QString text = TextCut::head(message, kMaxTextLength);
    // A new message starts its own full time: what the previous one had scheduled is dropped.
    cancelPending();
    isClosing = false;
    Window *window = Window::instance();
    if (!window)
        return;
    window->addOverlay(this, true);

    messageLB->setText(text);
    panelV->resize(kPanelWidth, messageLB->textHeightWithin(QSize(kTextWidth, kMaxTextHeight)) + 32);
    messageLB->setGeometry(10, 10, kTextWidth, panelV->height() - 20);
    centrePanel();

    m_panelOpacity->setOpacity(0.0);
    m_fadeIn = Animations::animate(
        this, kFadeMs, [this](qreal t) { m_panelOpacity->setOpacity(t); },
        [this, autoClose]() {
            m_fadeIn = 0;
            if (autoClose)
                close();
        });
}

void PmMessageView::close()
{
    if (isClosing)
        return;
    isClosing = true;
    m_closeTimer = Scheduler::instance()->after(kStillMs, this, [this]() {
        m_closeTimer = 0;
        m_fadeOut = Animations::animate(
            this, kFadeMs, [this](qreal t) { m_panelOpacity->setOpacity(1.0 - t); },
            [this]() {
                m_fadeOut = 0;
                if (auto *window = qobject_cast<Window *>(parentWidget()))
                    window->removeOverlay(this);
                hide();
            },
            easeIn());
    });
}

void PmMessageView::cancelPending()
{
    // Ids only mean something to the scheduler that gave them out.
    if (Scheduler::instance() != m_scheduler) {
        m_scheduler = Scheduler::instance();
        m_fadeIn = m_fadeOut = m_closeTimer = 0;
        return;
    }
    Animations::cancel(m_fadeIn);
    Animations::cancel(m_fadeOut);
    Scheduler::instance()->cancel(m_closeTimer);
    m_fadeIn = m_fadeOut = m_closeTimer = 0;
}

void PmMessageView::centrePanel()
{
    panelV->move((width() - panelV->width()) / 2, (height() - panelV->height()) / 2);
}

void PmMessageView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    centrePanel();
}

// Nothing under the toast can be used while it stands.
void PmMessageView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void PmMessageView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
