/*
 * Shows system alerts and routes their button taps to per-alert callbacks through one instance
 * kept for the process. showAlertTitle creates that instance on first use. showAlertView builds
 * each AlertView and records its callback in m_blocks until the view is destroyed. For an alert
 * without buttons it schedules dimis after kAutoCloseMs.
 */
#include "app/QhAlertView.h"

#include "foundation/Scheduler.h"
#include "ui/AlertView.h"

QhAlertView *QhAlertView::showAlertTitle(
    const QString &title, const QString &msg, const QString &cancelTitle, const QString &otherTitle, Block block)
{
    // Never deleted, so this same object answers every later call.
    static QhAlertView *kept = nullptr;
    if (!kept) {
        kept = new QhAlertView;
        return kept->initWith(title, msg, cancelTitle, otherTitle, std::move(block));
    }
    kept->showAlertView(title, msg, cancelTitle, otherTitle, std::move(block));
    return kept;
}

QhAlertView *QhAlertView::initWith(
    const QString &title, const QString &msg, const QString &cancelTitle, const QString &otherTitle, Block block)
{
    showAlertView(title, msg, cancelTitle, otherTitle, std::move(block));
    return this;
}

void QhAlertView::showAlertView(
    const QString &title, const QString &msg, const QString &cancelTitle, const QString &otherTitle, Block block)
{
    Alertblock = block;
    auto *view
        = new AlertView(title, msg, cancelTitle, otherTitle.isEmpty() ? QStringList() : QStringList { otherTitle });
    alert = view;
    m_blocks[view] = std::move(block);
    connect(view, &QObject::destroyed, this, [this, view]() { m_blocks.erase(view); });
    view->clickedHandler = [this, view](int index) { alertView(view, index); };
    if (view->numberOfButtons() == 0)
        Scheduler::instance()->after(kAutoCloseMs, view, [this, view]() { dimis(view); });
    view->show();
}

void QhAlertView::dimis(AlertView *alert)
{
    if (alert)
        alert->dismissWithClickedButtonIndex(0, true);
}

void QhAlertView::alertView(AlertView *alert, int clickedButtonAtIndex)
{
    const auto it = m_blocks.find(alert);
    // When the view's own entry is gone, the callback stored last in Alertblock answers instead,
    // and it may belong to a newer alert.
    const Block block = it != m_blocks.end() ? it->second : Alertblock;
    if (block)
        block(clickedButtonAtIndex);
}
