// The toast's lines for any message text: at most three, no hard line break or other control character inside a
// line, and, where the text fits, every visible character of it shown in order.
#include "FuzzInput.h"
#include "ui/BalancedLabel.h"
#include "ui/Font.h"
#include "ui/TextCut.h"

#include <QApplication>

namespace {
bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control || TextCut::isHardLineBreak(c.unicode());
}

QString visible(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        if (!c.isSpace() && !isControl(c))
            kept += c;
    }
    return kept;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Never destroyed: what Qt keeps for the label's fonts stays reachable, not a leak at exit.
    static auto *app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // As the toast sets it up: 160 points wide, three lines of the 14-point system font.
    static BalancedLabel *label = [] {
        auto *l = new BalancedLabel;
        l->setFont(Font::system(14));
        l->setNumberOfLines(3);
        l->setLineHeight(16.8);
        l->resize(160, 60);
        return l;
    }();
    const QString text = QString::fromUtf8(FuzzInput::bytes(data, size));
    label->setText(text);
    const QStringList lines = label->lines();
    FuzzInput::require(lines.size() <= 3);
    for (const QString &line : lines)
        FuzzInput::require(std::none_of(line.cbegin(), line.cend(), isControl));
    if (lines.size() < 3)
        FuzzInput::require(visible(lines.join(QString())) == visible(text));
    return 0;
}
