/*
 * Works the window as a user would. It finds widgets by their shown text across the window's
 * overlays, presented controllers, root controller and the window itself. Input goes through the
 * window handle, so whatever lies at that point receives it. Before most presses and keys,
 * waitToAct asks the window's InputGate how long to wait, and moves the ManualClock on or waits
 * real time. After each delivered event, flush dispatches posted events and deferred deletions, so
 * checks made right after see the result. Reader methods look at overlays for toasts and
 * ButtonOverlay alerts, and at the top view controller for the title and class name.
 */
#include "support/Driver.h"

#include "support/ManualClock.h"
#include "ui/ButtonOverlay.h"
#include "ui/InputGate.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QStyleHints>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWindow>

namespace {
// What a person reads on the widget, plus its object name.
QStringList shownTexts(const QWidget *w)
{
    QStringList out;
    const QMetaObject *meta = w->metaObject();
    // Only properties that the widget's class declares and that hold a QString count, so a label's
    // text and a field's placeholderText both match and any other property is skipped.
    for (const char *name : { "text", "plainText", "placeholderText" }) {
        if (meta->indexOfProperty(name) < 0)
            continue;
        const QVariant value = w->property(name);
        if (value.typeId() != QMetaType::QString)
            continue;
        QString text = value.toString();
        // Rich-text labels are compared by their plain rendering, so a label set to "<b>Save</b>"
        // is found as "Save".
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            if (label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
                text = QTextDocumentFragment::fromHtml(text).toPlainText();
        }
        if (!text.isEmpty())
            out << text;
    }
    // The object name is added last, so a widget without shown text can still be found by its
    // name.
    if (!w->objectName().isEmpty())
        out << w->objectName();
    return out;
}

// Depth-first over visible widgets. An invisible widget cuts off its whole subtree, and seen keeps
// a widget reached from two roots from being listed twice.
void collect(QWidget *root, const QString &text, QList<QWidget *> &out, QSet<QWidget *> &seen)
{
    if (!root || seen.contains(root) || !root->isVisible())
        return;
    seen.insert(root);
    if (shownTexts(root).contains(text))
        out << root;
    // Direct children only, so each level goes through the visibility check again, and matches
    // come in child order.
    const auto children = root->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        collect(child, text, out, seen);
}

// What a key types, as the window system sends it along with the key (" " for Space, nothing for F6).
QString keyText(Qt::Key key)
{
    // Only printable ASCII from 0x20 to 0x7E gives text; any other result, such as for a function
    // key, gives an empty string.
    const char ascii = QTest::keyToAscii(key);
    return ascii >= 0x20 && ascii < 0x7F ? QString(QChar::fromLatin1(ascii)) : QString();
}

bool isAsciiChar(QChar c)
{
    return c.unicode() < 0x80;
}

bool isPairAt(const QString &text, qsizetype i)
{
    // A high surrogate at the very end, with nothing after it, gives false.
    return i + 1 < text.size() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate();
}

// Where a finger goes for a position in a view's text, in the window's coordinates.
QPoint pointInText(QPlainTextEdit *view, int at)
{
    // A copy of the caret is moved, so the view's own selection is left alone. cursorRect is in
    // viewport coordinates, hence the mapping from the viewport.
    QTextCursor caret = view->textCursor();
    caret.setPosition(at);
    return view->viewport()->mapTo(view->window(), view->cursorRect(caret).center());
}
} // namespace

Driver::Driver(Window *window, ManualClock *clock)
    : m_window(window)
    , m_clock(clock)
{
    // Done before the window is shown, so whatever the window schedules while it appears already
    // goes through clock.
    if (clock)
        Scheduler::setInstance(clock);
    window->show();
    window->activateWindow();
    // A failure only warns, so the test still runs on a platform that does not expose or activate
    // windows.
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("Driver: the window was not exposed");
    if (!QTest::qWaitForWindowActive(window))
        qWarning("Driver: the window did not become active");
}

