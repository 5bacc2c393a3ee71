// The notice line's text from any reply text: no line break or double quote survives, and it never grows
// longer than the text it came from.
#include "FuzzInput.h"
#include "stations/NoticeText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QString &text : {FuzzInput::utf16(data, size), QString::fromUtf8(FuzzInput::bytes(data, size))}) {
        const QString shown = NoticeText::shownText(text);
        for (const QChar c : shown)
            FuzzInput::require(c != u'\n' && c != u'\r' && c != u'"' && c != QChar(0x2028) && c != QChar(0x2029) && c != QChar(0x85));
        FuzzInput::require(shown.size() <= text.size());
    }
    return 0;
}
