#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "ui/InputGate.h"
#include "ui/ViewController.h"

// The one top-level widget: the root screen, screens presented over it, and on top of all an
// overlay layer for toasts, alerts, HUDs and the activity view.
class Window : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 375;
    static constexpr int kHeight = 667;

    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    // The app's first window (the most recent one alive).
    static Window *instance();

    void setRootViewController(ViewController *controller);
    ViewController *rootViewController() const { return m_root; }

    // The screen a person sees: the top presented screen, else the root, each followed down
    // through tab and navigation containers.
    ViewController *topViewController() const;
    // The innermost visible screen below a given controller.
    static ViewController *visibleLeaf(ViewController *controller);

    // Who takes the window's keys and presses: the overlay on top, else the page, each once it has been seen.
    InputGate *inputGate() const { return m_inputGate; }
    // A page has come in over what was on screen (the window's first page when it opens does not count).
    void pageCameIn();

    // Overlays sit above every screen; full-window ones are kept the size of the window. With hold, the overlay
    // owns the window's keys and presses while it stands on top (the one place overlays of the window register).
    void addOverlay(QWidget *overlay, bool fullWindow = true, std::optional<InputGate::Hold> hold = std::nullopt);
    void removeOverlay(QWidget *overlay);
    QList<QWidget *> overlays() const;

    // Used by ViewController's presentation calls.
    void presentController(ViewController *controller, bool animated);
    // keepAlive: the controller is only hidden, so its owner can present it again (a reused screen).
    void dismissController(ViewController *controller, bool animated, bool keepAlive = false);
    QList<ViewController *> presentedControllers() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void restack();
    ViewController *topLevelController() const;

    InputGate *m_inputGate;
    bool m_opening = false;
    QPointer<ViewController> m_root;
    QList<QPointer<ViewController>> m_presented;
    QList<QPointer<QWidget>> m_overlays;
    QList<QPointer<QWidget>> m_fullWindowOverlays;
};