// This order decides which match find returns. Overlays come newest first, since the list is
// walked in reverse, then presented controllers newest first, then the root controller. The window
// comes last and reaches whatever lies outside those.
QList<QWidget *> Driver::searchRoots() const
{
    QList<QWidget *> roots;
    if (!m_window)
        return roots;
    const auto overlays = m_window->overlays();
    for (auto it = overlays.crbegin(); it != overlays.crend(); ++it)
        roots << *it;
    const auto presented = m_window->presentedControllers();
    for (auto it = presented.crbegin(); it != presented.crend(); ++it)
        roots << *it;
    if (m_window->rootViewController())
        roots << m_window->rootViewController();
    roots << m_window;
    return roots;
}

QList<QWidget *> Driver::findAll(const QString &text) const
{
    QList<QWidget *> out;
    // seen is shared across roots, so a widget already found under an earlier root is not listed
    // again when a later root also contains it.
    QSet<QWidget *> seen;
    for (QWidget *root : searchRoots())
        collect(root, text, out, seen);
    return out;
}

QWidget *Driver::find(const QString &text) const
{
    const auto all = findAll(text);
    return all.isEmpty() ? nullptr : all.first();
}

bool Driver::tap(const QString &text)
{
    // The first match in searchRoots order. With no match nothing is sent and the result is false.
    QWidget *w = find(text);
    if (!w)
        return false;
    tap(w);
    return true;
}

void Driver::tap(QWidget *widget)
{
    click(widget, Qt::LeftButton);
}

void Driver::tap(QWidget *widget, QPoint at)
{
    click(widget, Qt::LeftButton, at);
}

void Driver::hold(QWidget *widget, int ms)
{
    if (!widget)
        return;
    // Waits for the gate at the press point first, unlike tapAtOnce, then presses, holds and
    // releases through it.
    waitToAct(widget->mapTo(widget->window(), widget->rect().center()));
    tapAtOnce(widget, ms);
}

void Driver::click(QWidget *widget, Qt::MouseButton button)
{
    if (widget)
        click(widget, button, widget->rect().center());
}

void Driver::click(QWidget *widget, Qt::MouseButton button, QPoint at)
{
    if (!widget)
        return;
    // The event goes to the top-level window handle at the mapped point, so Qt hands it to
    // whatever widget is on top there, which need not be widget.
    QWidget *top = widget->window();
    waitToAct(widget->mapTo(top, at));
    QTest::mouseClick(top->windowHandle(), button, Qt::NoModifier, widget->mapTo(top, at));
    flush();
}

void Driver::tapAtOnce(QWidget *widget, int holdMs)
{
    if (!widget)
        return;
    QWindow *handle = widget->window()->windowHandle();
    const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
    flush();
    // With holdMs 0 the release follows the press at once; a positive hold moves the clock in
    // between, so timers started by the press can fire.
    if (holdMs > 0)
        advance(holdMs);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at);
    flush();
}

void Driver::doubleClick(QWidget *widget, int intervalMs)
{
    if (widget)
        doubleClick(widget, intervalMs, widget->rect().center());
}

void Driver::doubleClick(QWidget *widget, int intervalMs, QPoint point)
{
    if (!widget)
        return;
    QWidget *top = widget->window();
    QWindow *handle = top->windowHandle();
    const QPoint at = widget->mapTo(top, point);
    waitToAct(at);
    // As the window system delivers it: each event carries its time, so Qt pairs the second press with a
    // double-click event when it comes within the desktop's interval. QTest's own clicks move their time past that
    // interval after each release, so these carry times of their own, after QTest's last one.
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const QPointF global = handle->mapToGlobal(QPointF(at));
    // Example: with a last timestamp of 1000 and an interval of 400, start is 1401, and intervalMs
    // 100 puts the presses at 1401 and 1501.
    const int start = QTest::lastMouseTimestamp + interval + 1;
    const auto send = [&](QEvent::Type type, int time) {
        const Qt::MouseButtons state = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(handle, at, global, state, Qt::LeftButton, type, Qt::NoModifier, time);
        flush();
    };
    send(QEvent::MouseButtonPress, start);
    send(QEvent::MouseButtonRelease, start + 1);
    // The clock moves by the same intervalMs as the timestamps, so timers started by the first
    // click see the gap. No waitToAct runs before the second press.
    advance(intervalMs);
    send(QEvent::MouseButtonPress, start + intervalMs);
    send(QEvent::MouseButtonRelease, start + intervalMs + 1);
    // In the example this sets 1501+1+400+1 = 1903, so QTest's next click is not paired with these
    // two.
    QTest::lastMouseTimestamp = start + intervalMs + 1 + interval + 1;
}

