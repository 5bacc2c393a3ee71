/*
 * Empty default bodies, so a delegate overrides only the notifications it needs.
 */
#include "speech/SpeechSynthesizerDelegate.h"

SpeechSynthesizerDelegate::~SpeechSynthesizerDelegate() = default;

void SpeechSynthesizerDelegate::speechDidStart(SpeechSynthesizer *, const QString &)
{
}

void SpeechSynthesizerDelegate::speechDidComplete(SpeechSynthesizer *, const QString &, int)
{
}

void SpeechSynthesizerDelegate::speechDidCancel(SpeechSynthesizer *)
{
}
