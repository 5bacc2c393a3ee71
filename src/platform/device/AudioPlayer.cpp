/*
 * Defines the out-of-line virtual destructor of the abstract sound player.
 */
#include "device/AudioPlayer.h"

AudioPlayer::~AudioPlayer() = default;