void Driver::waitToAct(std::optional<QPoint> pressAt)
{
    // With no window or no gate, input is sent without waiting.
    InputGate *gate = m_window ? m_window->inputGate() : nullptr;
    if (!gate)
        return;
    // A few rounds: an overlay still fading in says a whole settling time, and may say it again.
    for (int round = 0; round < 8; ++round) {
        // With a point the gate is asked about a press there, otherwise about a key; zero or less
        // means the input is taken now.
        const int ms = pressAt ? gate->msBeforePressAt(*pressAt) : gate->msBeforeKey();
        if (ms <= 0)
            return;
        // Without a manual clock this waits in real time.
        if (m_clock)
            advance(ms);
        else
            QTest::qWait(ms);
    }
}

// Neither waits on the gate nor flushes; callers do either as they need.
void Driver::sendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // Through the window, as the window system delivers a key, to whatever has the focus there.
    QTest::sendKeyEvent(QTest::Click, m_window->windowHandle(), key, text, modifiers);
}

bool Driver::chooseFromMenu(QWidget *widget, const QString &item)
{
    click(widget, Qt::RightButton);
    // The right click must leave a QMenu as the active popup; any other popup, or none, gives
    // false.
    QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    // Removes "(&X)" mnemonic suffixes first, then any stray '&', so "粘贴(&P)" and "&Paste" compare
    // as "粘贴" and "Paste".
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&"));
    for (QAction *action : menu->actions()) {
        // Only the part before a tab is compared, which drops the shortcut column.
        const QString shown = action->text().section(u'\t', 0, 0).remove(mnemonic);
        if (shown != item || !action->isEnabled() || !action->isVisible())
            continue;
        // Clicks the centre of the action's rectangle in the menu's own window, as a user picks
        // it.
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        flush();
        return true;
    }
    // With no match the menu is closed, so it does not take the next gesture.
    menu->close();
    flush();
    return false;
}

QWidget *Driver::focusAfterTap(const QString &field)
{
    // The tap may close the page and take the field with it.
    QPointer<QWidget> w = find(field);
    if (!w)
        return nullptr;
    tap(w);
    QWidget *focus = QApplication::focusWidget();
    // Focus on a child of the field also counts, as with a compound widget whose inner editor
    // takes it. Focus anywhere else means the tap missed the field.
    if (!w || !focus || (focus != w && !w->isAncestorOf(focus)))
        return nullptr;
    return focus;
}

bool Driver::type(const QString &field, const QString &text)
{
    QWidget *focus = focusAfterTap(field);
    return focus && typeInto(focus, text);
}

bool Driver::typeHere(const QString &text)
{
    // No tap comes first here, so the gate is asked about a key.
    waitToAct();
    QWidget *focus = QApplication::focusWidget();
    return focus && typeInto(focus, text);
}

bool Driver::typeInto(QWidget *widget, const QString &text)
{
    QPointer<QWidget> focus = widget;
    // ASCII goes in key by key, and so does a character beyond the Basic Multilingual Plane (an emoji): its key
    // carries the whole surrogate pair as its text. Anything else goes as an input method commits it. A key may
    // close the page, so the field is looked at again before each one.
    int i = 0;
    while (i < text.size() && focus) {
        if (isAsciiChar(text.at(i))) {
            // keyClick with a character derives both key and text from it and delivers them
            // through the window to its focus widget.
            QTest::keyClick(m_window->windowHandle(), text.at(i).toLatin1());
            ++i;
            continue;
        }
        if (isPairAt(text, i)) {
            sendKey(Qt::Key_unknown, Qt::NoModifier, text.mid(i, 2));
            i += 2;
            continue;
        }
        // Gathers a run of characters that are neither ASCII nor surrogate pairs into one commit:
        // "中文a" commits "中文", then types 'a'.
        int j = i;
        while (j < text.size() && !isAsciiChar(text.at(j)) && !isPairAt(text, j))
            ++j;
        QInputMethodEvent commit;
        commit.setCommitString(text.mid(i, j - i));
        // The commit goes straight to the focus widget rather than through the window.
        QCoreApplication::sendEvent(focus, &commit);
        i = j;
    }
    flush();
    // Every key went in, even when the last one closed the page.
    return i == text.size();
}

