#include "app/PmMessageView.h"

#include "ui/Animations.h"
#include "ui/Font.h"
#include "ui/TextCut.h"
#include "ui/Window.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QThread>

namespace {
constexpr int kTextWidth = 160;
constexpr int kMaxTextHeight = 100;
constexpr int kMaxLines = 3;
// The panel grows with the text up to kMaxTextHeight: lines past that many change nothing.
constexpr int kMaxCountedLines = 6;
// Six lines hold far fewer characters than this; a longer text is cut before it is laid out.
constexpr int kMaxTextLength = 600;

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

// Line height as the phone measures its 14-point system text; the desktop font's own leading is
// larger and would make every toast taller than the app was laid out for.
constexpr qreal kLineHeight = 16.8;

// Where each line starts when the text wraps at width, as far as the panel's height goes.
QList<int> lineStarts(const QString &text, const QFont &font, qreal width = kTextWidth)
{
    QList<int> starts;
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && starts.size() < kMaxCountedLines;
         line = layout.createLine()) {
        line.setLineWidth(width);
        starts << line.textStart();
    }
    layout.endLayout();
    return starts;
}

// The text as the label shows it: at most three lines, the last cut with an ellipsis.
QString atMostThreeLines(const QString &text, const QFont &font, const QList<int> &starts)
{
    if (starts.size() <= kMaxLines)
        return text;
    const int third = starts.at(kMaxLines - 1);
    QString rest = text.mid(third);
    rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.left(third) + QFontMetrics(font).elidedText(rest, Qt::ElideRight, kTextWidth);
}

QStringList linesAt(const QString &text, const QList<int> &starts)
{
    QStringList lines;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const int end = i + 1 < starts.size() ? starts.at(i + 1) : int(text.size());
        lines << text.mid(starts.at(i), end - starts.at(i)).trimmed();
    }
    return lines;
}

// The lines a toast shows. The width gives the number of lines; within that number the lines are made as
// even as they go (a last line of one character is what nobody expects), and two lines break after a
// punctuation mark where both halves fit. Past three lines the third ends with an ellipsis.
QStringList toastLines(const QString &text, const QFont &font, const QList<int> &starts)
{
    const auto n = starts.size();
    if (n <= 1)
        return { text };
    if (n > kMaxLines) {
        QStringList lines = linesAt(text, starts).mid(0, kMaxLines - 1);
        QString rest = text.mid(starts.at(kMaxLines - 1));
        rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines << QFontMetrics(font).elidedText(rest, Qt::ElideRight, kTextWidth);
        return lines;
    }
    if (text.contains(QLatin1Char('\n')))
        return linesAt(text, starts);
    const QFontMetricsF fm(font);
    if (n == 2) {
        int best = -1;
        qreal bestDifference = 0;
        for (int i = 1; i < text.size(); ++i) {
            if (!text.at(i - 1).isPunct() || text.at(i).isPunct() || text.at(i - 1).isHighSurrogate())
                continue;
            const qreal left = fm.horizontalAdvance(text.left(i).trimmed());
            const qreal right = fm.horizontalAdvance(text.mid(i).trimmed());
            if (left > kTextWidth || right > kTextWidth)
                continue;
            if (best < 0 || qAbs(left - right) < bestDifference) {
                best = i;
                bestDifference = qAbs(left - right);
            }
        }
        if (best > 0)
            return { text.left(best).trimmed(), text.mid(best).trimmed() };
    }
    // The narrowest width that still gives the same number of lines.
    qreal narrow = 0;
    qreal wide = kTextWidth;
    while (wide - narrow > 0.5) {
        const qreal mid = (narrow + wide) / 2;
        if (lineStarts(text, font, mid).size() == n)
            wide = mid;
        else
            narrow = mid;
    }
    return linesAt(text, lineStarts(text, font, wide));
}

// Draws the toast's own lines, each centred; the label's text stays the whole message.
class ToastLabel : public QLabel {
public:
    using QLabel::QLabel;
    void setLines(const QStringList &lines)
    {
        m_lines = lines;
        update();
    }
    const QStringList &lines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        const QFontMetricsF fm(font());
        const qreal top = (height() - m_lines.size() * kLineHeight) / 2;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const qreal baseline = top + qreal(i) * kLineHeight + (kLineHeight + fm.ascent() - fm.descent()) / 2;
            p.drawText(QPointF((width() - fm.horizontalAdvance(m_lines.at(i))) / 2, baseline), m_lines.at(i));
        }
    }

private:
    QStringList m_lines;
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
    , messageLB(new ToastLabel(panelV))
    , m_panelOpacity(new QGraphicsOpacityEffect(panelV))
{
    setProperty("ampora_role", QStringLiteral("toast"));
    setBackgroundColor(QColor(0, 0, 0, 26));
    resize(Window::kWidth, Window::kHeight);
    m_panelOpacity->setOpacity(0.0);
    panelV->setGraphicsEffect(m_panelOpacity);
    messageLB->setGeometry(10, 10, kTextWidth, 30);
    messageLB->setAlignment(Qt::AlignCenter);
    messageLB->setWordWrap(true);
    messageLB->setTextFormat(Qt::PlainText);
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

    const QFont font = messageLB->font();
    const QList<int> starts = text.isEmpty() ? QList<int>() : lineStarts(text, font);
    const int textHeight = qRound(qMin<qreal>(starts.size() * kLineHeight, kMaxTextHeight));
    panelV->resize(kPanelWidth, textHeight + 32);
    messageLB->setGeometry(10, 10, kTextWidth, panelV->height() - 20);
    centrePanel();
    messageLB->setText(atMostThreeLines(text, font, starts));
    static_cast<ToastLabel *>(messageLB)->setLines(toastLines(text, font, starts));

    m_panelOpacity->setOpacity(0.0);
    m_fadeIn = Animations::animate(
        this, kFadeMs, [this](qreal t) { m_panelOpacity->setOpacity(t); },
        [this, autoClose]() {
            m_fadeIn = 0;
            if (autoClose)
                close();
        });
}

QStringList PmMessageView::shownLines() const
{
    return static_cast<const ToastLabel *>(messageLB)->lines();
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
