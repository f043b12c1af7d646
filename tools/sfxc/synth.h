#pragma once
// A small synthesiser: voices (oscillator, pitch slide, envelope, vibrato, filter)
// rendered into mono float PCM, and the text forms that describe sounds and music.
#include <map>
#include <string>
#include <vector>

namespace sfxc {

constexpr int kRate = 44100;
using Pcm = std::vector<float>;

struct Voice {
  std::string wave = "square";  // sine, square, tri, saw, noise
  double freq = 440, to = 0;     // start and end frequency (Hz); to 0 keeps the pitch
  double attack = 2, hold = 0, decay = 120;  // milliseconds
  double vol = 0.4, at = 0;                   // start offset (ms)
  double duty = 0.5, vib = 0, vibHz = 6;      // vibrato depth in semitones
  double lowpass = 0;                         // one-pole cut-off (Hz), 0 for none
  std::vector<double> arp;                    // semitone steps cycled every arpMs
  double arpMs = 60;
  unsigned seed = 1;
};

// "wave=sine f=880 to=440 a=2 h=0 d=200 vol=0.4 at=0 duty=0.5 vib=0 vibf=6 lp=0 arp=0,4,7 arpms=60"
Voice parseVoice(const std::string& text, std::string& err);
void render(const Voice& v, Pcm& out);  // mixes into out, growing it as needed

// A music loop: voices of notes in sixteenths. Rendered seamlessly: what rings past
// the end of the loop is folded back onto its start.
Pcm renderMusic(const std::string& text, std::string& err);

void normalise(Pcm& pcm, float peak);  // scales so the loudest sample is `peak` (never louder than given)

}  // namespace sfxc