bool Driver::clear(const QString &field)
{
    QPointer<QWidget> focus = focusAfterTap(field);
    if (!focus)
        return false;
    // Select all, then Backspace. The focus is checked in between because the shortcut may close
    // the page.
    sendKey(Qt::Key_A, Qt::ControlModifier);
    if (!focus)
        return false;
    sendKey(Qt::Key_Backspace, Qt::NoModifier);
    flush();
    return true;
}

void Driver::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    waitToAct();
    QTest::keyClick(m_window->windowHandle(), key, modifiers);
    flush();
}

void Driver::pressReturn()
{
    pressKey(Qt::Key_Return);
}

bool Driver::pressKeys(const QStringList &steps)
{
    for (const QString &step : steps) {
        // "type:abc" types "abc" into the focus widget; any other step must name one key.
        if (step.startsWith(QLatin1String("type:"))) {
            if (!typeHere(step.mid(5)))
                return false;
            continue;
        }
        // Parsed as portable shortcut text, so "Ctrl+A" gives Key_A with ControlModifier. A step
        // with several combinations, such as "Ctrl+A, B", or an unknown name fails here.
        const QKeySequence sequence(step, QKeySequence::PortableText);
        if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
            qWarning("no key \"%s\"", qPrintable(step));
            return false;
        }
        pressKey(sequence[0].key(), sequence[0].keyboardModifiers());
    }
    return true;
}

void Driver::keyDown(Qt::Key key, bool autoRepeat)
{
    // A press only, carrying the key's typed text. Unlike pressKey it skips the gate, so a held
    // key can be built from keyDown calls with autoRepeat set.
    QTest::simulateEvent(m_window->windowHandle(), true, key, Qt::NoModifier, keyText(key), autoRepeat);
    flush();
}

void Driver::keyUp(Qt::Key key, bool autoRepeat)
{
    QTest::simulateEvent(m_window->windowHandle(), false, key, Qt::NoModifier, keyText(key), autoRepeat);
    flush();
}

