// The tone is the BIOS beep's pitch: the timer's 1,193,182 Hz divided by 1331.
#include "frontends/window/bell.h"

#include <SDL.h>

namespace frontends::window {
namespace {

constexpr int kRate = 44100;
constexpr int kPitch = 1193182 / 1331;
constexpr int kToneMs = 150;
constexpr std::int16_t kVolume = 6000;

}  // namespace

std::vector<std::int16_t> square_wave(int rate, int hz, int ms, std::int16_t amplitude) {
  const auto count = static_cast<std::size_t>(static_cast<long>(rate) * ms / 1000);
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The phase in half periods: even halves high, odd halves low.
    const auto half = static_cast<long>(i) * 2 * hz / rate;
    samples[i] = half % 2 == 0 ? amplitude : static_cast<std::int16_t>(-amplitude);
  }
  return samples;
}

Bell::~Bell() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool Bell::open() {
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  tone_ = square_wave(kRate, kPitch, kToneMs, kVolume);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Bell::ring() {
  if (!tried_) open();
  if (device_ == 0 || SDL_GetQueuedAudioSize(device_) > 0) return;
  SDL_QueueAudio(device_, tone_.data(), static_cast<Uint32>(tone_.size() * sizeof tone_[0]));
}

}  // namespace frontends::window
