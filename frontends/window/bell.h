// The bell: a short square-wave tone like the PC speaker's, through SDL audio when there is an
// audio device, silence otherwise.
#ifndef FRONTENDS_WINDOW_BELL_H_
#define FRONTENDS_WINDOW_BELL_H_

#include <SDL_audio.h>

#include <cstdint>
#include <vector>

namespace frontends::window {

// One tone of `ms` milliseconds at `hz`, as signed 16-bit mono samples at `rate`.
std::vector<std::int16_t> square_wave(int rate, int hz, int ms, std::int16_t amplitude);

class Bell {
 public:
  Bell() = default;
  Bell(const Bell&) = delete;
  Bell& operator=(const Bell&) = delete;
  ~Bell();

  // Queues a tone unless one is still sounding. The audio device is opened at the first ring;
  // when that fails, the bell stays silent.
  void ring();

 private:
  bool open();

  bool tried_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::vector<std::int16_t> tone_;
};

}  // namespace frontends::window

#endif  // FRONTENDS_WINDOW_BELL_H_