QString Driver::toast() const
{
    if (!m_window)
        return {};
    const auto overlays = m_window->overlays();
    // Newest overlay first, so the latest visible toast wins; its text is that of its first
    // visible, non-empty label.
    for (auto it = overlays.crbegin(); it != overlays.crend(); ++it) {
        QWidget *overlay = *it;
        // Toasts are recognised by this dynamic property, not by their class.
        if (overlay->property("ampora_role").toString() != QLatin1String("toast") || !overlay->isVisible())
            continue;
        for (QLabel *label : overlay->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                return label->text();
    }
    return {};
}

QList<ButtonOverlay *> Driver::alerts() const
{
    QList<ButtonOverlay *> out;
    if (!m_window)
        return out;
    const auto overlays = m_window->overlays();
    for (auto it = overlays.crbegin(); it != overlays.crend(); ++it) {
        auto *alert = qobject_cast<ButtonOverlay *>(*it);
        // A closing alert is left out, so it is neither counted nor tapped while it leaves.
        if (alert && alert->isVisible() && !alert->isClosing())
            out << alert;
    }
    return out;
}

ButtonOverlay *Driver::topAlert() const
{
    const auto list = alerts();
    return list.isEmpty() ? nullptr : list.first();
}

std::optional<Driver::Alert> Driver::alert() const
{
    ButtonOverlay *top = topAlert();
    if (!top)
        return std::nullopt;
    return Alert { top->title(), top->message(), top->buttonTitles() };
}

int Driver::alertCount() const
{
    return int(alerts().size());
}

bool Driver::tapAlertButton(const QString &title)
{
    ButtonOverlay *top = topAlert();
    if (!top)
        return false;
    // The first button with exactly this title.
    const int index = int(top->buttonTitles().indexOf(title));
    if (index < 0)
        return false;
    tap(top->buttonAtIndex(index));
    return true;
}

QString Driver::navigationTitle() const
{
    ViewController *top = topScreen();
    NavigationController *nav = top ? top->navigationController() : nullptr;
    // A hidden bar shows no title, so the result is empty.
    if (!nav || nav->isNavigationBarHidden())
        return {};
    const QString title = nav->navigationBar()->titleText();
    if (!title.isEmpty())
        return title;
    // Falls back to a custom title view: its first visible label with text, or the view itself
    // when it is a label.
    if (QWidget *view = top->navigationItem()->titleView()) {
        for (QLabel *label : view->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                return label->text();
        if (auto *label = qobject_cast<QLabel *>(view))
            return label->text();
    }
    return {};
}

ViewController *Driver::topScreen() const
{
    return m_window ? m_window->topViewController() : nullptr;
}

QString Driver::topScreenName() const
{
    ViewController *top = topScreen();
    // The meta-object's class name, so tests compare against the screen's C++ class name.
    return top ? QString::fromLatin1(top->metaObject()->className()) : QString();
}

void Driver::drag(QWidget *widget, QPoint delta, int steps)
{
    // delta is added to the centre in the widget's own coordinates.
    if (widget)
        drag(widget, widget->rect().center(), widget->rect().center() + delta, steps);
}

void Driver::drag(QWidget *widget, QPoint from, QPoint to, int steps)
{
    if (!widget)
        return;
    QWindow *handle = widget->window()->windowHandle();
    const QPoint start = widget->mapTo(widget->window(), from);
    const QPoint end = widget->mapTo(widget->window(), to);
    waitToAct(start);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    // A move may start a drag and drop, which turns an event loop of its own until the button comes up. So the
    // rest of the gesture is queued before each move: it goes on from inside that loop if one starts, and is
    // dropped with the gesture if none does.
    QObject gesture;
    int sent = 0;
    std::function<void()> goOn;
    goOn = [&] {
        while (sent < steps) {
            ++sent;
            QTimer::singleShot(0, &gesture, goOn);
            // Each move is a fraction of the way: with steps 8 from (0,0) to (80,40), the third
            // move goes to (30,15).
            QTest::mouseMove(handle, start + (end - start) * sent / steps);
        }
        // sent passes steps once the release has gone out, so a queued goOn that runs later does
        // nothing.
        if (sent == steps) {
            ++sent;
            QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, end);
        }
    };
    // Called directly; if a move entered a drag loop, the timer queued before it carries on the
    // remaining moves and the release from inside that loop.
    goOn();
    flush();
}

bool Driver::dragText(QPlainTextEdit *source, int start, int end, QPlainTextEdit *target, int position)
{
    return target && dragSelection(source, start, end, pointInText(target, position));
}

bool Driver::dragText(QPlainTextEdit *source, int start, int end, QWidget *target)
{
    return target && dragSelection(source, start, end, target->mapTo(target->window(), target->rect().center()));
}

bool Driver::dragSelection(QPlainTextEdit *source, int start, int end, QPoint dropInWindow)
{
    if (!source)
        return false;
    QWidget *finger = source->viewport();
    // pointInText gives window coordinates, while drag wants the viewport's own.
    auto inFinger = [finger](QPoint inWindow) { return finger->mapFrom(finger->window(), inWindow); };
    drag(finger, inFinger(pointInText(source, start)), inFinger(pointInText(source, end)));
    const QTextCursor selected = source->textCursor();
    // The first drag must have selected exactly the range, whichever end the press began at.
    if (selected.selectionStart() != std::min(start, end) || selected.selectionEnd() != std::max(start, end))
        return false;
    // Pressed in the middle of the selection, so start 4 and end 10 press at 7. The press lands on
    // selected text and starts a drag instead of a new selection.
    drag(finger, inFinger(pointInText(source, (start + end) / 2)), inFinger(dropInWindow));
    return true;
}

void Driver::advance(int ms)
{
    if (m_clock)
        m_clock->advance(ms);
    else
        qWarning("Driver::advance: no manual clock");
    // Flushes even without a clock, so posted work still runs.
    flush();
}

bool Driver::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    // Waits in real time while processing events, whatever the clock.
    const bool ok = QTest::qWaitFor(condition, timeoutMs);
    flush();
    return ok;
}

bool Driver::screenshot(const QString &pngPath) const
{
    return m_window && m_window->grab().save(pngPath, "PNG");
}

void Driver::flush()
{
    // Deferred deletions need this second call, because the plain call leaves them out.
    // deleteLater'd widgets are then gone before the next find.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
