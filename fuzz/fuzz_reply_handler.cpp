// Bodies of the "flag"/"msg" reply convention, with the GB 18030 retry: exactly one callback per body.
#include "FuzzInput.h"
#include "app/CommonRequestManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int calls = 0;
    CommonRequestManager::parseJSONData(
        FuzzInput::bytes(data, size), [&calls](const QJsonObject &) { ++calls; },
        [&calls](const QString &) { ++calls; });
    FuzzInput::require(calls == 1);
    return 0;
}
