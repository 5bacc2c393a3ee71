#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

class AlertView;

// The callback alert: a system alert whose taps go to a callback, or that closes by itself after
// 1.6 s when it has no buttons. One instance is kept for the whole process.
class QhAlertView : public QObject {
    Q_OBJECT
public:
    using Block = std::function<void(int buttonIndex)>;
    static constexpr int kAutoCloseMs = 1600;

    // Shows a new alert (any text may be empty) and returns the kept instance.
    static QhAlertView *showAlertTitle(
        const QString &title, const QString &msg, const QString &cancelTitle, const QString &otherTitle, Block block);

    QhAlertView *initWith(
        const QString &title, const QString &msg, const QString &cancelTitle, const QString &otherTitle, Block block);
    void showAlertView(
        const QString &title, const QString &msg, const QString &cancelTitle, const QString &otherTitle, Block block);
    // Closes the alert as if button 0 was chosen, without the callback.
    void dimis(AlertView *alert);
    // Runs the callback of that alert with the index.
    void alertView(AlertView *alert, int clickedButtonAtIndex);

    // The alert shown last and its callback.
    QPointer<AlertView> alert;
    Block Alertblock;

private:
    QhAlertView() = default;

    // Each alert keeps its own callback, so two alerts up at once answer to their own.
    std::map<const AlertView *, Block> m_blocks;
};
