/*
 * A scanner double whose camera and torch traits come from install(); the factory applies them to
 * each fake it makes and logs it. A fake must be opened before it can run, and deliver() emits
 * read codes only while running.
 */
#include "support/FakeQrScanner.h"

namespace {
struct Made {
    QList<QPointer<FakeQrScanner>> list;
    // Counts every fake made, destroyed ones too, while the list's guarded pointers go null as
    // fakes die.
    int count = 0;
};
Made &made()
{
    static Made m;
    return m;
}
} // namespace

FakeQrScanner::FakeQrScanner(QObject *parent)
    : QrScanner(parent)
{
}

void FakeQrScanner::install(bool hasCamera, bool hasTorch)
{
    // Resets both the list and the count.
    made() = {};
    QrScanner::setFactory([hasCamera, hasTorch](QObject *parent) {
        auto *fake = new FakeQrScanner(parent);
        fake->m_hasCamera = hasCamera;
        fake->m_hasTorch = hasTorch;
        made().list.append(fake);
        ++made().count;
        return fake;
    });
}

void FakeQrScanner::uninstall()
{
    QrScanner::setFactory({});
    made() = {};
}

FakeQrScanner *FakeQrScanner::last()
{
    // Walks back from the newest entry to the first fake still alive.
    for (auto it = made().list.crbegin(); it != made().list.crend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

int FakeQrScanner::madeCount()
{
    return made().count;
}

bool FakeQrScanner::openDefaultInput(QString *error)
{
    if (!m_hasCamera) {
        if (error)
            *error = QStringLiteral("no video input device");
        return false;
    }
    m_open = true;
    return true;
}

void FakeQrScanner::start()
{
    // Starting needs an opened input, and a repeat start is ignored, so startCount() counts only
    // real starts.
    if (!m_open || m_running)
        return;
    m_running = true;
    ++m_starts;
}

void FakeQrScanner::stop()
{
    if (!m_running)
        return;
    m_running = false;
    ++m_stops;
}

void FakeQrScanner::setTorchOn(bool on)
{
    // Every request is logged, but the torch state changes only when the fake has a torch.
    m_torchRequests << on;
    if (m_hasTorch)
        m_torchOn = on;
}

bool FakeQrScanner::deliver(const QStringList &codes)
{
    if (!m_running)
        return false;
    emit didOutputMetadataObjects(codes);
    return true;
}
